/*
 * Builds the alert with the tag by which `BaseViewController::alertViewClickedButton` tells it
 * from a screen's own alerts.
 */
#include "core/ForcedUpdateAlert.h"

#include "platform/ui/AlertView.h"

std::shared_ptr<ui::AlertView>
ForcedUpdateAlert::make(const std::shared_ptr<ui::AlertViewDelegate>& delegate) {
    auto alert = ui::make<ui::AlertView>("更新", "当前版本不可用,请下载最新版本!", delegate, std::nullopt,
                                         std::vector<std::string>{"到APP Store更新"});
    alert->setTag(kTag);
    return alert;
}
