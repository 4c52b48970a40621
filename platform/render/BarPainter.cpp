/*
 * Draws the backgrounds, hairlines and tab items of bars in each view's own coordinates, with the
 * origin at its top left. The three bar painters fill a background first and then lay the hairline
 * over or beside it. A tab button is painted separately and looks to its superview for the
 * selection and tints, so its look depends on the tab bar's state as well as its own item.
 */
#include "platform/render/BarPainter.h"

#include "platform/render/ViewPainter.h"

#include "platform/ui/DeviceProfile.h"

#include <algorithm>

namespace render {

const ui::Color BarPainter::kBarColor = ui::Color::white(0.97);
const ui::Color BarPainter::kUnselectedTabColor = ui::Color::white(0.57);

namespace {

const ui::Color kHairline = ui::Color::black().withAlpha(0.3);
const ui::Font kTabTitleFont = ui::Font::systemFont(10);
const ui::Font kBadgeFont = ui::Font::systemFont(13);
const ui::Color kBadgeColor = ui::Color::rgb(255, 59, 48);

// An explicit tint wins over translucency, which only chooses between the two default whites.
ui::Color barBackground(const std::optional<ui::Color>& barTint, bool translucent) {
    if (barTint) return *barTint;
    return translucent ? BarPainter::kBarColor : ui::Color::whiteColor();
}

void paintBadge(Canvas& canvas, const std::string& value, ui::Point topLeft) {
    TextBlock block = canvas.text(value, kBadgeFont);
    ui::Size text = block.size();
    double height = 18;
    // The width never drops below the height, so short text gets a circle and longer text a pill:
    // text 6 wide gives 18 by 18, text 20 wide gives 30 by 18.
    double width = std::max(height, text.width + 10);
    ui::Rect badge{topLeft.x, topLeft.y, width, height};
    canvas.fillRect(badge, kBadgeColor, height / 2);
    block.draw(canvas.cr(), {badge.midX() - text.width / 2, badge.midY() - text.height / 2},
               ui::Color::whiteColor());
}

} // namespace

void BarPainter::paint(const ui::NavigationBar& bar, Canvas& canvas) {
    ui::Size size = bar.bounds().size;
    // The bar's background reaches up under the status bar when it sits just below it.
    double top = ViewPainter::windowOrigin(bar).y;
    double statusBar = ui::DeviceProfile::current().statusBarHeight;
    // A bar whose top is at 20 under a status bar 20 high gets a reach of 20, so its fill starts
    // at -20. A bar at 0 or further down than the status bar keeps to its own bounds.
    double reach = top > 0 && top <= statusBar ? top : 0;
    canvas.fillRect({0, -reach, size.width, size.height + reach},
                    barBackground(bar.barTintColor, bar.translucent));
    // This hairline lies just below the bar's bounds, while those of the tab bar and toolbar lie
    // inside their top edge.
    canvas.fillRect({0, size.height, size.width, canvas.hairline()}, kHairline);
}

void BarPainter::paint(const ui::TabBar& bar, Canvas& canvas) {
    ui::Size size = bar.bounds().size;
    canvas.fillRect({{0, 0}, size}, barBackground(bar.barTintColor, bar.translucent));
    canvas.fillRect({0, 0, size.width, canvas.hairline()}, kHairline);
}

void BarPainter::paint(const ui::TabBarButton& button, Canvas& canvas) {
    const auto& item = button.item();
    if (!item) return;
    auto* bar = dynamic_cast<const ui::TabBar*>(button.superviewPointer());
    // Inside a tab bar the bar's index decides, whatever the button's own selected state says;
    // that state counts only when the superview is not a tab bar.
    bool selected = bar ? bar->selectedIndex() == button.index() : button.isSelected();
    ui::Color selectedTint =
        (bar ? ViewPainter::inheritedTint(*bar) : std::nullopt).value_or(ui::Color::systemBlue());
    ui::Color unselectedTint =
        (bar && bar->unselectedItemTintColor) ? *bar->unselectedItemTintColor : kUnselectedTabColor;
    ui::Color tint = selected ? selectedTint : unselectedTint;
    if (!item->enabled) tint = tint.withAlpha(0.4);

    ui::Size size = button.bounds().size;
    auto image = selected && item->selectedImage ? item->selectedImage : item->image;
    double titleHeight = item->title.empty() ? 0 : ui::TextMeasurer::lineHeight(kTabTitleFont);
    ui::Rect imageRect;
    if (image) {
        ui::Size own = image->size();
        // With no title the height is 0 and the image is centred vertically; with one, it sits at
        // a fixed top to leave room below.
        double y = titleHeight > 0 ? kTabImageTop : (size.height - own.height) / 2;
        imageRect = {(size.width - own.width) / 2, y, own.width, own.height};
        // Pictures drawn in their own colours stay so; the others take the tint through their shape.
        bool original = image->renderingMode() == ui::Image::RenderingMode::AlwaysOriginal;
        // An image in its own colours gets no tint, so the fading of a disabled item doesn't reach
        // it.
        canvas.drawImage(*image, imageRect, original ? std::nullopt : std::optional<ui::Color>(tint));
    }
    if (titleHeight > 0)
        canvas.drawCentredText(item->title, kTabTitleFont, tint,
                               {0, size.height - kTabTitleBottom - titleHeight, size.width, titleHeight});
    if (item->badgeValue) {
        // The badge overlaps the image's right edge by 6; without an image it starts 6 right of
        // the button's centre.
        double x = image ? imageRect.maxX() - 6 : size.width / 2 + 6;
        paintBadge(canvas, *item->badgeValue, {x, 2});
    }
}

// A translucent bar is drawn opaque, as a phone's blurred bar looks: nothing under it reads through.
void BarPainter::paint(const ui::Toolbar& bar, Canvas& canvas) {
    ui::Size size = bar.bounds().size;
    ui::Color background = bar.barStyle == ui::BarStyle::Black ? ui::Color::white(0.1)
                                                               : barBackground(std::nullopt, bar.translucent);
    // The bar's own tint comes last because it overrides the black style as well as the default
    // whites.
    if (bar.barTintColor) background = *bar.barTintColor;
    canvas.fillRect({{0, 0}, size}, background);
    canvas.fillRect({0, 0, size.width, canvas.hairline()}, kHairline);
}

} // namespace render
