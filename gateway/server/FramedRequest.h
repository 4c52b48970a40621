#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gateway {

// One request as the server's front read it from the connection: the request line, the header fields
// and the body its framing delimits (a chunked body's chunks joined). This is the only reading of the
// bytes: the worker answers from it, nothing reads them again.
struct FramedRequest {
    std::string method; // upper case, as sent: "GET", "POST"
    std::string target; // the path and the query, as sent (of a target in absolute form, these parts)
    // The host the client addressed, with its port if it named one: the authority of a target in
    // absolute form, else the Host field's value ("" when there is none).
    std::string host;
    bool http10 = false;
    // Every header field in the order sent, the value without the blanks around it.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;        // its content coding (Content-Encoding) still on it
    bool closeAfter = false; // the connection ends with this answer ("Connection: close", HTTP/1.0)

    // The value of the first field named `name`, in any case; "" when there is none.
    std::string_view header(std::string_view name) const;
};

// Whether two words of a head (a field's name, a coding, a token) are the same letters in any case.
bool sameHeadWord(std::string_view a, std::string_view b);

} // namespace gateway
