#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

class CollectionView;

// One item of a collection view: a content view for the cell's own subviews, made with the frame the
// layout gives its item. Cells go back to their reuse queue when they leave the visible area.
class CollectionViewCell : public View {
public:
    explicit CollectionViewCell(const Rect& frame = {});

    std::string_view className() const override { return "CollectionViewCell"; }

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    std::shared_ptr<View> backgroundView;

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    // Called before a reused cell is handed out again.
    virtual void prepareForReuse() {}

private:
    friend class CollectionView;

    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace ui
