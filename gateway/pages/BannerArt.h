#pragma once

#include <string>

namespace gateway {

// The pictures of the home tab's strip and of the news feed, drawn at run time with their headline on
// them: a warm gradient, gold coins, a small label and the headline in white.

// The strip's picture `index` (1, 2, 3, ...): 320 x 210 pixels (the strip shows 160 x 105 points at
// scale 2).
std::string bannerPng(int index, const std::string& headline);
// A news article's picture: 702 x 300 pixels (the news page shows it 351 points wide). `label` names
// the kind of article ("黄金资讯").
std::string newsPng(long long id, const std::string& headline, const std::string& label);

} // namespace gateway
