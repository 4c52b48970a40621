// The "version" module: whether a newer version exists and how urgent the update is.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/SimulatorConfig.h"

namespace gateway {

namespace {

Answer queryVersion(ActionContext& context) {
    return Answer::ok({{"isNewVersion", context.config.isNewVersion},
                       {"updateLevel", context.config.updateLevel},
                       {"dowUrl", context.absoluteURL(context.config.dowUrl)}});
}

} // namespace

void addVersionActions(ActionRouter& router) {
    router.add("version/queryVersion", SessionRule::None, queryVersion);
}

} // namespace gateway
