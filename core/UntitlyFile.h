#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Class methods shared by the screens: input checks of the forms, cutting and rounding of decimal
// amounts held as text, the fixed client address of order bodies, and thin wrappers over the user
// defaults. No state. Texts are UTF-8; lengths, positions and ranges count UTF-16 units as the
// platform's texts do.
class UntitlyFile {
public:
    // --- Input checks ---

    // 11 characters beginning with "1".
    static bool isMobileNumber(std::string_view text);
    // The real-name form's check of a national ID number: 15 or 18 characters of the right shape
    // (blanks around it ignored); for 18, the check character of its first 17 digits ("X" or "x").
    static bool isIDCard(std::string_view text);
    // The strict check of the address form: 18 ASCII characters, a known province code, a real birth
    // date, 17 digits and a check character (digit, "X" or "x") that matches them.
    static bool validateIdentityCard(std::string_view text);
    // True when every character is an ASCII letter or digit (the empty text included).
    static bool containIllegalInput(std::string_view text);
    // True for no text and for a text that is empty once white space and newlines are trimmed.
    static bool isEmpty(std::optional<std::string_view> text);
    // True when the whole text (white space around it aside) is a decimal number: sign, digits, one
    // point, exponent. False for the empty text.
    static bool isNum(std::string_view text);
    // True when the two-character text is a province code of the national ID number.
    static bool areaCode(std::string_view code);
    // The characters of `text` at [location, location + length), cut to what the text holds.
    static std::string getStringWithRange(std::string_view text, std::size_t location, std::size_t length);

    // --- Decimal texts ---

    // The text cut after `point` decimals (no rounding), trailing zeros removed; nothing for an empty
    // text or one without ".".
    static std::optional<std::string> deletenumofstring(std::string_view text, int point);
    // The text rounded up to `point` decimals, deciding by the first dropped digit only and adding in
    // single precision, as the older purchase screens expect; trailing zeros removed; nothing for an
    // empty text or one without ".".
    static std::optional<std::string> addnumofstring(std::string_view text, int point);
    // Trailing zeros after the point removed, and the point when nothing follows it.
    static std::string deleteZero(std::string_view text);

    // --- Other helpers ---

    // The fixed client address that order bodies send as "userip".
    static std::string deviceIPAdress();
    // A display width: ASCII characters count one half, Chinese characters one (rounded up).
    static int convertToInt(std::string_view text);

    // --- The user defaults of the environment ---

    // The stored value, or null when absent.
    static nlohmann::json objectForKey(const std::string& key);
    // Stores the value (null removes the key) and writes the store at once.
    static void setObject(const nlohmann::json& value, const std::string& key);

    // --- Toast and notification permission ---

    // A text-only notice over the whole key window for `delay` seconds (fractions honoured): the
    // message as its wrapping detail text in the overlay's title font, 46 points above the centre on a
    // 640 x 960 screen. Every call makes a new notice; a later one lies over an earlier one.
    static void showTosta(const std::string& text, double delay);
    // The same with a title line and a detail text, in the overlay's own fonts and without the offset.
    static void showTitle(const std::string& title, const std::string& detail, double delay);
    // Whether the application may receive remote notifications: the system's answer from version 8.0
    // on, before that whether any remote-notification type is enabled.
    static bool isRegisteredForRemoteNotifications();

    // --- Helpers that no screen calls ---

    // The user defaults' boolean; the write is saved at once.
    static bool boolForKey(const std::string& key);
    static void setBool(bool value, const std::string& key);
    // A "yyyy-MM-dd" date in the local time zone (seconds since the Unix epoch), and back.
    static std::optional<double> dateFromString(std::string_view text);
    static std::string stringFromDate(double date);
    // The application's data folder, where its documents live; nothing when there is none.
    static std::optional<std::string> documentPath();
    // The moment `days` days (of 86400 seconds) from now; logs it as "time=...".
    static double PlusTime(double days);

    // True when the trimmed text has 15 or 18 characters.
    static bool validateIDCardNumber(std::optional<std::string_view> text);
    // True for JSON null, for a text that is empty after trimming white space and newlines; false for
    // every other value.
    static bool stringIsEmpty(const nlohmann::json& value);
    static bool stringIsEmptyOrNull(const nlohmann::json& value);
    // Lower-case hexadecimal MD5 of all the text's bytes.
    static std::string md5(std::string_view text);
    // A six-digit postal code not beginning with 0.
    static bool validateZipCode(std::string_view text);
    // True when an address of the form name@domain.tld occurs anywhere in the text.
    static bool validateUserEmail(std::string_view text);
    // The Luhn check of a card number; the empty text passes, other characters than digits count 0.
    static bool isValidCardNumber(std::string_view text);
    static bool isPureInt(std::string_view text);
    static bool isPureFloat(std::string_view text);
    // 6 to 16 letters, digits or "_" (characters beyond ASCII count as letters).
    static bool CheckInput(std::string_view text);
    // The host name followed by ".local"; nothing when it cannot be read.
    static std::optional<std::string> hostname();
};
