/*
 * Each check returns as soon as it fails, so a later check can count on the earlier ones having
 * passed, and one toast at most comes back.
 */
#include "account/RegistrationChecks.h"

#include "core/UnicodeText.h"
#include "core/UntitlyFile.h"

namespace {

constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 12;

} // namespace

std::optional<std::string> RegistrationChecks::numberError(const std::string& phone) {
    if (phone.empty()) return "请输入手机号";
    if (!UntitlyFile::isMobileNumber(phone)) return "请输入正确的手机号";
    return std::nullopt;
}

std::optional<std::string> RegistrationChecks::formError(const std::string& phone, const std::string& code,
                                                         const std::string& password,
                                                         const std::string& again,
                                                         std::optional<bool> agreed) {
    if (auto error = numberError(phone)) return error;
    if (code.empty()) return "请输入验证码";
    if (password.empty()) return "请输入密码";
    if (again.empty()) return "请输入密码确认";
    if (password != again) return "两次密码输入不一样";
    // Counted in UTF-16 units, not bytes: six Chinese characters give 6 here, though they take 18
    // bytes in UTF-8.
    const std::size_t length = UnicodeText::utf16Length(password);
    if (length < kShortestPassword || length > kLongestPassword) return "密码为6-12位";
    // A false result means refusal: despite its name, containIllegalInput has to return true for a
    // password that may be sent.
    if (!UntitlyFile::containIllegalInput(password) || !UntitlyFile::containIllegalInput(again))
        return "密码只能为字母或者数字";
    if (agreed && !*agreed) return "请先阅读并同意Quorvel服务协议";
    return std::nullopt;
}
