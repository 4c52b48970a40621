/*
 * Describes a bar item and builds its button only when barView() first asks for one. The button is
 * then kept, so later title and enabled changes are forwarded to it, and a tap travels from the
 * button through trigger() to the action. Items must be owned by a shared_ptr, because the tap
 * handler finds its item through weak_from_this().
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Button.h"

namespace ui {

// The kind is left at its default, Button, as in withImage(); the other factories set it
// explicitly.
std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Style style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_title = std::move(title);
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<const Image> image, Style style,
                                                        Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_image = std::move(image);
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_kind = Kind::CustomView;
    item->m_customView = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    auto item = std::make_shared<BarButtonItem>();
    item->m_kind = Kind::FlexibleSpace;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_kind = Kind::FixedSpace;
    item->m_width = width;
    return item;
}

// Before the button exists the title is just stored, and barView() picks it up. Afterwards the
// button is resized too, since a new title can need a different width.
void BarButtonItem::setTitle(std::string title) {
    m_title = std::move(title);
    if (m_button) {
        m_button->setTitle(m_title);
        m_button->sizeToFit();
    }
}

void BarButtonItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_button) m_button->setEnabled(enabled);
}

void BarButtonItem::trigger() {
    // Enabled state is checked here as well as on the button, so a direct call on a disabled item
    // does nothing.
    if (!m_enabled || !m_action) return;
    Action action = m_action; // the action may replace itself
    action();
}

std::shared_ptr<View> BarButtonItem::barView() {
    if (m_kind == Kind::CustomView) return m_customView;
    // Spaces have no view, so callers must handle null and use kind() and width() instead.
    if (m_kind != Kind::Button) return nullptr;
    if (!m_button) {
        m_button = make<Button>(ButtonType::System);
        if (!m_title.empty()) m_button->setTitle(m_title);
        if (m_image) m_button->setImage(m_image);
        m_button->titleLabel()->setFont(m_style == Style::Done ? Font::boldSystemFont(17)
                                                               : Font::systemFont(17));
        // The tint is read only while the button is being made; assigning tintColor later does not
        // reach an existing button.
        if (tintColor) m_button->setTintColor(tintColor);
        m_button->setEnabled(m_enabled);
        // Sized after title, image and font are set, because all of them affect the fitting size.
        m_button->sizeToFit();
        // The item owns the button and the button holds this handler, so a strong pointer would
        // form a cycle and keep both alive.
        std::weak_ptr<BarButtonItem> weak = weak_from_this();
        m_button->addTarget(ControlEvent::TouchUpInside, [weak] {
            if (auto item = weak.lock()) item->trigger();
        });
    }
    return m_button;
}

} // namespace ui
