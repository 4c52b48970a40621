#pragma once

#include <optional>
#include <string>

// The checks of the forms that set a new password (login or trade), in their fixed order: the old
// password when the form asks for one, the new one and its confirmation given, both alike, 6 to 12
// characters, ASCII letters and digits only. The first failure is the toast the form shows.
class NewPasswordCheck {
public:
    static constexpr std::size_t kMinimumLength = 6;
    static constexpr std::size_t kMaximumLength = 12;

    // The toast of the first failed check of a form without an old password, or nothing.
    static std::optional<std::string> firstFailure(const std::string& newPassword,
                                                   const std::string& confirmation);
    // The same for a form that asks for the old password first.
    static std::optional<std::string> firstFailure(const std::string& oldPassword,
                                                   const std::string& newPassword,
                                                   const std::string& confirmation);
};
