/*
 * Builds four sample screens and the tab frame that holds them, using fixed texts and numbers so
 * that their look is predictable. makeTabFrame() creates the screens and passes each through
 * inNavigation(), which gives it a title, a coloured bar and a tab item. Each screen fills its own
 * view in viewDidLoad() and keeps its main controls in public members. The two table screens act
 * as their own data source and delegate, and work out each cell from its index path, with no
 * stored model. The fixture pictures must be installed first, because they are looked up by name
 * while the frame and the home screen are being built.
 */
#include "tests/support/screens/FixtureScreens.h"

#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace fixtures {

namespace {

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const std::string& text, double size,
                                     const ui::Color& color = ui::Color::black()) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(color);
    return label;
}

std::shared_ptr<ui::TextField> makeField(const ui::Rect& frame, const std::string& placeholder) {
    auto field = ui::make<ui::TextField>(frame);
    field->placeholder = placeholder;
    field->borderStyle = ui::BorderStyle::RoundedRect;
    field->font = ui::Font::systemFont(15);
    return field;
}

// Wraps a screen in its own navigation controller, using one title for both the screen and its
// tab. Extended edges are turned off because the screens lay out their content from the top of
// their view and would otherwise start beneath the bar.
std::shared_ptr<ui::NavigationController> inNavigation(const std::shared_ptr<ui::ViewController>& screen,
                                                       const std::string& title, const std::string& image) {
    screen->setTitle(title);
    screen->edgesForExtendedLayout = ui::EdgeNone;
    auto navigation = ui::make<ui::NavigationController>(screen);
    auto& bar = navigation->navigationBar();
    bar->barTintColor = FixtureColors::navigationBar();
    bar->setTitleTextAttributes(ui::Font::boldSystemFont(18), ui::Color::whiteColor());
    bar->setTintColor(ui::Color::whiteColor());
    navigation->setTabBarItem(std::make_shared<ui::TabBarItem>(title, ui::Image::named(image), 0));
    return navigation;
}

} // namespace

void HomeScreen::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(ui::Color::white(0.96));
    // The frames below are worked out once from the width at load time. Nothing here lays them out
    // again if the view is resized later.
    double width = root->bounds().width();

    banner = ui::make<ui::ImageView>(ui::Image::named("banner"));
    banner->setFrame({0, 0, width, 150});
    banner->setContentMode(ui::ContentMode::AspectFill);
    banner->setClipsToBounds(true);
    root->addSubview(banner);
    // The dots cover the bottom 30 points of the 150-point banner, from 120 to 150. They are added
    // after the banner so that they lie on top of it.
    pages = ui::make<ui::PageControl>(ui::Rect{0, 120, width, 30});
    pages->setNumberOfPages(3);
    pages->setCurrentPage(1);
    root->addSubview(pages);

    root->addSubview(makeLabel({15, 165, 200, 20}, "实时金价（元/克）", 14, ui::Color::darkGray()));
    price = makeLabel({15, 188, width - 30, 44}, "278.50", 36, FixtureColors::price());
    root->addSubview(price);

    const char* titles[] = {"买金", "卖金", "提金", "红包"};
    // Four equal cells fill the width without gaps; at 375 points each is 93.75 wide and the third
    // starts at 187.5.
    double cell = width / 4;
    for (int i = 0; i < 4; ++i) {
        auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{i * cell, 245, cell, 60});
        button->setImage(ui::Image::named("icon_gold"));
        button->imageEdgeInsets = {0, 0, 0, 6};
        button->setTitle(titles[i]);
        button->setTitleColor(ui::Color::darkGray());
        button->setBackgroundColor(ui::Color::whiteColor());
        root->addSubview(button);
        shortcuts.push_back(button);
    }

    buy = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{15, 320, width - 30, 44});
    // The picture is used straight away, so the lookup of btn_bg has to succeed. The 6-point caps
    // are wider than its 2-point rim, which keeps the rim from being stretched with the middle.
    buy->setBackgroundImage(ui::Image::named("btn_bg")->resizable({6, 6, 6, 6}));
    buy->setTitle("立即买入");
    buy->titleLabel()->setFont(ui::Font::boldSystemFont(17));
    buy->layer().cornerRadius = 6;
    buy->setClipsToBounds(true);
    root->addSubview(buy);

    notice = makeLabel({15, 380, width - 30, 80},
                       "黄金价格随市场波动，买入前请阅读产品说明与风险提示。账户资金由银行存管，"
                       "交易时间为每日 9:00 至 次日 2:30。",
                       13, ui::Color::gray());
    // Zero means no limit on lines, so the long notice can wrap within its 80-point frame.
    notice->setNumberOfLines(0);
    root->addSubview(notice);
}

void MarketScreen::viewDidLoad() {
    auto root = view();
    table = ui::make<ui::TableView>(root->bounds());
    table->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    // self() is typed for the base class, so it is cast back to this class, which also implements
    // both table interfaces.
    auto self = std::static_pointer_cast<MarketScreen>(ViewController::self());
    table->setDataSource(self);
    table->setDelegate(self);
    root->addSubview(table);
}

// Supplies a recycled cell when the table has one, or else a new one. The two sections use
// separate identifiers because the style is fixed when a cell is made, and a price row must not
// receive a subtitle cell. The disclosure arrow is common to both kinds and is set once, but both
// texts are set on every call since a recycled cell still holds those of its former row.
std::shared_ptr<ui::TableViewCell> MarketScreen::cellForRow(ui::TableView& tableView,
                                                            const ui::IndexPath& indexPath) {
    bool summary = indexPath.section == 0;
    std::string identifier = summary ? "summary" : "price";
    auto cell = tableView.dequeueReusableCell(identifier);
    if (!cell) {
        cell = ui::make<ui::TableViewCell>(
            summary ? ui::TableViewCellStyle::Subtitle : ui::TableViewCellStyle::Value1, identifier);
        cell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    }
    if (summary) {
        // The three names match the three rows that numberOfRows() reports for section 0; change
        // both together.
        cell->textLabel()->setText(std::vector<std::string>{"上海金", "伦敦金", "纽约金"}[indexPath.row]);
        cell->detailTextLabel()->setText("今日涨跌 +0.35%");
    } else {
        cell->textLabel()->setText("第 " + std::to_string(indexPath.row + 1) + " 笔 买入");
        // The price repeats every ten rows: row 0 shows 270.00, row 9 shows 279.00 and row 10
        // shows 270.00 again.
        cell->detailTextLabel()->setText(std::to_string(270 + indexPath.row % 10) + ".00");
    }
    return cell;
}

std::optional<std::string> MarketScreen::titleForHeader(ui::TableView&, int section) {
    return section == 0 ? "行情" : "成交记录";
}

// The summary rows are taller to make room for the second line of the subtitle style.
double MarketScreen::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    return indexPath.section == 0 ? 56 : 44;
}

void FormScreen::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(ui::Color::whiteColor());
    double width = root->bounds().width();
    phone = makeField({15, 15, width - 30, 40}, "请输入手机号");
    phone->keyboardType = ui::KeyboardType::NumberPad;
    password = makeField({15, 65, width - 30, 40}, "请输入交易密码");
    password->secureTextEntry = true;
    // A preset text gives the secure field something to mask when it is drawn.
    password->setText("pa55word");
    amount = makeField({15, 115, width - 30, 40}, "买入克数");
    amount->setText("12.5");
    amount->clearButtonMode = ui::ClearButtonMode::Always;
    for (auto& field : {phone, password, amount})
        root->addSubview(field);

    root->addSubview(makeLabel({15, 170, 150, 31}, "记住账号", 15));
    // Only the origin matters here; the size is passed as zero and left to the switch.
    remember = ui::make<ui::Switch>(ui::Rect{width - 66, 170, 0, 0});
    remember->setOn(true);
    root->addSubview(remember);
    kind = ui::make<ui::SegmentedControl>(std::vector<std::string>{"按克数", "按金额"},
                                          ui::Rect{15, 215, 200, 30});
    kind->setSelectedSegmentIndex(0);
    kind->setTintColor(FixtureColors::price());
    root->addSubview(kind);
    // The stepper starts at width - 109 and is 94 wide, so it ends 15 points from the right edge,
    // in line with the fields above.
    count = ui::make<ui::Stepper>(ui::Rect{width - 109, 215, 94, 29});
    count->setValue(1);
    count->minimumValue = 1;
    root->addSubview(count);

    remark = ui::make<ui::TextView>(ui::Rect{15, 260, width - 30, 80});
    remark->setText("备注：周末提金请提前预约。");
    remark->font = ui::Font::systemFont(14);
    remark->layer().borderWidth = 1;
    remark->layer().borderColor = ui::Color::lightGray();
    remark->layer().cornerRadius = 4;
    root->addSubview(remark);

    submit = ui::make<ui::Button>(ui::ButtonType::System, ui::Rect{15, 355, width - 30, 44});
    submit->setTitle("提交");
    submit->titleLabel()->setFont(ui::Font::systemFont(17));
    root->addSubview(submit);

    // This label is part of the view tree but hidden, so its text must not show up in the painted
    // form.
    hiddenHint = makeLabel({15, 410, width - 30, 30}, "不应显示的提示", 15, ui::Color::redColor());
    hiddenHint->setHidden(true);
    root->addSubview(hiddenHint);
}

void MoreScreen::viewDidLoad() {
    auto root = view();
    table = ui::make<ui::TableView>(root->bounds(), ui::TableViewStyle::Grouped);
    table->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    auto self = std::static_pointer_cast<MoreScreen>(ViewController::self());
    table->setDataSource(self);
    table->setDelegate(self);
    root->addSubview(table);
}

// Makes a new cell on every call, without recycling. A switch therefore starts from its row's
// fixed state, on for row 0 and off for row 1, and a change made by the user is not carried over
// to a newly made cell.
std::shared_ptr<ui::TableViewCell> MoreScreen::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    if (indexPath.section == 0) {
        cell->textLabel()->setText(indexPath.row == 0 ? "手势密码" : "价格提醒");
        auto toggle = ui::make<ui::Switch>();
        toggle->setOn(indexPath.row == 0);
        cell->accessoryView = toggle;
        // The row's action is its switch, so tapping the row itself shows no highlight.
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    } else {
        // The four titles match the row count that numberOfRows() gives for this section; a
        // further row would index past the end.
        cell->textLabel()->setText(
            std::vector<std::string>{"帮助中心", "关于我们", "客服电话", "检查更新"}[indexPath.row]);
        cell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    }
    return cell;
}

// Builds a new, independent frame on each call. The order of the list is the order of the tabs, so
// the home screen has index 0 and the settings list index 3.
std::shared_ptr<ui::TabBarController> makeTabFrame() {
    auto tabs = ui::make<ui::TabBarController>();
    tabs->setViewControllers({inNavigation(ui::make<HomeScreen>(), "首页", "tab_home"),
                              inNavigation(ui::make<MarketScreen>(), "行情", "tab_market"),
                              inNavigation(ui::make<FormScreen>(), "买金", "tab_assets"),
                              inNavigation(ui::make<MoreScreen>(), "更多", "tab_more")});
    tabs->tabBar()->setTintColor(FixtureColors::tabTint());
    return tabs;
}

} // namespace fixtures
