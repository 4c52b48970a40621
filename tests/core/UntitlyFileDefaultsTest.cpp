/*
 * Checks the helpers that depend on the environment: stored values, dates in the local time zone,
 * the data folder and the log. Writes go through the static helpers and are read back through a
 * second store opened on the same folder, which sees just what has reached the file. The manual
 * clock makes the computed dates exact.
 */
#include "core/UntitlyFile.h"
#include "platform/foundation/Log.h"
#include "tests/core/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using UntitlyFileDefaults = TestEnvironment;

TEST_F(UntitlyFileDefaults, WritesReachTheFileAtOnce) {
    EXPECT_TRUE(UntitlyFile::objectForKey("preTime").is_null());
    UntitlyFile::setObject(1623722400.5, "preTime");
    UntitlyFile::setBool(true, "myGoldHideBtnState");
    // No run-loop turn has happened: the values must already be in the file.
    auto reopened = reopenedDefaults();
    EXPECT_EQ(reopened->objectForKey("preTime"), 1623722400.5);
    EXPECT_TRUE(reopened->boolForKey("myGoldHideBtnState"));
    EXPECT_EQ(UntitlyFile::objectForKey("preTime"), 1623722400.5);
    EXPECT_TRUE(UntitlyFile::boolForKey("myGoldHideBtnState"));
    EXPECT_FALSE(UntitlyFile::boolForKey("isFirstOpen"));

    // Storing null clears the value in the file too.
    UntitlyFile::setObject(nullptr, "preTime");
    EXPECT_TRUE(reopenedDefaults()->objectForKey("preTime").is_null());
}

TEST_F(UntitlyFileDefaults, DatesAndTheDataFolder) {
    auto date = UntitlyFile::dateFromString("2021-06-15");
    ASSERT_TRUE(date);
    EXPECT_EQ(*date, 1623686400.0); // local midnight in Shanghai
    // 86399 seconds later is 23:59:59 of the same local day.
    EXPECT_EQ(UntitlyFile::stringFromDate(*date + 86399), "2021-06-15");
    EXPECT_FALSE(UntitlyFile::dateFromString("2021-02-30"));
    EXPECT_EQ(UntitlyFile::documentPath(), folder.path());
}

TEST_F(UntitlyFileDefaults, PlusTimeCountsDaysFromTheClockAndLogsTheDate) {
    std::vector<std::string> lines;
    auto previous = foundation::Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    double later = UntitlyFile::PlusTime(1.5);
    // The former sink is put back before the checks, so a failing one cannot leave the lambda with
    // its dangling reference installed.
    foundation::Log::setSink(previous);
    EXPECT_EQ(later, clock->now() + 1.5 * 86400);
    EXPECT_EQ(lines, std::vector<std::string>{"time=2021-06-16 22:00:00"});
}

} // namespace
