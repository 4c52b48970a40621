#include "platform/shell/ScriptParser.h"

#include "platform/shell/ScriptSyntax.h"

#include <fstream>

namespace shell {

namespace {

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
    line.argument = {written, ScriptSyntax::unquote(written)};
    if (!ScriptSyntax::fits(line.command->form, line.argument.written, line.argument.text))
        return std::string(line.command->usage);
    return {};
}

} // namespace

std::optional<std::vector<ScriptLine>> ScriptParser::parse(std::istream& script, ScriptResult& refusal) {
    std::vector<ScriptLine> lines;
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        ScriptLine line;
        line.number = number;
        line.text = ScriptSyntax::trim(text);
        if (line.text.empty() || line.text[0] == '#') continue;
        if (std::string problem = readScriptLine(line); !problem.empty()) {
            refusal = ScriptResult{};
            refusal.passed = false;
            refusal.failedLine = number;
            refusal.failedCommand = line.command ? line.text : std::string();
            refusal.message = problem;
            return std::nullopt;
        }
        lines.push_back(std::move(line));
    }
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
