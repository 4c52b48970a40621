#include "platform/foundation/Environment.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/platform/foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using foundation::Environment;

TEST(Environment, ScopedReplacementIsInForceThenRestored) {
    auto original = Environment::current().runLoop;
    ASSERT_TRUE(original);
    ASSERT_TRUE(Environment::current().settings);
    {
        Environment replacement = Environment::standard();
        auto clock = std::make_shared<foundation::ManualClock>();
        replacement.clock = clock;
        replacement.runLoop = std::make_shared<foundation::RunLoop>(clock);
        foundation::ScopedEnvironment scope(replacement);
        EXPECT_EQ(Environment::current().clock, clock);
        EXPECT_NE(Environment::current().runLoop, original);
    }
    EXPECT_EQ(Environment::current().runLoop, original);
}

// An exit that skips the application's own teardown (an X server's fatal error ends the window that
// way) destroys the statics: what the environment's defaults hold unsaved is still written.
TEST(EnvironmentDeathTest, DefaultsChangedBeforeAnExitAreWritten) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: the statics made in this order
    // The child runs this test again from its start: it takes the parent's folder from the environment.
    constexpr const char* kFolderVariable = "GOLD_EXIT_TEST_FOLDER";
    std::unique_ptr<TemporaryFolder> folder;
    std::string path;
    if (const char* given = std::getenv(kFolderVariable)) {
        path = given;
    } else {
        folder = std::make_unique<TemporaryFolder>();
        path = folder->path();
        ::setenv(kFolderVariable, path.c_str(), 1);
    }
    EXPECT_EXIT(
        {
            Environment& environment = Environment::current();
            // Held by the environment alone, as the application holds its defaults.
            environment.userDefaults = std::make_shared<foundation::UserDefaults>(path, environment.runLoop);
            environment.userDefaults->setInteger(1, "first");
            environment.userDefaults->synchronize();
            environment.userDefaults->setInteger(2, "second");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv(kFolderVariable);
    auto clock = std::make_shared<foundation::ManualClock>();
    foundation::UserDefaults reread(path, std::make_shared<foundation::RunLoop>(clock));
    EXPECT_EQ(reread.integerForKey("first"), 1);
    EXPECT_EQ(reread.integerForKey("second"), 2);
}

} // namespace
