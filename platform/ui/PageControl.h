#pragma once

#include "platform/ui/Control.h"

namespace ui {

// A row of page dots. A tap on the left or right half moves one page and sends ValueChanged.
class PageControl : public Control {
public:
    explicit PageControl(const Rect& frame = {});

    std::string_view className() const override { return "PageControl"; }

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    bool hidesForSinglePage = false;
    std::optional<Color> pageIndicatorTintColor;
    std::optional<Color> currentPageIndicatorTintColor;

    Size sizeForNumberOfPages(int pages) const;
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(m_numberOfPages); }

protected:
    void didTapInside(const Touch& touch) override;

private:
    int m_numberOfPages = 0;
    int m_currentPage = 0;
};

} // namespace ui
