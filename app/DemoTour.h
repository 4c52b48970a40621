#pragma once

#include <ostream>

namespace harness {
class Driver;
}

// The headless tour of `goldapp`: past the welcome pages, then through the four tabs, printing for each
// its title and what a person reads on it, in reading order. Returns false when a tab cannot be reached
// (saying why: what stands in front, an alert or the login page, is named, and the tour ends there) or
// when the gesture lock stands in front (saying how to pass it).
bool runDemoTour(harness::Driver& driver, std::ostream& out);
