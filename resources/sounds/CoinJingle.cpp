#include "resources/sounds/CoinJingle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace resgen {

namespace {

struct Strike {
    double at;        // seconds from the start
    double frequency; // of the fundamental, Hz
    double loudness;
};

// Four coins landing one after the other, rising: E6, G6, C7, E7.
constexpr Strike kStrikes[] = {
    {0.00, 1318.5, 0.9},
    {0.11, 1568.0, 0.8},
    {0.22, 2093.0, 0.8},
    {0.36, 2637.0, 1.0},
};

// A small metal disc rings with inharmonic partials above the fundamental.
constexpr struct {
    double ratio;
    double level;
    double decay; // seconds for the partial to fall to 1/e
} kPartials[] = {{1.0, 1.0, 0.22}, {2.76, 0.45, 0.09}, {5.40, 0.25, 0.05}};

constexpr double kAttack = 0.002;
constexpr double kFadeOut = 0.03;
constexpr double kPeak = 0.8;

double strikeAt(const Strike& strike, double t) {
    double since = t - strike.at;
    if (since < 0) return 0;
    double attack = std::min(1.0, since / kAttack);
    double sum = 0;
    for (const auto& partial : kPartials)
        sum += partial.level * std::exp(-since / partial.decay) *
               std::sin(2 * std::numbers::pi * strike.frequency * partial.ratio * since);
    return strike.loudness * attack * sum;
}

} // namespace

std::vector<float> CoinJingle::samples() {
    const auto count = static_cast<std::size_t>(kSeconds * kSampleRate);
    std::vector<double> mix(count);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        for (const Strike& strike : kStrikes)
            mix[i] += strikeAt(strike, t);
        double left = kSeconds - t;
        if (left < kFadeOut) mix[i] *= left / kFadeOut;
    }
    double loudest = 0;
    for (double value : mix)
        loudest = std::max(loudest, std::abs(value));
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(loudest > 0 ? mix[i] * kPeak / loudest : 0);
    return out;
}

} // namespace resgen
