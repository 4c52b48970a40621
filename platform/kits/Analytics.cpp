/*
 * Holds the one shared Analytics object, built on first use.
 */
#include "platform/kits/Analytics.h"

namespace kits {

Analytics& Analytics::shared() {
    static Analytics analytics;
    return analytics;
}

} // namespace kits
