/*
 * A collection cell whose constructor covers its bounds with one clear-backed image view.
 */
#include "market/YTHomeCollectionViewCell.h"

YTHomeCollectionViewCell::YTHomeCollectionViewCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {
    imageView = ui::make<ui::ImageView>(bounds());
    imageView->setBackgroundColor(ui::Color::clear());
    addSubview(imageView);
}
