/*
 * Reads and writes two pattern entries in the user defaults of the current Environment, which is
 * looked up anew at each call. Without user defaults, reads give nothing and writes do nothing.
 */
#include "platform/kits/GestureLockStore.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"

namespace kits {

namespace {

std::optional<std::string> read(const char* key) {
    auto defaults = foundation::Environment::current().userDefaults;
    return defaults ? defaults->stringForKey(key) : std::nullopt;
}

void write(const char* key, const std::optional<std::string>& value) {
    auto defaults = foundation::Environment::current().userDefaults;
    if (!defaults) return;
    if (value)
        defaults->setObject(*value, key);
    else
        defaults->removeObjectForKey(key);
    // Hands the change to the writer now rather than with the task posted to the run loop; it does
    // not wait for the disk.
    defaults->synchronize();
}

} // namespace

std::optional<std::string> GestureLockStore::savedPattern() {
    return read(kFinalKey);
}

std::optional<std::string> GestureLockStore::firstPattern() {
    return read(kFirstKey);
}

void GestureLockStore::saveFinal(const std::optional<std::string>& pattern) {
    write(kFinalKey, pattern);
}

void GestureLockStore::saveFirst(const std::optional<std::string>& pattern) {
    write(kFirstKey, pattern);
}

void GestureLockStore::removeAll() {
    saveFirst(std::nullopt);
    saveFinal(std::nullopt);
}

} // namespace kits
