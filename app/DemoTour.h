#pragma once

#include <functional>
#include <ostream>

namespace harness {
class Driver;
}

// The headless tour of `goldapp`: past the welcome pages, then through the four tabs, printing for each
// its title and what a person reads on it, in reading order. Returns false when a tab cannot be reached
// (saying why: what stands in front, an alert or the login page, is named, and the tour ends there),
// when the gesture lock stands in front (saying how to pass it), or when `givenUp` holds before a tab
// (the run gave up on its gateway, which the caller names).
bool runDemoTour(harness::Driver& driver, std::ostream& out, const std::function<bool()>& givenUp);
