#pragma once

#include <cstddef>
#include <string>

namespace shell {

// The forms a script line's arguments are written in, as the README's "Scripts" section gives them.
class ScriptSyntax {
public:
    // The text without spaces, tabs and line ends at either end.
    static std::string trim(const std::string& text);
    // An argument may be written in double quotes (to keep spaces at its ends); inside quotes "\n" is a
    // line break and "\\" a backslash.
    static std::string unquote(const std::string& text);
    // "LEFT = RIGHT" split at the first " = ", each side unquoted; false when there is no " = ".
    static bool splitAssignment(const std::string& argument, std::string& left, std::string& right);
    // A whole text read as a number; false when anything else is left.
    static bool parseNumber(const std::string& text, double& value);
    // A count from 1 ("#3" or "3"), as scripts number the controls on screen; 0 when it is none.
    static std::size_t parseOrdinal(std::string text);
};

} // namespace shell
