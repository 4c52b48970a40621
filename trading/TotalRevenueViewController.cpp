/*
 * Shows a paged list of profit entries, backed by one page counter and one JSON array. viewDidLoad
 * builds the table and its two refresh controls, then asks for page 1; a pull at either end sets
 * page_ and the refresh flag and goes through getData again. The answer comes back in
 * answerArrived, which replaces or extends m_dataList, reloads the table on success and ends both
 * refresh animations. Row count and row texts come straight from m_dataList, so it has to stay an
 * array.
 */
#include "trading/TotalRevenueViewController.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kTotalRevenueRowHeight = 40;
constexpr double kListTop = 44;
// The tags by which cellForRow finds the labels again inside a recycled cell; the two it looks up
// must differ from each other.
constexpr int kTotalRevenueDateTag = 1;
constexpr int kValueTag = 2;
constexpr int kUnitTag = 4;
const ui::Color kDarkText = ui::Color::darkGray();

std::shared_ptr<ui::Label> bandLabel(const ui::Rect& frame, int tag, const ui::Color& color) {
    auto label = ui::make<ui::Label>(frame);
    label->setTag(tag);
    label->setFont(ui::Font::systemFont(16));
    label->setTextColor(color);
    return label;
}

} // namespace

void TotalRevenueViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_dataList = nlohmann::json::array();
    view()->setBackgroundColor(ui::Color::whiteColor());
    setTitle("总收益");
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    auto marker = ui::make<ui::View>(ui::Rect{0, 10, 5, 20});
    marker->setBackgroundColor(ui::Color{0.21, 0.66, 1.0});
    view()->addSubview(marker);
    auto caption = ui::make<ui::Label>(ui::Rect{15, 10, 200, 20});
    caption->setText("收益列表");
    caption->setFont(ui::Font::systemFont(15));
    caption->setTextColor(kDarkText);
    view()->addSubview(caption);

    // The list takes what is left under the caption strip: with an application frame 460 high it
    // gets 460 - 44 - 44 = 372.
    m_tableView =
        ui::make<ui::TableView>(ui::Rect{0, kListTop, frame.width(), frame.height() - 44 - kListTop});
    m_tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    m_tableView->showsVerticalScrollIndicator = false;
    auto me = std::static_pointer_cast<TotalRevenueViewController>(self());
    m_tableView->setDataSource(me);
    m_tableView->setDelegate(me);
    setExtraCellLineHidden(m_tableView);
    view()->addSubview(m_tableView);

    page_ = 1;
    // Both controls are attached before the first request, because answerArrived uses header_ and
    // footer_ without a null check.
    header_ =
        kits::RefreshHeader::attach(m_tableView, bindAction(&TotalRevenueViewController::headerRefreshing));
    footer_ =
        kits::RefreshFooter::attach(m_tableView, bindAction(&TotalRevenueViewController::footerRefreshing));
    getData();
}

void TotalRevenueViewController::headerRefreshing() {
    isRefreshOrLoad_ = true;
    page_ = 1;
    getData();
}

void TotalRevenueViewController::footerRefreshing() {
    // With nothing loaded yet, a pull-up asks for page 1 again instead of skipping to page 2.
    page_ = m_dataList.empty() ? 1 : page_ + 1;
    isRefreshOrLoad_ = false;
    getData();
}

void TotalRevenueViewController::getData() {
    std::weak_ptr<TotalRevenueViewController> weak =
        std::static_pointer_cast<TotalRevenueViewController>(self());
    // The flag is copied for this request, since another pull may change isRefreshOrLoad_ before
    // the answer arrives. The weak pointer lets an answer that outlives the screen be dropped.
    const bool refresh = isRefreshOrLoad_;
    startRequestDatawithPathNoHUD(kPath, {{"page", std::to_string(page_)}, {"size", "20"}},
                                  [weak, refresh](bool success, const nlohmann::json& data) {
                                      if (auto me = weak.lock()) me->answerArrived(refresh, success, data);
                                  });
}

void TotalRevenueViewController::answerArrived(bool refresh, bool success, const nlohmann::json& data) {
    if (success) {
        const nlohmann::json& list = AnswerFields::list(data, "list");
        if (refresh) {
            m_dataList = list;
            // Only a reload reports an empty list; the first load runs with the flag false and
            // stays silent.
            if (list.empty()) UntitlyFile::showTosta("暂无数据", 1.0);
        } else if (!list.empty()) {
            for (const auto& entry : list)
                m_dataList.push_back(entry);
        } else {
            // An empty page gives its number back: with page 3 shown, a pull asks for 4, gets
            // nothing and returns to 3, so the next pull asks for 4 again.
            stepPageBack();
        }
        m_tableView->reloadData();
    } else if (!refresh) {
        // A failed load of a further page is undone the same way, and the rows already shown stay.
        stepPageBack();
    }
    // Ended on success and failure alike, whichever control started the request.
    header_->endRefreshing();
    footer_->endRefreshing();
}

void TotalRevenueViewController::stepPageBack() {
    if (page_ > 1) --page_;
}

int TotalRevenueViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_dataList.size());
}

double TotalRevenueViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kTotalRevenueRowHeight;
}

std::shared_ptr<ui::TableViewCell> TotalRevenueViewController::cellForRow(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("mineCell");
    // Band, colours and the unit text are the same for each row, so they are set once, when the
    // cell is made.
    if (!cell) {
        cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "mineCell");
        cell->setBackgroundColor(ui::Color::whiteColor());
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        const double width = tableView.frame().width();
        auto band = ui::make<ui::View>(ui::Rect{18, 4, width - 36, 36});
        band->setBackgroundColor(ui::Color{0.96, 0.96, 0.96});
        band->addSubview(bandLabel({12, 8, 150, 20}, kTotalRevenueDateTag, kDarkText));
        // Laid out from the right edge: at width 320 the value spans 86 to 236 and the unit starts
        // at 240, a gap of 4.
        auto value = bandLabel({width - 36 - 48 - 150, 8, 150, 20}, kValueTag, ui::Color{0.92, 0.43, 0.04});
        value->setTextAlignment(ui::TextAlignment::Right);
        band->addSubview(value);
        auto unit = bandLabel({width - 36 - 44, 8, 20, 20}, kUnitTag, kDarkText);
        unit->setText("克");
        band->addSubview(unit);
        cell->contentView()->addSubview(band);
    }
    const nlohmann::json& entry =
        AnswerFields::asObject(m_dataList.at(static_cast<std::size_t>(indexPath.row)));
    // Both texts are written on each call, because a recycled cell still holds those of its former
    // row.
    if (auto date = std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(kTotalRevenueDateTag)))
        date->setText(AnswerFields::text(entry, "time"));
    if (auto value = std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(kValueTag)))
        value->setText("+" + AnswerFields::text(entry, "value"));
    return cell;
}
