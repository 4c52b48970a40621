#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

#include <memory>

// One image of the home tab's strip of promotional images.
class YTHomeCollectionViewCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "HomeCollectionViewCell";

    explicit YTHomeCollectionViewCell(const ui::Rect& frame);

    std::string_view className() const override { return "YTHomeCollectionViewCell"; }

    std::shared_ptr<ui::ImageView> imageView;
};
