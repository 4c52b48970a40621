/*
 * Script commands that act on the driver held by the script context and answer with a string:
 * empty when the command succeeded, otherwise the reason it failed.
 */
#include "platform/shell/ApplicationCommands.h"

#include "platform/shell/ScriptContext.h"
#include "platform/shell/ScriptSyntax.h"

#include "platform/testing/Driver.h"

#include <filesystem>
#include <ostream>

namespace shell {

std::string ApplicationCommands::open(ScriptContext& context, const ScriptArgument& argument) {
    return context.driver.open(argument.text) ? "" : context.driver.lastFailure();
}

std::string ApplicationCommands::wait(ScriptContext& context, const ScriptArgument& argument) {
    double seconds = 0;
    ScriptSyntax::parseNumber(argument.text, seconds);
    context.driver.advance(seconds);
    return {};
}

std::string ApplicationCommands::background(ScriptContext& context, const ScriptArgument&) {
    context.driver.enterBackground();
    return {};
}

std::string ApplicationCommands::active(ScriptContext& context, const ScriptArgument&) {
    context.driver.becomeActive();
    return {};
}

// Writes the screen as a PNG; a relative path is taken in the snapshot folder, made when missing.
std::string ApplicationCommands::snapshot(ScriptContext& context, const ScriptArgument& argument) {
    std::filesystem::path path(argument.text);
    // With the folder "out", "a/b.png" becomes "out/a/b.png"; an absolute path stays as given, and
    // without a folder a relative one does too.
    if (path.is_relative() && !context.snapshotFolder.empty()) path = context.snapshotFolder / path;
    // A missing renderer counts as success, so the script goes on; only the trace tells that no
    // picture was written.
    if (!harness::Driver::hasSnapshotHook()) {
        if (context.trace)
            *context.trace << "snapshot: no renderer in this build; " << path.string() << " not written\n";
        return {};
    }
    // With an error code, a folder that cannot be made does not throw; the result of the snapshot
    // below decides what is reported.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    if (!context.driver.snapshot(path.string())) return "could not write " + path.string();
    if (context.trace) *context.trace << "snapshot: wrote " << path.string() << "\n";
    return {};
}

} // namespace shell
