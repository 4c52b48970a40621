/*
 * Holds the one table that ties each command name to its function, the form of its argument and
 * the usage text for a bad argument. The parser looks a name up with find and, when that gives
 * nothing, asks nearest for a suggestion. The table is constant and lives as long as the program,
 * so the entries and names handed out stay valid and need no owner. A new command needs only a row
 * here, provided its form already exists.
 */
#include "platform/shell/ScriptCommands.h"

#include "platform/shell/ApplicationCommands.h"
#include "platform/shell/DragCommands.h"
#include "platform/shell/ExpectationCommands.h"
#include "platform/shell/GatewayCommands.h"
#include "platform/shell/TouchCommands.h"
#include "platform/shell/TypingCommands.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace shell {

namespace {

using Form = ArgumentForm;

// Every command of the script language, family by family, with the form of its argument.
constexpr ScriptCommands::Entry kScriptCommands[] = {
    {"tap", &TouchCommands::tap, Form::Text, "write: tap TEXT"},
    {"tap-tag", &TouchCommands::tapTag, Form::WholeNumber, "a tag number is needed, e.g. tap-tag 1000"},
    {"tap-image", &TouchCommands::tapImage, Form::Text, "write: tap-image NAME"},
    {"tap-link", &TouchCommands::tapLink, Form::Text, "write: tap-link TEXT"},
    {"toggle", &TouchCommands::toggle, Form::Ordinal, "switches are counted from 1, e.g. toggle 1"},
    {"stepper", &TouchCommands::stepper, Form::StepperHalf, "write: stepper N + or stepper N -"},
    {"alert", &TouchCommands::alert, Form::Text, "write: alert BUTTON"},
    {"back", &TouchCommands::back, Form::None, "back takes no argument"},
    {"tab", &TouchCommands::tab, Form::Text, "write: tab TITLE"},

    {"page", &DragCommands::page, Form::OptionalCount, "page takes a count, e.g. page -1"},
    {"pull-down", &DragCommands::pullDown, Form::None, "pull-down takes no argument"},
    {"pull-up", &DragCommands::pullUp, Form::None, "pull-up takes no argument"},
    {"scroll-to", &DragCommands::scrollTo, Form::Text, "write: scroll-to TEXT"},
    {"draw", &DragCommands::draw, Form::Pattern,
     "write: draw NODES, the grid's nodes 1 to 9, e.g. draw 14789"},

    {"type", &TypingCommands::type, Form::FieldText, "write: type FIELD = TEXT"},
    {"paste", &TypingCommands::paste, Form::FieldText, "write: paste FIELD = TEXT"},
    {"select", &TypingCommands::select, Form::FieldRange, "write: select FIELD = START,LENGTH"},
    {"return", &TypingCommands::pressReturn, Form::None, "return takes no argument"},
    {"alert-type", &TypingCommands::alertType, Form::AlertFieldText, "write: alert-type FIELD-NUMBER = TEXT"},

    {"expect", &ExpectationCommands::expect, Form::Text, "write: expect TEXT"},
    {"expect-no", &ExpectationCommands::expectNo, Form::Text, "write: expect-no TEXT"},
    {"expect-page", &ExpectationCommands::expectPage, Form::Text, "write: expect-page TEXT"},
    {"expect-toast", &ExpectationCommands::expectToast, Form::Text, "write: expect-toast TEXT"},
    {"expect-title", &ExpectationCommands::expectTitle, Form::Text, "write: expect-title TEXT"},
    {"expect-alert", &ExpectationCommands::expectAlert, Form::Text, "write: expect-alert TEXT"},
    {"expect-sound", &ExpectationCommands::expectSound, Form::Text, "write: expect-sound FILE"},
    {"on-failure", &ExpectationCommands::onFailure, Form::Text, "write: on-failure TEXT"},

    {"open", &ApplicationCommands::open, Form::Text, "write: open CLASS"},
    {"wait", &ApplicationCommands::wait, Form::Seconds, "wait takes seconds, e.g. wait 1.5"},
    {"background", &ApplicationCommands::background, Form::None, "background takes no argument"},
    {"active", &ApplicationCommands::active, Form::None, "active takes no argument"},
    {"snapshot", &ApplicationCommands::snapshot, Form::Text, "write: snapshot FILE"},

    {"gateway-wait", &GatewayCommands::gatewayWait, Form::PositiveSeconds,
     "gateway-wait takes seconds, e.g. gateway-wait 86400"},
    {"claim-shared", &GatewayCommands::claimShared, Form::TwoWords, "write: claim-shared PHONE SMS-CODE"},
};

// The edits (a letter added, dropped or changed) that turn one name into the other.
std::size_t commandNameDistance(std::string_view from, std::string_view to) {
    // One row of the edit-distance table is enough: row[j] is the cost of turning the letters of
    // `from` read so far into the first j letters of `to`. Before any letter is read, that is j
    // additions.
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j <= to.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i) {
        // Keeps the value up and to the left, which the inner loop is about to overwrite. row[0]
        // becomes i because reaching an empty text means dropping all i letters.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            std::size_t above = row[j];
            // The three choices are dropping a letter of `from`, adding one of `to`, and changing
            // a letter, which is free when both agree. From "tpa" to "tap" the row goes 0 1 2 3,
            // then 1 0 1 2, then 2 1 1 1, then 3 2 1 2: the answer is 2, so two swapped letters
            // cost two edits.
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

} // namespace

// The match is exact, including case. The pointer leads into the constant table, so callers may
// keep it.
const ScriptCommands::Entry* ScriptCommands::find(std::string_view name) {
    auto found = std::find_if(std::begin(kScriptCommands), std::end(kScriptCommands),
                              [name](const Entry& entry) { return entry.name == name; });
    return found == std::end(kScriptCommands) ? nullptr : found;
}

std::string_view ScriptCommands::nearest(std::string_view name) {
    // A short name is close at one edit, a longer one at two.
    const std::size_t close = name.size() <= 4 ? 1 : 2;
    std::string_view best;
    // Starting one past the limit lets only names within it win. "pull-dwn" has eight letters and
    // may be two edits off, so it finds "pull-down" at one; "tpa" may be only one off, so "tap" at
    // two is not offered.
    std::size_t bestDistance = close + 1;
    for (const Entry& entry : kScriptCommands) {
        std::size_t distance = commandNameDistance(name, entry.name);
        // Being strictly smaller keeps the earlier row on a tie: "tax" is one edit from both "tap"
        // and "tab", and "tap" stands first.
        if (distance < bestDistance) {
            best = entry.name;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace shell
