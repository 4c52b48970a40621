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

// Appends `length` bytes of a decoded piece (Decoded), unless they take the whole past `limit`
// (TooLarge) or `check` refuses them (Refused).
ContentDecoder::Result decoderKeep(std::string& decoded, const void* piece, size_t length, size_t limit,
                                   const ContentDecoder::PieceCheck& check) {
    if (length > limit - decoded.size()) return ContentDecoder::Result::TooLarge;
    const std::string_view bytes(static_cast<const char*>(piece), length);
    if (check && !check(bytes)) return ContentDecoder::Result::Refused;
    decoded.append(bytes);
    return ContentDecoder::Result::Decoded;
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
                                              std::string& decoded, const PieceCheck& check) {
    decoded.clear();
    if (coding.empty() || sameHeadWord(coding, "identity")) {
        if (body.size() > limit) return Result::TooLarge;
        if (check && !check(body)) return Result::Refused;
        decoded = std::move(body);
        return Result::Decoded;
    }
    if (sameHeadWord(coding, "gzip") || sameHeadWord(coding, "x-gzip") || sameHeadWord(coding, "deflate"))
        return inflateZlib(body, limit, decoded, check);
    if (sameHeadWord(coding, "br")) return inflateBrotli(body, limit, decoded, check);
    return Result::Unsupported;
}

ContentDecoder::Result ContentDecoder::inflateZlib(std::string_view body, size_t limit, std::string& decoded,
                                                   const PieceCheck& check) {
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
        const Result kept = decoderKeep(decoded, piece, sizeof piece - stream.avail_out, limit, check);
        if (kept != Result::Decoded) {
            result = kept;
            break;
        }
        if (status == Z_STREAM_END) {
            result = Result::Decoded;
            break;
        }
    }
    inflateEnd(&stream);
    return result;
}

ContentDecoder::Result ContentDecoder::inflateBrotli(std::string_view body, size_t limit,
                                                     std::string& decoded, const PieceCheck& check) {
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
        const Result kept = decoderKeep(decoded, piece, sizeof piece - availableOut, limit, check);
        if (room.exceeded) return Result::TooLarge;
        if (kept != Result::Decoded) return kept;
        if (status == BROTLI_DECODER_RESULT_SUCCESS) return Result::Decoded;
        if (status != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return Result::Malformed; // or cut short
    }
}

} // namespace gateway
