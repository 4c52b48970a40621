#pragma once

#include "platform/ui/TableViewCell.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The calculation row of the purchase forms: lines one under the other, each a grey caption, a
// right-aligned value ("0" at start) and the unit "克", in the 15-point system font. A line (caption,
// value and unit) is made with the first read of its value label; the subclass names the lines.
class GramCalculationCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "calculateGramTableViewCell";

    // One line: its caption and its distance from the top of the cell.
    struct Line {
        const char* caption;
        double y;
    };

    GramCalculationCell(ui::TableViewCellStyle style, std::string reuseIdentifier,
                        std::span<const Line> lines);

    // The value labels of every line, top to bottom (the lines not read yet are made now, in that order).
    const std::vector<std::shared_ptr<ui::Label>>& lines();

    // Adds a line's caption and unit at `y`.
    void createNameAndUnitWithNameText(const std::string& nameText, const std::string& unitText, double y);

protected:
    // The value label of the line at `index`, made (with its caption and unit) on the first read.
    const std::shared_ptr<ui::Label>& line(std::size_t index);

private:
    std::span<const Line> m_lines;
    std::vector<std::shared_ptr<ui::Label>> m_values;
};
