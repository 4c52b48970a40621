/*
 * Pins two text ciphers and their Base64 forms to fixed results. The CBC cipher takes its pass
 * phrase, salt and vector from the environment's settings at the time of each call, so those tests
 * steer it by changing the settings; the ECB cipher gets its key as an argument and needs no
 * environment. Failures are expected as empty optionals, not as exceptions.
 */
#include "core/DataAES256.h"
#include "core/DataEncryption.h"
#include "platform/security/MD5.h"
#include "tests/core/TestEnvironment.h"

#include <string>

namespace {

using DataAES256Settings = TestEnvironment;

TEST_F(DataAES256Settings, KeyAndCipherFollowTheSettings) {
    // A reference, not a copy: what is written here is what the cipher calls below read.
    auto& settings = *environment().settings;
    settings.cipherPassPhrase = "amber coin vault ledger";
    settings.cipherSalt = "fucH3wmgVcwPY3zB";
    settings.cipherVector = "bWV1T8kp35EMJGvk";
    // Reference values computed independently (PBKDF2-HMAC-SHA1 of 10000 rounds; AES-256-CBC).
    auto key = DataAES256::AESKeyForPassword(settings.cipherPassPhrase);
    ASSERT_TRUE(key);
    EXPECT_EQ(security::hexEncode(*key), "2e7cc5ea7ad4ab6634d5aabc75b18599dedc27fcd83cec3d24644b3cd2864ff5");
    // The text is 15 bytes long in UTF-8 (6 for the two Chinese characters, 9 for the rest), so it
    // fills one padded block of 16 bytes, which is 24 Base64 characters.
    EXPECT_EQ(DataAES256::AES256EncryptWithPlainText("黄金 gold 123"), "vleMryo/FS46B9cl0jc3zw==");
    EXPECT_EQ(DataAES256::AES256DecryptWithCiphertext("vleMryo/FS46B9cl0jc3zw=="), "黄金 gold 123");
}

TEST_F(DataAES256Settings, RoundTripsAndRefusals) {
    // The lengths matter: nothing, one byte, exactly one block of 16 bytes, and multi-byte text
    // longer than a block.
    for (const std::string text : {"", "a", "0123456789abcdef", "中文与 ASCII 混合的一段较长的文字"}) {
        auto cipher = DataAES256::AES256EncryptWithPlainText(text);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(DataAES256::AES256DecryptWithCiphertext(*cipher), text);
    }
    // Bytes that are no UTF-8 text do not come back as a text.
    EXPECT_FALSE(
        DataAES256::AES256DecryptWithCiphertext(*DataAES256::AES256EncryptWithPlainText("\xff\xfe")));
    auto cipher = *DataAES256::AES256EncryptWithPlainText("hello");
    EXPECT_FALSE(DataAES256::AES256DecryptWithCiphertext("not*base64"));
    EXPECT_FALSE(DataAES256::AES256DecryptWithCiphertext(cipher.substr(0, 8))); // not whole blocks
    environment().settings->cipherPassPhrase = "another pass phrase now";
    // Under a wrong key the padding or the UTF-8 check will usually fail, but chance could also
    // yield some other text; value_or accepts both outcomes.
    EXPECT_NE(DataAES256::AES256DecryptWithCiphertext(cipher).value_or(""), "hello");
    // Comes last because encryption gives no result from here on; the vector has 5 bytes where a
    // block needs 16.
    environment().settings->cipherVector = "short";
    EXPECT_FALSE(DataAES256::AES256EncryptWithPlainText("hello"));
}

TEST(DataBase64, VariantsOfTheTwoExtensions) {
    EXPECT_EQ(DataAES256::base64Encoding("\x01"), "AQ==");
    // The second extension leaves off the "=" padding that the first one writes.
    EXPECT_EQ(DataEncryption::newStringInBase64FromData("\x01"), "AQ");
    EXPECT_EQ(DataAES256::base64Encoding(""), "");
    EXPECT_EQ(DataEncryption::newStringInBase64FromData(""), "");
    EXPECT_EQ(DataEncryption::base64encode("黄金"), "6buE6YeR");
    EXPECT_EQ(DataAES256::dataWithBase64EncodedString("Zm9v\nYmFy\r\n"), "foobar");
    EXPECT_EQ(DataAES256::dataWithBase64EncodedString(""), "");
    // Five characters are one full group of four plus a single one, which cannot encode a byte.
    EXPECT_FALSE(DataAES256::dataWithBase64EncodedString("Zm9vY"));
    EXPECT_FALSE(DataAES256::dataWithBase64EncodedString("Zm9v!"));
}

TEST(DataEncryption, EcbWithTheFirstSixteenKeyBytes) {
    // Reference values computed independently (AES-128-ECB, PKCS#7).
    auto cipher = DataEncryption::AES256EncryptWithKey("黄金 gold 123", "abcdefghijklmnop");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(DataAES256::base64Encoding(*cipher), "6cjqLuQ3gseq1fDig6yhng==");
    // A longer key text encrypts as its first 16 bytes do, a shorter one is filled with zeros.
    EXPECT_EQ(DataEncryption::AES256EncryptWithKey("黄金 gold 123", "abcdefghijklmnopqrstuvwxyz0123456789"),
              cipher);
    // "key" has 3 bytes, so 13 zero bytes complete the 16-byte key.
    EXPECT_EQ(DataAES256::base64Encoding(*DataEncryption::AES256EncryptWithKey("secret", "key")),
              "vU0K9dxgUsvY7RDh0kUIRQ==");
    EXPECT_EQ(DataEncryption::AES256DecryptWithKey(*cipher, "abcdefghijklmnop"), "黄金 gold 123");
    // One byte less leaves 15, which is no whole block.
    EXPECT_FALSE(DataEncryption::AES256DecryptWithKey(cipher->substr(1), "abcdefghijklmnop"));
}

} // namespace
