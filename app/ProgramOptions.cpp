/*
 * Turns the command line into a ProgramOptions value and holds the help text. The parser walks the
 * arguments once from left to right; switches set a flag, and the other options also consume the
 * argument after them. The first fault ends the walk with a message and no options, so nothing
 * after it is looked at. File names, folders and the device name are stored as given, without a
 * check here.
 */
#include "app/ProgramOptions.h"

#include <cmath>
#include <map>
#include <sstream>

namespace {

// The longest pause between two commands of a script shown in the window.
constexpr double kLongestPause = 60;

// Shares its way of reading a number with parseClockAt below, but has an upper limit as well.
bool parsePause(const std::string& text, double& seconds) {
    std::istringstream in(text);
    in >> seconds;
    // Reaching the end of the text proves that all of it was the number: "0.5" passes, while
    // "0.5s" stops at the "s" and is refused. Empty text fails to read at all. Both limits are
    // allowed, so 0 and 60 pass and 60.5 does not.
    return !in.fail() && in.eof() && seconds >= 0 && seconds <= kLongestPause;
}

// Seconds since 1970, whole or not, from 0 on.
bool parseClockAt(const std::string& text, double& seconds) {
    std::istringstream in(text);
    in >> seconds;
    return !in.fail() && in.eof() && seconds >= 0 && std::isfinite(seconds);
}

} // namespace

// The error pointer may be null, in which case a fault is told by the empty result alone.
std::optional<ProgramOptions> ProgramOptions::parse(const std::vector<std::string>& arguments,
                                                    std::string* error) {
    ProgramOptions options;
    std::string pause;
    // Maps each option that takes plain text to the field that receives it, so another such option
    // needs only a field and an entry here, besides its help text.
    const std::map<std::string, std::string ProgramOptions::*> valued{
        {"--settings", &ProgramOptions::settingsFile},
        {"--data-dir", &ProgramOptions::dataDir},
        {"--device", &ProgramOptions::device},
        {"--script", &ProgramOptions::script},
        {"--snapshot-dir", &ProgramOptions::snapshotDir},
        {"--snapshot-on-signal", &ProgramOptions::snapshotOnSignal}};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--exit-after-script") {
            options.exitAfterScript = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--clock-at") {
            double seconds = 0;
            // The bounds test must come first, since it keeps the parser from reading past the
            // last argument when the option ends the line.
            if (i + 1 >= arguments.size() || !parseClockAt(arguments[i + 1], seconds)) {
                if (error)
                    *error = "--clock-at takes seconds since 1970, e.g. --clock-at 1623722400" +
                             (i + 1 < arguments.size() ? ", not " + arguments[i + 1] : std::string());
                return std::nullopt;
            }
            options.clockAt = seconds;
            // Steps over the value, which the loop would otherwise take for an unknown option.
            ++i;
        } else if (auto it = valued.find(argument); it != valued.end() || argument == "--pause") {
            // The pause is not in the map because its value is a number, yet it shares this branch
            // for the missing-value test. An iterator at the end of the map therefore means the
            // pause further down.
            if (i + 1 >= arguments.size()) {
                if (error) *error = argument + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like: "--script --headless" sets the
            // script to "--headless" and leaves the headless flag false.
            const std::string& value = arguments[++i];
            if (it != valued.end()) {
                options.*(it->second) = value;
            } else if (!parsePause(value, options.pauseSeconds)) {
                // The limit of 60 is written out here and must change together with kLongestPause.
                if (error) *error = "--pause takes seconds from 0 to 60, e.g. --pause 0.5, not " + value;
                return std::nullopt;
            }
        } else {
            if (error) *error = "unknown option " + argument;
            return std::nullopt;
        }
    }
    return options;
}

const char* ProgramOptions::usage() {
    // The defaults named in this text, such as 0.8 and iphone6, are copies of the initial values
    // in the struct, so a change to one needs the same change to the other.
    return "usage: goldapp [--settings FILE] [--data-dir DIR] [--device NAME] [--headless] [--script FILE]\n"
           "               [--pause SECONDS] [--exit-after-script] [--snapshot-dir DIR]\n"
           "               [--snapshot-on-signal FILE] [--clock-at SECONDS] [--check] [--version]\n"
           "  --settings FILE  JSON overrides of the built-in settings (gateway address, signing...)\n"
           "  --data-dir DIR   the application's data folder (user defaults); a later run restores the "
           "session\n"
           "  --device NAME    iphone4, iphone5, iphone6 (default) or iphone6plus, or the same by pixel "
           "size:\n"
           "                   640x960, 640x1136, 750x1334, 1242x2208\n"
           "  --headless       no window: run --script, or else the tour of the four tabs\n"
           "  --script FILE    driver commands (tap, type, wait, expect...); exits 1 at the first failure.\n"
           "                   With a window, it shows the commands run one after another, then stays open\n"
           "  --pause SECONDS  in the window: the pause after each command of the script (default 0.8)\n"
           "  --exit-after-script  in the window: close it when the script ends\n"
           "  --snapshot-dir DIR   where a script's snapshot FILE is written when FILE is a relative path\n"
           "                   (default: the snapshots folder of the data folder)\n"
           "  --snapshot-on-signal FILE  in the window: write the screen to FILE (PNG) on each SIGUSR1\n"
           "  --clock-at SECONDS   without a window and in a script shown in it: the application's clock\n"
           "                   starts at these seconds since 1970 (default: the time it starts), for\n"
           "                   runs that must come out the same each time\n"
           "  --check          check the options, the settings file and the script (every line's command\n"
           "                   and argument), then exit: 0 when they can be used, 2 naming what cannot\n"
           "  --version        print the version\n"
           "The data folder is used by one goldapp at a time. SIGINT and SIGTERM end goldapp at any moment; "
           "in the\n"
           "window and in a script, after the command being run, with the user defaults written.\n";
}
