#include "platform/render/WebPagePainter.h"

#include "platform/render/WebPageLayout.h"

namespace render {

namespace {

const ui::Color kRuleColor = ui::Color::white(0.85);
const ui::Color kTextColor = ui::Color::rgb(34, 34, 34);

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
    WebPageLayout layout(document, width, canvas.textContext());
    ui::Point offset = page.contentOffset();
    canvas.save();
    canvas.translate(-offset.x, -offset.y);
    for (const auto& placed : layout.blocks()) {
        if (!placed.text) {
            canvas.fillRect(placed.frame, kRuleColor);
            continue;
        }
        placed.text->draw(canvas.cr(), placed.frame.origin, kTextColor);
    }
    for (const auto& link : layout.links())
        canvas.fillRect({link.rect.minX(), link.rect.maxY() - 1, link.rect.width(), 0.75},
                        ui::HtmlDocument::kLinkColor);
    canvas.restore();
}

} // namespace render
