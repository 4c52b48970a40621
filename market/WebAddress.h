#pragma once

#include <string_view>

// The addresses the market screens open in a web page of their own: only web addresses (http and
// https). Links of the information server's pages and targets of the promotional images come from
// outside; a file, script or system address among them opens nothing.
class WebAddress {
public:
    static bool isWebAddress(std::string_view url);
};
