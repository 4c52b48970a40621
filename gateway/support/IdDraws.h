#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace gateway {

// The random parts of the ids the simulator hands out (order numbers, coupon and sale ids): from the
// operating system's cryptographic generator, or, once seeded, from a fixed sequence of the seed, so
// that two runs that make the same requests from the same start hand out the same ids. Tokens and codes
// that guard something (sessions, payment pages, SMS codes) never come from here and stay unpredictable.
class IdDraws {
public:
    IdDraws();
    ~IdDraws();
    IdDraws(const IdDraws&) = delete;
    IdDraws& operator=(const IdDraws&) = delete;

    void seed(std::uint64_t seed);
    std::string digits(int count);
    // Two hexadecimal digits a byte.
    std::string hex(int byteCount);

private:
    struct Sequence;
    std::mutex m_mutex;
    std::unique_ptr<Sequence> m_sequence; // null until seeded
};

} // namespace gateway
