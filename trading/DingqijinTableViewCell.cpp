/*
 * Draws a complete card while the cell is being constructed, so it needs no later call to fill it.
 */
#include "trading/DingqijinTableViewCell.h"

#include "trading/FixedTermSampleCard.h"

#include "platform/ui/DeviceProfile.h"

DingqijinTableViewCell::DingqijinTableViewCell(ui::TableViewCellStyle style,
                                               const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(ui::Color::rgb(243, 245, 247));
    _initViews();
}

void DingqijinTableViewCell::_initViews() {
    // Takes the screen's width, since no table has sized the cell yet.
    FixedTermSampleCard::build(*this, ui::DeviceProfile::current().screenBounds().width(),
                               FixedTermSampleCard::running(), ui::Color::rgb(238, 106, 0));
}
