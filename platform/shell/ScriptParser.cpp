#include "platform/shell/ScriptParser.h"

#include "platform/shell/ScriptSyntax.h"

#include <fstream>

namespace shell {

namespace {

// The mark some editors put at the start of a UTF-8 file; it is no part of the first command.
constexpr std::string_view kScriptByteOrderMark = "\xEF\xBB\xBF";

// A command line split into its command and its argument; an empty text, or why it cannot run.
std::string readScriptLine(ScriptLine& line) {
    auto space = line.text.find_first_of(" \t");
    const std::string name = space == std::string::npos ? line.text : line.text.substr(0, space);
    const std::string written =
        space == std::string::npos ? std::string() : ScriptSyntax::trim(line.text.substr(space));
    line.command = ScriptCommands::find(name);
    if (!line.command) {
        std::string_view near = ScriptCommands::nearest(name);
        return "unknown command " + name + (near.empty() ? "" : " (did you mean " + std::string(near) + "?)");
    }
    if (ScriptSyntax::leavesQuoteOpen(line.command->form, written))
        return "a quote is opened and not closed (a quoted argument ends with \")";
    line.argument = {written, ScriptSyntax::unquote(written)};
    if (!ScriptSyntax::fits(line.command->form, line.argument.written, line.argument.text))
        return std::string(line.command->usage);
    return {};
}

// Adds a line that cannot run to the refusal: the first fills it, the next ones are listed after it
// up to the number named, and the rest are counted.
void addScriptRefusal(ScriptResult& refusal, const ScriptLine& line, const std::string& problem) {
    ScriptResult refused;
    refused.passed = false;
    refused.failedLine = line.number;
    refused.failedCommand = line.command ? line.text : std::string();
    refused.message = problem;
    if (refusal.passed) {
        refusal = std::move(refused);
    } else if (refusal.laterRefusals.size() + 1 < ScriptResult::kRefusedLinesNamed) {
        refusal.laterRefusals.push_back(std::move(refused));
    } else {
        ++refusal.refusalsNotNamed;
    }
}

} // namespace

std::optional<std::vector<ScriptLine>> ScriptParser::parse(std::istream& script, ScriptResult& refusal) {
    std::vector<ScriptLine> lines;
    refusal = ScriptResult{};
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        if (number == 1 && text.starts_with(kScriptByteOrderMark)) text.erase(0, kScriptByteOrderMark.size());
        ScriptLine line;
        line.number = number;
        line.text = ScriptSyntax::trim(text);
        if (line.text.empty() || line.text[0] == '#') continue;
        if (std::string problem = readScriptLine(line); !problem.empty()) {
            addScriptRefusal(refusal, line, problem);
            continue;
        }
        lines.push_back(std::move(line));
    }
    if (!refusal.passed) return std::nullopt;
    return lines;
}

std::optional<std::vector<ScriptLine>> ScriptParser::parseFile(const std::string& path,
                                                               ScriptResult& refusal) {
    std::ifstream in(path);
    if (!in) {
        refusal = ScriptResult{};
        refusal.passed = false;
        refusal.message = "cannot read the script " + path;
        return std::nullopt;
    }
    return parse(in, refusal);
}

} // namespace shell
