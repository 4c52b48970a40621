#pragma once

#include <optional>
#include <string>

// The gateway route segment handed out by the version-management query at launch, and whether that
// query has ended and whether it got an answer. One object for the process; the launch screen is its
// only writer. The flags are only ever set, never cleared.
class ExtraURLManager {
public:
    static ExtraURLManager& sharedManager();
    // Puts the one object back to its first state (a new process, or a new test).
    static void reset();

    // The route segment: "versionState" of the last answer with code 200; absent before one.
    std::optional<std::string> extraURLStr;
    // A launch query has ended (with an answer or a transport failure).
    bool requsetedState = false;
    // A launch query has received an answer (any answer code).
    bool requsetedSucceedState = false;

    // The segment to insert into a gateway address: the route segment when it is a non-empty text,
    // else the empty text.
    std::string routeSegment() const;
};
