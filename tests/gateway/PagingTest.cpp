/*
 * Pins how page numbers and page sizes in a request body are read, first on Paging::read alone and
 * then through a news list served by the gateway. A result without a value stands for a refusal,
 * while a result that is out of range is a well-formed page outside the list, which the gateway
 * answers with code 200 and no items. The tables keep these two outcomes apart.
 */
#include "gateway/support/Paging.h"
#include "gateway/protocol/Answer.h"
#include "tests/gateway/GatewayTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using gateway::Paging;
using nlohmann::json;

namespace {

TEST(Paging, ReadsWholeNumbersAndRefusesEverythingElse) {
    struct Case {
        json body;
        bool read;
        long long page, size;
    };
    // Null counts as absent, so page 1 and size 10 stand in. A negative page is still read, but a
    // size must lie in 1 to 100: 0 and 101 are refused. 2.0 is refused although its value is
    // whole.
    const Case cases[] = {
        {json::object(), true, 1, 10},
        {{{"pageNo", nullptr}, {"pageSize", nullptr}}, true, 1, 10},
        {{{"pageNo", "3"}, {"pageSize", "20"}}, true, 3, 20},
        {{{"pageNo", 2}, {"pageSize", 5}}, true, 2, 5},
        {{{"pageNo", "-4"}}, true, -4, 10},
        {{{"pageNo", 1.5}}, false, 0, 0},
        {{{"pageNo", 2.0}}, false, 0, 0},
        {{{"pageNo", "1.5"}}, false, 0, 0},
        {{{"pageNo", " 2"}}, false, 0, 0},
        {{{"pageNo", "2a"}}, false, 0, 0},
        {{{"pageNo", ""}}, false, 0, 0},
        {{{"pageNo", true}}, false, 0, 0},
        {{{"pageNo", json::array({1})}}, false, 0, 0},
        {{{"pageSize", "0"}}, false, 0, 0},
        {{{"pageSize", "101"}}, false, 0, 0},
        {{{"pageSize", "1e2"}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Paging> paging = Paging::read(c.body);
        ASSERT_EQ(paging.has_value(), c.read) << c.body.dump();
        if (!paging) continue;
        EXPECT_EQ(paging->page(), c.page) << c.body.dump();
        EXPECT_EQ(paging->size(), c.size) << c.body.dump();
    }
}

TEST(Paging, HugePagesAreOutOfRangeWithoutOverflow) {
    // Page 9223372036854775807 at size 100 would need an offset near 9.2e20, more than 64 bits
    // hold. 1000000000 times 100 fits in 64 bits and is out of range as well, so the bound lies
    // well below overflow.
    const json outside[] = {
        {{"pageNo", "0"}},
        {{"pageNo", "-1"}},
        {{"pageNo", "9223372036854775807"}, {"pageSize", "100"}},
        {{"pageNo", "99999999999999999999999"}},
        {{"pageNo", "-99999999999999999999999"}},
        {{"pageNo", 18446744073709551615ULL}},
        {{"pageNo", std::numeric_limits<long long>::min()}},
        {{"pageNo", "1000000000"}, {"pageSize", "100"}},
    };
    for (const json& body : outside) {
        const std::optional<Paging> paging = Paging::read(body);
        ASSERT_TRUE(paging) << body.dump();
        EXPECT_TRUE(paging->outOfRange()) << body.dump();
    }
    const std::optional<Paging> last = Paging::read({{"pageNo", "1000"}, {"pageSize", "100"}});
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->outOfRange());
    EXPECT_EQ(last->offset(), 99900);
}

TEST(Paging, RulesNameTheFieldsAndBounds) {
    const Paging::Rules rules{"pageNum", "rows", 20, 50};
    // The bad pageNo is ignored because these rules read pageNum; rows is absent and takes the
    // default of 20.
    const std::optional<Paging> paging = Paging::read({{"pageNum", "2"}, {"pageNo", "x"}}, rules);
    ASSERT_TRUE(paging);
    EXPECT_EQ(paging->page(), 2);
    EXPECT_EQ(paging->size(), 20);
    EXPECT_FALSE(Paging::read({{"rows", "51"}}, rules));
    EXPECT_EQ(Paging::refusal().respCode, gateway::AnswerCode::kBadPaging);
}

} // namespace

namespace gatewaytest {

class NewsPagingTest : public GatewayTest {};

TEST_F(NewsPagingTest, HostilePagesAnswerAnEmptyListOrARefusal) {
    struct Case {
        Json pageNo;
        int code;
        size_t count;
    };
    // For 4611686018427387905 the offset would be 2^62 times 10, beyond a signed 64-bit number.
    const Case cases[] = {
        {"1", 200, 8},
        {"9223372036854775807", 200, 0}, // once overflowed into page 1
        {"4611686018427387905", 200, 0},
        {"-9223372036854775807", 200, 0},
        {1.0, gateway::AnswerCode::kBadPaging, 0}, // once read as page 1
        {"1.0", gateway::AnswerCode::kBadPaging, 0},
    };
    for (const Case& c : cases) {
        GatewayAnswer answer =
            app->post("information/goldlInformationList", {{"pageNo", c.pageNo}, {"pageSize", "10"}});
        ASSERT_TRUE(answer.verified) << c.pageNo.dump();
        EXPECT_EQ(answer.code, c.code) << c.pageNo.dump();
        if (c.code == 200) {
            EXPECT_EQ(answer.body["data"].size(), c.count) << c.pageNo.dump();
        }
    }
}

} // namespace gatewaytest
