#pragma once

#include <cstddef>
#include <string>

namespace shell {

// The forms a command's argument is written in, as the README's "Scripts" table gives them. A script
// whose argument does not fit its command's form is refused before it runs.
enum class ArgumentForm {
    None,            // nothing: back, return, pull-down, ...
    Text,            // something written: tap TEXT, expect TEXT (`""` is an empty text)
    WholeNumber,     // tap-tag N
    OptionalCount,   // page [N], negative back
    Seconds,         // wait SECONDS, from 0
    PositiveSeconds, // gateway-wait SECONDS, above 0
    Ordinal,         // toggle N, from 1
    StepperHalf,     // stepper N + / stepper N -
    FieldText,       // type FIELD = TEXT
    FieldRange,      // select FIELD = START,LENGTH
    AlertFieldText,  // alert-type N = TEXT
    Pattern,         // draw NODES: the grid's nodes 1 to 9
    TwoWords,        // claim-shared PHONE CODE
};

// The forms a script line's arguments are written in, as the README's "Scripts" section gives them.
class ScriptSyntax {
public:
    // The text without spaces, tabs and line ends at either end.
    static std::string trim(const std::string& text);
    // An argument may be written in double quotes (to keep spaces at its ends); inside quotes "\n" is a
    // line break and "\\" a backslash.
    static std::string unquote(const std::string& text);
    // Whether an argument opens a double quote that it does not close: the whole argument, or either side
    // of the "FIELD = TEXT" forms.
    static bool leavesQuoteOpen(ArgumentForm form, const std::string& written);
    // "LEFT = RIGHT" split at the first " = ", each side unquoted; false when there is no " = ".
    static bool splitAssignment(const std::string& argument, std::string& left, std::string& right);
    // A whole text read as a number; false when anything else is left.
    static bool parseNumber(const std::string& text, double& value);
    // A whole text read as a whole number (negative allowed); false otherwise.
    static bool parseWholeNumber(const std::string& text, long& value);
    // A count from 1 ("#3" or "3"), as scripts number the controls on screen; 0 when it is none.
    static std::size_t parseOrdinal(std::string text);
    // "N +" or "N -": the stepper counted from 1 and its half; false otherwise.
    static bool parseStepperHalf(const std::string& text, std::size_t& order, bool& plus);
    // "START,LENGTH", both counted from 0; false otherwise.
    static bool parseRange(const std::string& text, std::size_t& start, std::size_t& length);

    // Whether a command's argument, as written and unquoted whole, fits the form.
    static bool fits(ArgumentForm form, const std::string& written, const std::string& text);
};

} // namespace shell
