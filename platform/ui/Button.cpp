/*
 * Keeps titles, colours and images in tables by control state and shows the entries that fit the
 * present state. Setters and state changes all lead to updateContent(), which resolves the entries
 * through lookup(), hands them to the label and image view, and requests layout. layoutSubviews()
 * then centres image and title side by side, using the same content sizes that sizeThatFits() adds
 * up.
 */
#include "platform/ui/Button.h"

#include <algorithm>

namespace ui {

// Both subviews must exist before updateContent(), which writes to them unconditionally.
Button::Button(ButtonType type, const Rect& frame) : Control(frame), m_type(type) {
    m_imageView = make<ImageView>();
    m_titleLabel = make<Label>();
    m_titleLabel->setFont(Font::systemFont(15));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    updateContent();
}

template <class T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& table, ControlState state) {
    // An exact entry comes first. For a state both highlighted and disabled without its own entry,
    // Disabled is tried, then Highlighted, then Normal.
    if (auto it = table.find(state); it != table.end()) return it->second;
    // A combined state falls back to its strongest single flag, then to normal.
    for (ControlState flag : {ControlState::Disabled, ControlState::Selected, ControlState::Highlighted})
        if (contains(state, flag))
            if (auto it = table.find(flag); it != table.end()) return it->second;
    if (auto it = table.find(ControlState::Normal); it != table.end()) return it->second;
    return std::nullopt;
}

// Passing nullopt removes the entry, so the state falls back to another one. An empty string
// remains an entry and hides the label for that state.
void Button::setTitle(std::optional<std::string> title, ControlState state) {
    if (title)
        m_titles[state] = std::move(*title);
    else
        m_titles.erase(state);
    updateContent();
}

// Looks up exactly this state without fallback; currentTitle() is the one that resolves it. The
// other getters taking a state work alike.
std::optional<std::string> Button::title(ControlState state) const {
    auto it = m_titles.find(state);
    return it == m_titles.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    if (color)
        m_titleColors[state] = *color;
    else
        m_titleColors.erase(state);
    updateContent();
}

std::optional<Color> Button::titleColor(ControlState state) const {
    auto it = m_titleColors.find(state);
    return it == m_titleColors.end() ? std::nullopt : std::optional<Color>(it->second);
}

// A null image erases the entry, so the table holds no nulls and lookup() cannot stop at one
// instead of falling back.
void Button::setImage(std::shared_ptr<const Image> image, ControlState state) {
    if (image)
        m_images[state] = std::move(image);
    else
        m_images.erase(state);
    updateContent();
}

std::shared_ptr<const Image> Button::image(ControlState state) const {
    auto it = m_images.find(state);
    return it == m_images.end() ? nullptr : it->second;
}

void Button::setBackgroundImage(std::shared_ptr<const Image> image, ControlState state) {
    if (image)
        m_backgroundImages[state] = std::move(image);
    else
        m_backgroundImages.erase(state);
    updateContent();
}

std::shared_ptr<const Image> Button::backgroundImage(ControlState state) const {
    auto it = m_backgroundImages.find(state);
    return it == m_backgroundImages.end() ? nullptr : it->second;
}

std::optional<std::string> Button::currentTitle() const {
    return lookup(m_titles, state());
}

// An explicit colour wins over the type's defaults. For a System button disabled is tested before
// highlighted, so a button that is both shows the grey, not the faded tint.
Color Button::currentTitleColor() const {
    if (auto color = lookup(m_titleColors, state())) return *color;
    if (m_type == ButtonType::System) {
        if (!isEnabled()) return Color::white(0.6);
        Color tint = tintColor().value_or(Color::systemBlue());
        return isHighlighted() ? tint.withAlpha(0.2) : tint;
    }
    return Color::whiteColor();
}

std::shared_ptr<const Image> Button::currentImage() const {
    // An empty lookup result becomes a null pointer, so callers need just one test.
    return lookup(m_images, state()).value_or(nullptr);
}

std::shared_ptr<const Image> Button::currentBackgroundImage() const {
    return lookup(m_backgroundImages, state()).value_or(nullptr);
}

void Button::stateDidChange() {
    updateContent();
}

void Button::updateContent() {
    auto title = currentTitle();
    m_titleLabel->setText(title.value_or(""));
    // Hiding matters beyond display: layout and sizing treat a hidden title as having no size.
    m_titleLabel->setHidden(!title || title->empty());
    m_titleLabel->setTextColor(currentTitleColor());
    auto image = currentImage();
    m_imageView->setImage(image);
    m_imageView->setHidden(!image);
    setNeedsLayout();
}

void Button::layoutSubviews() {
    Rect content = bounds().insetBy(contentEdgeInsets);
    auto image = currentImage();
    Size imageSize = image ? image->size() : Size{};
    Size titleSize = m_titleLabel->isHidden() ? Size{} : m_titleLabel->sizeThatFits({});
    // Only the title gives way when space is short; the image keeps its size. The inner maximum
    // stops the width from going negative when the image alone is wider than the content.
    titleSize.width = std::min(titleSize.width, std::max(0.0, content.width() - imageSize.width));
    titleSize.height = std::min(titleSize.height, content.height());
    // The pair is centred as one: with content 100 wide from 0, image 20 and title 50, the image
    // starts at 15 and the title at 35.
    double x = content.x() + (content.width() - imageSize.width - titleSize.width) / 2;
    // These insets shift the frame without resizing it: left 10 and right 4 move the image 6 to
    // the right. The title's insets work the same way.
    m_imageView->setFrame(
        Rect{x, content.y() + (content.height() - imageSize.height) / 2, imageSize.width, imageSize.height}
            .offsetBy(imageEdgeInsets.left - imageEdgeInsets.right,
                      imageEdgeInsets.top - imageEdgeInsets.bottom));
    m_titleLabel->setFrame(Rect{x + imageSize.width, content.y() + (content.height() - titleSize.height) / 2,
                                titleSize.width, titleSize.height}
                               .offsetBy(titleEdgeInsets.left - titleEdgeInsets.right,
                                         titleEdgeInsets.top - titleEdgeInsets.bottom));
}

// The offered size is ignored. Image and title insets are left out because they only shift their
// views, while content insets add to the size.
Size Button::sizeThatFits(Size) const {
    auto image = currentImage();
    Size imageSize = image ? image->size() : Size{};
    Size titleSize = m_titleLabel->isHidden() ? Size{} : m_titleLabel->sizeThatFits({});
    double width = imageSize.width + titleSize.width + contentEdgeInsets.left + contentEdgeInsets.right;
    double height =
        std::max(imageSize.height, titleSize.height) + contentEdgeInsets.top + contentEdgeInsets.bottom;
    // The background sets a minimum: content needing 90 in width with a background 120 wide gives
    // 120.
    if (auto background = currentBackgroundImage()) {
        width = std::max(width, background->size().width);
        height = std::max(height, background->size().height);
    }
    return {width, height};
}

} // namespace ui
