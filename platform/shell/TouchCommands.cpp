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
    double tag = 0;
    if (!ScriptSyntax::parseNumber(argument.text, tag)) return "a tag number is needed";
    auto& driver = context.driver;
    return driver.tap(driver.findByTag(static_cast<int>(tag))) ? "" : "no visible view with this tag";
}

// The topmost visible button or picture showing the named image (a button without a title).
std::string TouchCommands::tapImage(ScriptContext& context, const ScriptArgument& argument) {
    const std::string& name = argument.text;
    const std::string wanted = ui::ResourceResolver::baseName(name);
    auto shows = [&wanted](const std::shared_ptr<const ui::Image>& image) {
        return image && ui::ResourceResolver::baseName(image->name()) == wanted;
    };
    std::shared_ptr<ui::View> found;
    for (const auto& view : context.driver.findByClass("Button")) {
        auto button = std::static_pointer_cast<ui::Button>(view);
        if (shows(button->currentImage()) || shows(button->currentBackgroundImage())) found = view;
    }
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
    std::size_t order = ScriptSyntax::parseOrdinal(argument.text);
    if (order == 0) return "switches are counted from 1, e.g. toggle 1";
    return context.driver.toggleSwitch(order - 1) ? "" : context.driver.lastFailure();
}

// stepper N + / stepper N -
std::string TouchCommands::stepper(ScriptContext& context, const ScriptArgument& argument) {
    const std::string& text = argument.text;
    auto space = text.find_last_of(" \t");
    std::string sign = space == std::string::npos ? std::string() : text.substr(space + 1);
    std::size_t order = space == std::string::npos
                            ? 0
                            : ScriptSyntax::parseOrdinal(ScriptSyntax::trim(text.substr(0, space)));
    if (order == 0 || (sign != "+" && sign != "-")) return "write: stepper N + or stepper N -";
    return context.driver.tapStepper(order - 1, sign == "+") ? "" : context.driver.lastFailure();
}

std::string TouchCommands::alert(ScriptContext& context, const ScriptArgument& argument) {
    if (!context.driver.frontAlert()) return "no alert is standing";
    return context.driver.tapAlertButton(argument.text)
               ? ""
               : "the front alert has no button \"" + argument.text + "\"";
}

std::string TouchCommands::back(ScriptContext& context, const ScriptArgument&) {
    return context.driver.goBack() ? "" : "there is no way back on this screen";
}

std::string TouchCommands::tab(ScriptContext& context, const ScriptArgument& argument) {
    return context.driver.selectTab(argument.text) ? "" : "no tab \"" + argument.text + "\"";
}

} // namespace shell
