#pragma once

#include "platform/foundation/Environment.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/platform/foundation/TemporaryFolder.h"
#include "tests/platform/foundation/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Puts in force an environment with a manual clock (2021-06-15 10:00 in Shanghai), a run loop on it,
// a notification centre, the default settings and user defaults in a fresh temporary folder.
class TestEnvironment : public ::testing::Test {
protected:
    TimeZoneScope zone{"Asia/Shanghai"};
    TemporaryFolder folder;
    std::shared_ptr<foundation::ManualClock> clock = std::make_shared<foundation::ManualClock>();
    std::shared_ptr<foundation::RunLoop> runLoop = std::make_shared<foundation::RunLoop>(clock);
    std::optional<foundation::ScopedEnvironment> scope;

    void SetUp() override {
        foundation::Environment environment;
        environment.clock = clock;
        environment.runLoop = runLoop;
        environment.notificationCenter = std::make_shared<foundation::NotificationCenter>();
        environment.settings = std::make_shared<foundation::Settings>(foundation::Settings::defaults());
        environment.userDefaults = std::make_shared<foundation::UserDefaults>(folder.path(), runLoop);
        scope.emplace(std::move(environment));
    }
    void TearDown() override { scope.reset(); }

    foundation::Environment& environment() { return foundation::Environment::current(); }
    // The store as another start of the application would read it from the file.
    std::shared_ptr<foundation::UserDefaults> reopenedDefaults() {
        return std::make_shared<foundation::UserDefaults>(folder.path());
    }
};
