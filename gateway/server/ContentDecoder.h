#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace gateway {

// Takes a request body's content coding off ("Content-Encoding": gzip, deflate or br), a piece at a
// time, and stops as soon as what it gave passes the limit: a body of a few kilobytes that would
// inflate to gigabytes costs no more than the limit. A body is one coded stream: nothing may follow its
// end, not even a second gzip member.
class ContentDecoder {
public:
    enum class Result {
        Decoded,     // `decoded` holds the body
        TooLarge,    // it inflates past the limit
        Unsupported, // a coding other than gzip, deflate or br (or more than one)
        Malformed,   // the body is not what its coding says: damaged, cut short, or with bytes after its end
        Refused,     // the check refused a piece of what it gave
    };
    // Looks at each piece of the decoded body before it is kept (a body without a coding is one
    // piece); false refuses it and stops the decoding.
    using PieceCheck = std::function<bool(std::string_view piece)>;

    // Decodes `body` of the coding named `coding` ("" or "identity": none) into `decoded`; a body
    // without a coding is moved there, not copied.
    static Result decode(std::string_view coding, std::string body, size_t limit, std::string& decoded,
                         const PieceCheck& check = nullptr);
    // Decodes `body` as decode() does, keeping nothing of it: whether it is what its coding says, within
    // the limit and to the check, at the cost of a piece of memory whatever it inflates to.
    static Result verify(std::string_view coding, std::string_view body, size_t limit,
                         const PieceCheck& check = nullptr);

private:
    static bool isIdentity(std::string_view coding);
    // Decodes `body`, appending what it gives to `kept` when given.
    static Result decodeInto(std::string_view coding, std::string_view body, size_t limit, std::string* kept,
                             const PieceCheck& check);
    static Result inflateZlib(std::string_view body, size_t limit, std::string* kept,
                              const PieceCheck& check);
    static Result inflateBrotli(std::string_view body, size_t limit, std::string* kept,
                                const PieceCheck& check);
};

} // namespace gateway
