#include "resources/sounds/CoinJingle.h"

#include "platform/ui/ResourceResolver.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

struct Decoded {
    long rate = 0;
    int channels = 0;
    int layer = 0;
    std::size_t samples = 0;
    float loudest = 0;
};

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

// Decodes a whole MP3 file to float samples with mpg123 (gapless: the LAME tag's delay and padding
// are dropped).
std::optional<Decoded> decodeMp3(const std::string& path) {
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
    if (!handle) return std::nullopt;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(handle.get());
    for (long rate : {8000L, 11025L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return std::nullopt;
    Decoded decoded;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &decoded.rate, &decoded.channels, &encoding) != MPG123_OK)
        return std::nullopt;
    mpg123_frameinfo info{};
    if (mpg123_info(handle.get(), &info) == MPG123_OK) decoded.layer = info.layer;
    std::vector<unsigned char> buffer(mpg123_outblock(handle.get()));
    for (;;) {
        size_t bytes = 0;
        int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &bytes);
        const auto* values = reinterpret_cast<const float*>(buffer.data());
        for (size_t i = 0; i < bytes / sizeof(float); ++i)
            decoded.loudest = std::max(decoded.loudest, std::abs(values[i]));
        decoded.samples += bytes / sizeof(float) / static_cast<size_t>(std::max(1, decoded.channels));
        if (status == MPG123_DONE) break;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) return std::nullopt;
    }
    return decoded;
}

} // namespace

// The opening sound of a red packet is a real MP3 among the resources: it decodes as mono MPEG
// layer III at 44.1 kHz, is audible, and lasts what was synthesised.
TEST(ResourceSounds, TheCoinJingleDecodesToTheSynthesisedLength) {
    auto path = ui::ResourceResolver::standard()->pathForResource("caiHongBaoNew", "mp3");
    ASSERT_TRUE(path) << "caiHongBaoNew.mp3 is not among the resources";
    auto decoded = decodeMp3(*path);
    ASSERT_TRUE(decoded) << "mpg123 cannot decode " << *path;
    EXPECT_EQ(decoded->rate, resgen::CoinJingle::kSampleRate);
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->layer, 3);
    const double seconds = static_cast<double>(decoded->samples) / static_cast<double>(decoded->rate);
    // Within a few milliseconds: without the LAME tag the encoder's delay and padding would add ~50 ms.
    EXPECT_NEAR(seconds, resgen::CoinJingle::kSeconds, 0.03) << decoded->samples << " samples";
    EXPECT_EQ(resgen::CoinJingle::samples().size(),
              static_cast<size_t>(resgen::CoinJingle::kSeconds * resgen::CoinJingle::kSampleRate));
    EXPECT_GT(decoded->loudest, 0.3F) << "the jingle is nearly silent";
    EXPECT_LE(decoded->loudest, 1.05F) << "the jingle clips";
}
