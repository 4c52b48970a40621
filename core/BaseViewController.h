#pragma once

#include "platform/ui/AlertView.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakBinding.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace ui {
class TableView;
}

class GatewayAnswer;

// The result of a request, called at most once on the user-interface thread: success with the
// answer's "body", or failure with the whole answer (so that the caller can read "respCode") or, when
// the gateway could not be reached, the text "网络异常，加载失败".
using RequestResultBlock = std::function<void(bool success, const nlohmann::json& data)>;

// The base of the application's screens: the signed request channel to the gateway, the navigation
// bar's look, the back button, and the table and layout helpers.
//
// A screen sends a request with a body and handles its result:
//     startRequestDatawithPath("customer/getGoldDetail", {{"userId", info.m_userid}},
//                              [weak](bool ok, const nlohmann::json& data) { ... });
// The channel signs and posts the envelope, checks the answer's signature and handles the codes of a
// login elsewhere (304), an ended session (306) and a forced update (700) itself; other codes reach the
// screen as a failure and show the gateway's message (except 6102). The request keeps the screen alive
// until its answer has been handled.
class BaseViewController : public ui::ViewController, public ui::AlertViewDelegate {
public:
    // The colours of the base look.
    static ui::Color tintColor();       // (234, 110, 9): bar tint, tab tint, page dots
    static ui::Color backgroundColor(); // (242, 242, 247)

    std::string_view className() const override { return "BaseViewController"; }

    // Applies the base look; subclasses call it first.
    void viewDidLoad() override;
    // Pops the navigation controller, animated.
    virtual void backBtnPressed();
    // Hides the separator lines of a table's empty rows (an empty header and footer).
    void setExtraCellLineHidden(const std::shared_ptr<ui::TableView>& tableView);
    // Adds a separator line with that frame to the screen's view.
    void addLineView(const ui::Rect& frame);

    // The request channel: with the progress overlay over the screen's view, and without.
    void startRequestDatawithPath(const std::string& path, const nlohmann::json& body,
                                  RequestResultBlock result);
    void startRequestDatawithPathNoHUD(const std::string& path, const nlohmann::json& body,
                                       RequestResultBlock result);
    // Requests of this screen whose answer has not been handled yet.
    int requestsInFlight() const { return m_requestsInFlight; }

    // Alerts: the forced-update alert always gets the base handling (its button opens the update
    // address); every other alert of the screen goes to `alertView`, which screens override.
    void alertViewClickedButton(ui::AlertView& alert, int buttonIndex) final;
    virtual void alertView(ui::AlertView& /*alert*/, int /*buttonIndex*/) {}

    // The last forced-update alert this screen raised, and "dowUrl" of the last answer with code 700.
    std::shared_ptr<ui::AlertView> _alertView;
    nlohmann::json _updateURLStr;

    std::shared_ptr<BaseViewController> baseSelf() {
        return std::static_pointer_cast<BaseViewController>(self());
    }

    // A control, gesture or block bound to a member function of this screen, held weakly (see
    // platform/ui/WeakBinding.h): `button->addTarget(TouchUpInside, bindAction(&X::method))`.
    template <class Method, class... Bound> auto bindAction(Method method, Bound... bound) {
        return ui::bindAction(self(), method, bound...);
    }
    template <class Method, class... Bound> auto bindGesture(Method method, Bound... bound) {
        return ui::bindGesture(self(), method, bound...);
    }
    template <class Method> auto bindBlock(Method method) { return ui::bindBlock(self(), method); }

private:
    void sendRequest(const std::string& path, const nlohmann::json& body, RequestResultBlock result,
                     bool withOverlay);
    void answerArrived(const std::string& path, const GatewayAnswer& answer,
                       const RequestResultBlock& result);
    void answerRefused(bool withOverlay);
    void transportFailed(const RequestResultBlock& result);
    void raiseForcedUpdateAlert();
    void applyNavigationBarLook();
    void installBackButton();

    int m_requestsInFlight = 0;
};
