#include "platform/render/WebPageLayout.h"

#include <algorithm>

namespace render {

namespace {

constexpr double kListIndent = 8;
constexpr double kRuleHeight = 1;
constexpr double kLineSpacing = 4;
// Links are easier to hit with a little room around their text.
constexpr double kLinkSlop = 4;

} // namespace

WebPageLayout::WebPageLayout(std::shared_ptr<const ui::HtmlDocument> document, double width,
                             PangoContext* context)
    : m_document(std::move(document)) {
    double y = kMargin;
    double column = std::max(1.0, width - 2 * kMargin);
    for (const ui::HtmlDocument::Block& block : m_document->blocks()) {
        if (block.kind == ui::HtmlDocument::Block::Kind::Rule) {
            m_blocks.push_back({&block, {kMargin, y, column, kRuleHeight}, nullptr});
            y += kRuleHeight + kBlockSpacing;
            continue;
        }
        double indent = block.kind == ui::HtmlDocument::Block::Kind::ListItem ? kListIndent : 0;
        ui::TextLayoutSpec spec;
        spec.text = block.text;
        spec.text.setLineSpacing(kLineSpacing);
        spec.font = block.font;
        spec.maxWidth = column - indent;
        spec.lineBreak = ui::LineBreakMode::WordWrap;
        auto text = std::make_unique<TextBlock>(context, spec);
        ui::Size size = text->size();
        ui::Rect frame{kMargin + indent, y, spec.maxWidth, size.height};
        for (const auto& link : block.links)
            for (const ui::Rect& r : text->rangeRects(link.byteStart, link.byteEnd))
                m_links.push_back({link.href, r.offsetBy(frame.x(), frame.y())});
        m_blocks.push_back({&block, frame, std::move(text)});
        y += size.height + kBlockSpacing;
    }
    m_height = m_blocks.empty() ? 0 : y - kBlockSpacing + kMargin;
}

std::optional<std::string> WebPageLayout::linkAt(ui::Point point) const {
    for (const LinkArea& link : m_links)
        if (link.rect.insetBy({-kLinkSlop, -kLinkSlop, -kLinkSlop, -kLinkSlop}).contains(point))
            return link.href;
    return std::nullopt;
}

} // namespace render
