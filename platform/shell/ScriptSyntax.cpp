#include "platform/shell/ScriptSyntax.h"

#include <sstream>

namespace shell {

std::string ScriptSyntax::trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string ScriptSyntax::unquote(const std::string& text) {
    std::string t = trim(text);
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return t;
    std::string out;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == '\\' && i + 2 < t.size() && (t[i + 1] == 'n' || t[i + 1] == '\\')) {
            out += t[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

bool ScriptSyntax::splitAssignment(const std::string& argument, std::string& left, std::string& right) {
    auto at = argument.find(" = ");
    if (at == std::string::npos) return false;
    left = unquote(argument.substr(0, at));
    right = unquote(argument.substr(at + 3));
    return true;
}

bool ScriptSyntax::parseNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    return !in.fail() && in.eof();
}

std::size_t ScriptSyntax::parseOrdinal(std::string text) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    double value = 0;
    if (!parseNumber(text, value) || value < 1 || value != static_cast<double>(static_cast<long>(value)))
        return 0;
    return static_cast<std::size_t>(value);
}

} // namespace shell
