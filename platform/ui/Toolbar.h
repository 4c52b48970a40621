#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

enum class BarStyle { Default, Black };

// A bar of items laid out left to right: buttons at their natural width, fixed spaces at theirs,
// flexible spaces sharing what is left. Keyboard bars ("完成" on the right) are toolbars.
class Toolbar : public View {
public:
    explicit Toolbar(const Rect& frame = {});

    std::string_view className() const override { return "Toolbar"; }

    BarStyle barStyle = BarStyle::Default;
    bool translucent = true;
    std::optional<Color> barTintColor;

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);

    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<BarButtonItem>> m_items;
    std::vector<std::shared_ptr<View>> m_itemViews;
};

} // namespace ui
