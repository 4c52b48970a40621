#pragma once

#include <cstddef>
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
    };

    // Decodes `body` of the coding named `coding` ("" or "identity": none) into `decoded`; a body
    // without a coding is moved there, not copied.
    static Result decode(std::string_view coding, std::string body, size_t limit, std::string& decoded);

private:
    static Result inflateZlib(std::string_view body, size_t limit, std::string& decoded);
    static Result inflateBrotli(std::string_view body, size_t limit, std::string& decoded);
};

} // namespace gateway
