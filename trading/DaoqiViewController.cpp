/*
 * Fills a table with two identical sample cards, using no data of its own. viewDidLoad creates the
 * table and makes the controller its data source and delegate; cellForRow then builds a card for
 * each new cell without looking at the row.
 */
#include "trading/DaoqiViewController.h"

#include "trading/FixedTermSampleCard.h"

#include "platform/ui/DeviceProfile.h"

namespace {

const ui::Color kDaoqiBackground = ui::Color::rgb(243, 245, 247);
constexpr int kDaoqiSampleRows = 2;

} // namespace

void DaoqiViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("已到期");
    view()->setBackgroundColor(kDaoqiBackground);
    const ui::Rect bounds = ui::DeviceProfile::current().screenBounds();
    m_tableView = ui::make<ui::TableView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 84});
    m_tableView->setBackgroundColor(kDaoqiBackground);
    m_tableView->showsVerticalScrollIndicator = false;
    m_tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    auto me = std::static_pointer_cast<DaoqiViewController>(self());
    m_tableView->setDataSource(me);
    m_tableView->setDelegate(me);
    view()->addSubview(m_tableView);
}

int DaoqiViewController::numberOfRows(ui::TableView&, int) {
    return kDaoqiSampleRows;
}

double DaoqiViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return FixedTermSampleCard::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> DaoqiViewController::cellForRow(ui::TableView& tableView,
                                                                   const ui::IndexPath&) {
    auto cell = tableView.dequeueReusableCell("cellId");
    // A reused cell goes back untouched, because its card is already right for any row and
    // building again would stack a second card on the first. Rows that differ would have to be
    // filled in before this return.
    if (cell) return cell;
    cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cellId");
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::clear());
    // The screen width is also the table's width, so the card is laid out for the full row.
    FixedTermSampleCard::build(*cell->contentView(), ui::DeviceProfile::current().screenBounds().width(),
                               FixedTermSampleCard::matured(), ui::Color::rgb(218, 218, 218));
    return cell;
}
