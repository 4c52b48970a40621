#pragma once

#include "core/BaseViewController.h"
#include "market/GoldPriceSeries.h"
#include "market/NewsItem.h"

#include "platform/kits/LineChartView.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

namespace kits {
class RefreshFooter;
class RefreshHeader;
} // namespace kits
namespace ui {
class SegmentedControl;
}
class PriceTitleView;

// The native news and price screen: a line chart of the gold price over 24 hours, 7 days or 30 days,
// the expert column's card and a paged list of gold news. The tab frame makes one and keeps it, but no
// tab shows it (the news tab shows the information server's page instead).
class YTGoldPriceViewController : public BaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public kits::LineChartDataSource {
public:
    std::string_view className() const override { return "YTGoldPriceViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The "金价提醒" button.
    void rightbtnPressed();
    // Another period chosen: the chart shows its points, without a request.
    void segmentChanged();

    // The chart.
    int numberOfPoints(kits::LineChartView& chart) override;
    double valueForPoint(kits::LineChartView& chart, int index) override;
    std::string labelForPoint(kits::LineChartView& chart, int index) override;
    int pointsSkippedBetweenLabels(kits::LineChartView& chart) override;

    // The card of the expert column, then the news.
    int numberOfSections(ui::TableView& tableView) override;
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& tableView, int section) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> _tableView;
    std::shared_ptr<ui::View> _tableHeaderView;
    std::shared_ptr<PriceTitleView> _titleView;
    GoldPriceSeries _allChartDataDic;
    const std::vector<std::string> _segmentedKeyArr{"list24", "list7", "list30"};
    std::shared_ptr<ui::SegmentedControl> _daySC;
    std::vector<GoldPriceSeries::Point> _segmentedArr;
    std::shared_ptr<kits::LineChartView> _myGraph;
    std::vector<NewsItem> _newsDataArr;
    std::shared_ptr<kits::RefreshHeader> _header;
    std::shared_ptr<kits::RefreshFooter> _footer;
    // This refresh's chart and news answers have arrived.
    bool _chartDataState = false;
    bool _newsDataState = false;
    // The next news page to ask for.
    int _pageNum = 1;

private:
    std::shared_ptr<YTGoldPriceViewController> me();
    void initNav();
    void initTable();
    void initChart();
    void refresh();
    void requestChart();
    void requestNews(bool firstPage);
    void endHeaderWhenBothArrived();
    std::shared_ptr<ui::TableViewCell> columnCell();
};
