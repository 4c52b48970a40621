#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class Label;
}
class NewsItem;

// A row of the native news lists: the headline and, under it, the publication time.
class NewsListCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "newsCell";
    static constexpr double kHeight = 50;

    NewsListCell();

    std::string_view className() const override { return "NewsListCell"; }

    void show(const NewsItem& item);

    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Label> timeLabel;
};
