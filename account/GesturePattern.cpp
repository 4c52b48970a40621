/*
 * Answers questions about the stored gesture patterns and changes them, keeping no copy: each call
 * goes straight to GestureLockStore. The lock has no flag of its own; its state follows from the
 * confirmed pattern.
 */
#include "account/GesturePattern.h"

#include "core/UntitlyFile.h"

#include "platform/kits/GestureLockStore.h"

bool GesturePattern::isLockOn() {
    return !UntitlyFile::isEmpty(saved());
}

std::optional<std::string> GesturePattern::saved() {
    return kits::GestureLockStore::savedPattern();
}

std::optional<std::string> GesturePattern::firstEntry() {
    return kits::GestureLockStore::firstPattern();
}

bool GesturePattern::isSettingUnfinished() {
    // Once a pattern is confirmed this is false, even if the first entry is still stored.
    return !UntitlyFile::isEmpty(firstEntry()) && !isLockOn();
}

void GesturePattern::saveFinal(const std::string& pattern) {
    kits::GestureLockStore::saveFinal(pattern);
}

void GesturePattern::removeFirstEntry() {
    kits::GestureLockStore::saveFirst(std::nullopt);
}

void GesturePattern::removeAll() {
    kits::GestureLockStore::removeAll();
}
