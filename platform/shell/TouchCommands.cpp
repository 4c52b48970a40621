/*
 * Carries out the tapping commands of a script by translating each argument into calls on the
 * context's driver. Each command answers with a string: empty when the driver succeeded, otherwise
 * the message that explains the failure. That message is either worded here or taken from the
 * driver's last failure.
 */
#include "platform/shell/TouchCommands.h"

#include "platform/shell/ScriptContext.h"
#include "platform/shell/ScriptSyntax.h"

#include "platform/testing/Driver.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ResourceResolver.h"

namespace shell {

std::string TouchCommands::tap(ScriptContext& context, const ScriptArgument& argument) {
    if (context.driver.tapText(argument.text)) return {};
    return context.failureOr("no visible \"" + argument.text + "\" (" + context.visibleSummary() + ")");
}

std::string TouchCommands::tapTag(ScriptContext& context, const ScriptArgument& argument) {
    long tag = 0;
    ScriptSyntax::parseWholeNumber(argument.text, tag);
    auto& driver = context.driver;
    return driver.tap(driver.findByTag(static_cast<int>(tag))) ? "" : "no visible view with this tag";
}

// The topmost visible button or picture showing the named image (a button without a title).
std::string TouchCommands::tapImage(ScriptContext& context, const ScriptArgument& argument) {
    const std::string& name = argument.text;
    // Both sides are reduced by `baseName` before they are compared, so the script need not write
    // the name exactly as the image holds it.
    const std::string wanted = ui::ResourceResolver::baseName(name);
    auto shows = [&wanted](const std::shared_ptr<const ui::Image>& image) {
        return image && ui::ResourceResolver::baseName(image->name()) == wanted;
    };
    // Each match replaces the one before, so the last in the driver's order wins; getting the
    // topmost view rests on that order running from back to front.
    std::shared_ptr<ui::View> found;
    for (const auto& view : context.driver.findByClass("Button")) {
        // The unchecked cast relies on the class lookup returning nothing but buttons.
        auto button = std::static_pointer_cast<ui::Button>(view);
        if (shows(button->currentImage()) || shows(button->currentBackgroundImage())) found = view;
    }
    // Pictures are searched only when no button matched, so a button showing the image wins even
    // over a picture listed later.
    if (!found)
        for (const auto& view : context.driver.findByClass("ImageView"))
            if (shows(std::static_pointer_cast<ui::ImageView>(view)->image())) found = view;
    if (!found) return "no visible button or picture shows \"" + name + "\"";
    return context.driver.tap(found) ? "" : context.driver.lastFailure();
}

std::string TouchCommands::tapLink(ScriptContext& context, const ScriptArgument& argument) {
    return context.driver.tapLink(argument.text) ? "" : context.driver.lastFailure();
}

std::string TouchCommands::toggle(ScriptContext& context, const ScriptArgument& argument) {
    // Scripts count switches from 1 and the driver from 0: ordinal 2 becomes index 1.
    const std::size_t order = ScriptSyntax::parseOrdinal(argument.text);
    return context.driver.toggleSwitch(order - 1) ? "" : context.driver.lastFailure();
}

// stepper N + / stepper N -
std::string TouchCommands::stepper(ScriptContext& context, const ScriptArgument& argument) {
    std::size_t order = 0;
    bool plus = false;
    ScriptSyntax::parseStepperHalf(argument.text, order, plus);
    // The driver counts steppers from 0 as well, so order 2 with `plus` set taps the plus half of
    // the stepper at index 1.
    return context.driver.tapStepper(order - 1, plus) ? "" : context.driver.lastFailure();
}

std::string TouchCommands::alert(ScriptContext& context, const ScriptArgument& argument) {
    // Checked first, so that a missing alert is reported differently from an alert without the
    // named button.
    if (!context.driver.frontAlert()) return "no alert is standing";
    return context.driver.tapAlertButton(argument.text)
               ? ""
               : "the front alert has no button \"" + argument.text + "\"";
}

std::string TouchCommands::back(ScriptContext& context, const ScriptArgument&) {
    return context.driver.goBack() ? "" : "there is no way back on this screen";
}

std::string TouchCommands::tab(ScriptContext& context, const ScriptArgument& argument) {
    if (context.driver.selectTab(argument.text)) return {};
    return "no tab \"" + argument.text + "\" (" + context.failureOr("not on screen") + ")";
}

} // namespace shell
