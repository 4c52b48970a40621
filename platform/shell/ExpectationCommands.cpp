/*
 * Checks the present screen, toasts, alerts or sounds against the script's text and answers an
 * empty text when the check holds, else a reason for the report. Toasts and sounds share one
 * scheme: the search starts at a cursor kept in the context, and a hit moves that cursor past the
 * match. A script must therefore expect them in the order they came. A failed check leaves the
 * cursor where it was.
 */
#include "platform/shell/ExpectationCommands.h"

#include "platform/shell/ScriptContext.h"

#include "platform/testing/Driver.h"

#include "platform/kits/SoundPlayer.h"

#include <filesystem>

namespace shell {

std::string ExpectationCommands::expect(ScriptContext& context, const ScriptArgument& argument) {
    return context.driver.findByText(argument.text) ? "" : "not visible (" + context.visibleSummary() + ")";
}

std::string ExpectationCommands::expectNo(ScriptContext& context, const ScriptArgument& argument) {
    return context.driver.findByText(argument.text) ? "still visible" : "";
}

std::string ExpectationCommands::expectPage(ScriptContext& context, const ScriptArgument& argument) {
    return context.driver.pageShows(argument.text) ? "" : "no web page on screen shows it";
}

std::string ExpectationCommands::expectToast(ScriptContext& context, const ScriptArgument& argument) {
    const std::string& text = argument.text;
    auto toasts = context.driver.toasts();
    // The match need not be the next toast: with the cursor at 0 and toasts A, B, C, expecting B
    // passes and sets the cursor to 2, so A can no longer be expected.
    for (std::size_t i = context.toastCursor; i < toasts.size(); ++i)
        if (toasts[i].detailText == text || toasts[i].text == text) {
            context.toastCursor = i + 1;
            return {};
        }
    std::string shown;
    for (std::size_t i = context.toastCursor; i < toasts.size(); ++i)
        shown += (shown.empty() ? "" : ", ") +
                 (toasts[i].detailText.empty() ? toasts[i].text : toasts[i].detailText);
    return "no such toast since the last one expected (shown: " + (shown.empty() ? "none" : shown) + ")";
}

std::string ExpectationCommands::expectTitle(ScriptContext& context, const ScriptArgument& argument) {
    std::string shown = context.driver.title();
    return shown == argument.text ? "" : "the title is \"" + shown + "\"";
}

std::string ExpectationCommands::expectAlert(ScriptContext& context, const ScriptArgument& argument) {
    const std::string& text = argument.text;
    // Title and message are optional; a missing one equals no text, so an alert without a title
    // can still match by its message.
    for (const auto& alert : context.driver.standingAlerts())
        if (alert->title() == text || alert->message() == text) return {};
    std::string standing;
    for (const auto& alert : context.driver.standingAlerts())
        standing += (standing.empty() ? "" : ", ") + alert->title().value_or("") + "/" +
                    alert->message().value_or("");
    return "no standing alert with this title or message (standing: " +
           (standing.empty() ? "none" : standing) + ")";
}

std::string ExpectationCommands::expectSound(ScriptContext& context, const ScriptArgument& argument) {
    const std::string& name = argument.text;
    const auto& played = kits::SoundPlayer::played();
    // Only the last part of the path is compared, extension included: sounds/ding.wav is expected
    // as ding.wav.
    for (std::size_t i = context.soundCursor; i < played.size(); ++i)
        if (std::filesystem::path(played[i]).filename() == name) {
            context.soundCursor = i + 1;
            return {};
        }
    return "no sound \"" + name + "\" played since the last one expected";
}

std::string ExpectationCommands::onFailure(ScriptContext& context, const ScriptArgument& argument) {
    context.failureAdvice = argument.text;
    return "";
}

} // namespace shell
