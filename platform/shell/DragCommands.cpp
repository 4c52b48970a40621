/*
 * Turns each drag command into one driver call, giving an empty string on success and a reason on
 * failure.
 */
#include "platform/shell/DragCommands.h"

#include "platform/shell/ScriptContext.h"
#include "platform/shell/ScriptSyntax.h"

#include "platform/testing/Driver.h"

namespace shell {

std::string DragCommands::page(ScriptContext& context, const ScriptArgument& argument) {
    // The count starts at 1, so the command without an argument turns one page.
    long pages = 1;
    if (!argument.text.empty()) ScriptSyntax::parseWholeNumber(argument.text, pages);
    return context.driver.page(static_cast<int>(pages)) ? "" : context.failureOr("no pager on screen");
}

std::string DragCommands::pullDown(ScriptContext& context, const ScriptArgument&) {
    return context.driver.pullDown() ? "" : context.failureOr("nothing on screen scrolls vertically");
}

std::string DragCommands::pullUp(ScriptContext& context, const ScriptArgument&) {
    return context.driver.pullUp() ? "" : context.failureOr("nothing on screen scrolls vertically");
}

// The driver's own failure text is the whole answer here; the commands above also supply a wording
// of their own through failureOr.
std::string DragCommands::scrollTo(ScriptContext& context, const ScriptArgument& argument) {
    return context.driver.scrollTo(argument.text) ? "" : context.driver.lastFailure();
}

std::string DragCommands::draw(ScriptContext& context, const ScriptArgument& argument) {
    return context.driver.drawPattern(argument.text) ? "" : "no gesture grid on screen";
}

} // namespace shell
