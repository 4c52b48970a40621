/*
 * Builds a cell around a clear content view that fills its bounds and is resized along with it.
 */
#include "platform/ui/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell(const Rect& frame) : View(frame) {
    m_contentView = make<View>(bounds());
    m_contentView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_contentView->setBackgroundColor(Color::clear());
    addSubview(m_contentView);
}

} // namespace ui
