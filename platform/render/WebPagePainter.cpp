/*
 * Draws one web page in a single pass, keeping nothing between calls. The page is laid out anew at
 * the scroll view's width, then the canvas is shifted by the content offset and the placed boxes,
 * blocks and link underlines are drawn in that order. A document without blocks takes another
 * path, where just the address is drawn.
 */
#include "platform/render/WebPagePainter.h"

#include "platform/render/WebPageLayout.h"

#include <algorithm>

namespace render {

namespace {

const ui::Color kRuleColor = ui::Color::white(0.85);
const ui::Color kTextColor = ui::Color::rgb(34, 34, 34);
// Where a picture still loading will stand.
const ui::Color kPicturePlaceColor = ui::Color::white(0.93);

void paintAddress(const ui::WebView& web, Canvas& canvas, double width) {
    const std::string& url = web.currentURL();
    if (url.empty() || url == "about:blank") return;
    ui::Font font = ui::Font::systemFont(12);
    std::string text = web.isLoading() ? "正在加载 " + url : url;
    TextBlock block = canvas.text(text, font, width - 2 * WebPageLayout::kMargin, ui::TextAlignment::Center);
    block.draw(canvas.cr(), {WebPageLayout::kMargin, WebPageLayout::kMargin}, ui::Color::gray());
}

} // namespace

void WebPagePainter::paint(const ui::WebView& web, const ui::ScrollView& page, Canvas& canvas) {
    double width = page.bounds().width();
    const auto& document = web.document();
    if (document->blocks().empty()) return paintAddress(web, canvas, width);
    WebPageLayout layout(document, width, canvas.textContext(), web.pictures());
    // Filled before the shift, so the background covers the visible area whatever the scroll
    // offset is.
    if (document->background()) canvas.fillRect({{0, 0}, page.bounds().size}, *document->background());
    ui::Point offset = page.contentOffset();
    canvas.save();
    // Layout positions are page coordinates: with an offset of 100, a block placed at y = 120 is
    // drawn at y = 20.
    canvas.translate(-offset.x, -offset.y);
    // The layout lists outer boxes before inner ones, so an inner background lands on top of its
    // outer box.
    for (const auto& placed : layout.boxes())
        paintBox(*placed.box, placed.frame, canvas);
    for (const auto& placed : layout.blocks()) {
        if (placed.block->kind == ui::HtmlDocument::Block::Kind::Rule)
            canvas.fillRect(placed.frame, kRuleColor);
        if (placed.block->kind == ui::HtmlDocument::Block::Kind::Image) {
            if (placed.picture)
                canvas.drawImage(*placed.picture, placed.frame);
            else
                canvas.fillRect(placed.frame, kPicturePlaceColor, 4);
        }
        // An image block has a text only while its picture is missing, so grey marks alternative
        // text.
        for (const auto& text : placed.texts)
            text.text->draw(canvas.cr(), text.origin,
                            placed.picture || placed.block->kind != ui::HtmlDocument::Block::Kind::Image
                                ? kTextColor
                                : ui::Color::gray());
    }
    // Links on pictures and boxes are recorded with `underline` false, so only text links can get
    // a line here.
    for (const auto& link : layout.links())
        if (link.underline)
            canvas.fillRect({link.rect.minX(), link.rect.maxY() - 1, link.rect.width(), 0.75},
                            ui::HtmlDocument::kLinkColor);
    canvas.restore();
}

void WebPagePainter::paintBox(const ui::HtmlDocument::Box& box, const ui::Rect& frame, Canvas& canvas) {
    if (box.background) canvas.fillRect(frame, *box.background, box.radius);
    if (box.borderColor && box.borderWidth > 0) {
        // The path runs half a border inside the frame, so a line centred on it stays within. A
        // width of 4 and a radius of 10 give an inset of 2 and a radius of 8.
        double half = box.borderWidth / 2;
        canvas.strokeRect(frame.insetBy({half, half, half, half}), *box.borderColor, box.borderWidth,
                          std::max(0.0, box.radius - half));
    }
}

} // namespace render
