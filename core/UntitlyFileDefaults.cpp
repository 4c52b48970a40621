// The helpers of UntitlyFile that reach the environment: user defaults, dates, the data folder.
#include "core/UntitlyFile.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr double kSecondsPerDay = 86400;

// Looked up anew on each call, so it follows the current environment. The environment keeps
// ownership, and the pointer is null when it has no store, which callers must test.
foundation::UserDefaults* defaults() {
    return foundation::Environment::current().userDefaults.get();
}

} // namespace

nlohmann::json UntitlyFile::objectForKey(const std::string& key) {
    // Without a store the answer is JSON null, the same as for an absent key.
    return defaults() ? defaults()->objectForKey(key) : nlohmann::json();
}

void UntitlyFile::setObject(const nlohmann::json& value, const std::string& key) {
    if (!defaults()) return;
    defaults()->setObject(value, key);
    defaults()->synchronize();
}

bool UntitlyFile::boolForKey(const std::string& key) {
    // A missing store reads as false, so callers cannot tell it from a stored false.
    return defaults() && defaults()->boolForKey(key);
}

void UntitlyFile::setBool(bool value, const std::string& key) {
    if (!defaults()) return;
    defaults()->setBool(value, key);
    defaults()->synchronize();
}

std::optional<double> UntitlyFile::dateFromString(std::string_view text) {
    return foundation::DateFormatter("yyyy-MM-dd").dateFromString(text);
}

std::string UntitlyFile::stringFromDate(double date) {
    return foundation::DateFormatter("yyyy-MM-dd").stringFromDate(date);
}

std::optional<std::string> UntitlyFile::documentPath() {
    // A store may exist without a folder; its empty path is turned into no value.
    if (!defaults() || defaults()->dataFolder().empty()) return std::nullopt;
    return defaults()->dataFolder();
}

double UntitlyFile::PlusTime(double days) {
    // The clock must be set, as it is used without a test. Fractions and negative counts work: 1.5
    // days adds 129600 seconds.
    double date = foundation::Environment::current().clock->now() + days * kSecondsPerDay;
    foundation::Log::write("time=" + foundation::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(date));
    return date;
}
