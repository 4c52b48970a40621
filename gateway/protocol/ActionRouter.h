#pragma once

#include "gateway/protocol/Answer.h"

#include <map>
#include <string>
#include <vector>

namespace gateway {

struct ActionContext;

// Whether an action needs the customer's session.
enum class SessionRule {
    None,     // answered to anyone; the header's token is not looked at
    Optional, // a token, when the header carries one, must be live (304/306 otherwise)
    Required, // a live token is needed (304 when superseded, 306 otherwise)
};

// Whether an action only reads the store: reading actions run side by side on reading connections.
enum class StoreAccess { Write, Read };

using ActionHandler = Answer (*)(ActionContext& context);

struct ActionRoute {
    SessionRule session = SessionRule::Required;
    ActionHandler handler = nullptr;
    StoreAccess access = StoreAccess::Write;
};

// The gateway actions by path ("module/action").
class ActionRouter {
public:
    void add(const std::string& path, SessionRule session, ActionHandler handler,
             StoreAccess access = StoreAccess::Write) {
        m_routes[path] = {session, handler, access};
    }
    const ActionRoute* find(const std::string& path) const {
        auto it = m_routes.find(path);
        return it == m_routes.end() ? nullptr : &it->second;
    }
    // Every action's path, in byte order.
    std::vector<std::string> paths() const {
        std::vector<std::string> paths;
        for (const auto& route : m_routes)
            paths.push_back(route.first);
        return paths;
    }

private:
    std::map<std::string, ActionRoute> m_routes;
};

} // namespace gateway
