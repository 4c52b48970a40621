/*
 * Gathers the daily reward steps as static functions that keep no state of their own: screens pass
 * in themselves, their labels and their callbacks. The usual path is requestState, isPending on
 * its answer, showPending, then requestSignIn after a tap, and rewardOf feeding showReward and
 * addReward. The calling screen drives that sequence. loadTotal stands apart: it fetches the
 * summary and also updates the shared UserInfo.
 */
#include "account/DailySignIn.h"

#include "core/AnswerFields.h"
#include "core/UserInfo.h"
#include "core/YTDecimalObject.h"
#include "market/MainPageData.h"

#include "platform/kits/HighlightLabel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Label.h"

namespace {

constexpr const char* kStatePath = "signIn/whetherSignIn";
constexpr const char* kSignInPath = "signIn/addSignIn";
constexpr const char* kDailySignInNoGold = "0.00";
constexpr const char* kDailySignInSignPending = "领黄金";
constexpr double kShakeOffset = 10;
constexpr double kShakeSeconds = 0.06;
constexpr int kShakeRepeats = 3;

} // namespace

void DailySignIn::requestState(BaseViewController& screen, bool withHUD, RequestResultBlock result) {
    if (withHUD)
        screen.startRequestDatawithPath(kStatePath, nlohmann::json::object(), std::move(result));
    else
        screen.startRequestDatawithPathNoHUD(kStatePath, nlohmann::json::object(), std::move(result));
}

bool DailySignIn::isPending(const nlohmann::json& state) {
    // textForm yields an optional text, so a number 2 and a text "2" compare alike. When there is
    // no text the comparison is false, and the reward counts as not pending.
    return MainPageData::textForm(AnswerFields::value(state, "isSign")) == "2";
}

void DailySignIn::showPending(kits::HighlightLabel& label) {
    label.setText(kDailySignInSignPending);
    label.highlightColor = ui::Color(1, 0.5, 0);
    label.startHighlight();
    shake(label);
}

void DailySignIn::requestSignIn(BaseViewController& screen, RequestResultBlock result) {
    screen.startRequestDatawithPathNoHUD(kSignInPath, nlohmann::json::object(), std::move(result));
}

std::string DailySignIn::rewardOf(const nlohmann::json& answer) {
    return MainPageData::textForm(AnswerFields::value(answer, "rewardG")).value_or("");
}

std::shared_ptr<ui::AlertView>
DailySignIn::showReward(const std::string& reward, const std::shared_ptr<ui::AlertViewDelegate>& delegate) {
    auto alert = ui::make<ui::AlertView>("提示", "签到成功！您已获得" + reward + "克黄金", delegate,
                                         std::nullopt, std::vector<std::string>{"确定"});
    alert->show();
    return alert;
}

void DailySignIn::addReward(const std::string& reward, ui::Label& total) {
    // Only the label changes here; the session's total stays as it was until loadTotal fetches it
    // again. The sum comes back as text, with "NaN" marking a failed addition.
    std::string sum = YTDecimalObject::addWithFirstString(reward, total.text(), 1, 4);
    if (sum != "NaN") total.setText(sum);
}

void DailySignIn::shake(ui::View& view) {
    // The swing is computed around the present position, which itself is never changed, so the
    // view ends where it began. At x = 100 it runs from 110 to 90 and back. Each way takes 0.06
    // seconds, so three rounds last about 0.36.
    ui::Point position = view.layer().position();
    auto shake = std::make_shared<ui::BasicAnimation>("position");
    shake->fromValue = {position.x + kShakeOffset, position.y};
    shake->toValue = {position.x - kShakeOffset, position.y};
    shake->duration = kShakeSeconds;
    shake->autoreverses = true;
    shake->repeatCount = kShakeRepeats;
    view.layer().addAnimation(shake, "shake");
}

void DailySignIn::loadTotal(const std::shared_ptr<BaseViewController>& screen,
                            const std::shared_ptr<ui::Label>& total) {
    screen->startRequestDatawithPathNoHUD(MainPageData::kPath, nlohmann::json::object(),
                                          [screen, total](bool success, const nlohmann::json& body) {
                                              if (!success) return;
                                              UserInfo& info = UserInfo::shared();
                                              // Must come before the label is set, because
                                              // gold_all is read from the session object that this
                                              // call fills. After a failed request the label keeps
                                              // its old text.
                                              MainPageData::applyShared(body, info);
                                              total->setText(info.gold_all.value_or(kDailySignInNoGold));
                                          });
}
