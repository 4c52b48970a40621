// Memory given back: what the request log keeps costs about what it counts, and the memory that
// requests of many thousand values leave free goes back to the system once their connections end.
#include "GatewayTestSupport.h"

#include <httplib.h>

#include <malloc.h>
#include <thread>

namespace gatewaytest {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryTestOwnAllocator = false; // a sanitizer's allocator keeps memory its own way
#else
constexpr bool kMemoryTestOwnAllocator = true;
#endif

// A request body of `keys` keys, each value `length` characters long.
Json memoryTestManyKeys(int keys, size_t length = 0) {
    Json body = Json::object();
    for (int i = 0; i < keys; ++i)
        body["k" + std::to_string(i)] = length == 0 ? Json(0) : Json(std::string(length, 'v'));
    return body;
}

class MemoryReturnTest : public GatewayTest {};

TEST_F(MemoryReturnTest, TheRequestLogTakesAboutWhatItCounts) {
    if (!kMemoryTestOwnAllocator) GTEST_SKIP() << "measured with the C library's allocator";
    Json header = app->header();
    header["sign"] = "0123456789abcdef0123456789abcdef"; // refused, logged all the same
    const Json body = memoryTestManyKeys(90, 200);       // about 19 KB within the body's items: kept cut
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(app->postWithHeader("customer/feedBack", header, body, false).code, 9001);
    const double counted = control("GET", "/control/requests?path=none").value("bytes", 0.0);
    const size_t full = mallinfo2().uordblks;
    control("DELETE", "/control/requests");
    const double freed = static_cast<double>(full) - static_cast<double>(mallinfo2().uordblks);
    EXPECT_GT(counted, 0);
    EXPECT_LT(freed, 1.5 * counted) << "counted " << counted << " bytes";
}

TEST_F(MemoryReturnTest, MemoryGoesBackOnceConnectionsEnd) {
    if (!kMemoryTestOwnAllocator) GTEST_SKIP() << "measured with the C library's allocator";
    // About 0.9 MB, sent as it is: the JSON holds nothing a form would have to escape.
    const Json header{{"userid", ""}, {"token", ""}, {"sign", "0123456789abcdef0123456789abcdef"}};
    const std::string form = "data=" + Json{{"header", header}, {"body", memoryTestManyKeys(80000)}}.dump();
    ::malloc_trim(0);
    const long long before = residentBytes();
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
        clients.emplace_back([this, &form] {
            httplib::Client client("127.0.0.1", server->port());
            client.set_read_timeout(60);
            for (int i = 0; i < 2; ++i)
                client.Post("/PelloranGateWay/customer/feedBack", form, "application/x-www-form-urlencoded");
        });
    }
    for (std::thread& client : clients)
        client.join();
    std::this_thread::sleep_for(3s); // the connections end, the server falls quiet
    const long long grown = residentBytes() - before;
    EXPECT_LT(grown, 40LL << 20) << "grown by " << (grown >> 20) << " MB";
}

} // namespace
} // namespace gatewaytest
