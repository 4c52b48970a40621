#pragma once

#include "platform/render/TextBlock.h"

#include "platform/ui/HtmlDocument.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace render {

// A web page laid out simply in a column of a given width: blocks one under another with margins,
// text wrapped by Pango. Both the painter and the desktop window use it, so that a click lands on
// the link that is drawn there. Positions are in the page's own coordinates (the web view's content).
class WebPageLayout {
public:
    struct PlacedBlock {
        const ui::HtmlDocument::Block* block;
        ui::Rect frame;
        std::unique_ptr<TextBlock> text; // empty for rules
    };
    struct LinkArea {
        std::string href;
        ui::Rect rect;
    };

    static constexpr double kMargin = 12;
    static constexpr double kBlockSpacing = 10;

    WebPageLayout(std::shared_ptr<const ui::HtmlDocument> document, double width, PangoContext* context);

    const std::vector<PlacedBlock>& blocks() const { return m_blocks; }
    const std::vector<LinkArea>& links() const { return m_links; }
    // The height of the page, margins included.
    double height() const { return m_height; }
    // The link drawn at a point of the page, if any.
    std::optional<std::string> linkAt(ui::Point point) const;

private:
    std::shared_ptr<const ui::HtmlDocument> m_document;
    std::vector<PlacedBlock> m_blocks;
    std::vector<LinkArea> m_links;
    double m_height = 0;
};

} // namespace render
