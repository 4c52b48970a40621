/*
 * Sets up the page in viewDidLoad: a header strip with the gold price, then a table that takes its
 * rows from this controller. The price text is put together at load time from the shared user
 * info, and nothing here rewrites it afterwards.
 */
#include "trading/YTPurchaseOrderViewController.h"

#include "core/UserInfo.h"
#include "trading/TradeCellViews.h"

#include "platform/ui/DeviceProfile.h"

void YTPurchaseOrderViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("买金订单");
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto header = ui::make<ui::View>(ui::Rect{0, 0, width, 30});
    header->setBackgroundColor(ui::Color::rgb(248, 248, 248));
    auto price = TradeCellViews::label({(width - 160) / 2, 5, 160, 20},
                                       "订单金价" + UserInfo::shared().m_nowGoldPrice.get() + "元/克", 16,
                                       ui::Color::rgb(243, 128, 25));
    price->setTextAlignment(ui::TextAlignment::Center);
    // No member keeps this label, so the tag is the way to find it again in the view tree.
    price->setTag(kPriceLabelTag);
    header->addSubview(price);
    auto line = ui::make<ui::View>(ui::Rect{0, 29.5, width, 0.5});
    line->setBackgroundColor(ui::Color::rgb(224, 224, 224));
    header->addSubview(line);
    view()->addSubview(header);

    // The table ends 114 above the view's bottom: 80 + (height - 194) = height - 114.
    _tableView = ui::make<ui::TableView>(ui::Rect{0, 80, width, view()->frame().height() - 194},
                                         ui::TableViewStyle::Plain);
    _tableView->setBackgroundColor(ui::Color::clear());
    _tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    _tableView->setDataSource(std::static_pointer_cast<YTPurchaseOrderViewController>(self()));
    view()->addSubview(_tableView);
}

int YTPurchaseOrderViewController::numberOfRows(ui::TableView&, int) {
    return 0;
}

std::shared_ptr<ui::TableViewCell> YTPurchaseOrderViewController::cellForRow(ui::TableView&,
                                                                             const ui::IndexPath&) {
    // With zero rows the table has no index path to ask about; this plain cell just fulfils the
    // interface.
    return ui::make<ui::TableViewCell>();
}
