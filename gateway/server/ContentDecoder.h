#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace gateway {

// Takes a request body's content coding off ("Content-Encoding": gzip, deflate or br), a piece at a
// time, and stops as soon as what it gave passes the limit: a body of a few kilobytes that would
// inflate to gigabytes costs no more than the limit.
class ContentDecoder {
public:
    enum class Result {
        Decoded,     // `decoded` holds the body
        TooLarge,    // it inflates past the limit
        Unsupported, // a coding other than gzip, deflate or br (or more than one)
        Malformed,   // the body is not what its coding says
        Refused,     // the check refused a piece of what it gave
    };
    // Looks at each piece of the decoded body before it is kept (a body without a coding is one
    // piece); false refuses it and stops the decoding.
    using PieceCheck = std::function<bool(std::string_view piece)>;

    // Decodes `body` of the coding named `coding` ("" or "identity": none) into `decoded`; a body
    // without a coding is moved there, not copied.
    static Result decode(std::string_view coding, std::string body, size_t limit, std::string& decoded,
                         const PieceCheck& check = nullptr);

private:
    static Result inflateZlib(std::string_view body, size_t limit, std::string& decoded,
                              const PieceCheck& check);
    static Result inflateBrotli(std::string_view body, size_t limit, std::string& decoded,
                                const PieceCheck& check);
};

} // namespace gateway
