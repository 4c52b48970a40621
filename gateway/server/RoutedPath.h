#pragma once

#include <string>
#include <string_view>

namespace gateway {

// The path of a request's target as the simulator routes on it: its escapes decoded ("%XX", and
// "%uXXXX" as the HTTP library reads it) but an escaped slash ("%2F", "%u002F", in any case) left as
// it was sent, so that a slash separates only where the client wrote one. What the simulator routes
// is then what an intermediary routing on the path as sent sees: "/control%2fprice" is no control
// call, "/img%2fnews1.png" no picture.
class RoutedPath {
public:
    static std::string decode(std::string_view path);
};

} // namespace gateway
