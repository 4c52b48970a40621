#include "platform/foundation/Environment.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"

#include <gtest/gtest.h>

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

} // namespace
