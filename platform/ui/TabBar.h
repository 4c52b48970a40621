#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// One tab's button in the tab bar.
class TabBarButton : public Control {
public:
    TabBarButton(std::shared_ptr<TabBarItem> item, int index) : m_item(std::move(item)), m_index(index) {}
    std::string_view className() const override { return "TabBarButton"; }
    const std::shared_ptr<TabBarItem>& item() const { return m_item; }
    int index() const { return m_index; }

private:
    std::shared_ptr<TabBarItem> m_item;
    int m_index;
};

// The bar of tab items along the bottom of a tab bar controller. A tap on an item asks the
// controller to select it.
class TabBar : public View {
public:
    static constexpr double kHeight = 49;

    explicit TabBar(const Rect& frame = {});

    std::string_view className() const override { return "TabBar"; }

    std::optional<Color> barTintColor;
    std::optional<Color> unselectedItemTintColor;
    bool translucent = true;

    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return m_items; }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index) { m_selected = index; }
    const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return m_buttons; }
    // Called with the index of a tapped item.
    void setSelectionHandler(std::function<void(int)> handler) { m_onSelect = std::move(handler); }

    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<TabBarItem>> m_items;
    std::vector<std::shared_ptr<TabBarButton>> m_buttons;
    int m_selected = 0;
    std::function<void(int)> m_onSelect;
};

} // namespace ui
