#pragma once

#include "platform/render/TextBlock.h"

#include "platform/ui/HtmlDocument.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace render {

// A web page laid out simply in a column of a given width: blocks one under another with margins,
// inside the boxes that styled elements draw (their margin, border and padding), text wrapped and
// aligned by Pango, a table row's cells side by side in even columns (a cell whose text needs more
// room on one line takes what its neighbours can spare), pictures fitted to the column
// (their given size, or the loaded picture's, or a place held for them). Both the painter and the
// desktop window use it, so that a click lands on the link that is drawn there. Positions are in the
// page's own coordinates (the web view's content).
class WebPageLayout {
public:
    struct PlacedText {
        std::unique_ptr<TextBlock> text;
        ui::Point origin;
    };
    struct PlacedBlock {
        const ui::HtmlDocument::Block* block;
        ui::Rect frame;
        std::vector<PlacedText> texts;            // one per cell; none for rules and pictures
        std::shared_ptr<const ui::Image> picture; // a loaded picture, for pictures
    };
    struct PlacedBox {
        const ui::HtmlDocument::Box* box;
        ui::Rect frame; // inside its margin, border included
    };
    struct LinkArea {
        std::string href;
        ui::Rect rect;
        bool underline = false;
    };

    static constexpr double kMargin = 12;
    static constexpr double kBlockSpacing = 10;

    WebPageLayout(std::shared_ptr<const ui::HtmlDocument> document, double width, PangoContext* context,
                  const ui::HtmlDocument::Pictures& pictures = {});

    const std::vector<PlacedBlock>& blocks() const { return m_blocks; }
    // Outer boxes before the boxes inside them.
    const std::vector<PlacedBox>& boxes() const { return m_boxes; }
    const std::vector<LinkArea>& links() const { return m_links; }
    // The height of the page, margins included.
    double height() const { return m_height; }
    // The link drawn at a point of the page, if any.
    std::optional<std::string> linkAt(ui::Point point) const;

private:
    // The left and right edges of the column where blocks go, inside the boxes open.
    struct Column {
        double left;
        double right;
        double width() const { return right - left; }
    };

    void placeText(const ui::HtmlDocument::Block& block, const Column& column, double y,
                   PangoContext* context);
    void placePicture(const ui::HtmlDocument::Block& block, const Column& column, double y,
                      const ui::HtmlDocument::Pictures& pictures, PangoContext* context);

    std::shared_ptr<const ui::HtmlDocument> m_document;
    std::vector<PlacedBlock> m_blocks;
    std::vector<PlacedBox> m_boxes;
    std::vector<LinkArea> m_links;
    double m_height = 0;
};

} // namespace render
