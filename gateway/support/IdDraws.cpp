/*
 * Draws id texts from one of two sources: the shared random helpers until seed is called, and a
 * seeded generator afterwards. Each draw and each seeding holds the same mutex, so concurrent
 * callers take turns on the sequence.
 */
#include "gateway/support/IdDraws.h"

#include "gateway/support/RandomText.h"

#include <random>

namespace gateway {

struct IdDraws::Sequence {
    std::mt19937_64 generator;

    // `count` digits of the given base, each equally likely.
    std::string text(int count, int base) {
        static constexpr char kIdDrawsDigits[] = "0123456789abcdef";
        std::uniform_int_distribution<int> digit(0, base - 1);
        std::string drawn;
        for (int i = 0; i < count; ++i)
            drawn.push_back(kIdDrawsDigits[digit(generator)]);
        return drawn;
    }
};

IdDraws::IdDraws() = default;

// Defined here because unique_ptr needs the complete Sequence to delete it.
IdDraws::~IdDraws() = default;

void IdDraws::seed(std::uint64_t seed) {
    std::lock_guard lock(m_mutex);
    // Seeding again replaces the generator, so the draws restart.
    m_sequence = std::make_unique<Sequence>(Sequence{std::mt19937_64(seed)});
}

std::string IdDraws::digits(int count) {
    std::lock_guard lock(m_mutex);
    return m_sequence ? m_sequence->text(count, 10) : randomDigits(count);
}

std::string IdDraws::hex(int byteCount) {
    std::lock_guard lock(m_mutex);
    return m_sequence ? m_sequence->text(byteCount * 2, 16) : randomHex(byteCount);
}

} // namespace gateway
