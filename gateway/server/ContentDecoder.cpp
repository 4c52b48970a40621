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

// Takes `length` bytes of a decoded piece (Decoded), unless they take the whole past `limit`
// (TooLarge) or `check` refuses them (Refused); they are appended to `kept` when it is given.
ContentDecoder::Result decoderKeep(std::string* kept, size_t& total, const void* piece, size_t length,
                                   size_t limit, const ContentDecoder::PieceCheck& check) {
    if (length > limit - total) return ContentDecoder::Result::TooLarge;
    const std::string_view bytes(static_cast<const char*>(piece), length);
    if (check && !check(bytes)) return ContentDecoder::Result::Refused;
    total += length;
    if (kept) kept->append(bytes);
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
    if (isIdentity(coding)) {
        const Result result = decodeInto(coding, body, limit, nullptr, check);
        if (result == Result::Decoded) decoded = std::move(body);
        return result;
    }
    return decodeInto(coding, body, limit, &decoded, check);
}

ContentDecoder::Result ContentDecoder::verify(std::string_view coding, std::string_view body, size_t limit,
                                              const PieceCheck& check) {
    return decodeInto(coding, body, limit, nullptr, check);
}

bool ContentDecoder::isIdentity(std::string_view coding) {
    return coding.empty() || sameHeadWord(coding, "identity");
}

ContentDecoder::Result ContentDecoder::decodeInto(std::string_view coding, std::string_view body,
                                                  size_t limit, std::string* kept, const PieceCheck& check) {
    if (isIdentity(coding)) {
        size_t total = 0;
        return decoderKeep(kept, total, body.data(), body.size(), limit, check);
    }
    if (sameHeadWord(coding, "gzip") || sameHeadWord(coding, "x-gzip") || sameHeadWord(coding, "deflate"))
        return inflateZlib(body, limit, kept, check);
    if (sameHeadWord(coding, "br")) return inflateBrotli(body, limit, kept, check);
    return Result::Unsupported;
}

ContentDecoder::Result ContentDecoder::inflateZlib(std::string_view body, size_t limit, std::string* kept,
                                                   const PieceCheck& check) {
    z_stream stream{};
    // 32 + 15: a gzip or a zlib header, whichever the body has, and the largest window.
    if (inflateInit2(&stream, 32 + 15) != Z_OK) return Result::Malformed;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    Result result = Result::Malformed;
    size_t total = 0;
    for (;;) {
        unsigned char piece[kDecoderPiece];
        stream.next_out = piece;
        stream.avail_out = sizeof piece;
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break; // damaged, or cut short
        const Result taken = decoderKeep(kept, total, piece, sizeof piece - stream.avail_out, limit, check);
        if (taken != Result::Decoded) {
            result = taken;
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

ContentDecoder::Result ContentDecoder::inflateBrotli(std::string_view body, size_t limit, std::string* kept,
                                                     const PieceCheck& check) {
    // A stream may declare a window of up to 16 MB, which the decoder fills before it gives anything:
    // the window is held to what encoders use by default, and a body that needs more is refused.
    DecoderBrotliRoom room{limit + kDecoderBrotliRoom};
    const std::unique_ptr<BrotliDecoderState, DecoderBrotliFree> state(
        BrotliDecoderCreateInstance(decoderBrotliAllocate, decoderBrotliFree, &room));
    if (!state) return Result::Malformed;
    size_t availableIn = body.size();
    const auto* nextIn = reinterpret_cast<const uint8_t*>(body.data());
    size_t total = 0;
    for (;;) {
        uint8_t piece[kDecoderPiece];
        size_t availableOut = sizeof piece;
        uint8_t* nextOut = piece;
        const BrotliDecoderResult status = BrotliDecoderDecompressStream(state.get(), &availableIn, &nextIn,
                                                                         &availableOut, &nextOut, nullptr);
        const Result taken = decoderKeep(kept, total, piece, sizeof piece - availableOut, limit, check);
        if (room.exceeded) return Result::TooLarge;
        if (taken != Result::Decoded) return taken;
        if (status == BROTLI_DECODER_RESULT_SUCCESS)
            return availableIn == 0 ? Result::Decoded : Result::Malformed;
        if (status != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return Result::Malformed; // or cut short
    }
}

} // namespace gateway
