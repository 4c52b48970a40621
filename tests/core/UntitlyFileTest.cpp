/*
 * Pins down the text helpers that need no environment: form checks for phone numbers, identity
 * cards, passwords and amounts, and the cutting, measuring and slicing of texts. Most checks are
 * tables of a text and the expected answer, run through one template. Several helpers look alike
 * but differ in trimming, in the lengths they take or in how strict they are, and the rows near
 * those borders keep them apart. Texts count in characters, not in UTF-8 bytes.
 */
#include "core/UntitlyFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

struct CheckCase {
    const char* text;
    bool expected;
};

// Takes any callable that accepts a C string and gives a bool, so helpers with different parameter
// types share it. The text is quoted in the failure message to make blanks and the empty text
// visible.
template <typename Check> void expectChecks(Check check, std::initializer_list<CheckCase> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(check(c.text), c.expected) << '"' << c.text << '"';
}

TEST(UntitlyFile, MobileNumberIsElevenCharactersBeginningWithOne) {
    expectChecks(UntitlyFile::isMobileNumber,
                 {
                     {"13812345678", true},
                     {"14712345678", true},
                     {"1abcdefghij", true},  // only the first character is examined
                     {"1234567890金", true}, // 11 characters, not 11 bytes
                     {"23812345678", false},
                     {"138123456789", false},
                     {"1381234567", false},
                     {"", false},
                 });
}

// The check digit comes from the weighted sum of the first 17 digits modulo 11. For
// 11010519491231002 the sum is 167 and the remainder 2, which calls for X; for 44030419900101123
// it is 196 and the remainder 9, which calls for 3. The 15-digit form has no check digit, so there
// the date parts decide.
TEST(UntitlyFile, IDCardFormCheck) {
    expectChecks(UntitlyFile::isIDCard, {
                                            {"11010519491231002X", true}, // remainder 2: "X"
                                            {"11010519491231002x", true}, // or "x"
                                            {"440304199001011233", true},
                                            {"  440304199001011233\t", true}, // blanks around are trimmed
                                            {"440304199001011234", false},    // wrong check digit
                                            {"110105194912310021", false},    // remainder 2 needs "X"
                                            {"110105491231002", true},        // 15 digits, month 12, day 31
                                            {"110105491331002", false},       // month 13
                                            {"110105491232002", false},       // day 32
                                            {"010105491231002", false},       // leading 0
                                            {"440304099001011233", false},    // year begins with 0
                                            {"\n440304199001011233", false},  // newlines are not trimmed
                                            {"44030419900101123", false},
                                            {"", false},
                                        });
}

// Unlike the form check above, this one refuses the 15-digit form and blanks around the number,
// and it compares the date with the real calendar. The rows with an impossible date or province
// carry a matching check digit, so the named part alone makes them fail: 32010219900230123 sums to
// 187, remainder 0, which does call for the final 1.
TEST(UntitlyFile, IdentityCardStrictCheck) {
    expectChecks(UntitlyFile::validateIdentityCard,
                 {
                     {"11010519491231002X", true},
                     {"11010519491231002x", true}, // lower-case x counts as X
                     {"440304199001011233", true},
                     {"310115198802290011", true}, // 29 February of a leap year
                     {"110105200002291235", true},
                     {"320102199002301231", false},  // 30 February
                     {"110105190002291239", false},  // 1900 was no leap year
                     {"100105194912310028", false},  // province 10
                     {"990105194912310023", false},  // province 99
                     {"440304199001011234", false},  // wrong check digit
                     {"110105491231002", false},     // 15 digits
                     {"44030419900101123金", false}, // 18 characters, not ASCII
                     {"4403041990010112 3", false},
                     {" 440304199001011233", false}, // no trimming here
                     {"", false},
                 });
}

// True means that the text is acceptable, contrary to what the helper's name suggests. The empty
// text passes, so a caller that needs a password must test for emptiness itself.
TEST(UntitlyFile, PasswordsAreAsciiLettersAndDigitsOnly) {
    expectChecks(UntitlyFile::containIllegalInput, {
                                                       {"abc123", true},
                                                       {"ABCxyz09", true},
                                                       {"", true},
                                                       {"abc 123", false},
                                                       {"abc金123", false},
                                                       {"abc_123", false},
                                                   });
}

TEST(UntitlyFile, EmptyMeansAbsentOrOnlyWhiteSpace) {
    EXPECT_TRUE(UntitlyFile::isEmpty(std::nullopt));
    EXPECT_TRUE(UntitlyFile::isEmpty(""));
    // U+3000 is the full-width space of Chinese text; it counts as white space like the ASCII
    // blanks.
    EXPECT_TRUE(UntitlyFile::isEmpty(" \t\r\n\u3000"));
    EXPECT_FALSE(UntitlyFile::isEmpty(" a "));
    const std::optional<std::string> stored = "123";
    EXPECT_FALSE(UntitlyFile::isEmpty(stored));
}

// An amount needs at least one digit, but the digits may stand on either side of the point alone.
// Signs, exponents and blanks around are accepted; blanks inside, an unfinished exponent and
// full-width digits are not.
TEST(UntitlyFile, NumberTextsForTheAmountFields) {
    expectChecks(UntitlyFile::isNum,
                 {
                     {"12", true},   {"12.5", true}, {"0.001", true}, {".5", true},    {"5.", true},
                     {"-3", true},   {"+3", true},   {"1e3", true},   {" 12", true},   {"12 ", true},
                     {"", false},    {".", false},   {"-", false},    {"1e", false},   {"1.2.3", false},
                     {"12a", false}, {"a12", false}, {"1 2", false},  {"１２", false},
                 });
    // A point rules a text out as an integer even when only zeros follow, whereas a plain integer
    // also passes as a float.
    expectChecks(UntitlyFile::isPureInt, {{"12", true}, {" -12 ", true}, {"12.0", false}, {"", false}});
    expectChecks(UntitlyFile::isPureFloat, {{"12.0", true}, {"12", true}, {"1.5e-3", true}, {"x", false}});
}

TEST(UntitlyFile, CuttingDecimalTexts) {
    struct Case {
        const char* text;
        int point;
        std::optional<std::string> cut;
        std::optional<std::string> roundedUp;
    };
    const Case cases[] = {
        {"12.345678", 4, "12.3456", "12.3457"},
        {"0.500000", 4, "0.5", "0.5"},
        {"3.000000", 4, "3", "3"},
        {"2.000000", 4, "2", "2"},
        {"0.125000", 2, "0.12", "0.13"},
        {"0.120000", 2, "0.12", "0.12"},
        {"0.000000", 2, "0", "0"},
        {"1.230100", 2, "1.23", "1.23"}, // only the first dropped digit decides
        {"1.231000", 2, "1.23", "1.24"},
        {"9.999500", 3, "9.999", "10"},
        {"5", 2, std::nullopt, std::nullopt},
        {"", 2, std::nullopt, std::nullopt},
        {"0.5", 2, "0.5", "0.5"}, // fewer decimals than asked: kept as they are
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " to " + std::to_string(c.point));
        EXPECT_EQ(UntitlyFile::deletenumofstring(c.text, c.point), c.cut);
        EXPECT_EQ(UntitlyFile::addnumofstring(c.text, c.point), c.roundedUp);
    }
}

// Zeros are dropped only behind a point, so 100 keeps both of its own, and a point left bare goes
// as well. A lone point stays as it is.
TEST(UntitlyFile, DeleteZero) {
    struct Case {
        const char* text;
        const char* result;
    };
    for (const auto& c : {Case{"10.50", "10.5"}, Case{"100.00", "100"}, Case{"5.", "5"}, Case{"0.0", "0"},
                          Case{"100", "100"}, Case{".", "."}, Case{"1.010", "1.01"}, Case{"-2.500", "-2.5"}})
        EXPECT_EQ(UntitlyFile::deleteZero(c.text), c.result) << c.text;
}

// Halves are summed and rounded up: three ASCII letters make 1.5 and count as 2, and two Chinese
// characters with one letter make 2.5 and count as 3.
TEST(UntitlyFile, WidthCountsAsciiAsHalfAndChineseAsOne) {
    EXPECT_EQ(UntitlyFile::convertToInt("ab"), 1);
    EXPECT_EQ(UntitlyFile::convertToInt("abc"), 2);
    EXPECT_EQ(UntitlyFile::convertToInt("黄金"), 2);
    EXPECT_EQ(UntitlyFile::convertToInt("黄金a"), 3);
    EXPECT_EQ(UntitlyFile::convertToInt(""), 0);
}

TEST(UntitlyFile, ProvinceCodesAndRanges) {
    EXPECT_TRUE(UntitlyFile::areaCode("11"));
    EXPECT_TRUE(UntitlyFile::areaCode("91"));
    EXPECT_FALSE(UntitlyFile::areaCode("10"));
    EXPECT_FALSE(UntitlyFile::areaCode("1"));
    EXPECT_EQ(UntitlyFile::getStringWithRange("黄金ab", 1, 2), "金a");
    EXPECT_EQ(UntitlyFile::getStringWithRange("abc", 2, 5), "c"); // cut to the text
    // A start behind the end gives an empty text, not an error.
    EXPECT_EQ(UntitlyFile::getStringWithRange("abc", 7, 1), "");
    EXPECT_EQ(UntitlyFile::deviceIPAdress(), "192.168.1.1");
}

TEST(UntitlyFile, HelpersThatStandReady) {
    expectChecks(UntitlyFile::validateZipCode,
                 {{"100101", true}, {"010101", false}, {"10010", false}, {"1001011", false}});
    expectChecks(UntitlyFile::validateUserEmail, {
                                                     {"service@example.com", true},
                                                     {"first.last-x@mail.example.com.cn", true},
                                                     {"write to a@b.cn today", true}, // found anywhere
                                                     {"a@b", false},
                                                     {"@b.cn", false},
                                                     {"a@.cn", false},
                                                     {"a@b.", false},
                                                     {"", false},
                                                 });
    // This is the Luhn sum: 79927398713 adds up to 70, a multiple of 10, while a final 0 gives 67.
    // The empty text sums to 0 and therefore passes.
    expectChecks(UntitlyFile::isValidCardNumber,
                 {{"4111111111111111", true}, {"79927398713", true}, {"79927398710", false}, {"", true}});
    // The length must be 6 to 16 characters; six Chinese characters meet it although they take 18
    // bytes.
    expectChecks(UntitlyFile::CheckInput, {{"abc_12", true},
                                           {"abcdefghijklmnop", true},
                                           {"abc12", false},
                                           {"abcdefghijklmnopq", false},
                                           {"abc-123", false},
                                           {"黄金黄金黄金", true}});
    // The length after trimming decides here, so 18 letters pass. The newline is trimmed too,
    // unlike in isIDCard.
    EXPECT_TRUE(UntitlyFile::validateIDCardNumber(" 110105491231002\n"));
    EXPECT_TRUE(UntitlyFile::validateIDCardNumber("abcdefghijklmnopqr"));
    EXPECT_FALSE(UntitlyFile::validateIDCardNumber("1234"));
    EXPECT_FALSE(UntitlyFile::validateIDCardNumber(std::nullopt));
    EXPECT_TRUE(UntitlyFile::stringIsEmpty(nullptr));
    EXPECT_TRUE(UntitlyFile::stringIsEmpty(" \n"));
    EXPECT_FALSE(UntitlyFile::stringIsEmpty("x"));
    EXPECT_FALSE(UntitlyFile::stringIsEmptyOrNull(0));
    EXPECT_EQ(UntitlyFile::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    auto host = UntitlyFile::hostname();
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->ends_with(".local"));
}

} // namespace
