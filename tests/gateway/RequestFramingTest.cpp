// How the simulator frames what arrives on a connection, against clients that try to make it take a
// request's bytes another way than an intermediary would: a request hidden in another's body never
// runs, a coded body never inflates past the body limit, and no answer is larger than its resource.
#include "GatewayTestSupport.h"
#include "RawConnection.h"

#include <httplib.h>
#include <zlib.h>

#include <chrono>

namespace gatewaytest {
namespace {

using namespace std::chrono_literals;

class RequestFramingTest : public GatewayTest {
protected:
    std::string currentPrice() { return control("GET", "/control/price").value("price", ""); }
    // Sends `bytes` on a connection of its own and gives what came back within `wait` (up to a close).
    std::string exchange(const std::string& bytes, bool& closed, std::chrono::milliseconds wait = 500ms) {
        RawConnection connection(server->port());
        EXPECT_TRUE(connection.send(bytes));
        std::string received = connection.receive(wait);
        closed = connection.closed();
        return received;
    }
};

// A request that sets the price, to be hidden in another request's body.
const std::string kFramingHiddenBody = R"({"price":"1234.5"})";
const std::string kFramingHidden = "POST /control/price HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                   "application/json\r\nContent-Length: " +
                                   std::to_string(kFramingHiddenBody.size()) + "\r\n\r\n" +
                                   kFramingHiddenBody;
const std::string kFramingHiddenLength = std::to_string(kFramingHidden.size());

TEST_F(RequestFramingTest, ARequestHiddenInABodyNeverRuns) {
    struct Case {
        const char* what;
        std::string head; // the hidden request follows it
        const char* status;
        bool closes;
    };
    const Case cases[] = {
        {"GET with a length", "GET /health HTTP/1.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 200 OK", false},
        {"HEAD with a length",
         "HEAD /health HTTP/1.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n", "HTTP/1.1 200 OK",
         false},
        {"OPTIONS with a length",
         "OPTIONS /health HTTP/1.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 404 Not Found", false},
        {"a method in lower case",
         "post /health HTTP/1.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"two lengths",
         "POST /health HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a length after a bare LF",
         "POST /health HTTP/1.1\r\nHost: 127.0.0.1\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a bare LF before the request line",
         "\nPOST /health HTTP/1.1\r\nContent-Length: " + kFramingHiddenLength + "\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"chunked, identity beside a length",
         "POST /health HTTP/1.1\r\nTransfer-Encoding: chunked, identity\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a blank before the colon",
         "POST /health HTTP/1.1\r\nTransfer-Encoding : chunked\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a folded line",
         "POST /health HTTP/1.1\r\nTransfer-Encoding:\r\n chunked\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"chunked beside a length",
         "POST /health HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a length that is not a number", "POST /health HTTP/1.1\r\nContent-Length: 0x10\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a length of a list", "POST /health HTTP/1.1\r\nContent-Length: 0, 0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"chunked in HTTP/1.0", "POST /health HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
    };
    for (const Case& c : cases) {
        control("POST", "/control/price", {{"price", "500"}});
        bool closed = false;
        const std::string answer = exchange(c.head + kFramingHidden, closed);
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.what << ": " << answer.substr(0, 200);
        EXPECT_EQ(answersIn(answer), 1u) << c.what << ": " << answer.substr(0, 400);
        EXPECT_EQ(closed, c.closes) << c.what;
        EXPECT_EQ(currentPrice(), "500") << c.what;
    }
}

TEST_F(RequestFramingTest, ABodyIsReadByItsFramingWhateverTheMethod) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t answers;
    };
    const std::string health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string paddedHealth = health + std::string(109 - health.size(), 'x');
    const Case cases[] = {
        {"GET with a body of 109 bytes that reads as a request",
         "GET /health HTTP/1.1\r\nContent-Length: 109\r\n\r\n" + paddedHealth, 1},
        {"GET with a body, then a request", "GET /health HTTP/1.1\r\nContent-Length: 4\r\n\r\nabcd" + health,
         2},
        {"DELETE with a chunked body, then a request",
         "DELETE /health HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n" + health, 2},
    };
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
    const auto keep = [&coded](const char* data, size_t length) {
        coded.append(data, length);
        return true;
    };
    if (coding == "gzip") {
        httplib::detail::gzip_compressor().compress(text.data(), text.size(), true, keep);
    } else if (coding == "br") {
        httplib::detail::brotli_compressor().compress(text.data(), text.size(), true, keep);
    } else { // deflate: the zlib format
        uLongf length = compressBound(static_cast<uLong>(text.size()));
        coded.resize(length);
        compress2(reinterpret_cast<Bytef*>(coded.data()), &length,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_BEST_COMPRESSION);
        coded.resize(length);
    }
    return coded;
}

// A coded body is inflated only where the simulator reads one, and there within the body limit: any
// other is answered without a byte of it decoded, whatever it would inflate to.
TEST_F(RequestFramingTest, ACodedBodyInflatesWithinTheBodyLimitWhereItIsReadAndNowhereElse) {
    const std::string inflated(2 << 20, '0'); // twice the limit, a few kilobytes coded
    const std::string form = "application/x-www-form-urlencoded";
    const struct {
        const char* method;
        const char* path;
        std::string type;
        const char* status; // "" when the body is read: refused for its size
    } cases[] = {
        {"POST", "/control/price", "application/json", ""},
        {"DELETE", "/control/faults", "application/json", ""},
        {"POST", "/PelloranGateWay/customer/getCurrentGoldPrice", form, ""},
        {"POST", "/versionManage/versionManage/getProductVersion", form, ""},
        {"POST", "/health", form, "HTTP/1.1 200 OK"},
        {"DELETE", "/health", form, "HTTP/1.1 200 OK"},
        {"GET", "/health", form, "HTTP/1.1 200 OK"},
        {"PUT", "/health", form, "HTTP/1.1 404 Not Found"},
        {"PATCH", "/control/price", "application/json", "HTTP/1.1 404 Not Found"},
        {"GET", "/control/price", "application/json", "HTTP/1.1 200 OK"},
        {"POST", "/PelloranGateWay/customer/getCurrentGoldPrice", "application/json", "HTTP/1.1 200 OK"},
        {"POST", "/img/news1.png", form, "HTTP/1.1 404 Not Found"},
    };
    for (const auto& c : cases) {
        for (const char* coding : {"gzip", "deflate", "br"}) {
            SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.type + " " + coding);
            const std::string coded = framingCoded(coding, inflated);
            RawConnection connection(server->port());
            ASSERT_TRUE(connection.send(std::string(c.method) + " " + c.path +
                                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + c.type +
                                        "\r\nContent-Encoding: " + coding + "\r\nContent-Length: " +
                                        std::to_string(coded.size()) + "\r\n\r\n" + coded));
            const std::string answer = connection.receive(5s, holdsWholeAnswer);
            connection.receive(100ms); // a close that follows the answer
            const bool closed = connection.closed();
            if (*c.status) {
                EXPECT_EQ(answer.rfind(c.status, 0), 0u) << answer.substr(0, 200);
                EXPECT_FALSE(closed);
                continue;
            }
            EXPECT_EQ(answer.rfind("HTTP/1.1 413 Payload Too Large", 0), 0u) << answer.substr(0, 200);
            EXPECT_NE(answer.find("larger than 1048576 bytes"), std::string::npos);
            EXPECT_TRUE(closed);
        }
    }
}

TEST_F(RequestFramingTest, ACodedBodyWithinTheLimitIsReadDecodedAndAnUnknownCodingRefused) {
    for (const char* coding : {"gzip", "deflate", "br"}) {
        control("POST", "/control/price", {{"price", "500"}});
        const std::string coded = framingCoded(coding, R"({"price":"612.5"})");
        bool closed = false;
        const std::string answer =
            exchange("POST /control/price HTTP/1.1\r\nContent-Type: application/json\r\n"
                     "Content-Encoding: " +
                         std::string(coding) + "\r\nContent-Length: " + std::to_string(coded.size()) +
                         "\r\n\r\n" + coded,
                     closed);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << coding << ": " << answer.substr(0, 200);
        EXPECT_EQ(currentPrice(), "612.5") << coding;
    }
    bool closed = false;
    const std::string refused = exchange(
        "POST /control/price HTTP/1.1\r\nContent-Encoding: compress\r\nContent-Length: 4\r\n\r\nabcd",
        closed);
    EXPECT_EQ(refused.rfind("HTTP/1.1 415 Unsupported Media Type", 0), 0u) << refused.substr(0, 200);
    const std::string damaged = exchange(
        "POST /control/price HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd", closed);
    EXPECT_EQ(damaged.rfind("HTTP/1.1 400 Bad Request", 0), 0u) << damaged.substr(0, 200);
}

TEST_F(RequestFramingTest, ARangeIsIgnoredAndTheWholeResourceAnswered) {
    const auto [status, picture] = app->get("/img/news1.png");
    ASSERT_EQ(status, 200);
    std::string manyRanges = "bytes=0-";
    for (int i = 0; i < 500; ++i)
        manyRanges += ",0-";
    for (const std::string& range : {manyRanges, std::string("bytes=0-9"), std::string("bytes=-5")}) {
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send("GET /img/news1.png HTTP/1.1\r\nRange: " + range + "\r\n\r\n"));
        const std::string answer = connection.receive(2s, [&picture](const std::string& text) {
            return text.size() >= picture.size() && text.find("\r\n\r\n") != std::string::npos &&
                   text.size() - text.find("\r\n\r\n") - 4 >= picture.size();
        });
        SCOPED_TRACE(range.substr(0, 20));
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer.substr(0, 200);
        EXPECT_NE(answer.find("Content-Length: " + std::to_string(picture.size()) + "\r\n"),
                  std::string::npos);
        EXPECT_EQ(answer.substr(answer.find("\r\n\r\n") + 4), picture);
    }
}

} // namespace
} // namespace gatewaytest
