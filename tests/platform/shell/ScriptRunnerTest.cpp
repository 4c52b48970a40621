#include "FixtureApp.h"

#include "platform/shell/ScriptRunner.h"
#include "platform/testing/Driver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct ScriptStage {
    static harness::LaunchOptions options() {
        harness::LaunchOptions o;
        o.httpClient = false;
        return o;
    }
    harness::Driver driver{options()};
    std::ostringstream trace;
    shell::ScriptRunner runner{driver, &trace};

    ScriptStage() { driver.launch(std::make_shared<fixture::FixtureAppDelegate>()); }
    shell::ScriptResult run(const std::string& script) {
        std::istringstream in(script);
        return runner.run(in);
    }
};

} // namespace

TEST(ScriptRunner, StopsAtTheFirstFailingLineAndSaysWhy) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    for (Case c :
         {Case{"# comment\n\nexpect 欢迎使用金账户\nexpect 没有这行字\ntap 去登录\n", 4, "not visible"},
          Case{"tap 去登录\ntap 登录\nwait 1\nexpect-toast 登录成功\n", 4, "no such toast"},
          Case{"tap 去登录\ntype 邮箱 = a@b.c\n", 2, "no visible input \"邮箱\""},
          Case{"tap 去登录\ntype 手机号 138\n", 2, "write: type FIELD = TEXT"},
          Case{"alert 确定\n", 1, "no alert is standing"},
          Case{"back\n", 1, "there is no way back on this screen"},
          Case{"wait soon\n", 1, "wait takes seconds"}, Case{"fly away\n", 1, "unknown command"},
          Case{"tap 去登录\ntap 登录\ntap 登录\n", 3, "covered by ProgressHUD"},
          Case{"tap-link 清空本页\n", 1, "no web page on screen"},
          Case{"tab 我的\nexpect-page 帮助中心\ntap-link 没有这个\n", 3, "the page has no link \"没有这个\""},
          Case{"tab 我的\ntap-link 清空本页\nexpect-page 帮助中心\n", 3, "no web page on screen shows it"}}) {
        ScriptStage s;
        auto result = s.run(c.script);
        EXPECT_FALSE(result.passed) << c.script;
        EXPECT_EQ(result.failedLine, c.line) << c.script;
        EXPECT_NE(result.message.find(c.message), std::string::npos)
            << c.script << " gave: " << result.message;
    }
}

TEST(ScriptRunner, TypesByOrderAnswersAlertsAndMatchesEachToastOnce) {
    ScriptStage s;
    auto result = s.run("tap 去登录\n"
                        "type #1 = 138abc0013\n"
                        "expect 1380013\n"
                        "tap 登录\n"
                        "expect-alert 手机号格式不正确\n"
                        "alert 确定\n"
                        "expect-no 手机号格式不正确\n"
                        "paste \"手机号\" = 8000\n"
                        "tap 登录\n"
                        "expect-toast 登录成功\n"
                        "expect-title 首页\n");
    EXPECT_TRUE(result.passed) << result.summary("inline") << "\n" << s.trace.str();
    EXPECT_EQ(result.commandsRun, 11);
    auto again = s.run("expect-toast 登录成功\n");
    EXPECT_FALSE(again.passed) << "a toast is matched only once";
    EXPECT_EQ(result.summary("x.script"), "x.script: passed (11 commands)");
}
