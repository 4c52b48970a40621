/*
 * Builds the grams breakdown on demand: the four label getters share one helper that creates a
 * line when its member is still empty. A line whose getter is never called does not appear on the
 * cell.
 */
#include "delivery/YTExtrctGoldTableViewCell.h"

#include "platform/ui/DeviceProfile.h"

namespace {

double extrctGoldScreenWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

std::shared_ptr<ui::Label> lineLabel(const ui::Rect& frame, const std::string& text, const ui::Color& color,
                                     ui::TextAlignment alignment) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setTextColor(color);
    label->setFont(ui::Font::systemFont(15));
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

// Takes the member by reference, so the assignment fills the getter's own cache. Caption and unit
// are added in the same branch; outside it, every read would stack another pair on the cell.
const std::shared_ptr<ui::Label>& YTExtrctGoldTableViewCell::line(std::shared_ptr<ui::Label>& label,
                                                                  const std::string& caption, double y) {
    if (!label) {
        // The value ends at width - 31, where the unit starts: on a width of 320 it runs from 100
        // to 289.
        label = lineLabel({100, y, extrctGoldScreenWidth() - 131, 20}, "0", ui::Color::darkGray(),
                          ui::TextAlignment::Right);
        addSubview(label);
        createNameAndUnitWithNameText(caption, "克", y);
    }
    return label;
}

const std::shared_ptr<ui::Label>& YTExtrctGoldTableViewCell::totalGramCalculateLabel() {
    return line(m_totalGramCalculateLabel, "产品合计:", 10);
}

const std::shared_ptr<ui::Label>& YTExtrctGoldTableViewCell::costGramCalculateLabel() {
    return line(m_costGramCalculateLabel, "费用:", 40);
}

const std::shared_ptr<ui::Label>& YTExtrctGoldTableViewCell::couponCalculateLabel() {
    return line(m_couponCalculateLabel, "优惠劵抵用:", 70);
}

// The lowest line ends at 120, inside the row height of 130.
const std::shared_ptr<ui::Label>& YTExtrctGoldTableViewCell::currentCalculatelabel() {
    return line(m_currentCalculatelabel, "活期金抵用:", 100);
}

void YTExtrctGoldTableViewCell::createNameAndUnitWithNameText(const std::string& nameText,
                                                              const std::string& unitText, double y) {
    addSubview(lineLabel({20, y, 80, 20}, nameText, ui::Color::gray(), ui::TextAlignment::Left));
    addSubview(lineLabel({extrctGoldScreenWidth() - 31, y, 20, 20}, unitText, ui::Color::darkGray(),
                         ui::TextAlignment::Left));
}
