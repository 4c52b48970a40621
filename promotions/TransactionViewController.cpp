#include "promotions/TransactionViewController.h"

#include "core/AnswerFields.h"
#include "promotions/DetailViewController.h"
#include "promotions/PacketTabs.h"
#include "promotions/getTableViewCell.h"
#include "promotions/giveTableViewCell.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMeasurer.h"

#include <algorithm>

namespace {

using nlohmann::json;

constexpr double kTransactionRowHeight = 100;

ui::Size transactionScreenSize() {
    return ui::DeviceProfile::current().screenBounds().size;
}

std::shared_ptr<ui::Label> transactionHeaderLabel(const ui::Rect& frame, double size,
                                                  ui::TextAlignment alignment) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(size));
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

TransactionViewController::TransactionViewController() = default;
TransactionViewController::~TransactionViewController() = default;

void TransactionViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    pageWhich = 0;
    setTitle("我的红包");
    view()->setBackgroundColor(ui::Color{1.0, 0.98, 0.96});
    _initSubViews();
    loadData();
}

void TransactionViewController::_initSubViews() {
    const ui::Size size = transactionScreenSize();
    const double s = size.width / 375;
    tabs = std::make_unique<PacketTabs>(*view(), "发出的红包", "收到的红包", 3 * s,
                                        bindBlock(&TransactionViewController::buttonAction));
    addHeader();
    const double top = _headerView->frame().maxY();
    auto pager = ui::make<ui::ScrollView>(ui::Rect{0, top, size.width, size.height - top - 64});
    pager->pagingEnabled = true;
    pager->bounces = false;
    pager->setTag(PacketTabs::kPagerTag);
    pager->setDelegate(std::static_pointer_cast<TransactionViewController>(self()));
    pager->setContentSize({2 * size.width, pager->frame().height()});
    pager->showsHorizontalScrollIndicator = false;
    view()->addSubview(pager);
    tabs->scrollView = pager;
    for (int i = 0; i < 2; ++i) {
        auto table =
            ui::make<ui::TableView>(ui::Rect{i * size.width, 0, size.width, pager->frame().height()});
        table->setBackgroundColor(ui::Color::clear());
        table->setTableFooterView(ui::make<ui::View>());
        table->setTag(kSentTableTag + i);
        table->setDataSource(std::static_pointer_cast<TransactionViewController>(self()));
        table->setDelegate(std::static_pointer_cast<TransactionViewController>(self()));
        pager->addSubview(table);
    }
}

void TransactionViewController::addHeader() {
    const double width = transactionScreenSize().width;
    const double s = width / 375;
    _headerView = ui::make<ui::View>(ui::Rect{0, 50 + 3 * s, width, 150 * s});
    _headerView->setBackgroundColor(ui::Color{0.97, 0.96, 0.95});
    _sumGiveLable = transactionHeaderLabel({50, 10, width - 100, 40 * s}, 22, ui::TextAlignment::Center);
    _sumGiveLable->setText("共发出");
    _sumWeightLable =
        transactionHeaderLabel({150, 10 + 40 * s, width / 2 - 50, 50 * s}, 40, ui::TextAlignment::Right);
    _unitLable =
        transactionHeaderLabel({_sumWeightLable->frame().maxX(), 20 + 40 * s,
                                _sumGiveLable->frame().width() - _sumWeightLable->frame().width(), 40 * s},
                               20, ui::TextAlignment::Left);
    _unitLable->setText("克");
    _sumCountLable =
        transactionHeaderLabel({50, 10 + 90 * s, width - 100, 40 * s}, 22, ui::TextAlignment::Center);
    _sumCountLable->setTextColor(ui::Color{0.69, 0.69, 0.69});
    for (const auto& label : {_sumGiveLable, _sumWeightLable, _unitLable, _sumCountLable})
        _headerView->addSubview(label);
    view()->addSubview(_headerView);
}

std::shared_ptr<ui::TableView> TransactionViewController::table(int page) const {
    return std::dynamic_pointer_cast<ui::TableView>(tabs->scrollView->viewWithTag(kSentTableTag + page));
}

void TransactionViewController::loadData() {
    std::weak_ptr<TransactionViewController> weak =
        std::static_pointer_cast<TransactionViewController>(self());
    startRequestDatawithPath("redEnvelope/findMySendRedEnvelope", json::object(),
                             [weak](bool success, const json& data) {
                                 if (auto me = weak.lock()) me->pageArrived(0, success, data);
                             });
}

void TransactionViewController::getLoadData() {
    std::weak_ptr<TransactionViewController> weak =
        std::static_pointer_cast<TransactionViewController>(self());
    startRequestDatawithPath("redEnvelope/findMyGetRedEnvelope", {{"openStatus", "0,1,2"}},
                             [weak](bool success, const json& data) {
                                 if (auto me = weak.lock()) me->pageArrived(1, success, data);
                             });
}

void TransactionViewController::pageArrived(int page, bool success, const json& data) {
    if (success) {
        json list = AnswerFields::list(data, "data");
        (page == 0 ? m_redPackstList : _redPackstList) = list;
        if (page == 0)
            m_sentWeightsBeforeChevron = std::any_of(list.begin(), list.end(), [](const json& record) {
                return giveTableViewCell::weightReachesChevron(record);
            });
        (page == 0 ? _sumNumber : _getSumNumber) = AnswerFields::text(data, "totalGold");
        if (page == pageWhich) showHeader(page);
    }
    if (auto shown = table(page)) shown->reloadData();
}

void TransactionViewController::showHeader(int page) {
    const std::optional<std::string>& total = page == 0 ? _sumNumber : _getSumNumber;
    if (!total) {
        _sumWeightLable->setText("");
        _sumCountLable->setText("");
        return;
    }
    const json& list = page == 0 ? m_redPackstList : _redPackstList;
    _sumWeightLable->setText(page == 0 ? *total + " " : *total);
    const ui::Size measured = ui::TextMeasurer::measure(_sumWeightLable->text(), _sumWeightLable->font());
    const double top = _sumGiveLable->frame().maxY();
    _sumWeightLable->setFrame({150, top, measured.width, measured.height});
    _sumWeightLable->setCenter({view()->bounds().width() / 2, _sumWeightLable->center().y});
    _unitLable->setFrame({_sumWeightLable->frame().maxX(), top + 10,
                          _sumGiveLable->frame().width() - _sumWeightLable->frame().width(), 40});
    _sumCountLable->setText(std::to_string(list.size()) + "个红包");
}

void TransactionViewController::switchTo(int page, bool scroll) {
    tabs->select(page, scroll);
    pageWhich = page;
    _sumGiveLable->setText(page == 0 ? "共发出" : "共收到");
    showHeader(page);
    page == 0 ? loadData() : getLoadData();
}

void TransactionViewController::buttonAction(int page) {
    switchTo(page, true);
}

void TransactionViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    if (willDecelerate || scrollView.tag() != PacketTabs::kPagerTag) return;
    if (tabs->restingPage() != pageWhich) switchTo(tabs->restingPage(), false);
}

void TransactionViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    if (scrollView.tag() != PacketTabs::kPagerTag) return;
    if (tabs->restingPage() != pageWhich) switchTo(tabs->restingPage(), false);
}

int TransactionViewController::numberOfRows(ui::TableView& tableView, int) {
    return static_cast<int>((tableView.tag() == kSentTableTag ? m_redPackstList : _redPackstList).size());
}

double TransactionViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kTransactionRowHeight;
}

std::shared_ptr<ui::TableViewCell> TransactionViewController::cellForRow(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (tableView.tag() == kSentTableTag) {
        auto cell = std::dynamic_pointer_cast<giveTableViewCell>(tableView.dequeueReusableCell("cellId"));
        if (!cell) cell = ui::make<giveTableViewCell>("cellId");
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        cell->setBackgroundColor(ui::Color::clear());
        cell->setGiveDic(row < m_redPackstList.size() ? m_redPackstList[row] : json::object());
        cell->setWeightBeforeChevron(m_sentWeightsBeforeChevron);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<getTableViewCell>(tableView.dequeueReusableCell("cellID"));
    if (!cell) cell = ui::make<getTableViewCell>("cellID");
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::clear());
    cell->setTranticDic(row < _redPackstList.size() ? _redPackstList[row] : json::object());
    return cell;
}

void TransactionViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (tableView.tag() != kSentTableTag) return;
    tableView.deselectRow(indexPath, true);
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= m_redPackstList.size()) return;
    const json& record = m_redPackstList[row];
    auto detail = ui::make<DetailViewController>();
    detail->detailId = AnswerFields::text(record, "id");
    detail->weightNumber = AnswerFields::text(record, "red_envelope_weight_str");
    detail->typeData = AnswerFields::text(record, "red_envelope_type");
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
