#include "platform/foundation/Environment.h"

#include "platform/foundation/DefaultsWriter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

namespace foundation {

Environment Environment::standard() {
    Environment environment;
    environment.clock = std::make_shared<RealClock>();
    environment.runLoop = std::make_shared<RunLoop>(environment.clock);
    environment.notificationCenter = std::make_shared<NotificationCenter>();
    environment.settings = std::make_shared<Settings>(Settings::defaults());
    // Reads its file only when first used.
    environment.userDefaults =
        std::make_shared<UserDefaults>(UserDefaults::defaultDataFolder(), environment.runLoop);
    return environment;
}

Environment& Environment::current() {
    // The defaults writer is made first so that it is destroyed last: an exit that skips the
    // application's teardown destroys the environment's defaults, which write what they hold through it.
    static Environment environment = (DefaultsWriter::shared(), standard());
    return environment;
}

ScopedEnvironment::ScopedEnvironment(Environment replacement)
    : m_previous(std::move(Environment::current())) {
    Environment::current() = std::move(replacement);
}

ScopedEnvironment::~ScopedEnvironment() {
    Environment::current() = std::move(m_previous);
}

} // namespace foundation
