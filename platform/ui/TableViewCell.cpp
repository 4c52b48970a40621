/*
 * Builds a table row's subviews on demand and positions them by hand. The constructor makes only
 * the content view; the accessors for the text label, detail label and image view create theirs on
 * the first call, add it to the content view and ask for layout. layoutSubviews then narrows the
 * content view to make room for an accessory and places whatever exists from left to right.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace ui {

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), m_style(style), m_reuseIdentifier(std::move(reuseIdentifier)) {
    m_contentView = make<View>(bounds());
    addSubview(m_contentView);
    setBackgroundColor(Color::whiteColor());
}

const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!m_textLabel) {
        m_textLabel = make<Label>();
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    if (m_style == TableViewCellStyle::Default) return nullptr;
    if (!m_detailTextLabel) {
        m_detailTextLabel = make<Label>();
        if (m_style == TableViewCellStyle::Value1) {
            m_detailTextLabel->setTextColor(Color::rgb(142, 142, 147));
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
        } else {
            m_detailTextLabel->setFont(Font::systemFont(12));
        }
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = make<ImageView>();
        m_contentView->addSubview(m_imageView);
        setNeedsLayout();
    }
    return m_imageView;
}

void TableViewCell::setSelected(bool selected, bool) {
    m_selected = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    m_highlighted = highlighted;
}

void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    bool hasAccessory = accessoryView || accessoryType != TableViewCellAccessoryType::None;
    // An accessory view wins over accessoryType and takes its own width plus a 15 point margin, so
    // a 20 point view reserves 35.
    double accessoryWidth =
        accessoryView ? accessoryView->frame().width() + 15 : (hasAccessory ? kAccessoryWidth : 0);
    m_contentView->setFrame({0, 0, b.width() - accessoryWidth, b.height()});
    if (accessoryView) {
        // accessoryView is a plain public field, so assigning it attaches nothing; it joins the
        // cell here, and the superview test avoids adding it again on later passes.
        if (accessoryView->superviewPointer() != this) addSubview(accessoryView);
        Rect f = accessoryView->frame();
        accessoryView->setFrame(
            {b.width() - f.width() - 15, (b.height() - f.height()) / 2, f.width(), f.height()});
    }
    double x = 15;
    double width = m_contentView->bounds().width();
    // An image view without an image takes no room. A 29 point wide image moves the text start
    // from 15 to 59.
    if (m_imageView && m_imageView->image()) {
        Size s = m_imageView->image()->size();
        m_imageView->setFrame({x, (b.height() - s.height) / 2, s.width, s.height});
        x += s.width + 15;
    }
    if (m_textLabel && m_style == TableViewCellStyle::Subtitle && m_detailTextLabel) {
        m_textLabel->setFrame({x, b.height() / 2 - 20, width - x - 15, 20});
        m_detailTextLabel->setFrame({x, b.height() / 2, width - x - 15, 16});
        return;
    }
    if (m_textLabel) {
        // In Value1 the title keeps its natural width, up to the room there is, and the detail
        // gets the rest. With a 320 point content view, no image and an 80 point title, the title
        // spans 15 to 95 and the detail 105 to 305.
        double textWidth = m_style == TableViewCellStyle::Value1 && m_detailTextLabel
                               ? std::min(m_textLabel->sizeThatFits({}).width, width - x - 15)
                               : width - x - 15;
        m_textLabel->setFrame({x, 0, std::max(0.0, textWidth), b.height()});
    }
    if (m_detailTextLabel && m_style == TableViewCellStyle::Value1) {
        // Reads the frame set just above, so the title must be placed first.
        double start = m_textLabel ? m_textLabel->frame().maxX() + 10 : x;
        m_detailTextLabel->setFrame({start, 0, std::max(0.0, width - 15 - start), b.height()});
    }
}

} // namespace ui
