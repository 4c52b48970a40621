/*
 * Builds a price screen in a single table: the period selector and line chart form the table's
 * header view, section 0 holds the expert card and section 1 the gold news. A pull starts two
 * independent requests, one for the chart series and one for news page 1, and the pull indicator
 * stays until both have answered. The series answer holds the points of the three periods, so a
 * change of period picks another list from _allChartDataDic and reloads the chart. The footer asks
 * for further news pages, counted by _pageNum. The screen object is itself the data source of both
 * the chart and the table.
 */
#include "market/YTGoldPriceViewController.h"

#include "core/AnswerFields.h"
#include "market/ExpertColumn.h"
#include "market/GoldPriceAlertViewController.h"
#include "market/MarketRoutes.h"
#include "market/NewsListCell.h"
#include "market/NewsSectionHeader.h"
#include "market/PriceTitleView.h"
#include "market/YTFamousreviewViewController.h"
#include "market/YTNewsViewController.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"

namespace {

using nlohmann::json;

// Fits the card laid out in columnCell: the 60-point photo with 10 points above and below it makes
// 80.
constexpr double kColumnRowHeight = 80;
// Points passed between two time labels, by period.
constexpr int kSkippedLabels[] = {40, 0, 4};

// The width shared by the chart header and the labels of the expert card, read from the device at
// each call.
double goldPriceWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

} // namespace

// Gives this object's shared pointer in its own type, as needed for the data source and delegate
// calls and for the weak pointers held by the request callbacks.
std::shared_ptr<YTGoldPriceViewController> YTGoldPriceViewController::me() {
    return std::static_pointer_cast<YTGoldPriceViewController>(self());
}

void YTGoldPriceViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initNav();
    initTable();
    // The header and footer attach to _tableView, so initTable has to run before these lines.
    _header = kits::RefreshHeader::attach(_tableView, bindAction(&YTGoldPriceViewController::refresh));
    _footer =
        kits::RefreshFooter::attach(_tableView, bindAction(&YTGoldPriceViewController::requestNews, false));
    // Comes last because the answers to the first refresh use _header, _myGraph and _tableView,
    // which must all exist by then.
    _header->beginRefreshing();
}

void YTGoldPriceViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Relies on viewDidLoad having run first, since initNav sets _titleView.
    _titleView->addPriceLabel();
}

void YTGoldPriceViewController::initNav() {
    _titleView = PriceTitleView::installIn(*this);
    auto alerts = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 70, 30});
    alerts->setTitle("金价提醒");
    alerts->setTitleColor(ui::Color{0.917, 0.431, 0.035});
    alerts->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&YTGoldPriceViewController::rightbtnPressed));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(alerts));
}

void YTGoldPriceViewController::initTable() {
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    _tableView = ui::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height() - 93});
    _tableView->setBackgroundColor(ui::Color{0.95, 0.96, 0.97});
    _tableView->setTableFooterView(ui::make<ui::View>());
    _tableView->setDataSource(me());
    _tableView->setDelegate(me());
    view()->addSubview(_tableView);
    initChart();
}

void YTGoldPriceViewController::initChart() {
    const double w = goldPriceWidth();
    // The header and the chart scale with the width, while the 45 points above the chart stay
    // fixed. At a width of 414 the header is 370 high and the chart ends at 45 + 300 = 345; at 320
    // the figures are about 286 and 277.
    _tableHeaderView = ui::make<ui::View>(ui::Rect{0, 0, w, w / 414 * 370});
    _tableHeaderView->setBackgroundColor(ui::Color::whiteColor());
    // A hairline of 0.3 points along the bottom edge, which parts the chart from the first
    // section.
    auto line = ui::make<ui::View>(ui::Rect{0, _tableHeaderView->frame().height() - 0.3, w, 0.3});
    line->setBackgroundColor(ui::Color::lightGray());
    _tableHeaderView->addSubview(line);

    // The order of the titles is a rule: the segment's index also picks the entry in
    // _segmentedKeyArr and in kSkippedLabels. A period added or moved here must be added or moved
    // in both of those.
    _daySC = ui::make<ui::SegmentedControl>(std::vector<std::string>{"24小时", "7日", "30日"},
                                            ui::Rect{30, 5, w - 60, 35});
    _daySC->setTintColor(ui::Color{1.0, 0.5, 0.0});
    // Set before the chart is loaded, because labelForPoint and pointsSkippedBetweenLabels read
    // the selected segment.
    _daySC->setSelectedSegmentIndex(0);
    _daySC->addTarget(ui::ControlEvent::ValueChanged, bindAction(&YTGoldPriceViewController::segmentChanged));
    _tableHeaderView->addSubview(_daySC);

    _myGraph = ui::make<kits::LineChartView>(ui::Rect{0, 45, w - 10, w / 414 * 300});
    _myGraph->smoothCurve = true;
    _myGraph->fillAbove = ui::Color::whiteColor();
    _myGraph->fillBelow = ui::Color::whiteColor();
    _myGraph->gradientBelow =
        kits::LineChartView::Gradient{ui::Color{1.0, 0.5, 0.0, 0.4}, ui::Color{1, 1, 1, 0}};
    _myGraph->reportsTouches = true;
    _myGraph->showsPopUp = true;
    _myGraph->showsLabelAxis = true;
    _myGraph->showsValueAxis = true;
    _myGraph->autoScalesValueAxis = true;
    _myGraph->showsDots = false;
    _myGraph->showsLabelReferenceLines = true;
    _myGraph->showsValueReferenceLines = true;
    _myGraph->showsReferenceFrame = true;
    _myGraph->showsReferenceFrameRightLine = true;
    _myGraph->labelColor = ui::Color::black();
    _myGraph->valueFormat = "%.2f";
    _myGraph->popUpSuffix = "元/克";
    _myGraph->lineColor = ui::Color{1.0, 0.5, 0.0};
    _myGraph->lineWidth = 1.0;
    _myGraph->lineAlpha = 0.8;
    _myGraph->setNoDataText("没有数据");
    _myGraph->setDataSource(me());
    // At this point _segmentedArr is still empty, so the chart is told of 0 points; the real
    // points come with segmentChanged after the first answer.
    _myGraph->reloadData();
    _tableHeaderView->addSubview(_myGraph);
    _tableView->setTableHeaderView(_tableHeaderView);
}

void YTGoldPriceViewController::rightbtnPressed() {
    MarketRoutes::push(navigationController(), ui::make<GoldPriceAlertViewController>());
}

// --- Refresh ---

void YTGoldPriceViewController::refresh() {
    // Both flags are cleared before either request starts. A flag left over from the last pull
    // would let the first answer end the new one too early.
    _chartDataState = false;
    _newsDataState = false;
    // Must precede requestNews, which reads _pageNum when it builds the request body.
    _pageNum = 1;
    requestChart();
    requestNews(true);
}

void YTGoldPriceViewController::requestChart() {
    // The callback holds the screen weakly, so a pending request does not keep it alive, and an
    // answer that comes after the screen has gone is dropped.
    std::weak_ptr<YTGoldPriceViewController> weak = me();
    startRequestDatawithPathNoHUD(
        GoldPriceSeries::kPath, json::object(), [weak](bool success, const json& data) {
            auto screen = weak.lock();
            if (!screen) return;
            if (success) {
                // The whole series is replaced, then segmentChanged shows the period selected at
                // this moment, which may differ from the one selected when the request began.
                // After a failure the former series and points stay on show.
                screen->_allChartDataDic = GoldPriceSeries(AnswerFields::object(data, "data"));
                screen->segmentChanged();
            }
            // A failed answer counts as arrived, so that the pull ends either way.
            screen->_chartDataState = true;
            screen->endHeaderWhenBothArrived();
        });
}

// Serves both the pull (firstPage true, the list is replaced) and the footer (false, the items are
// appended). For example, a successful pull leaves page 1 in the list and _pageNum at 2; the
// footer then asks for page 2 and, on success, leaves 3.
void YTGoldPriceViewController::requestNews(bool firstPage) {
    std::weak_ptr<YTGoldPriceViewController> weak = me();
    startRequestDatawithPathNoHUD(NewsItem::kPath, NewsItem::pageBody(_pageNum, NewsItem::kGoldNews),
                                  [weak, firstPage](bool success, const json& data) {
                                      auto screen = weak.lock();
                                      if (!screen) return;
                                      if (success) {
                                          std::vector<NewsItem> items = NewsItem::listFrom(data);
                                          // The old list is cleared after a successful answer and
                                          // not when the pull starts, so a failed refresh leaves
                                          // the news readable.
                                          if (firstPage) screen->_newsDataArr.clear();
                                          screen->_newsDataArr.insert(screen->_newsDataArr.end(),
                                                                      items.begin(), items.end());
                                          screen->_tableView->reloadData();
                                          // Moves on after a success alone, so a page that failed
                                          // is asked for again by the next pull of the footer.
                                          ++screen->_pageNum;
                                      }
                                      // Runs after a failure too, so that neither indicator keeps
                                      // turning. A first page reports to the shared check with the
                                      // chart; a later page belongs to the footer.
                                      if (firstPage) {
                                          screen->_newsDataState = true;
                                          screen->endHeaderWhenBothArrived();
                                      } else {
                                          screen->_footer->endRefreshing();
                                      }
                                  });
}

// Called after the chart answer and after the first news page, in whichever order they come. The
// earlier call finds the other flag still false and does nothing; the later one ends the pull.
void YTGoldPriceViewController::endHeaderWhenBothArrived() {
    if (_chartDataState && _newsDataState) _header->endRefreshing();
}

// Runs on a tap and after each successful chart answer. With segment 1 selected, the key is
// "list7" and its points become _segmentedArr, the array that the chart's data source methods
// read.
void YTGoldPriceViewController::segmentChanged() {
    int selected = _daySC->selectedSegmentIndex();
    // An index outside the keys, such as the -1 of a control without a selection, leaves the
    // present points on the chart.
    if (selected < 0 || selected >= static_cast<int>(_segmentedKeyArr.size())) return;
    _segmentedArr = _allChartDataDic.points(_segmentedKeyArr[static_cast<std::size_t>(selected)]);
    _myGraph->reloadData();
}

// --- Chart ---

int YTGoldPriceViewController::numberOfPoints(kits::LineChartView&) {
    return static_cast<int>(_segmentedArr.size());
}

// The index has to lie below numberOfPoints; at() throws for one beyond the array.
double YTGoldPriceViewController::valueForPoint(kits::LineChartView&, int index) {
    return _segmentedArr.at(static_cast<std::size_t>(index)).price;
}

// Over 24 hours a label is the time of day, such as "14:05"; over 7 or 30 days it is the day of
// the month, such as "07日".
std::string YTGoldPriceViewController::labelForPoint(kits::LineChartView&, int index) {
    double time = _segmentedArr.at(static_cast<std::size_t>(index)).time;
    if (_daySC->selectedSegmentIndex() == 0) return foundation::DateFormatter("HH:mm").stringFromDate(time);
    return foundation::DateFormatter("dd").stringFromDate(time) + "日";
}

int YTGoldPriceViewController::pointsSkippedBetweenLabels(kits::LineChartView&) {
    int selected = _daySC->selectedSegmentIndex();
    // The 3 is the length of kSkippedLabels and has to change with it. An index outside the table
    // gives 0.
    return selected >= 0 && selected < 3 ? kSkippedLabels[selected] : 0;
}

// --- Table ---

int YTGoldPriceViewController::numberOfSections(ui::TableView&) {
    return 2;
}

int YTGoldPriceViewController::numberOfRows(ui::TableView&, int section) {
    // The expert card is there from the start, while the news section has no rows until a first
    // page has arrived.
    return section == 0 ? 1 : static_cast<int>(_newsDataArr.size());
}

double YTGoldPriceViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    return indexPath.section == 0 ? kColumnRowHeight : NewsListCell::kHeight;
}

double YTGoldPriceViewController::heightForHeader(ui::TableView&, int) {
    return NewsSectionHeader::kHeight;
}

std::shared_ptr<ui::View> YTGoldPriceViewController::viewForHeader(ui::TableView&, int section) {
    return section == 0 ? ui::make<NewsSectionHeader>("zhuanlan_Image", ExpertColumn::kTitle)
                        : ui::make<NewsSectionHeader>("xinwen_Image", "黄金新闻");
}

std::shared_ptr<ui::TableViewCell> YTGoldPriceViewController::cellForRow(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    if (indexPath.section == 0) return columnCell();
    // The cast gives null when there is no cell to reuse, and then a new one is made. New and
    // reused cells both go through show, so a reused one is filled with the article of its new
    // row.
    auto cell = std::dynamic_pointer_cast<NewsListCell>(
        tableView.dequeueReusableCell(NewsListCell::kReuseIdentifier));
    if (!cell) cell = ui::make<NewsListCell>();
    cell->show(_newsDataArr.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

// Makes a new cell at each call and does not take one from the reuse queue, so its photo and
// labels are never added twice to the same cell.
std::shared_ptr<ui::TableViewCell> YTGoldPriceViewController::columnCell() {
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "specialColumnCell");
    cell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    auto photo = ui::make<ui::ImageView>(ui::Rect{20, 10, 60, 60});
    photo->setImage(ui::Image::named(ExpertColumn::kPhoto));
    // Half of the photo's 60 points, which makes it a circle. The image is cut to that shape by
    // the clipping set on the next line.
    photo->layer().cornerRadius = 30;
    photo->setClipsToBounds(true);
    cell->contentView()->addSubview(photo);
    // The labels start at 100, to the right of the photo, and are 140 narrower than the screen,
    // which leaves 40 points at the right, where the disclosure indicator sits.
    auto name = ui::make<ui::Label>(ui::Rect{100, 5, goldPriceWidth() - 140, 20});
    name->setText(ExpertColumn::kColumnName);
    name->setFont(ui::Font::systemFont(13));
    cell->contentView()->addSubview(name);
    auto biography = ui::make<ui::Label>(ui::Rect{100, 30, goldPriceWidth() - 140, 45});
    biography->setText(ExpertColumn::kBiography);
    biography->setFont(ui::Font::systemFont(12));
    // 0 means no limit on the number of lines, so the text wraps within the label's 45 points.
    biography->setNumberOfLines(0);
    cell->contentView()->addSubview(biography);
    return cell;
}

void YTGoldPriceViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    if (indexPath.section == 0) {
        MarketRoutes::push(navigationController(), ui::make<YTFamousreviewViewController>());
        return;
    }
    auto index = static_cast<std::size_t>(indexPath.row);
    // A row beyond the present list is ignored rather than read out of bounds.
    if (index >= _newsDataArr.size()) return;
    auto article = ui::make<YTNewsViewController>();
    // The address is set before the push, so the article screen has it when its view loads.
    article->webURL = _newsDataArr[index].external_media_link();
    MarketRoutes::push(navigationController(), article);
}
