/*
 * Checks the readers that take fields out of a gateway answer whose shape cannot be relied on.
 * They are fed bodies of the wrong kind, then one body with a field of each type, then whole
 * answers with a header. A field that does not fit gives an empty value or the caller's fallback.
 */
#include "core/AnswerFields.h"

#include <gtest/gtest.h>

using nlohmann::json;

// Hostile or careless answers read as the empty value, never as a JSON type error.
TEST(AnswerFields, WrongShapesReadAsEmptyValues) {
    // The last body is a proper object without fields, so a missing key is covered as well as a
    // wrong type.
    const json bodies[] = {nullptr, json::array({1, 2}), "text", 12, 1.5, true, json::object()};
    for (const auto& body : bodies) {
        SCOPED_TRACE(body.dump());
        EXPECT_EQ(AnswerFields::text(body, "name"), "");
        EXPECT_TRUE(AnswerFields::object(body, "GoldDetail").is_object());
        EXPECT_TRUE(AnswerFields::list(body, "list").empty());
        EXPECT_TRUE(AnswerFields::asObject(body).is_object());
        EXPECT_FALSE(AnswerFields::has(body, "url"));
        // A fallback of 7 shows that the caller's value comes back, not a built-in 0.
        EXPECT_EQ(AnswerFields::integer(body, "page", 7), 7);
    }
}

TEST(AnswerFields, FieldsOfEachType) {
    const json body = {{"name", "金条"},    {"price", 285.5},     {"count", 3},
                       {"big", 1e300},      {"nothing", nullptr}, {"list", json::array({1})},
                       {"obj", {{"a", 1}}}, {"flag", true},       {"code", "6204"}};
    struct Case {
        const char* key;
        const char* text;
    };
    // Numbers are turned into text, while null, lists, objects and booleans read as empty, just
    // like a missing key.
    const Case cases[] = {{"name", "金条"}, {"price", "285.5"}, {"count", "3"}, {"nothing", ""},
                          {"list", ""},     {"obj", ""},        {"flag", ""},   {"missing", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(AnswerFields::text(body, c.key), c.text) << c.key;
    EXPECT_EQ(AnswerFields::list(body, "list").size(), 1u);
    EXPECT_TRUE(AnswerFields::list(body, "obj").empty());
    EXPECT_EQ(AnswerFields::object(body, "obj").size(), 1u);
    EXPECT_TRUE(AnswerFields::has(body, "name"));
    // A key that is present but null counts as absent.
    EXPECT_FALSE(AnswerFields::has(body, "nothing"));
    EXPECT_EQ(AnswerFields::integer(body, "code"), 6204);
    EXPECT_EQ(AnswerFields::integer(body, "count"), 3);
    // A fraction is not cut down to 285; it yields the fallback.
    EXPECT_EQ(AnswerFields::integer(body, "price", -1), -1);
    // 1e300 is a whole number but fits no integer type, so it yields the fallback too.
    EXPECT_EQ(AnswerFields::integer(body, "big", -1), -1);
    EXPECT_EQ(AnswerFields::integer(body, "name", -1), -1);
}

TEST(AnswerFields, AnswerCodeOfAWholeAnswer) {
    EXPECT_EQ(AnswerFields::respCode({{"header", {{"respCode", 6102}}}}), 6102);
    EXPECT_EQ(AnswerFields::respCode({{"header", {{"respCode", "6204"}}}}), 6204);
    // A header that is not an object gives 0, even though its text looks like a code.
    EXPECT_EQ(AnswerFields::respCode({{"header", "6102"}}), 0);
    EXPECT_EQ(AnswerFields::respCode("网络异常，加载失败"), 0);
}
