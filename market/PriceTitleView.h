#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Label;
class ViewController;
} // namespace ui

// The navigation-bar title of the news, account and delivery tabs: a clock picture, the live gold
// price and the caption "元/克". The price is the one shared price label of `UserInfo`, which the price
// poll and the main-page data keep current. A view has one parent, so each screen that shows this
// title moves the label into its own title view before it appears:
//
//     void viewDidLoad() override { ...; titleView = PriceTitleView::installIn(*this); }
//     void viewWillAppear(bool animated) override { ...; titleView->addPriceLabel(); }
class PriceTitleView : public ui::View {
public:
    static constexpr double kWidth = 100;
    static constexpr double kHeight = 40;

    // A clear 100 x 40 view with the caption and the clock picture. It styles the shared label
    // (frame, colours, alignment, font) but does not take it in yet.
    PriceTitleView();

    std::string_view className() const override { return "PriceTitleView"; }

    // The navigation set-up of a tab root that shows the price: the back button and the custom view of
    // the left bar item hidden, a new price title as the navigation item's title view, the screen's
    // background (242, 242, 247). Call after the screen base's viewDidLoad.
    static std::shared_ptr<PriceTitleView> installIn(ui::ViewController& screen);

    // Moves the shared price label into this title view, from wherever it was.
    void addPriceLabel();
    // Whether this title view holds the shared label now.
    bool showsPriceLabel() const;

    const std::shared_ptr<ui::Label>& captionLabel() const { return m_caption; }

private:
    std::shared_ptr<ui::Label> m_caption;
};
