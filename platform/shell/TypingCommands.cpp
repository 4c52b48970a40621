/*
 * Carries out the script commands that enter or select text. Those with an assignment split it at
 * first into a target and a value, then resolve the target and pass both to the driver. As with
 * the other commands, an empty string means success and any other is the failure message.
 */
#include "platform/shell/TypingCommands.h"

#include "platform/shell/ScriptContext.h"
#include "platform/shell/ScriptSyntax.h"

#include "platform/testing/Driver.h"

#include "platform/ui/Window.h"

namespace shell {

namespace {

// Selects the driver call in `enterText`; finding the field and reporting errors are the same for
// both.
enum class TextEntry { Keys, Paste };

// type FIELD = TEXT, paste FIELD = TEXT
std::string enterText(ScriptContext& context, const ScriptArgument& argument, TextEntry entry) {
    std::string target, value;
    ScriptSyntax::splitAssignment(argument.written, target, value);
    std::string failure;
    // `findField` words its own failure, which is returned unchanged, and the driver is not called
    // without a field.
    auto field = context.findField(target, failure);
    if (!field) return failure;
    bool done =
        entry == TextEntry::Keys ? context.driver.type(field, value) : context.driver.paste(field, value);
    return done ? "" : "the input does not take text";
}

} // namespace

std::string TypingCommands::type(ScriptContext& context, const ScriptArgument& argument) {
    return enterText(context, argument, TextEntry::Keys);
}

std::string TypingCommands::paste(ScriptContext& context, const ScriptArgument& argument) {
    return enterText(context, argument, TextEntry::Paste);
}

// select FIELD = START,LENGTH
std::string TypingCommands::select(ScriptContext& context, const ScriptArgument& argument) {
    std::string target, range;
    std::size_t start = 0, length = 0;
    ScriptSyntax::splitAssignment(argument.written, target, range);
    // For a range written as 2,3 the selection starts at 2 and is 3 long.
    ScriptSyntax::parseRange(range, start, length);
    std::string failure;
    auto field = context.findField(target, failure);
    if (!field) return failure;
    if (context.driver.selectRange(field, start, length)) return {};
    return context.failureOr("the input cannot be selected");
}

std::string TypingCommands::pressReturn(ScriptContext& context, const ScriptArgument&) {
    auto w = context.driver.window();
    // With no window there is no responder to ask for, and the driver is handed null.
    auto responder = w ? w->firstResponder() : nullptr;
    return context.driver.pressReturn(responder) ? "" : "no input is being edited";
}

// alert-type N = TEXT
std::string TypingCommands::alertType(ScriptContext& context, const ScriptArgument& argument) {
    std::string index, value;
    ScriptSyntax::splitAssignment(argument.written, index, value);
    const std::size_t order = ScriptSyntax::parseOrdinal(index);
    // The cast comes before the subtraction, so the arithmetic is signed: field 1 becomes index 0,
    // and an order of 0 would give -1 instead of wrapping to a huge value.
    return context.driver.typeInAlertField(static_cast<int>(order) - 1, value)
               ? ""
               : "the front alert has no such field";
}

} // namespace shell
