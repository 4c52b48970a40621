/*
 * Encodes mono float samples into a complete MP3 file held in memory. A configured LAME handle
 * encodes the samples, the flush adds what the encoder still held, and the finished tag frame goes
 * over the front. These calls share one buffer, so each result is copied out before the next
 * overwrites it. Each failure sets the error text and returns an empty string.
 */
#include "resources/sounds/Mp3Encoder.h"

#include <lame.h>

#include <memory>

namespace resgen {

namespace {

constexpr int kKilobitsPerSecond = 96;

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

Lame configured(int sampleRate) {
    Lame lame(lame_init());
    if (!lame) return nullptr;
    lame_set_in_samplerate(lame.get(), sampleRate);
    // Set explicitly, because LAME may otherwise pick a lower output rate to suit the bit rate.
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kKilobitsPerSecond);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    // Must follow the setters, since it checks and applies them together; a negative result means
    // they were rejected.
    if (lame_init_params(lame.get()) < 0) return nullptr;
    return lame;
}

} // namespace

std::string Mp3Encoder::encodeMono(const std::vector<float>& samples, int sampleRate, std::string& error) {
    Lame lame = configured(sampleRate);
    if (!lame) {
        error = "the MP3 encoder refused its settings";
        return {};
    }
    // The worst case lame documents: 1.25 times the samples plus 7200 bytes.
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
    const int count = static_cast<int>(samples.size());
    // Mono reads one channel, so the same pointer serves for both. Zero bytes is a valid result,
    // as LAME holds samples back until a frame is full.
    int written = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), count,
                                                buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) {
        error = "the MP3 encoder failed (" + std::to_string(written) + ")";
        return {};
    }
    std::string file(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    written = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) {
        error = "the MP3 encoder failed to flush (" + std::to_string(written) + ")";
        return {};
    }
    file.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    // The first frame was reserved for the tag that tells decoders the delay and padding.
    std::size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    if (tagSize == 0 || tagSize > file.size()) {
        error = "the MP3 encoder gave no LAME tag";
        return {};
    }
    // The tag has the size of the reserved frame, so the audio frames after it do not move.
    file.replace(0, tagSize, reinterpret_cast<const char*>(buffer.data()), tagSize);
    return file;
}

} // namespace resgen
