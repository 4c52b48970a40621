/*
 * Checks that the test driver's pull gestures trigger the refresh header and footer attached to a
 * table, and the header attached to a web view's scroll view. Callbacks only record that they ran,
 * and the test drains the loop after attaching so that layout is settled before a pull.
 */
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/testing/Driver.h"

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

namespace {

class DriverPullRows : public ui::TableViewDataSource {
public:
    int numberOfRows(ui::TableView&, int) override { return 30; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        return table.dequeueReusableCell("row", path);
    }
};

// Launches without an HTTP client, since nothing here needs the network.
harness::LaunchOptions offline() {
    harness::LaunchOptions options;
    options.httpClient = false;
    return options;
}

} // namespace

// The test driver's pulls are plain drags; they reach far enough to start the header and the footer.
TEST(DriverPull, PullingDownAndUpStartsTheHeaderAndTheFooter) {
    harness::Driver driver(offline());
    auto screen = ui::make<ui::ViewController>();
    driver.show(screen);
    auto rows = std::make_shared<DriverPullRows>();
    auto table = ui::make<ui::TableView>(screen->view()->bounds());
    table->setDataSource(rows);
    screen->view()->addSubview(table);
    std::vector<std::string> log;
    auto header = kits::RefreshHeader::attach(table, [&] { log.push_back("refresh"); });
    auto footer = kits::RefreshFooter::attach(table, [&] { log.push_back("more"); });
    driver.runUntilIdle();
    ASSERT_TRUE(driver.pullDown());
    ASSERT_TRUE(driver.pullUp());
    EXPECT_EQ(log, (std::vector<std::string>{"refresh", "more"}));
    // Neither callback ends its refresh, so both are still under way after the pulls.
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_TRUE(footer->isRefreshing());

    auto web = ui::make<ui::WebView>(screen->view()->bounds());
    // Added after the table and with the same bounds, the web view covers it and receives the next
    // pull.
    screen->view()->addSubview(web);
    int pulls = 0;
    kits::RefreshHeader::attach(web->scrollView(), [&] { ++pulls; });
    driver.runUntilIdle();
    ASSERT_TRUE(driver.pullDown());
    EXPECT_EQ(pulls, 1) << "the web view's scroll view is pulled as well";
}
