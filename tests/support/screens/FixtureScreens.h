#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace fixtures {

// The colours the fixture screens use, for tests that look for them in painted pixels.
struct FixtureColors {
    static ui::Color tabTint() { return ui::Color::rgb(240, 130, 0); }
    static ui::Color navigationBar() { return ui::Color::rgb(200, 40, 40); }
    static ui::Color price() { return ui::Color::rgb(230, 60, 20); }
};

// A home page: banner picture (JPEG) with page dots, a price in large type, a row of icon buttons,
// a buy button on a stretched background picture and a notice of several lines.
class HomeScreen : public ui::ViewController {
public:
    void viewDidLoad() override;

    std::shared_ptr<ui::ImageView> banner;
    std::shared_ptr<ui::PageControl> pages;
    std::shared_ptr<ui::Label> price;
    std::shared_ptr<ui::Label> notice;
    std::shared_ptr<ui::Button> buy;
    std::vector<std::shared_ptr<ui::Button>> shortcuts;
};

// A list of prices: a plain table of many rows in two sections, with value and subtitle cells.
class MarketScreen : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr int kRows = 40;

    void viewDidLoad() override;

    int numberOfSections(ui::TableView&) override { return 2; }
    int numberOfRows(ui::TableView&, int section) override { return section == 0 ? 3 : kRows; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  const ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(ui::TableView&, int section) override;
    double heightForRow(ui::TableView&, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> table;
};

// A form: phone and password fields (the password secure), an amount with a clear button, a switch,
// a segmented control, a stepper, a text view and a submit button.
class FormScreen : public ui::ViewController {
public:
    void viewDidLoad() override;

    std::shared_ptr<ui::TextField> phone;
    std::shared_ptr<ui::TextField> password;
    std::shared_ptr<ui::TextField> amount;
    std::shared_ptr<ui::Switch> remember;
    std::shared_ptr<ui::SegmentedControl> kind;
    std::shared_ptr<ui::Stepper> count;
    std::shared_ptr<ui::TextView> remark;
    std::shared_ptr<ui::Button> submit;
    std::shared_ptr<ui::Label> hiddenHint;
};

// A grouped settings list with switches and disclosure rows.
class MoreScreen : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    void viewDidLoad() override;

    int numberOfSections(ui::TableView&) override { return 2; }
    int numberOfRows(ui::TableView&, int section) override { return section == 0 ? 2 : 4; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> table;
};

// The tab frame: four navigation controllers (home, market, form, more) under a tinted tab bar,
// with a coloured navigation bar.
std::shared_ptr<ui::TabBarController> makeTabFrame();

} // namespace fixtures
