#include "platform/render/LabelPainter.h"

#include "platform/render/ViewPainter.h"

#include "platform/ui/Button.h"

namespace render {

namespace {

// A system button that chose no title colour for its state and no tint shows its title in the tint
// of the bar or view it sits in.
std::optional<ui::Color> systemButtonTint(const ui::Label& label) {
    auto* button = dynamic_cast<const ui::Button*>(label.superviewPointer());
    if (!button || button->buttonType() != ui::ButtonType::System || button->tintColor()) return std::nullopt;
    if (button->titleLabel().get() != &label) return std::nullopt;
    if (button->titleColor(button->state()) || button->titleColor(ui::ControlState::Normal))
        return std::nullopt;
    if (!button->isEnabled()) return std::nullopt;
    auto tint = ViewPainter::inheritedTint(*button);
    if (tint && button->isHighlighted()) return tint->withAlpha(0.2);
    return tint;
}

} // namespace

ui::Color LabelPainter::textColor(const ui::Label& label) {
    if (auto tint = systemButtonTint(label)) return *tint;
    ui::Color color = label.isHighlighted() ? label.highlightedTextColor() : label.textColor();
    if (!label.isEnabled()) color = color.withAlpha(color.alpha() * 0.45);
    return color;
}

ui::TextLayoutSpec LabelPainter::fittingSpec(const ui::Label& label, const Canvas& canvas) {
    ui::TextLayoutSpec spec = label.layoutSpec();
    if (spec.maxLines == 1 || spec.maxWidth <= 0) return spec;
    TextBlock block = canvas.text(spec);
    double height = label.bounds().height();
    if (block.size().height <= height + 0.5) return spec;
    // Too tall for its bounds: show the lines that fit, the last one cut.
    int lines = block.lineCount();
    while (lines > 1 && block.heightOfLines(lines) > height + 0.5)
        --lines;
    spec.maxLines = lines;
    return spec;
}

void LabelPainter::paint(const ui::Label& label, Canvas& canvas) {
    if (label.text().empty()) return;
    ui::Size bounds = label.bounds().size;
    TextBlock block = canvas.text(fittingSpec(label, canvas));
    double height = block.size().height;
    canvas.save();
    canvas.clip({{0, 0}, bounds});
    block.draw(canvas.cr(), {0, (bounds.height - height) / 2}, textColor(label));
    canvas.restore();
}

} // namespace render
