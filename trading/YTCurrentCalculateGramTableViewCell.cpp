/*
 * Gives the shared calculation cell its three captions; their order here must match the line
 * numbers that the label accessors in the header use.
 */
#include "trading/YTCurrentCalculateGramTableViewCell.h"

namespace {

constexpr GramCalculationCell::Line kCurrentCalculateGramLines[] = {
    {"购买克重:", 10}, {"优惠券抵用:", 40}, {"手续费:", 70}};

} // namespace

YTCurrentCalculateGramTableViewCell::YTCurrentCalculateGramTableViewCell(ui::TableViewCellStyle style,
                                                                         std::string reuseIdentifier)
    : GramCalculationCell(style, std::move(reuseIdentifier), kCurrentCalculateGramLines) {}
