#include "gateway/server/RequestHead.h"

#include "gateway/server/FramedRequest.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace gateway {

namespace {

constexpr std::string_view kHeadLineEnd = "\r\n";
constexpr size_t kHeadLengthDigits = 18; // more than any body the server takes, less than size_t holds

constexpr std::array<std::string_view, 9> kHeadMethods = {"GET",     "HEAD",  "POST",    "PUT",  "DELETE",
                                                          "OPTIONS", "PATCH", "CONNECT", "TRACE"};

bool headBlank(char c) {
    return c == ' ' || c == '\t';
}

// A character of a token (a method or a field name).
bool headTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A character a field value may hold: blanks, visible characters and bytes beyond ASCII.
bool headValueChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '\t' || (byte >= 0x20 && byte != 0x7f);
}

// A character of a request target: visible characters and bytes beyond ASCII (sent raw by some).
bool headTargetChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7f;
}

std::string_view headTrimmed(std::string_view text) {
    while (!text.empty() && headBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && headBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Whether the comma-separated list `value` holds `token`, in any case.
bool headListHolds(std::string_view value, std::string_view token) {
    while (!value.empty()) {
        const size_t comma = value.find(',');
        if (sameHeadWord(headTrimmed(value.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

// The characters of a host's name as a URI writes it (unreserved and sub-delims; "%XX" is read apart),
// looked up at once: every request's Host is read through them.
constexpr std::array<bool, 256> kHeadNameChars = [] {
    std::array<bool, 256> chars{};
    for (const char c : std::string_view("-._~!$&'()*+,;="))
        chars[static_cast<unsigned char>(c)] = true;
    for (int c = 0; c < 256; ++c)
        chars[c] = chars[c] || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return chars;
}();

bool headNameChar(char c) {
    return kHeadNameChars[static_cast<unsigned char>(c)];
}

bool headHexDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A host's name or IPv4 address: name characters and "%XX" escapes.
bool headRegName(std::string_view host) {
    for (size_t i = 0; i < host.size(); ++i) {
        if (host[i] != '%') {
            if (!headNameChar(host[i])) return false;
        } else if (host.size() - i < 3 || !headHexDigits(host.substr(i + 1, 2))) {
            return false;
        } else {
            i += 2;
        }
    }
    return true;
}

// What is between an IP literal's brackets: an IPv6 address, or an address of a later version ("v7.x").
bool headIpLiteral(std::string_view inside) {
    if (!inside.empty() && (inside.front() == 'v' || inside.front() == 'V')) {
        const size_t dot = inside.find('.');
        const std::string_view rest = dot == std::string_view::npos ? "" : inside.substr(dot + 1);
        return dot != std::string_view::npos && headHexDigits(inside.substr(1, dot - 1)) && !rest.empty() &&
               std::all_of(rest.begin(), rest.end(), [](char c) { return c == ':' || headNameChar(c); });
    }
    char text[INET6_ADDRSTRLEN] = "";
    if (inside.size() >= sizeof text) return false;
    inside.copy(text, inside.size());
    in6_addr address{};
    return ::inet_pton(AF_INET6, text, &address) == 1;
}

// Whether `authority` is a host as a URI writes it, with an optional port: "gold.example",
// "127.0.0.1:8080", "[::1]:8080". An empty host is one only where `hostRequired` is false.
bool headHostAndPort(std::string_view authority, bool hostRequired) {
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos || !headIpLiteral(authority.substr(1, close - 1))) return false;
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        host = authority.substr(0, close + 1);
        port = rest.substr(rest.empty() ? 0 : 1);
    } else {
        const size_t colon = authority.find(':'); // a name holds none
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (!headRegName(host)) return false;
    }
    if (hostRequired && host.empty()) return false;
    return std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The length of the scheme of a target in absolute form ("http://", "https://", in any case); 0 for
// another target.
size_t headAbsoluteScheme(std::string_view target) {
    if (target.front() == '/') return 0; // the origin form, as nearly every request has it
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (target.size() >= scheme.size() && sameHeadWord(target.substr(0, scheme.size()), scheme))
            return scheme.size();
    return 0;
}

bool headDecimal(std::string_view text, size_t& value) {
    if (text.empty() || text.size() > kHeadLengthDigits) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

} // namespace

bool sameHeadWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view FramedRequest::header(std::string_view name) const {
    for (const auto& [field, value] : headers)
        if (sameHeadWord(field, name)) return value;
    return {};
}

RequestHead::Verdict RequestHead::read(std::string_view head, FramedRequest& request) {
    size_t lineEnd = head.find(kHeadLineEnd);
    if (lineEnd == std::string_view::npos) return Verdict::Malformed;
    if (const Verdict verdict = readRequestLine(head.substr(0, lineEnd), request); verdict != Verdict::Taken)
        return verdict;
    head.remove_prefix(lineEnd + kHeadLineEnd.size());
    while (!head.empty()) {
        lineEnd = head.find(kHeadLineEnd);
        if (lineEnd == std::string_view::npos) return Verdict::Malformed;
        if (const Verdict verdict = readField(head.substr(0, lineEnd), request); verdict != Verdict::Taken)
            return verdict;
        head.remove_prefix(lineEnd + kHeadLineEnd.size());
    }
    return settle(request);
}

RequestHead::Verdict RequestHead::readRequestLine(std::string_view line, FramedRequest& request) {
    if (line.size() > kMaxLineBytes) return Verdict::TargetTooLong;
    const size_t firstSpace = line.find(' ');
    const size_t secondSpace = line.find(' ', firstSpace == std::string_view::npos ? 0 : firstSpace + 1);
    if (secondSpace == std::string_view::npos) return Verdict::Malformed;
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = line.substr(secondSpace + 1);
    if (std::find(kHeadMethods.begin(), kHeadMethods.end(), method) == kHeadMethods.end())
        return Verdict::Malformed; // a method in lower case among them
    if (target.empty() || !std::all_of(target.begin(), target.end(), headTargetChar))
        return Verdict::Malformed;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return Verdict::Malformed;
    request.method.assign(method);
    request.http10 = version == "HTTP/1.0";
    if (const size_t scheme = headAbsoluteScheme(target); scheme > 0)
        return readAbsoluteTarget(target.substr(scheme), request);
    request.target.assign(target);
    return Verdict::Taken;
}

RequestHead::Verdict RequestHead::readAbsoluteTarget(std::string_view target, FramedRequest& request) {
    const size_t pathStart = target.find_first_of("/?");
    const std::string_view authority = target.substr(0, pathStart);
    // No host, or user information before it ("user@host"), is no host.
    if (!headHostAndPort(authority, true)) return Verdict::Malformed;
    request.host.assign(authority);
    request.target.clear();
    if (pathStart == std::string_view::npos || target[pathStart] == '?') request.target = "/";
    if (pathStart != std::string_view::npos) request.target.append(target.substr(pathStart));
    m_absoluteTarget = true;
    return Verdict::Taken;
}

bool RequestHead::fieldLine(std::string_view line, std::string_view& name, std::string_view& value) {
    if (line.size() > kMaxLineBytes) return false;
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false; // a folded line too
    name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), headTokenChar)) return false; // "Name :" too
    value = headTrimmed(line.substr(colon + 1));
    return std::all_of(value.begin(), value.end(), headValueChar);
}

RequestHead::Verdict RequestHead::readField(std::string_view line, FramedRequest& request) {
    std::string_view name;
    std::string_view value;
    if (!fieldLine(line, name, value)) return Verdict::Malformed;
    if (sameHeadWord(name, "Content-Length")) {
        ++m_lengthFields;
        if (!headDecimal(value, m_contentLength)) return Verdict::Malformed;
    } else if (sameHeadWord(name, "Transfer-Encoding")) {
        ++m_transferFields;
        m_transferChunked = sameHeadWord(value, "chunked");
    } else if (sameHeadWord(name, "Expect")) {
        m_continueWanted = m_continueWanted || sameHeadWord(value, "100-continue");
    } else if (sameHeadWord(name, "Connection")) {
        m_closeAsked = m_closeAsked || headListHolds(value, "close");
        m_keepAliveAsked = m_keepAliveAsked || headListHolds(value, "keep-alive");
    } else if (sameHeadWord(name, "Host")) {
        ++m_hostFields;
        m_hostsValid = m_hostsValid && headHostAndPort(value, false);
        if (!m_absoluteTarget) request.host.assign(value);
    }
    request.headers.emplace_back(name, value);
    return Verdict::Taken;
}

RequestHead::Verdict RequestHead::settle(FramedRequest& request) {
    if (m_lengthFields > 1) return Verdict::Malformed;
    // One Host that names a host, whatever the target's form; HTTP/1.0 may leave it out.
    if (m_hostFields > 1 || !m_hostsValid || (m_hostFields == 0 && !request.http10))
        return Verdict::Malformed;
    if (m_transferFields > 0) {
        // Only "chunked" alone frames a body unmistakably; HTTP/1.0 knows no transfer coding at all.
        if (m_lengthFields > 0 || m_transferFields > 1 || !m_transferChunked || request.http10)
            return Verdict::Malformed;
        m_framing = BodyFraming::Chunked;
    } else if (m_lengthFields == 1 && m_contentLength > 0) {
        m_framing = BodyFraming::Length;
    }
    if (request.http10) m_continueWanted = false; // a HTTP/1.0 client does not wait for it
    if (m_framing == BodyFraming::None) m_continueWanted = false;
    request.closeAfter = request.http10 ? !m_keepAliveAsked : m_closeAsked;
    return Verdict::Taken;
}

} // namespace gateway
