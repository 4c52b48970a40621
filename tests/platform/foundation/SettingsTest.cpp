/*
 * Checks the built-in Settings and how a JSON text or file overrides them. fromJSONText starts
 * from the defaults and replaces the keys given, or refuses the whole text and explains why
 * through the error argument; loadOverrides does the same for a file and puts its path in the
 * message. The tests compare parts of these messages, because a person editing the file depends on
 * them to find the mistake.
 */
#include "platform/foundation/Settings.h"

#include "tests/platform/foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

namespace {

using foundation::Settings;

bool isAlphanumeric(const std::string& text) {
    // Read as unsigned char because isalnum is undefined for negative values, which a plain char
    // can hold for bytes beyond ASCII. An empty text passes, so callers check the length as well.
    for (unsigned char c : text)
        if (!std::isalnum(c)) return false;
    return true;
}

TEST(Settings, DefaultsHaveTheShapesTheGatewayExpects) {
    Settings s = Settings::defaults();
    // Only lengths and kinds of character are compared, so a value may change while its shape may
    // not.
    EXPECT_EQ(s.signingConstant.size(), 121u);
    EXPECT_TRUE(isAlphanumeric(s.signingConstant));
    EXPECT_EQ(s.answerSeparator.size(), 91u);
    EXPECT_TRUE(isAlphanumeric(s.answerSeparator));
    EXPECT_TRUE(s.gatewayBaseURL.ends_with("/PelloranGateWay"));
    EXPECT_EQ(s.cipherPassPhrase.size(), 23u);
    EXPECT_EQ(s.cipherSalt.size(), 16u);
    EXPECT_EQ(s.cipherVector.size(), 16u);
}

TEST(Settings, OverridesReplaceOnlyTheKeysGiven) {
    auto s = Settings::fromJSONText(R"({"gatewayBaseURL":"http://127.0.0.1:9/PelloranGateWay",
                                        "versionHostURL":"http://[::1]:8080", "newsHostURL":"http://[::1]",
                                        "httpTimeoutSeconds":2.5})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->gatewayBaseURL, "http://127.0.0.1:9/PelloranGateWay");
    EXPECT_DOUBLE_EQ(s->httpTimeoutSeconds, 2.5);
    // A key left out keeps its default.
    EXPECT_EQ(s->signingConstant, Settings::defaults().signingConstant);
}

TEST(Settings, BadFilesAreRefusedWithAReason) {
    // The reason is a part of the expected message. As an example of the columns, in the
    // serviceTelephone row the key ends at column 19, the four Chinese characters with their
    // quotes fill 22 to 27, and the refused "x" ends at 31; counted in bytes it would be 39.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not json", "not valid JSON: it breaks at line 1, column 2 ("},
        // Cut off after its last line: the break is where the text ends.
        {"{\n  \"gatewayBaseURL\": \"x\",\n  \"versionHostURL\": \"y\"\n",
         "not valid JSON: it breaks at line 4, column 1 (syntax error while parsing object"},
        // Columns count characters, not the bytes of UTF-8; the place is the end of the token refused.
        {"{\"serviceTelephone\": \"客服电话\" \"x\"}", "not valid JSON: it breaks at line 1, column 31 ("},
        {"", "not valid JSON: it breaks at line 1, column 1 ("},
        {"[1,2]", "not a JSON object; the file holds one JSON object of settings"},
        // A misspelt key would leave its setting at the default: refused, naming the known keys.
        {R"({"gatewayBaseURl": "http://127.0.0.1:9/PelloranGateWay"})",
         "unknown key \"gatewayBaseURl\" (did you mean \"gatewayBaseURL\"?); the keys are gatewayBaseURL, "
         "versionHostURL, newsHostURL,"},
        {R"({"httpTimeoutSeconds": 5, "timeout": 5})",
         "unknown key \"timeout\"; the keys are gatewayBaseURL,"},
        {R"({"signingConstant": 5})", "\"signingConstant\" must be text"},
        {R"({"httpTimeoutSeconds": -1})", "\"httpTimeoutSeconds\" must be a positive number"},
        // A colon with no port after it: the run would go to the scheme's port (80) instead.
        {R"({"gatewayBaseURL": "http://127.0.0.1:/PelloranGateWay"})",
         "\"gatewayBaseURL\" is http://127.0.0.1:/PelloranGateWay, whose port is empty: write the port after "
         "the colon, or leave the colon out for the scheme's own port"},
        {R"({"versionHostURL": "http://127.0.0.1:"})",
         "\"versionHostURL\" is http://127.0.0.1:, whose port is empty"},
        {R"({"newsHostURL": "http://user@[::1]:?page=1"})",
         "\"newsHostURL\" is http://user@[::1]:?page=1, whose port"},
        {R"({"storePageURL": "https://apps.store.example:/app"})",
         "\"storePageURL\" is https://apps.store.example:/app"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a message from an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(Settings::fromJSONText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Settings::loadOverrides("/nonexistent/settings.json", &error));
    EXPECT_NE(error.find("cannot read /nonexistent/settings.json (No such file or directory)"),
              std::string::npos)
        << error;
}

// A file that is read but refused is named with the reason and what it should hold.
TEST(Settings, ARefusedFileIsNamed) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/settings.json";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is loaded.
    std::ofstream(path) << "gatewayBaseURL=http://127.0.0.1:9";
    std::string error;
    EXPECT_FALSE(Settings::loadOverrides(path, &error));
    // rfind from position 0 matches only at the start, so the message must open with the file's
    // path. The text breaks at column 1 because no JSON value begins with g.
    EXPECT_EQ(error.rfind("settings: " + path + ": not valid JSON: it breaks at line 1, column 1 (", 0), 0u)
        << error;
    EXPECT_NE(error.find("; the file holds one JSON object of settings"), std::string::npos) << error;
}

} // namespace
