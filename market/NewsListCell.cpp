/*
 * Creates both labels once, in the constructor, and show refills them, so a reused cell needs
 * nothing but another call.
 */
#include "market/NewsListCell.h"

#include "market/NewsItem.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

NewsListCell::NewsListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    titleLabel = ui::make<ui::Label>(ui::Rect{20, 10, width - 40, 18});
    titleLabel->setFont(ui::Font::systemFont(13));
    titleLabel->setTextColor(ui::Color::black());
    contentView()->addSubview(titleLabel);
    // Ends at 35 + 12 = 47, within the 50-point row; a changed font size or offset has to fit
    // kHeight too.
    timeLabel = ui::make<ui::Label>(ui::Rect{20, 35, width - 80, 12});
    timeLabel->setFont(ui::Font::systemFont(10));
    timeLabel->setTextColor(ui::Color::lightGray());
    contentView()->addSubview(timeLabel);
}

void NewsListCell::show(const NewsItem& item) {
    titleLabel->setText(item.news_title());
    timeLabel->setText(item.create_datetime());
}
