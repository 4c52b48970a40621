/*
 * Checks that a sink set on Log receives the written lines in order, and that putting back the
 * sink setSink returned ends the capture.
 */
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, SinkCapturesLinesAndRestores) {
    std::vector<std::string> lines;
    auto previous = foundation::Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    foundation::Log::write("one");
    foundation::Log::write("two");
    // The sink refers to the local vector, so it must be replaced before the test returns.
    foundation::Log::setSink(previous);
    foundation::Log::write("to standard error");
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
}

} // namespace
