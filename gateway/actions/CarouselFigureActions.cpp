// The "carouselFigure" module: the home screens' strip of promotional images, shown logged in or not.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/MarketRecords.h"

namespace gateway {

namespace {

Answer findCarouselFigure(ActionContext& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const Banner& banner : MarketRecords(context.store).banners()) {
        list.push_back({{"imgUrl", context.absoluteURL(banner.imagePath)},
                        {"type", banner.type},
                        {"skipUrl", context.absoluteURL(banner.skipUrl)}});
    }
    return Answer::ok({{"list", list}});
}

} // namespace

void addCarouselFigureActions(ActionRouter& router) {
    router.add("carouselFigure/findCarouselFigure", SessionRule::None, findCarouselFigure, StoreAccess::Read);
}

} // namespace gateway
