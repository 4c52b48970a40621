#pragma once

#include "core/BaseViewController.h"
#include "market/NewsItem.h"

#include "platform/ui/TableView.h"

#include <memory>
#include <vector>

namespace kits {
class RefreshFooter;
class RefreshHeader;
} // namespace kits

// The expert column: the analyst's card and a paged list of the column's reviews, each opening in
// the news page.
class YTFamousreviewViewController : public BaseViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    std::string_view className() const override { return "YTFamousreviewViewController"; }

    void viewDidLoad() override;

    int numberOfSections(ui::TableView& tableView) override;
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& tableView, int section) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> _tableView;
    std::vector<NewsItem> _newsDataArr;
    std::shared_ptr<kits::RefreshHeader> _header;
    std::shared_ptr<kits::RefreshFooter> _footer;
    // The next page of reviews to ask for.
    int _pageNum = 1;

private:
    void requestReviews(bool firstPage);
    std::shared_ptr<ui::TableViewCell> analystCell();
};
