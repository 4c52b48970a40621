/*
 * Starts both cursors at the number of toasts and sounds already there, so a script can expect
 * only those that come after its context is made. The rest finds inputs and words failures for the
 * commands.
 */
#include "platform/shell/ScriptContext.h"

#include "platform/shell/ScriptSyntax.h"

#include "platform/testing/Driver.h"

#include "platform/kits/SoundPlayer.h"

namespace shell {

ScriptContext::ScriptContext(harness::Driver& driver, std::ostream* trace)
    : driver(driver), trace(trace), toastCursor(driver.toasts().size()),
      soundCursor(kits::SoundPlayer::played().size()) {}

std::shared_ptr<ui::View> ScriptContext::findField(const std::string& target, std::string& failure) const {
    std::shared_ptr<ui::View> field;
    // "#3" asks the driver for index 2. Order 0 is refused before the subtraction, which would
    // wrap round. A lone "#" is treated as a placeholder or text.
    if (target.size() > 1 && target[0] == '#') {
        std::size_t order = ScriptSyntax::parseOrdinal(target);
        if (order == 0) {
            failure = "inputs are counted from #1";
            return nullptr;
        }
        field = driver.findInput(order - 1);
    } else {
        field = driver.findByPlaceholder(target);
        if (!field) field = driver.findByText(target);
    }
    if (!field) failure = "no visible input \"" + target + "\"";
    return field;
}

std::string ScriptContext::visibleSummary() const {
    std::string joined;
    for (const auto& t : driver.visibleTexts()) {
        // Checked before each text is added, so the summary may run past 300 bytes but never cuts
        // a text short.
        if (joined.size() > 300) {
            joined += " …";
            break;
        }
        joined += (joined.empty() ? "" : " | ") + t;
    }
    return "visible: " + (joined.empty() ? std::string("(nothing)") : joined);
}

std::string ScriptContext::failureOr(const std::string& otherwise) const {
    return driver.lastFailure().empty() ? otherwise : driver.lastFailure();
}

} // namespace shell
