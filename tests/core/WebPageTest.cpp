/*
 * Runs the web page screen and the HTTP wrapper inside the launched application against a test
 * server. A page or request is started, the state before any answer is checked, and the driver
 * then runs the loop until nothing is pending. Faults are registered with the server before the
 * request that is to meet them.
 */
#include "core/HttpManager.h"
#include "core/YTMainWebViewController.h"
#include "tests/core/AppFixture.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

#include <fstream>

namespace {

using nlohmann::json;

class WebPage : public AppFixture {
protected:
    // Returns without running the loop, so a test can still see the state before loading. The
    // address and title are set before the push, which brings the page on screen.
    std::shared_ptr<YTMainWebViewController> open(const std::string& address) {
        auto page = ui::make<YTMainWebViewController>();
        page->webURL = address;
        page->titleStr = "一分钟了解";
        page->hidesBottomBarWhenPushed = true;
        app->mainVC->navigationController()->pushViewController(page, true);
        return page;
    }
};

TEST_F(WebPage, ALocalPageTakesItsTitleOnceLoaded) {
    launch();
    std::string path = folder.path() + "/intro.html";
    std::ofstream(path) << "<html><head><title>x</title></head><body><p>了解</p></body></html>";
    auto page = open(path);
    EXPECT_EQ(page->title(), "加载中...");
    driver->runUntilIdle();
    EXPECT_EQ(page->title(), "一分钟了解");
    // A plain file path is accepted as the address and turned into a file URL.
    EXPECT_EQ(page->_webView->currentURL(), "file://" + path);
    EXPECT_EQ(driver->title(), "一分钟了解");
}

TEST_F(WebPage, APageThatFailsKeepsTheLoadingTitle) {
    launch();
    fault({{"path", "/missing/page.html"}, {"drop", true}});
    auto page = open(server->baseURL() + "/missing/page.html");
    driver->runUntilIdle();
    EXPECT_EQ(page->title(), "加载中...");
}

TEST_F(WebPage, TheHttpWrapperSortsAnswersIntoItsBlocks) {
    launch();
    std::vector<std::string> outcomes;
    // The lambdas hold references to outcomes, so the loop must be idle before the test ends.
    HttpManager::Blocks blocks;
    blocks.start = [&] { outcomes.push_back("start"); };
    blocks.success = [&](const json&) { outcomes.push_back("success"); };
    blocks.failure = [&](const json&) { outcomes.push_back("failure"); };
    blocks.error = [&](const std::string&) { outcomes.push_back("error"); };
    auto hudView = app->mainVC->view();

    // The body decides, since the HTTP status is 200 in all three requests: a status code of "0"
    // is a success, 2 is a failure, and a body that is not JSON is an error.
    fault({{"path", "/plain/answer"}, {"httpStatus", 200}, {"rawBody", R"({"StatusCode": "0", "x": 1})"}});
    HttpManager::shared().GET(server->baseURL() + "/plain/answer", {{"q", "1"}}, blocks, hudView);
    EXPECT_TRUE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    driver->runUntilIdle();
    fault({{"path", "/plain/answer"}, {"httpStatus", 200}, {"rawBody", R"({"statuscode": 2})"}});
    HttpManager::shared().POST(server->baseURL() + "/plain/answer", {{"q", "1"}}, blocks, hudView);
    driver->runUntilIdle();
    fault({{"path", "/plain/answer"}, {"httpStatus", 200}, {"rawBody", "<html>"}});
    // No view is passed here, so the wrapper must also work without one.
    HttpManager::shared().POST(server->baseURL() + "/plain/answer", {}, blocks);
    driver->runUntilIdle();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"start", "success", "start", "failure", "start", "error"}));
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(kits::ProgressHUD::allHUDsForView(hudView).empty());
}

} // namespace
