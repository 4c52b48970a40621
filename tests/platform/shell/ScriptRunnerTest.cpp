/*
 * Runs short scripts against the fixture application and checks the result, the trace and the
 * screen they leave behind. A stage launches the application, registers an extra screen of
 * controls and feeds script text to a runner that acts through the driver. Lines that cannot run
 * are reported before anything acts, while failures that depend on the screen stop the run at
 * their line; the tests cover both kinds. State carries over between runs on one stage, so
 * table-driven tests build a new stage for each case.
 */
#include "FixtureApp.h"

#include "platform/shell/ScriptRunner.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ScreenRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

#include "tests/platform/foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A screen that nothing in the fixture application opens: a segmented control, two switches, a stepper
// and a field, each telling in a label what a finger did to it, and a button with a two-line toast.
class ControlsScreen : public ui::ViewController, public ui::TextFieldDelegate {
public:
    ControlsScreen() { setTitle("控件"); }

    void viewDidLoad() override {
        edgesForExtendedLayout = ui::EdgeNone;
        auto segments = ui::make<ui::SegmentedControl>(std::vector<std::string>{"买入", "持有", "卖出"},
                                                       ui::Rect{20, 10, 300, 30});
        auto said = label(50);
        // The control is captured as a raw pointer because a shared one, stored in its own
        // handler, would keep the control alive for good. The label is captured as shared and so
        // stays valid. The stepper and the switches below do the same.
        segments->addTarget(ui::ControlEvent::ValueChanged, [said, s = segments.get()] {
            said->setText("选中:" + s->titleForSegment(s->selectedSegmentIndex()));
        });
        view()->addSubview(segments);
        // The lower switch is added first: switches are counted from the top, not in adding order.
        addSwitch(140, "推送");
        // Ends up above the other one, so 提醒 is switch 1 and 推送 is switch 2 in scripts.
        addSwitch(90, "提醒");
        auto stepper = ui::make<ui::Stepper>(ui::Rect{20, 190, 0, 0});
        auto count = label(225);
        count->setText("数量:0");
        stepper->addTarget(ui::ControlEvent::ValueChanged, [count, s = stepper.get()] {
            count->setText("数量:" + std::to_string(static_cast<int>(s->value())));
        });
        view()->addSubview(stepper);
        auto field = ui::make<ui::TextField>(ui::Rect{20, 260, 300, 40});
        field->placeholder = "克重";
        field->setDelegate(std::static_pointer_cast<ControlsScreen>(self()));
        view()->addSubview(field);
        m_edit = label(305);
        auto submit = ui::make<ui::Button>(ui::ButtonType::System, ui::Rect{20, 340, 120, 40});
        submit->setTitle("提交");
        // The text holds a real line break; a script names it by writing a backslash and an n
        // inside quotes.
        submit->addTarget(ui::ControlEvent::TouchUpInside,
                          [] { fixture::toast("当前网络不稳\n未获取到手续费率", 1); });
        view()->addSubview(submit);
    }

    bool textFieldShouldChangeCharacters(ui::TextField&, ui::TextRange range,
                                         const std::string& text) override {
        // Shows which range was about to be replaced and with what, before the field changes.
        // Typing 9 over the character at position 1 gives 替换 1,1 为 9, which lets a script check
        // that its selection was in force.
        m_edit->setText("替换 " + std::to_string(range.location) + "," + std::to_string(range.length) +
                        " 为 " + text);
        return true;
    }

private:
    std::shared_ptr<ui::Label> label(double y) {
        auto l = ui::make<ui::Label>(ui::Rect{20, y, 300, 24});
        view()->addSubview(l);
        return l;
    }
    // The label starts at 关 without asking the switch, so it relies on a new switch being off;
    // after that it follows each change of value.
    void addSwitch(double y, const std::string& name) {
        auto toggle = ui::make<ui::Switch>(ui::Rect{20, y, 0, 0});
        auto state = ui::make<ui::Label>(ui::Rect{100, y, 200, 24});
        state->setText(name + ":关");
        toggle->addTarget(ui::ControlEvent::ValueChanged, [state, name, t = toggle.get()] {
            state->setText(name + (t->isOn() ? ":开" : ":关"));
        });
        view()->addSubview(toggle);
        view()->addSubview(state);
    }

    std::shared_ptr<ui::Label> m_edit;
};

// A launched application with a runner attached. Member order matters: the runner is given the
// driver and the address of the trace, so both must be constructed before it and destroyed after
// it.
struct ScriptStage {
    static harness::LaunchOptions options() {
        harness::LaunchOptions o;
        o.httpClient = false;
        return o;
    }
    harness::Driver driver{options()};
    std::ostringstream trace;
    shell::ScriptRunner runner{driver, &trace};

    ScriptStage() {
        // Registers a factory rather than a screen, so each open gets a new one.
        harness::ScreenRegistry::add("ControlsScreen", [] { return ui::make<ControlsScreen>(); });
        driver.launch(std::make_shared<fixture::FixtureAppDelegate>());
    }
    // Wraps the text in a new stream but keeps the runner and the application, so a second call
    // carries on from the screen where the first one ended.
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
          Case{"pull-down\npull-down\n", 2, "covered by ProgressHUD"},
          Case{"scroll-to 没有这行字\n", 1, "\"没有这行字\" is nowhere in the list"},
          Case{"tap-link 清空本页\n", 1, "no web page on screen"},
          Case{"tab 我的\nexpect-page 帮助中心\ntap-link 没有这个\n", 3, "the page has no link \"没有这个\""},
          Case{"tab 我的\ntap-link 清空本页\nexpect-page 帮助中心\n", 3, "no web page on screen shows it"}}) {
        // A new stage for each case, since the screen, the login flag and standing toasts would
        // otherwise leak into the next script.
        ScriptStage s;
        auto result = s.run(c.script);
        EXPECT_FALSE(result.passed) << c.script;
        EXPECT_EQ(result.failedLine, c.line) << c.script;
        // Looks for a fragment, so the rest of the message can be reworded without touching the
        // table.
        EXPECT_NE(result.message.find(c.message), std::string::npos)
            << c.script << " gave: " << result.message;
    }
}

// A script is read whole before its first line runs: a line that cannot run, even the last, is told as
// FILE:LINE with the nearest known command for a near miss, and the screen stays as it was.
TEST(ScriptRunner, ALineThatCannotRunIsToldBeforeTheFirstLineActs) {
    struct Case {
        const char* last;
        const char* summary;
    };
    // Each of these lines is placed fourth, after two commands that could run and a comment, hence
    // the 4 in each summary. Some expected texts are cut short, as only the beginning of the
    // summary is compared.
    for (Case c :
         {Case{"tapp 我的", "x.script:4: unknown command tapp (did you mean tap?)"},
          Case{"expect-titel 登录", "x.script:4: unknown command expect-titel (did you mean expect-title?)"},
          Case{"pulldown", "x.script:4: unknown command pulldown (did you mean pull-down?)"},
          Case{"Wait 1", "x.script:4: unknown command Wait (did you mean wait?)"},
          Case{"fly away", "x.script:4: unknown command fly"},
          Case{"wait soon", "x.script:4: wait soon: wait takes seconds, e.g. wait 1.5"},
          Case{"gateway-wait 0", "x.script:4: gateway-wait 0: gateway-wait takes seconds, e.g."},
          Case{"page 1.5", "x.script:4: page 1.5: page takes a count, e.g. page -1"},
          Case{"back 2", "x.script:4: back 2: back takes no argument"},
          Case{"tap", "x.script:4: tap: write: tap TEXT"},
          Case{"tap-tag ten", "x.script:4: tap-tag ten: a tag number is needed"},
          Case{"type 手机号 138", "x.script:4: type 手机号 138: write: type FIELD = TEXT"},
          Case{"select #1 = 1,-1", "x.script:4: select #1 = 1,-1: write: select FIELD = START,LENGTH"},
          Case{"alert-type 0 = 147258", "x.script:4: alert-type 0 = 147258: write: alert-type"},
          Case{"toggle #0", "x.script:4: toggle #0: switches are counted from 1"},
          Case{"stepper 1", "x.script:4: stepper 1: write: stepper N + or stepper N -"},
          Case{"draw 1a5", "x.script:4: draw 1a5: write: draw NODES"},
          Case{"claim-shared 13900139000", "x.script:4: claim-shared 13900139000: write: claim-shared"},
          Case{"tap \"去登录", "x.script:4: tap \"去登录: a quote is opened and not closed"},
          Case{"expect \"", "x.script:4: expect \": a quote is opened and not closed"},
          Case{"type \"手机号 = 138", "x.script:4: type \"手机号 = 138: a quote is opened and not closed"},
          Case{"type 手机号 = \"138 ", "x.script:4: type 手机号 = \"138: a quote is opened and not closed"},
          Case{"alert-type 1 = \"147258", "x.script:4: alert-type 1 = \"147258: a quote is opened"}}) {
        ScriptStage s;
        auto result = s.run(std::string("tap 去登录\nexpect-title 登录\n# the last line\n") + c.last + "\n");
        EXPECT_FALSE(result.passed) << c.last;
        EXPECT_EQ(result.commandsRun, 0) << c.last;
        const std::string summary = result.summary("x.script");
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(summary.rfind(c.summary, 0), 0u) << c.last << " gave: " << summary;
        const bool suggests = std::string(c.summary).find("did you mean") != std::string::npos;
        // Works in both directions: a near miss must get a suggestion, and a word such as fly,
        // with no similar command, must get none.
        EXPECT_EQ(summary.find("did you mean") != std::string::npos, suggests) << summary;
        EXPECT_EQ(s.trace.str(), "") << c.last;
        // Had the first line acted, the login screen would be open and the title would be 登录.
        EXPECT_EQ(s.driver.title(), "首页") << c.last << ": the first line ran";
    }
}

// Every line that cannot run is told at once, in order, so that one reading mends them all; past the
// first twenty they are counted.
TEST(ScriptRunner, EveryLineThatCannotRunIsTold) {
    ScriptStage s;
    auto result = s.run("tap 去登录\ntapp 我的\nwait 1\nwait soon\n\ntap \"登录\nexpect-title 登录\n");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.commandsRun, 0);
    EXPECT_EQ(result.summary("x.script"), "x.script:2: unknown command tapp (did you mean tap?)\n"
                                          "x.script:4: wait soon: wait takes seconds, e.g. wait 1.5\n"
                                          "x.script:6: tap \"登录: a quote is opened and not closed (a "
                                          "quoted argument ends with \")");

    std::string many;
    for (int line = 1; line <= 25; ++line)
        many += "fly " + std::to_string(line) + "\n";
    const std::string summary = s.run(many).summary("x.script");
    EXPECT_NE(summary.find("x.script:20: unknown command fly\n"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("x.script:21:"), std::string::npos) << summary;
    EXPECT_TRUE(summary.ends_with("\nx.script: 5 more lines cannot run")) << summary;
    EXPECT_EQ(s.trace.str(), "");
    EXPECT_EQ(s.driver.title(), "首页");
}

// A byte-order mark that an editor put before the first line is no part of its command.
TEST(ScriptRunner, AByteOrderMarkAtTheStartIsSkipped) {
    ScriptStage s;
    // The escape \xBF ends where it should only because t is not a hexadecimal digit. With a
    // command that begins with a letter from a to f, the literal would have to be split after the
    // mark.
    auto result = s.run("\xEF\xBB\xBFtap 去登录\nexpect-title 登录\n");
    EXPECT_TRUE(result.passed) << result.summary("x.script");
    EXPECT_EQ(result.commandsRun, 2);
    auto later = s.run("back\n\xEF\xBB\xBFtap 去登录\n");
    EXPECT_FALSE(later.passed) << "only the start of a script may carry the mark";
    EXPECT_EQ(later.failedLine, 2);
}

TEST(ScriptRunner, TypesByOrderAnswersAlertsAndMatchesEachToastOnce) {
    ScriptStage s;
    // The letters are refused one at a time while typing, so 138abc0013 leaves 1380013, seven
    // digits, and the login raises the alert. Pasting 8000 adds to what is there and makes
    // 13800138000, eleven digits, and the second login succeeds.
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
    // Runs on the same stage, where the toast has already been matched by the first script, so
    // asking for it again has to fail.
    auto again = s.run("expect-toast 登录成功\n");
    EXPECT_FALSE(again.passed) << "a toast is matched only once";
    EXPECT_EQ(result.summary("x.script"), "x.script: passed (11 commands)");
}

TEST(ScriptRunner, OpensARegisteredScreenAndDrivesSegmentsSwitchesSteppersAndSelections) {
    ScriptStage s;
    // Two steps up and one down leave 1. In the field, 10.5 with the range 1,1 selected becomes
    // 19.5 when 9 is typed, and selecting 0,4 covers all of it, so pasting 2 leaves just 2. The
    // wait of 2 seconds outlasts the one-second toast, which would otherwise still cover the
    // window when the script goes back.
    auto result = s.run("open ControlsScreen\n"
                        "expect-title 控件\n"
                        "tap 卖出\n"
                        "expect 选中:卖出\n"
                        "tap 买入\n"
                        "expect 选中:买入\n"
                        "toggle 2\n"
                        "expect 推送:开\n"
                        "expect 提醒:关\n"
                        "toggle #1\n"
                        "expect 提醒:开\n"
                        "stepper 1 +\n"
                        "stepper 1 +\n"
                        "stepper 1 -\n"
                        "expect 数量:1\n"
                        "type 克重 = 10.5\n"
                        "select 克重 = 1,1\n"
                        "type #1 = 9\n"
                        "expect 19.5\n"
                        "expect \"替换 1,1 为 9\"\n"
                        "select #1 = 0,4\n"
                        "paste #1 = 2\n"
                        "expect 2\n"
                        "tap 提交\n"
                        "expect-toast \"当前网络不稳\\n未获取到手续费率\"\n"
                        "wait 2\n"
                        "back\n"
                        "expect-title 首页\n");
    EXPECT_TRUE(result.passed) << result.summary("inline") << "\n" << s.trace.str();
}

TEST(ScriptRunner, NewCommandsSayWhatIsWrong) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Counts and ranges are checked against what is on screen: the controls screen has two
    // switches and one stepper, and a selection of 1,2 needs three characters where the field
    // holds two. Only the message is compared here, not the line.
    for (Case c :
         {Case{"open NoSuchScreen\n", "no screen class \"NoSuchScreen\" is registered"},
          Case{"open ControlsScreen\ntoggle 3\n", "there are 2 switches on screen"},
          Case{"open ControlsScreen\ntoggle 0\n", "switches are counted from 1"},
          Case{"open ControlsScreen\nstepper 2 +\n", "there are 1 steppers on screen"},
          Case{"open ControlsScreen\nstepper 1 *\n", "write: stepper N + or stepper N -"},
          Case{"open ControlsScreen\ntype #1 = 12\nselect #1 = 1,2\n", "the input holds 2 characters"},
          Case{"open ControlsScreen\nselect #1 = 1\n", "write: select FIELD = START,LENGTH"},
          Case{"open ControlsScreen\nselect 金额 = 0,0\n", "no visible input \"金额\""},
          Case{"tap 去登录\nexpect-toast \"a\\nb\"\n", "no such toast"}}) {
        ScriptStage s;
        auto result = s.run(c.script);
        EXPECT_FALSE(result.passed) << c.script;
        EXPECT_NE(result.message.find(c.message), std::string::npos)
            << c.script << " gave: " << result.message;
    }
}

TEST(ScriptRunner, TraceShowsTextTypedIntoSecureFieldsAsBullets) {
    ScriptStage s;
    auto result = s.run("tap 去登录\n"
                        "type 手机号 = 13800138000\n"
                        "type 密码 = 秘密pw1\n"
                        "paste #2 = abc\n");
    ASSERT_TRUE(result.passed) << result.summary("inline");
    const std::string trace = s.trace.str();
    EXPECT_NE(trace.find("2: type 手机号 = 13800138000\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("3: type 密码 = •••••\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("4: paste #2 = •••\n"), std::string::npos) << trace;
    // Looks through the whole trace, so the text must not turn up on some other line either.
    EXPECT_EQ(trace.find("秘密"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("abc"), std::string::npos) << trace;
}

// A relative snapshot path is taken in the snapshot folder (made when missing), an absolute one as it
// is; the trace says where each went.
TEST(ScriptRunner, RelativeSnapshotsGoToTheSnapshotFolder) {
    ScriptStage s;
    std::vector<std::string> written;
    // Records the path and writes no picture, so the test is about where snapshots go and not what
    // they show.
    harness::Driver::setSnapshotHook([&written](ui::Window&, const std::string& path) {
        written.push_back(path);
        return true;
    });
    TemporaryFolder folder;
    const std::string shots = folder.path() + "/shots";
    s.runner.setSnapshotFolder(shots);
    auto result = s.run("snapshot home.png\nsnapshot more/tab.png\nsnapshot " + folder.path() + "/at.png\n");
    // The hook is static and refers to a local vector, so it is removed before the test ends. This
    // comes ahead of the ASSERT, which returns from the test at once when it fails and would leave
    // the hook behind.
    harness::Driver::setSnapshotHook(nullptr);
    ASSERT_TRUE(result.passed) << result.summary("inline");
    EXPECT_EQ(written, (std::vector<std::string>{shots + "/home.png", shots + "/more/tab.png",
                                                 folder.path() + "/at.png"}));
    // The hook creates no folders, so this one must have been made before the hook was called.
    EXPECT_TRUE(std::filesystem::is_directory(shots + "/more"));
    EXPECT_NE(s.trace.str().find("snapshot: wrote " + shots + "/home.png\n"), std::string::npos)
        << s.trace.str();
}

// The hook after each command (the window's pause) is called once a line has passed; false ends the
// run there.
TEST(ScriptRunner, TheHookAfterEachCommandCanStopTheRun) {
    ScriptStage s;
    int calls = 0;
    s.runner.setAfterEachCommand([&calls] { return ++calls < 2; });
    auto result = s.run("expect-title 首页\ntap 去登录\nexpect-title 登录\n");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(result.failedLine, 2);
    EXPECT_EQ(result.message, "stopped after this line");
}

// A script that needs something run before it says so with on-failure: a line failing after it is told
// with the latest advice after its own reason; a line before it, or a run stopped from outside, without.
TEST(ScriptRunner, OnFailureAddsTheScriptsAdviceToALaterFailure) {
    struct Case {
        const char* script;
        bool stopped;
        int line;         // 0: the script passes
        const char* tail; // what the report ends with; nothing added when empty
    };
    // Besides the order of advice and failure, the table covers two pieces of advice, where the
    // later one wins, a stop from outside, and a script that passes. In the first case the tail
    // begins with the bracket that closes the line's own reason.
    const Case cases[] = {
        {"on-failure \"先运行 a.script，再加 --continue\"\nexpect 欢迎使用金账户\nexpect 没有这行字\n", false,
         3, "); 先运行 a.script，再加 --continue"},
        {"on-failure 旧的建议\ntap 去登录\non-failure 新的建议\nexpect-title 注册\n", false, 4,
         "the title is \"登录\"; 新的建议"},
        {"expect 没有这行字\non-failure 太晚了\n", false, 1, ""},
        {"on-failure 先运行 a.script\nexpect 欢迎使用金账户\n", true, 2, ""},
        {"on-failure 先运行 a.script\nexpect 欢迎使用金账户\n", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptStage s;
        if (c.stopped) s.runner.setStopCheck([calls = 0]() mutable { return ++calls > 1; }); // after line 1
        auto result = s.run(c.script);
        EXPECT_EQ(result.passed, c.line == 0);
        EXPECT_EQ(result.failedLine, c.line);
        const std::string tail = c.tail;
        if (tail.empty()) {
            // A semicolon and a space join the advice to the reason, so their absence shows that
            // nothing was added.
            EXPECT_EQ(result.message.find("; "), std::string::npos) << result.message;
        } else {
            // Has to be fatal: with a message shorter than the tail, the unsigned subtraction on
            // the next line would wrap round and substr would throw.
            ASSERT_GE(result.message.size(), tail.size());
            EXPECT_EQ(result.message.substr(result.message.size() - tail.size()), tail) << result.message;
        }
    }
}
