// How the simulator frames what arrives on a connection, against clients that try to make it take a
// request's bytes another way than an intermediary would: a request hidden in another's body never
// runs, a trailer section is held and read as a head is, a coded body never inflates past the body
// limit and is nothing but its coded stream, a request names one host, and no answer is larger than its
// resource.
#include "GatewayTestSupport.h"
#include "RawConnection.h"

#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>
#include <zlib.h>

#include <chrono>

namespace gatewaytest {
namespace {

using namespace std::chrono_literals;

// Each case speaks raw bytes on a connection of its own, while the control interface shows from
// outside what the server really did. The price serves as the witness: a request that ran has
// changed it, whatever the answers say.
class RequestFramingTest : public GatewayTest {
protected:
    // A missing price gives an empty text, which equals none of the prices the tests expect.
    std::string currentPrice() { return control("GET", "/control/price").value("price", ""); }
    // Sends `bytes` on a connection of its own and gives what came back within `wait` (up to a close).
    std::string exchange(const std::string& bytes, bool& closed, std::chrono::milliseconds wait = 500ms) {
        // A new connection for each exchange keeps bytes left over from one case out of the next.
        // No `enough` is passed, so the whole `wait` is used unless the server closes; that leaves
        // time for an unwanted second answer to arrive and be counted.
        RawConnection connection(server->port());
        EXPECT_TRUE(connection.send(bytes));
        std::string received = connection.receive(wait);
        closed = connection.closed();
        return received;
    }
};

// A request that sets the price, to be hidden in another request's body.
const std::string kFramingHiddenBody = R"({"price":"1234.5"})";
// The body is defined above because the length is taken from it; constants of one source file are
// initialised in the order they stand.
const std::string kFramingHidden = "POST /control/price HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                   "application/json\r\nContent-Length: " +
                                   std::to_string(kFramingHiddenBody.size()) + "\r\n\r\n" +
                                   kFramingHiddenBody;
// Covers the whole hidden request, head and body, so a request stating this length has exactly the
// hidden one as its body.
const std::string kFramingHiddenLength = std::to_string(kFramingHidden.size());

// Each head is followed by the complete hidden request. Either the server reads it as the body,
// answers once and keeps the connection, or it refuses the head with 400 and closes, so that the
// bytes after it are never taken for a request.
TEST_F(RequestFramingTest, ARequestHiddenInABodyNeverRuns) {
    struct Case {
        const char* what;
        std::string head; // the hidden request follows it
        const char* status;
        bool closes;
    };
    // The 404 for OPTIONS also leaves the connection open: the address is not served for that
    // method, but the framing is clear and the body can be read past. The refused heads state
    // their length in a doubtful way or are malformed themselves.
    const Case cases[] = {
        {"GET with a length",
         "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 200 OK", false},
        {"HEAD with a length",
         "HEAD /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 200 OK", false},
        {"OPTIONS with a length",
         "OPTIONS /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + kFramingHiddenLength +
             "\r\n\r\n",
         "HTTP/1.1 404 Not Found", false},
        {"a method in lower case",
         "post /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"two lengths",
         "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nContent-Length: " +
             kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a length after a bare LF",
         "POST /health HTTP/1.1\r\nHost: 127.0.0.1\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a bare LF before the request line",
         "\nPOST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"chunked, identity beside a length",
         "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked, "
         "identity\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a blank before the colon",
         "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding : chunked\r\nContent-Length: "
         "0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a folded line",
         "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding:\r\n chunked\r\nContent-Length: "
         "0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"chunked beside a length",
         "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\nContent-Length: "
         "0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a length that is not a number",
         "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0x10\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a length of a list", "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0, 0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"chunked in HTTP/1.0", "POST /health HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
    };
    for (const Case& c : cases) {
        // Sets the price back before each case; the hidden request would make it 1234.5, so a
        // change can be put down to the case at hand.
        control("POST", "/control/price", {{"price", "500"}});
        bool closed = false;
        const std::string answer = exchange(c.head + kFramingHidden, closed);
        // Searching backwards from position 0 matches only at the very start, so this asks whether
        // the answer begins with the status.
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.what << ": " << answer.substr(0, 200);
        // A second status line would be the answer to the hidden request.
        EXPECT_EQ(answersIn(answer), 1u) << c.what << ": " << answer.substr(0, 400);
        EXPECT_EQ(closed, c.closes) << c.what;
        // Asked through the control interface after the exchange, this finds a hidden request that
        // ran even if its answer was never seen.
        EXPECT_EQ(currentPrice(), "500") << c.what;
    }
}

// Counts answers to tell where the server ended each body: one answer when the request text lies
// inside the body, two when it comes after it.
TEST_F(RequestFramingTest, ABodyIsReadByItsFramingWhateverTheMethod) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t answers;
    };
    const std::string health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // The health request is 41 bytes long, so 68 filler bytes bring it to the 109 that the first
    // case states. A server that skipped the body of a GET would answer twice.
    const std::string paddedHealth = health + std::string(109 - health.size(), 'x');
    const Case cases[] = {
        {"GET with a body of 109 bytes that reads as a request",
         "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 109\r\n\r\n" + paddedHealth, 1},
        {"GET with a body, then a request",
         "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n\r\nabcd" + health, 2},
        {"DELETE with a chunked body, then a request",
         "DELETE /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: "
         "chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n" +
             health,
         2},
    };
    // The connection must stay open in all the cases, since a body on GET or DELETE is well framed
    // and no reason to close.
    for (const Case& c : cases) {
        bool closed = false;
        const std::string answer = exchange(c.bytes, closed);
        EXPECT_EQ(answersIn(answer), c.answers) << c.what << ": " << answer.substr(0, 400);
        EXPECT_FALSE(closed) << c.what;
    }
}

// `text` compressed in the content coding `coding`.
std::string framingCoded(const std::string& coding, const std::string& text) {
    std::string coded;
    // Collects the compressor's output piece by piece; returning true asks it to go on.
    const auto keep = [&coded](const char* data, size_t length) {
        coded.append(data, length);
        return true;
    };
    if (coding == "gzip") {
        // The `true` marks this as the last input, so the stream is finished and not left waiting
        // for more.
        httplib::detail::gzip_compressor().compress(text.data(), text.size(), true, keep);
    } else if (coding == "br") {
        httplib::detail::brotli_compressor().compress(text.data(), text.size(), true, keep);
    } else { // deflate: the zlib format
        // compressBound() gives the largest size the result can have. compress2() then writes the
        // real size into `length`, and the second resize cuts off the unused rest.
        uLongf length = compressBound(static_cast<uLong>(text.size()));
        coded.resize(length);
        compress2(reinterpret_cast<Bytef*>(coded.data()), &length,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_BEST_COMPRESSION);
        coded.resize(length);
    }
    return coded;
}

// A coded body is inflated within the body limit on every method and address, whether the simulator
// reads it there or not.
TEST_F(RequestFramingTest, ACodedBodyInflatesWithinTheBodyLimitOnEveryMethodAndAddress) {
    // 2,097,152 bytes against a limit of 1,048,576. The stated Content-Length is the small coded
    // size, so only counting while inflating can find the excess.
    const std::string inflated(2 << 20, '0'); // twice the limit, a few kilobytes coded
    const std::string form = "application/x-www-form-urlencoded";
    const struct {
        const char* method;
        const char* path;
        std::string type;
    } cases[] = {
        {"POST", "/control/price", "application/json"},
        {"DELETE", "/control/faults", "application/json"},
        {"POST", "/PelloranGateWay/customer/getCurrentGoldPrice", form},
        {"POST", "/versionManage/versionManage/getProductVersion", form},
        {"POST", "/health", form},
        {"DELETE", "/health", "text/plain"},
        {"GET", "/health", form},
        {"PUT", "/health", form},
        {"PATCH", "/control/price", "application/json"},
        {"POST", "/PelloranGateWay/customer/getCurrentGoldPrice", "application/json"},
        {"POST", "/img/news1.png", form},
    };
    for (const auto& c : cases) {
        // Eleven addresses in three codings make 33 exchanges. Each ends as soon as the server
        // closes, so the full wait is not spent on a correct refusal.
        for (const char* coding : {"gzip", "deflate", "br"}) {
            SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.type + " " + coding);
            const std::string coded = framingCoded(coding, inflated);
            bool closed = false;
            const std::string answer =
                exchange(std::string(c.method) + " " + c.path +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + c.type +
                             "\r\nContent-Encoding: " + coding +
                             "\r\nContent-Length: " + std::to_string(coded.size()) + "\r\n\r\n" + coded,
                         closed);
            // The limit must win over whatever else the address would answer, even for a method or
            // content type it has no use for.
            EXPECT_EQ(answer.rfind("HTTP/1.1 413 Payload Too Large", 0), 0u) << answer.substr(0, 200);
            EXPECT_NE(answer.find("larger than 1048576 bytes"), std::string::npos);
            EXPECT_TRUE(closed);
        }
    }
}

// Three outcomes are told apart: a known coding is decoded and used, an unknown one gives 415, and
// a known one whose data is damaged gives 400.
TEST_F(RequestFramingTest, ACodedBodyWithinTheLimitIsReadDecodedAndAnUnknownCodingRefused) {
    for (const char* coding : {"gzip", "deflate", "br"}) {
        control("POST", "/control/price", {{"price", "500"}});
        // The price can only become 612.5 if the handler got the decoded JSON and not the coded
        // bytes.
        const std::string coded = framingCoded(coding, R"({"price":"612.5"})");
        bool closed = false;
        const std::string answer =
            exchange("POST /control/price HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                     "Content-Encoding: " +
                         std::string(coding) + "\r\nContent-Length: " + std::to_string(coded.size()) +
                         "\r\n\r\n" + coded,
                     closed);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << coding << ": " << answer.substr(0, 200);
        EXPECT_EQ(currentPrice(), "612.5") << coding;
    }
    bool closed = false;
    const std::string refused =
        exchange("POST /control/price HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Encoding: "
                 "compress\r\nContent-Length: 4\r\n\r\nabcd",
                 closed);
    EXPECT_EQ(refused.rfind("HTTP/1.1 415 Unsupported Media Type", 0), 0u) << refused.substr(0, 200);
    // The coding is known here, but four plain letters are no gzip stream.
    const std::string damaged =
        exchange("POST /control/price HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Encoding: "
                 "gzip\r\nContent-Length: 4\r\n\r\nabcd",
                 closed);
    EXPECT_EQ(damaged.rfind("HTTP/1.1 400 Bad Request", 0), 0u) << damaged.substr(0, 200);
}

TEST_F(RequestFramingTest, ARangeIsIgnoredAndTheWholeResourceAnswered) {
    // The picture is fetched without a Range first, to have the exact bytes to compare with.
    const auto [status, picture] = app->get("/img/news1.png");
    ASSERT_EQ(status, 200);
    // Makes 501 ranges, each the whole picture. Serving them all would give an answer some 501
    // times the size of the resource.
    std::string manyRanges = "bytes=0-";
    for (int i = 0; i < 500; ++i)
        manyRanges += ",0-";
    for (const std::string& range : {manyRanges, std::string("bytes=0-9"), std::string("bytes=-5")}) {
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send("GET /img/news1.png HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: " + range +
                                    "\r\n\r\n"));
        // Stops once a head and as many bytes as the picture has are there, without waiting out
        // the two seconds. The blank line is looked for before the subtraction, which would
        // otherwise work on npos.
        const std::string answer = connection.receive(2s, [&picture](const std::string& text) {
            return text.size() >= picture.size() && text.find("\r\n\r\n") != std::string::npos &&
                   text.size() - text.find("\r\n\r\n") - 4 >= picture.size();
        });
        SCOPED_TRACE(range.substr(0, 20));
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer.substr(0, 200);
        EXPECT_NE(answer.find("Content-Length: " + std::to_string(picture.size()) + "\r\n"),
                  std::string::npos);
        // Nothing may be missing or added: a partial answer would be shorter, and one with several
        // parts longer.
        EXPECT_EQ(answer.substr(answer.find("\r\n\r\n") + 4), picture);
    }
}

// A chunked POST /control/price setting the price 612.5, its body ended, the trailer section to follow.
const std::string kFramingChunkedPrice =
    "POST /control/price HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
    "Transfer-Encoding: chunked\r\n\r\n11\r\n{\"price\":\"612.5\"}\r\n0\r\n";

// The chunk size 11 is hexadecimal, 17 bytes, the length of the price JSON. The request's body is
// therefore complete in every case and only the trailer line decides whether it is accepted.
TEST_F(RequestFramingTest, ATrailerLineIsReadAsAHeaderLine) {
    struct Case {
        const char* what;
        std::string line;
        bool refused;
    };
    // "X-Checksum: " takes 12 bytes, so the filler brings the two long lines to exactly 8,192 and
    // 8,193, the last length accepted and the first refused. The NUL is added as a char, because
    // inside a literal it would end the text there.
    const Case cases[] = {
        {"a field", "X-Checksum: 1234", false},
        {"a line of 8,192 bytes", "X-Checksum: " + std::string(8192 - 12, '1'), false},
        {"a NUL", std::string("X-Checksum: 12") + '\0' + "34", true},
        {"a bare CR", "X-Checksum: 12\r34", true},
        {"no colon", "X-Checksum 1234", true},
        {"a folded line", "X-Checksum: 12\r\n 34", true},
        {"a line of 8,193 bytes", "X-Checksum: " + std::string(8193 - 12, '1'), true},
    };
    for (const Case& c : cases) {
        control("POST", "/control/price", {{"price", "500"}});
        bool closed = false;
        // The first line break ends the trailer line, the second is the blank line that ends the
        // section.
        const std::string answer = exchange(kFramingChunkedPrice + c.line + "\r\n\r\n", closed);
        EXPECT_EQ(answer.rfind(c.refused ? "HTTP/1.1 400 Bad Request" : "HTTP/1.1 200 OK", 0), 0u)
            << c.what << ": " << answer.substr(0, 200);
        EXPECT_EQ(closed, c.refused) << c.what;
        // A refused trailer must also keep the request from running, although its whole body had
        // arrived: the price stays at 500.
        EXPECT_EQ(currentPrice(), c.refused ? "500" : "612.5") << c.what;
    }
}

// Checks that the trailer section is bounded as it arrives. A server that gathered it first and
// measured it afterwards would still refuse it, but its memory would have grown by then.
TEST_F(RequestFramingTest, ATrailerSectionIsHeldToTheHeadsLimit) {
    // A trailer line of 65,535 or 65,536 bytes, then another without end, sent on as fast as it is read:
    // 32 MB if nothing stops it.
    const std::string piece(64 << 10, 'y');
    control("POST", "/control/price", {{"price", "500"}});
    const long long before = residentBytes(); // what a first case took the allocator may keep for a second
    for (const size_t first : {size_t(65535), size_t(65536)}) {
        SCOPED_TRACE(first);
        RawConnection connection(server->port());
        // "X-First: " is 9 bytes long, so the line has exactly `first` bytes without its line
        // break. The two sizes lie on either side of 65,536, counting the break or not. "X-Long: "
        // then opens a line that never ends.
        ASSERT_TRUE(connection.send(kFramingChunkedPrice + "X-First: " + std::string(first - 9, 'x') +
                                    "\r\nX-Long: "));
        // Up to 512 pieces of 64 KB. The loop ends early when a send fails, which is expected once
        // the server has refused the section and closed.
        for (size_t sent = 0; sent < (32 << 20) && connection.send(piece); sent += piece.size()) {
        }
        // Waits for the end of the refusal's message and not merely its status line, as the limit
        // it names is checked below.
        const std::string answer = connection.receive(
            2s, [](const std::string& text) { return text.find("bytes\n") != std::string::npos; });
        const long long grown = residentBytes() - before;
        EXPECT_EQ(answer.rfind("HTTP/1.1 431 Request Header Fields Too Large", 0), 0u)
            << answer.substr(0, 200);
        EXPECT_NE(answer.find("longer than 65536 bytes"), std::string::npos);
        // Half of what is offered. `before` is taken once ahead of both cases, so memory kept from
        // the first still counts in the second.
        EXPECT_LT(grown, 16LL << 20) << "grown by " << (grown >> 20) << " MB";
        // The receive above may stop at the message before it sees the close, so a second one
        // waits for it; closed() is set only while receiving.
        connection.receive(1s);
        EXPECT_TRUE(connection.closed());
    }
    EXPECT_EQ(currentPrice(), "500");
}

// After the coded stream has ended, any further byte makes the body invalid, and the part decoded
// until then must not be used either.
TEST_F(RequestFramingTest, NothingMayFollowTheEndOfACodedBody) {
    const std::string price = R"({"price":"612.5"})";
    struct Case {
        const char* what;
        const char* coding;
        std::string body;
        bool refused;
    };
    // The first case shows that the same stream is accepted when nothing follows. The
    // Content-Length covers the extra bytes each time, so they belong to the body and are not the
    // start of a next request. In the case of two gzip members, neither 612.5 nor 700 may become
    // the price.
    const Case cases[] = {
        {"a gzip body", "gzip", framingCoded("gzip", price), false},
        {"gzip and 5 bytes after its end", "gzip", framingCoded("gzip", price) + "abcde", true},
        {"two gzip members", "gzip", framingCoded("gzip", price) + framingCoded("gzip", R"({"price":"700"})"),
         true},
        {"deflate and bytes after its end", "deflate", framingCoded("deflate", price) + "abcde", true},
        {"br and bytes after its end", "br", framingCoded("br", price) + "abcde", true},
    };
    for (const Case& c : cases) {
        control("POST", "/control/price", {{"price", "500"}});
        bool closed = false;
        const std::string answer =
            exchange("POST /control/price HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                     "application/json\r\nContent-Encoding: " +
                         std::string(c.coding) + "\r\nContent-Length: " + std::to_string(c.body.size()) +
                         "\r\n\r\n" + c.body,
                     closed);
        EXPECT_EQ(answer.rfind(c.refused ? "HTTP/1.1 400 Bad Request" : "HTTP/1.1 200 OK", 0), 0u)
            << c.what << ": " << answer.substr(0, 200);
        EXPECT_EQ(closed, c.refused) << c.what;
        EXPECT_EQ(currentPrice(), c.refused ? "500" : "612.5") << c.what;
    }
}

// Missing, repeated and malformed Host fields are refused. HTTP/1.0 may leave the field out but
// may not repeat it, and an empty value is accepted.
TEST_F(RequestFramingTest, ARequestNamesOneHost) {
    struct Case {
        const char* what;
        std::string head;
        bool refused;
    };
    const Case cases[] = {
        {"no Host", "GET /health HTTP/1.1\r\n", true},
        {"two Hosts", "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: 127.0.0.1\r\n", true},
        {"a Host with a blank in it", "GET /health HTTP/1.1\r\nHost: a b\r\n", true},
        {"a Host with a path", "GET /health HTTP/1.1\r\nHost: a/b\r\n", true},
        {"a Host with a user", "GET /health HTTP/1.1\r\nHost: user@a\r\n", true},
        {"an IPv6 address without its bracket", "GET /health HTTP/1.1\r\nHost: [::1:8080\r\n", true},
        {"a port that is no number", "GET /health HTTP/1.1\r\nHost: a:80a\r\n", true},
        {"HTTP/1.0 with two Hosts", "GET /health HTTP/1.0\r\nHost: a\r\nHost: b\r\n", true},
        {"a name", "GET /health HTTP/1.1\r\nHost: gold.example\r\n", false},
        {"an address and a port", "GET /health HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n", false},
        {"an IPv6 address and a port", "GET /health HTTP/1.1\r\nHost: [::1]:8080\r\n", false},
        {"an empty Host", "GET /health HTTP/1.1\r\nHost:\r\n", false},
        {"HTTP/1.0 without Host", "GET /health HTTP/1.0\r\n", false},
    };
    for (const Case& c : cases) {
        bool closed = false;
        // The heads in the table end after their last field; this adds the blank line that
        // completes them.
        const std::string answer = exchange(c.head + "\r\n", closed);
        EXPECT_EQ(answer.rfind(c.refused ? "HTTP/1.1 400 Bad Request" : "HTTP/1.1 200 OK", 0), 0u)
            << c.what << ": " << answer.substr(0, 200);
        // A refusal must close, but an accepted request may do either: the HTTP/1.0 one is closed
        // after its answer although it is fine.
        EXPECT_TRUE(closed || !c.refused) << c.what;
    }
}

// Covers both halves of an absolute target: the path decides what is served, and the authority
// decides which host the answer's own addresses name.
TEST_F(RequestFramingTest, AnAbsoluteTargetIsAnsweredAsItsPathWithItsAuthorityForTheHost) {
    struct Case {
        const char* what;
        std::string requestLine;
        const char* status;
    };
    // The 404 shows that the path is taken out and looked up, since a fixed answer to any absolute
    // target would give 200. The scheme is accepted in capitals, and a port and a query do not
    // disturb the path.
    const Case cases[] = {
        {"the origin form", "GET /health HTTP/1.1", "HTTP/1.1 200 OK"},
        {"the absolute form", "GET http://gold.example/health HTTP/1.1", "HTTP/1.1 200 OK"},
        {"the absolute form with a port and a query", "GET HTTPS://gold.example:8443/health?x=1 HTTP/1.1",
         "HTTP/1.1 200 OK"},
        {"the absolute form of a path not served", "GET http://gold.example/nothing HTTP/1.1",
         "HTTP/1.1 404 Not Found"},
        {"no host", "GET http:///health HTTP/1.1", "HTTP/1.1 400 Bad Request"},
        {"a user before the host", "GET http://user@gold.example/health HTTP/1.1",
         "HTTP/1.1 400 Bad Request"},
    };
    for (const Case& c : cases) {
        bool closed = false;
        // The Host field is valid in all the cases, so a 400 can only come from the target.
        const std::string answer = exchange(c.requestLine + "\r\nHost: 127.0.0.1\r\n\r\n", closed);
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.what << ": " << answer.substr(0, 200);
    }

    // The addresses an answer hands out are those of the authority, not of the Host field.
    Json header = app->header();
    // The signature is made over the same header and empty body that are sent below; changing
    // either afterwards would no longer match it.
    header["sign"] = security::requestSignature(header, Json::object(), settings.signingConstant);
    // The gateway takes its JSON in a form field named "data", which has to be percent-encoded to
    // survive as a form.
    const std::string form = httplib::detail::params_to_query_str(
        {{"data", Json{{"header", header}, {"body", Json::object()}}.dump()}});
    bool closed = false;
    // Connection: close lets the exchange end with the answer instead of using up the two seconds.
    const std::string answer = exchange(
        "POST http://gold.example:8123/PelloranGateWay/carouselFigure/findCarouselFigure HTTP/1.1\r\n"
        "Host: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: " +
            std::to_string(form.size()) + "\r\n\r\n" + form,
        closed, 2s);
    // Stops the test here on another status, as the next line relies on a complete head to find
    // the body.
    ASSERT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer.substr(0, 200);
    const GatewayAnswer carousel = app->decode(200, answer.substr(answer.find("\r\n\r\n") + 4));
    ASSERT_TRUE(carousel.ok()) << answer.substr(0, 400);
    EXPECT_EQ(carousel.body["list"][0]["imgUrl"], "http://gold.example:8123/img/banner1.png");
}

// HTTP/1.0 closes by default, so a client that asks to keep the connection has to be told that it
// was granted.
TEST_F(RequestFramingTest, AnHttp10ConnectionKeptAliveIsToldSoAndStaysOpen) {
    RawConnection connection(server->port());
    // The second round is the real proof that the connection stayed open, as it needs an answer on
    // the same socket.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(connection.send("GET /health HTTP/1.0\r\nConnection: keep-alive\r\n\r\n")) << i;
        // The body "ok" straight after the blank line marks the whole answer, so nothing of it is
        // left over for the next round.
        const std::string answer = connection.receive(
            2s, [](const std::string& text) { return text.find("\r\n\r\nok") != std::string::npos; });
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << i << ": " << answer;
        EXPECT_NE(answer.find("\r\nConnection: keep-alive\r\n"), std::string::npos) << i << ": " << answer;
        EXPECT_FALSE(connection.closed()) << i;
    }
    bool closed = false;
    // Without the request to keep it, the same call is told of the close and the connection ends.
    const std::string once = exchange("GET /health HTTP/1.0\r\n\r\n", closed);
    EXPECT_NE(once.find("\r\nConnection: close\r\n"), std::string::npos) << once;
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace gatewaytest
