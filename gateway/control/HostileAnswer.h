#pragma once

#include <string>
#include <vector>

namespace gateway {

struct Answer;

// The hostile forms of an answer that the fault plan's "hostile" key applies to an action's real answer,
// to try the application against what a broken or malicious gateway could send.
class HostileAnswer {
public:
    // Every form, in a fixed order: "bodyMissing", "bodyNull", "bodyList", "bodyText", "bodyNumber",
    // "fieldsNull", "fieldsNumber", "fieldsObject", "fieldsList", "itemsText", "nested1000",
    // "body2MB", "codeNumber", "codeText", "codeFloat".
    static const std::vector<std::string>& forms();
    static bool isForm(const std::string& form);
    // Rewrites the answer into the form. A body that goes missing is marked so that it is left out of
    // the answer's JSON altogether.
    static void apply(const std::string& form, Answer& answer);
};

} // namespace gateway
