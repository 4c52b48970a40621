#include "gateway/server/ContentDecoder.h"

#include "gateway/server/FramedRequest.h"

#include <brotli/decode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace gateway {

namespace {

constexpr size_t kDecoderPiece = 16 << 10;
// What a br decoder may allocate beyond the limit: the window of 4 MB that encoders use by default
// (the decoder fills a window whole before it gives any of it), its tables and its state.
constexpr size_t kDecoderBrotliRoom = (4 << 20) + (512 << 10);

// Appends `length` bytes of a decoded piece, unless they take the whole past `limit`.
bool decoderKeep(std::string& decoded, const void* piece, size_t length, size_t limit) {
    if (length > limit - decoded.size()) return false;
    decoded.append(static_cast<const char*>(piece), length);
    return true;
}

struct DecoderBrotliFree {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

// The memory a br decoder may still take, and whether it asked for more.
struct DecoderBrotliRoom {
    size_t left;
    bool exceeded = false;
};

void* decoderBrotliAllocate(void* opaque, size_t size) {
    auto* room = static_cast<DecoderBrotliRoom*>(opaque);
    if (size > room->left) {
        room->exceeded = true;
        return nullptr;
    }
    room->left -= size;
    return std::malloc(size);
}

void decoderBrotliFree(void* /*opaque*/, void* address) {
    std::free(address);
}

} // namespace

ContentDecoder::Result ContentDecoder::decode(std::string_view coding, std::string body, size_t limit,
                                              std::string& decoded) {
    decoded.clear();
    if (coding.empty() || sameHeadWord(coding, "identity")) {
        if (body.size() > limit) return Result::TooLarge;
        decoded = std::move(body);
        return Result::Decoded;
    }
    if (sameHeadWord(coding, "gzip") || sameHeadWord(coding, "x-gzip") || sameHeadWord(coding, "deflate"))
        return inflateZlib(body, limit, decoded);
    if (sameHeadWord(coding, "br")) return inflateBrotli(body, limit, decoded);
    return Result::Unsupported;
}

ContentDecoder::Result ContentDecoder::inflateZlib(std::string_view body, size_t limit,
                                                   std::string& decoded) {
    z_stream stream{};
    // 32 + 15: a gzip or a zlib header, whichever the body has, and the largest window.
    if (inflateInit2(&stream, 32 + 15) != Z_OK) return Result::Malformed;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    Result result = Result::Malformed;
    for (;;) {
        unsigned char piece[kDecoderPiece];
        stream.next_out = piece;
        stream.avail_out = sizeof piece;
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break; // damaged, or cut short
        if (!decoderKeep(decoded, piece, sizeof piece - stream.avail_out, limit)) {
            result = Result::TooLarge;
            break;
        }
        if (status == Z_STREAM_END) {
            // Bytes after the stream's end (a second gzip member too) are no part of it.
            result = stream.avail_in == 0 ? Result::Decoded : Result::Malformed;
            break;
        }
    }
    inflateEnd(&stream);
    return result;
}

ContentDecoder::Result ContentDecoder::inflateBrotli(std::string_view body, size_t limit,
                                                     std::string& decoded) {
    // A stream may declare a window of up to 16 MB, which the decoder fills before it gives anything:
    // the window is held to what encoders use by default, and a body that needs more is refused.
    DecoderBrotliRoom room{limit + kDecoderBrotliRoom};
    const std::unique_ptr<BrotliDecoderState, DecoderBrotliFree> state(
        BrotliDecoderCreateInstance(decoderBrotliAllocate, decoderBrotliFree, &room));
    if (!state) return Result::Malformed;
    size_t availableIn = body.size();
    const auto* nextIn = reinterpret_cast<const uint8_t*>(body.data());
    for (;;) {
        uint8_t piece[kDecoderPiece];
        size_t availableOut = sizeof piece;
        uint8_t* nextOut = piece;
        const BrotliDecoderResult status = BrotliDecoderDecompressStream(state.get(), &availableIn, &nextIn,
                                                                         &availableOut, &nextOut, nullptr);
        if (!decoderKeep(decoded, piece, sizeof piece - availableOut, limit) || room.exceeded)
            return Result::TooLarge;
        if (status == BROTLI_DECODER_RESULT_SUCCESS)
            return availableIn == 0 ? Result::Decoded : Result::Malformed;
        if (status != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return Result::Malformed; // or cut short
    }
}

} // namespace gateway
