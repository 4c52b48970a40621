#include "platform/render/WebPageLayout.h"

#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr double kListIndent = 8;
constexpr double kRuleHeight = 1;
constexpr double kLineSpacing = 4;
constexpr double kCellGap = 8;
// A picture not loaded yet, of no given size, holds a line of its alternative text with this room.
constexpr double kPicturePadding = 8;
// Links are easier to hit with a little room around their text.
constexpr double kLinkSlop = 4;

using Block = ui::HtmlDocument::Block;

// The bytes [start, end) without the blanks at either end.
std::pair<std::size_t, std::size_t> trimmed(const std::string& text, std::size_t start, std::size_t end) {
    while (start < end && text[start] == ' ')
        ++start;
    while (end > start && text[end - 1] == ' ')
        --end;
    return {start, end};
}

// The widths of a row's cells from the widths their texts need on one line. The cells share the
// row evenly, unless a cell needs more than its share: then the cells that need less give it their
// spare room, as far as that goes (a long order number beside a short name stays on one line, as a
// browser lays out such a table).
std::vector<double> cellWidths(const std::vector<double>& needs, double width) {
    const double share = width / static_cast<double>(needs.size());
    double spare = 0, wanted = 0;
    for (double need : needs) {
        spare += std::max(0.0, share - need);
        wanted += std::max(0.0, need - share);
    }
    std::vector<double> widths(needs.size(), share);
    if (wanted <= 0 || spare <= 0) return widths;
    const double given = std::min(1.0, spare / wanted), taken = std::min(1.0, wanted / spare);
    for (std::size_t k = 0; k < needs.size(); ++k)
        widths[k] += needs[k] > share ? (needs[k] - share) * given : -(share - needs[k]) * taken;
    return widths;
}

} // namespace

WebPageLayout::WebPageLayout(std::shared_ptr<const ui::HtmlDocument> document, double width,
                             PangoContext* context, const ui::HtmlDocument::Pictures& pictures)
    : m_document(std::move(document)) {
    struct OpenBox {
        std::size_t placed; // index in m_boxes
        double top;
        Column outer;  // inside the box's margin
        Column before; // the column outside the box
    };
    std::vector<OpenBox> open;
    Column column{kMargin, std::max(kMargin + 1, width - kMargin)};
    const auto& boxes = m_document->boxes();
    const auto& blocks = m_document->blocks();
    std::size_t nextBox = 0;
    double y = kMargin;
    double gap = 0; // the room owed before what comes next
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (; nextBox < boxes.size() && boxes[nextBox].firstBlock <= i; ++nextBox) {
            const ui::HtmlDocument::Box& box = boxes[nextBox];
            if (box.endBlock <= box.firstBlock || box.firstBlock < i) continue; // holds no block
            y += gap + box.margin.top;
            gap = 0;
            Column outer{column.left + box.margin.left, column.right - box.margin.right};
            open.push_back({m_boxes.size(), y, outer, column});
            m_boxes.push_back({&box, {}});
            double left = outer.left + box.borderWidth + box.padding.left;
            column = {left, std::max(left + 1, outer.right - box.borderWidth - box.padding.right)};
            y += box.borderWidth + box.padding.top;
        }
        y += gap;
        const Block& block = blocks[i];
        if (block.kind == Block::Kind::Rule)
            m_blocks.push_back({&block, {column.left, y, column.width(), kRuleHeight}, {}, nullptr});
        else if (block.kind == Block::Kind::Image)
            placePicture(block, column, y, pictures, context);
        else
            placeText(block, column, y, context);
        y = m_blocks.back().frame.maxY();
        gap = kBlockSpacing;
        while (!open.empty() && m_boxes[open.back().placed].box->endBlock == i + 1) {
            OpenBox closing = open.back();
            open.pop_back();
            PlacedBox& placed = m_boxes[closing.placed];
            y += placed.box->padding.bottom + placed.box->borderWidth;
            placed.frame = {closing.outer.left, closing.top, closing.outer.width(), y - closing.top};
            if (placed.box->href) m_links.push_back({*placed.box->href, placed.frame, false});
            column = closing.before;
            gap = kBlockSpacing + placed.box->margin.bottom;
        }
    }
    m_height = m_blocks.empty() ? 0 : y + kMargin;
}

void WebPageLayout::placeText(const Block& block, const Column& column, double y, PangoContext* context) {
    double indent = block.kind == Block::Kind::ListItem ? kListIndent : 0;
    const std::string& text = block.text.text();
    std::size_t count = std::max<std::size_t>(1, block.cells.size());
    std::vector<ui::TextLayoutSpec> specs;
    std::vector<double> needs;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t end = k + 1 < block.cells.size() ? block.cells[k + 1].byteStart : text.size();
        spans.push_back(block.cells.empty() ? std::pair<std::size_t, std::size_t>{0, text.size()}
                                            : trimmed(text, block.cells[k].byteStart, end));
        ui::TextLayoutSpec spec;
        spec.text = block.cells.empty() ? block.text : block.text.slice(spans[k].first, spans[k].second);
        spec.text.setLineSpacing(kLineSpacing);
        spec.font = block.font;
        spec.lineBreak = ui::LineBreakMode::WordWrap;
        spec.alignment = block.cells.empty() ? block.alignment : block.cells[k].alignment;
        // Whole points, so that a text given the width it needs is not wrapped by a rounding.
        if (count > 1) needs.push_back(std::ceil(TextBlock(context, spec).size().width));
        specs.push_back(std::move(spec));
    }
    const double room = column.width() - indent - kCellGap * static_cast<double>(count - 1);
    const std::vector<double> widths = count > 1 ? cellWidths(needs, room) : std::vector<double>{room};
    PlacedBlock placed{&block, {column.left + indent, y, column.width() - indent, 0}, {}, nullptr};
    double x = placed.frame.x();
    for (std::size_t k = 0; k < count; ++k) {
        auto [start, stop] = spans[k];
        ui::TextLayoutSpec& spec = specs[k];
        spec.maxWidth = std::max(1.0, widths[k]);
        auto laid = std::make_unique<TextBlock>(context, spec);
        ui::Point origin{x, y};
        x += widths[k] + kCellGap;
        for (const auto& link : block.links) {
            std::size_t from = std::max(link.byteStart, start), to = std::min(link.byteEnd, stop);
            if (from >= to) continue;
            for (const ui::Rect& r : laid->rangeRects(from - start, to - start))
                m_links.push_back({link.href, r.offsetBy(origin.x, origin.y), link.underline});
        }
        placed.frame.size.height = std::max(placed.frame.height(), laid->size().height);
        placed.texts.push_back({std::move(laid), origin});
    }
    m_blocks.push_back(std::move(placed));
}

// A picture takes the size the page gives it (one side given keeps the picture's proportions), else
// the loaded picture's own; it is shrunk to the column when wider, and placed by the block's alignment.
void WebPageLayout::placePicture(const Block& block, const Column& column, double y,
                                 const ui::HtmlDocument::Pictures& pictures, PangoContext* context) {
    auto found = pictures.find(block.picture.source);
    std::shared_ptr<const ui::Image> picture = found == pictures.end() ? nullptr : found->second;
    ui::Size own = picture ? picture->size() : ui::Size{};
    double ratio = own.width > 0 ? own.height / own.width : 0;
    const auto& given = block.picture;
    ui::Size size;
    if (given.width && given.height)
        size = {*given.width, *given.height};
    else if (given.width)
        size = {*given.width, ratio > 0 ? *given.width * ratio : *given.width / 2};
    else if (given.height)
        size = {ratio > 0 ? *given.height / ratio : column.width(), *given.height};
    else if (picture)
        size = own;
    else
        size = {column.width(), ui::TextMeasurer::lineHeight(block.font) + 2 * kPicturePadding};
    if (size.width > column.width()) size = {column.width(), size.height * column.width() / size.width};
    double x = column.left;
    if (block.alignment == ui::TextAlignment::Center) x += (column.width() - size.width) / 2;
    if (block.alignment == ui::TextAlignment::Right) x += column.width() - size.width;
    PlacedBlock placed{&block, {x, y, size.width, size.height}, {}, picture};
    if (!picture && !block.text.text().empty()) {
        // Until it is loaded, the place shows the picture's alternative text.
        ui::TextLayoutSpec spec;
        spec.text = block.text;
        spec.font = block.font;
        spec.maxWidth = std::max(1.0, size.width - 2 * kPicturePadding);
        spec.maxLines = 1;
        spec.lineBreak = ui::LineBreakMode::TruncateTail;
        spec.alignment = ui::TextAlignment::Center;
        auto alt = std::make_unique<TextBlock>(context, spec);
        ui::Point origin{x + kPicturePadding, y + (size.height - alt->size().height) / 2};
        placed.texts.push_back({std::move(alt), origin});
    }
    for (const auto& link : block.links)
        m_links.push_back({link.href, placed.frame, false});
    m_blocks.push_back(std::move(placed));
}

std::optional<std::string> WebPageLayout::linkAt(ui::Point point) const {
    for (const LinkArea& link : m_links)
        if (link.rect.insetBy({-kLinkSlop, -kLinkSlop, -kLinkSlop, -kLinkSlop}).contains(point))
            return link.href;
    return std::nullopt;
}

} // namespace render
