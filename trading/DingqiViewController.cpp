/*
 * Puts up a table whose rows all look alike. Loading the view creates the table and registers the
 * controller as its data source and delegate, after which the table asks back for the row count,
 * the row height and the cells. A cell draws its whole card when constructed, so the callbacks
 * ignore the index path and hand out cells without filling them.
 */
#include "trading/DingqiViewController.h"

#include "trading/DaoqiViewController.h"
#include "trading/DingqijinTableViewCell.h"
#include "trading/FixedTermSampleCard.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

const ui::Color kDingqiBackground = ui::Color::rgb(243, 245, 247);
constexpr int kDingqiSampleRows = 2;
constexpr const char* kCellId = "cellId";

} // namespace

void DingqiViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("定期金");
    view()->setBackgroundColor(kDingqiBackground);
    const ui::Rect screen = ui::DeviceProfile::current().screenBounds();
    _tableView = ui::make<ui::TableView>(ui::Rect{0, 30, screen.width(), screen.height() - 20},
                                         ui::TableViewStyle::Plain);
    _tableView->setBackgroundColor(kDingqiBackground);
    _tableView->showsVerticalScrollIndicator = false;
    _tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    // The table takes shared pointers, so the controller passes its own, cast from the base type
    // to reach the two table interfaces.
    auto me = std::static_pointer_cast<DingqiViewController>(self());
    _tableView->setDataSource(me);
    _tableView->setDelegate(me);
    view()->addSubview(_tableView);

    auto expired = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 65, 30});
    expired->setTitle("已到期");
    expired->titleLabel()->setFont(ui::Font::systemFont(16));
    expired->setTitleColor(ui::Color{0.99, 0.55, 0.19});
    expired->addTarget(ui::ControlEvent::TouchUpInside,
                       bindAction(&DingqiViewController::rightTopButtonAction));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(expired));
}

void DingqiViewController::rightTopButtonAction() {
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<DaoqiViewController>(), true);
}

int DingqiViewController::numberOfRows(ui::TableView&, int) {
    return kDingqiSampleRows;
}

double DingqiViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    // The card's white panel is 143 points high, so a 158-point row leaves 15 points of background
    // as the gap between cards.
    return FixedTermSampleCard::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> DingqiViewController::cellForRow(ui::TableView& tableView,
                                                                    const ui::IndexPath&) {
    // A reused cell goes back untouched, which holds only while all rows show the same card.
    if (auto reused = tableView.dequeueReusableCell(kCellId)) return reused;
    auto cell = ui::make<DingqijinTableViewCell>(ui::TableViewCellStyle::Default, kCellId);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    // Replaces the grey set by the cell's constructor, letting the table's own background show in
    // the gap.
    cell->setBackgroundColor(ui::Color::clear());
    return cell;
}
