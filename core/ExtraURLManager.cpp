/*
 * Keeps one process-wide object; `reset` assigns over it, so references already taken stay valid.
 */
#include "core/ExtraURLManager.h"

ExtraURLManager& ExtraURLManager::sharedManager() {
    static ExtraURLManager manager;
    return manager;
}

void ExtraURLManager::reset() {
    sharedManager() = ExtraURLManager();
}

std::string ExtraURLManager::routeSegment() const {
    return extraURLStr.value_or(std::string());
}
