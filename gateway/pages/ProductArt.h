#pragma once

#include <string>

namespace gateway {

// The PNG picture of a physical-gold product, drawn at run time at 300 x 200 pixels (the list shows
// 75 x 50 points at scale 2, the detail the screen's width): a gold bar for standard gold ("2"), a
// medal for cultural gold ("1"), an ingot for the others, on a background chosen by `index`.
std::string productPng(const std::string& productType, int index);

} // namespace gateway
