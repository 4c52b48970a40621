#pragma once

#include <optional>
#include <string>

// The local checks of the registration and recovery forms (RegisteViewController and the older
// NewRegisteViewController), in their fixed order; each gives the toast of the first check that
// fails, or nothing when the input may be sent.
class RegistrationChecks {
public:
    // Before a code is asked for: the number.
    static std::optional<std::string> numberError(const std::string& phone);
    // Before the form is sent: the number, the code, the password typed twice (6 to 12 ASCII letters
    // and digits) and, when the form asks for it (`agreed` given), the service agreement.
    static std::optional<std::string> formError(const std::string& phone, const std::string& code,
                                                const std::string& password, const std::string& again,
                                                std::optional<bool> agreed);
};
