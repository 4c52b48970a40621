/*
 * Shows one fixed analyst card above a list of reviews that grows page by page. The header and
 * footer controls both lead to requestReviews, the first to start over and the second to add the
 * next page. Its answer updates _newsDataArr, from which the table takes its rows and a tap its
 * article. Section 0 is the card and section 1 the reviews, and the table methods all rely on that
 * split.
 */
#include "market/YTFamousreviewViewController.h"

#include "market/ExpertColumn.h"
#include "market/MarketRoutes.h"
#include "market/NewsListCell.h"
#include "market/NewsSectionHeader.h"
#include "market/YTNewsViewController.h"

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kAnalystRowHeight = 150;

} // namespace

void YTFamousreviewViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(ExpertColumn::kTitle);
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    _tableView = ui::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    _tableView->setBackgroundColor(ui::Color{0.95, 0.96, 0.97});
    _tableView->setTableFooterView(ui::make<ui::View>());
    auto me = std::static_pointer_cast<YTFamousreviewViewController>(self());
    _tableView->setDataSource(me);
    _tableView->setDelegate(me);
    view()->addSubview(_tableView);

    _header = kits::RefreshHeader::attach(_tableView,
                                          bindAction(&YTFamousreviewViewController::requestReviews, true));
    _footer = kits::RefreshFooter::attach(_tableView,
                                          bindAction(&YTFamousreviewViewController::requestReviews, false));
    // Comes last because the answer to the first request uses the table and the header control
    // without a null check.
    _header->beginRefreshing();
}

// After a successful first page _pageNum is 2, and the next footer pull asks for page 2. If that
// request fails the number stays at 2, so the following pull asks for the same page again.
void YTFamousreviewViewController::requestReviews(bool firstPage) {
    if (firstPage) _pageNum = 1;
    std::weak_ptr<YTFamousreviewViewController> weak =
        std::static_pointer_cast<YTFamousreviewViewController>(self());
    startRequestDatawithPathNoHUD(
        NewsItem::kPath, NewsItem::pageBody(_pageNum, NewsItem::kReviews),
        [weak, firstPage](bool success, const nlohmann::json& data) {
            // The screen may have been closed while the request was running; the weak pointer
            // keeps the request from holding it alive.
            auto screen = weak.lock();
            if (!screen) return;
            // A failed page ends the pull as well, so that the list can be pulled again.
            (firstPage ? static_cast<kits::RefreshControl&>(*screen->_header) : *screen->_footer)
                .endRefreshing();
            if (!success) return;
            std::vector<NewsItem> items = NewsItem::listFrom(data);
            // Cleared only once the new page is here, so the old reviews stay readable during a
            // refresh and after a failed one.
            if (firstPage) screen->_newsDataArr.clear();
            screen->_newsDataArr.insert(screen->_newsDataArr.end(), items.begin(), items.end());
            screen->_tableView->reloadData();
            // Advanced only on success, so no page is skipped.
            ++screen->_pageNum;
        });
}

int YTFamousreviewViewController::numberOfSections(ui::TableView&) {
    return 2;
}

int YTFamousreviewViewController::numberOfRows(ui::TableView&, int section) {
    return section == 0 ? 1 : static_cast<int>(_newsDataArr.size());
}

double YTFamousreviewViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    return indexPath.section == 0 ? kAnalystRowHeight : NewsListCell::kHeight;
}

double YTFamousreviewViewController::heightForHeader(ui::TableView&, int section) {
    // Goes together with viewForHeader, which returns no view for section 0; the two must agree on
    // which section has a heading.
    return section == 0 ? 0 : NewsSectionHeader::kHeight;
}

std::shared_ptr<ui::View> YTFamousreviewViewController::viewForHeader(ui::TableView&, int section) {
    if (section == 0) return nullptr;
    return ui::make<NewsSectionHeader>("dianping_Image", "精彩点评");
}

std::shared_ptr<ui::TableViewCell> YTFamousreviewViewController::cellForRow(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
    if (indexPath.section == 0) return analystCell();
    auto cell = std::dynamic_pointer_cast<NewsListCell>(
        tableView.dequeueReusableCell(NewsListCell::kReuseIdentifier));
    // Reached when nothing can be reused or the cell handed back is of another type.
    if (!cell) cell = ui::make<NewsListCell>();
    cell->show(_newsDataArr.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

// The card is built anew each time it is asked for, from constants only. Its texts start at 120
// and are 140 narrower than the screen, which leaves 20 free on the right: 235 wide at a screen
// width of 375. The biography ends at 140, inside the row height of 150.
std::shared_ptr<ui::TableViewCell> YTFamousreviewViewController::analystCell() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto cell = ui::make<ui::TableViewCell>();
    // A tap on the card opens nothing, so it shows no selection either.
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    auto photo = ui::make<ui::ImageView>(ui::Rect{15, 15, 90, 100});
    photo->setImage(ui::Image::named(ExpertColumn::kPhoto));
    cell->contentView()->addSubview(photo);
    auto name = ui::make<ui::Label>(ui::Rect{120, 10, width - 140, 16});
    name->setText(ExpertColumn::kAnalystName);
    name->setFont(ui::Font::systemFont(13));
    cell->contentView()->addSubview(name);
    auto biography = ui::make<ui::Label>(ui::Rect{120, 30, width - 140, 110});
    biography->setText(ExpertColumn::kBiography);
    biography->setFont(ui::Font::systemFont(12));
    // Zero lifts the line limit, so the biography can wrap within its 110 points.
    biography->setNumberOfLines(0);
    cell->contentView()->addSubview(biography);
    return cell;
}

void YTFamousreviewViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    auto index = static_cast<std::size_t>(indexPath.row);
    // The section must be tested as well as the index: the card is row 0 too and would otherwise
    // open the first review.
    if (indexPath.section == 0 || index >= _newsDataArr.size()) return;
    auto article = ui::make<YTNewsViewController>();
    article->webURL = _newsDataArr[index].external_media_link();
    MarketRoutes::push(navigationController(), article);
}
