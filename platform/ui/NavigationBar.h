#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui {

class Button;

// The bar at the top of a navigation controller: it shows the top screen's navigation item (title or
// title view, left and right items) and, deeper in the stack, a back button. Other views may be
// added to it (a progress bar along its bottom edge).
class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;

    explicit NavigationBar(const Rect& frame = {});

    std::string_view className() const override { return "NavigationBar"; }

    std::optional<Color> barTintColor;
    bool translucent = true;
    // Whether the bar's background is dark (a dark bar tint); the default bar is light.
    bool hasDarkBackground() const;
    // Title text attributes: font and colour.
    Font titleFont = Font::boldSystemFont(17);
    Color titleColor = Color::black();
    void setTitleTextAttributes(const Font& font, const Color& color);

    // Shows an item; `backTitle` is set when a back button belongs to it (the screen below's title).
    void showItem(NavigationItem* item, std::optional<std::string> backTitle,
                  std::function<void()> backAction);
    NavigationItem* topItem() const { return m_item; }
    // The title the bar shows now (empty when a title view stands in its place).
    std::string displayedTitle() const;
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<Button>& backButton() const { return m_backButton; }
    bool showsBackButton() const;

    void layoutSubviews() override;

private:
    void refresh();
    void removeItemViews();
    void place(const std::shared_ptr<View>& view, double x);

    NavigationItem* m_item = nullptr;
    std::optional<std::string> m_backTitle;
    std::function<void()> m_backAction;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Button> m_backButton;
    std::vector<std::shared_ptr<View>> m_itemViews;
};

} // namespace ui
