/*
 * Supplies the four captions in the order in which the class's accessors number them, so "手续费:"
 * has to stay fourth to match line(3).
 */
#include "trading/YTRegularCalculateGramTableViewCell.h"

namespace {

constexpr GramCalculationCell::Line kRegularCalculateGramLines[] = {
    {"购买克重:", 10}, {"优惠券抵用:", 40}, {"活期金抵用:", 70}, {"手续费:", 100}};

} // namespace

YTRegularCalculateGramTableViewCell::YTRegularCalculateGramTableViewCell(ui::TableViewCellStyle style,
                                                                         std::string reuseIdentifier)
    : GramCalculationCell(style, std::move(reuseIdentifier), kRegularCalculateGramLines) {}
