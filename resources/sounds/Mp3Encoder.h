#pragma once

#include <string>
#include <vector>

namespace resgen {

// Encodes mono samples in [-1, 1] as an MP3 file (MPEG-1 layer III, constant bit rate) with a LAME
// tag, so that decoders drop the encoder's delay and padding and play exactly the samples given.
class Mp3Encoder {
public:
    // The file's bytes, or empty with `error` set.
    static std::string encodeMono(const std::vector<float>& samples, int sampleRate, std::string& error);
};

} // namespace resgen
