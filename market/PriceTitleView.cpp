/*
 * Shows the session's shared price label above a unit caption, beside a clock icon. The
 * constructor styles that label but does not add it; installIn puts the view into a screen's bar,
 * and addPriceLabel must follow whenever the screen appears, because another title view may have
 * taken the label.
 */
#include "market/PriceTitleView.h"

#include "core/UserInfo.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace {

const ui::Rect kPriceFrame{20, 5, 80, 20};
const ui::Rect kCaptionFrame{20, 24, 60, 13};
const ui::Rect kClockFrame{8, 7.5, 15, 15};
constexpr double kPriceFontSize = 21;
constexpr double kCaptionFontSize = 10;

void stylePriceLabel(ui::Label& label) {
    label.setFrame(kPriceFrame);
    label.setBackgroundColor(ui::Color::clear());
    label.setTextColor(ui::Color::black());
    label.setTextAlignment(ui::TextAlignment::Center);
    label.setFont(ui::Font::systemFont(kPriceFontSize));
}

} // namespace

PriceTitleView::PriceTitleView() : ui::View(ui::Rect{0, 0, kWidth, kHeight}) {
    setBackgroundColor(ui::Color::clear());
    // Changes the shared label itself, so the styling shows wherever the label is placed.
    stylePriceLabel(*UserInfo::shared().m_nowGoldPriceLabel);

    m_caption = ui::make<ui::Label>(kCaptionFrame);
    m_caption->setBackgroundColor(ui::Color::clear());
    m_caption->setTextColor(ui::Color::lightGray());
    m_caption->setTextAlignment(ui::TextAlignment::Center);
    m_caption->setFont(ui::Font::systemFont(kCaptionFontSize));
    m_caption->setText("元/克");
    addSubview(m_caption);

    auto clock = ui::make<ui::ImageView>(kClockFrame);
    clock->setImage(ui::Image::named("时间"));
    addSubview(clock);
}

std::shared_ptr<PriceTitleView> PriceTitleView::installIn(ui::ViewController& screen) {
    ui::NavigationItem& item = screen.navigationItem();
    // Clears the left side of the bar: the back button, and a custom left view if there is one.
    item.setHidesBackButton(true);
    if (const auto& left = item.leftBarButtonItem())
        if (const auto& custom = left->customView()) custom->setHidden(true);
    auto title = ui::make<PriceTitleView>();
    item.setTitleView(title);
    screen.view()->setBackgroundColor(ui::Color::rgb(242, 242, 247));
    return title;
}

void PriceTitleView::addPriceLabel() {
    // Adding the label moves it here from its previous parent, so just one title view shows it at
    // a time.
    addSubview(UserInfo::shared().m_nowGoldPriceLabel);
}

bool PriceTitleView::showsPriceLabel() const {
    // Compares identity, so it turns false once another view takes the label.
    return UserInfo::shared().m_nowGoldPriceLabel->superviewPointer() == this;
}
