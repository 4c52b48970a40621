#pragma once

#include <vector>

namespace resgen {

// The red-packet sound: a short jingle of coins, a few struck chimes that ring out and decay,
// synthesised as mono samples in [-1, 1].
class CoinJingle {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kSeconds = 1.0;

    static std::vector<float> samples();
};

} // namespace resgen
