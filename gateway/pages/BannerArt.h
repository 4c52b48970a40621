#pragma once

#include <string>

namespace gateway {

// The PNG of promotional image `index` (1, 2, 3, ...): a coloured card with a gold coin, drawn at
// run time at 320 x 210 pixels (the strip shows 160 x 105 points at scale 2).
std::string bannerPng(int index);

} // namespace gateway
