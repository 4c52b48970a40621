/*
 * Runs the checks one after another and returns the message of the first that fails; an empty
 * optional means the input passed. The three-argument form tests the old password and then hands
 * over to the other.
 */
#include "account/NewPasswordCheck.h"

#include "core/UnicodeText.h"
#include "core/UntitlyFile.h"

std::optional<std::string> NewPasswordCheck::firstFailure(const std::string& newPassword,
                                                          const std::string& confirmation) {
    if (UntitlyFile::isEmpty(newPassword)) return "新密码不能为空！";
    if (UntitlyFile::isEmpty(confirmation)) return "确认密码不能为空！";
    if (newPassword != confirmation) return "新密码两次输入不一致";
    // Equality is already established, so measuring one of them is enough. "abc12" has 5 units and
    // fails, "abc123" has 6 and passes.
    std::size_t length = UnicodeText::utf16Length(newPassword);
    if (length < kMinimumLength || length > kMaximumLength) return "密码为6-12位";
    // A false result is what counts as a failure here.
    if (!UntitlyFile::containIllegalInput(newPassword) || !UntitlyFile::containIllegalInput(confirmation))
        return "密码只能为字母或者数字";
    return std::nullopt;
}

std::optional<std::string> NewPasswordCheck::firstFailure(const std::string& oldPassword,
                                                          const std::string& newPassword,
                                                          const std::string& confirmation) {
    // Tested for presence alone, not for length or characters.
    if (UntitlyFile::isEmpty(oldPassword)) return "旧密码不能为空！";
    return firstFailure(newPassword, confirmation);
}
