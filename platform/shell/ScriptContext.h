#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace harness {
class Driver;
}
namespace ui {
class View;
}

namespace shell {

// What the commands of one script run share: the driver, the trace, how far the toasts and the sounds
// have been expected, and the snapshot folder; and the finding and the failure texts that several
// commands use.
struct ScriptContext {
    ScriptContext(harness::Driver& driver, std::ostream* trace);

    // An input named by its placeholder, a text it shows, or "#N" (the Nth on screen); nothing, with
    // the reason in `failure`, when none is.
    std::shared_ptr<ui::View> findField(const std::string& target, std::string& failure) const;
    // The texts on screen, shortened, for a message about something that is not there.
    std::string visibleSummary() const;
    // The driver's reason for its last failure, or the given one when it has none.
    std::string failureOr(const std::string& otherwise) const;

    harness::Driver& driver;
    std::ostream* trace;
    // The first toast and the first sound not yet expected.
    std::size_t toastCursor;
    std::size_t soundCursor;
    // The folder of `snapshot FILE` when FILE is a relative path; the current folder when empty.
    std::filesystem::path snapshotFolder;
    // What the script said a failing line's report should add (`on-failure`), e.g. what it needs run
    // before it; empty when it said nothing.
    std::string failureAdvice;
};

} // namespace shell
