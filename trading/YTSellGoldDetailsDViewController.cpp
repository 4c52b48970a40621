/*
 * Shows one sale as three dots joined by two connectors, with a text beside each dot. An empty Id
 * means the figures are already in the members, as forSale leaves them, and viewDidLoad builds the
 * page at once; otherwise it requests them, and detailArrived copies the answer into the same
 * members and then builds. initUI reads those members as they stand and adds views without
 * removing earlier ones, so it has to run after they are filled and once per screen.
 */
#include "trading/YTSellGoldDetailsDViewController.h"

#include "core/AnswerFields.h"
#include "trading/CurrentGoldViewController.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kStepTops[] = {175, 245, 315};
constexpr double kDotSize = 14;
const ui::Color kGreen{0.22, 0.75, 0.2};
const ui::Color kSellGoldDetailsDGrey = ui::Color::lightGray();
constexpr const char* kArrivedStatus = "2";

} // namespace

std::shared_ptr<YTSellGoldDetailsDViewController>
YTSellGoldDetailsDViewController::forSale(const std::string& weight, const std::string& priceGold,
                                          const std::string& proceduresFee, const std::string& money,
                                          const std::string& arrival) {
    // Id stays empty here, which later makes viewDidLoad skip the request and initUI add the "完成"
    // button.
    auto detail = ui::make<YTSellGoldDetailsDViewController>();
    detail->sellGoldTime = foundation::DateFormatter("yyyy-MM-dd")
                               .stringFromDate(foundation::Environment::current().clock->now());
    detail->weight = weight;
    detail->priceGold = priceGold;
    detail->proceduresFee = proceduresFee;
    detail->money = money;
    detail->time = arrival;
    // Not `= "1"`: GCC 12 takes that copy for an overlapping one (its bug 105329).
    detail->status = std::string("1");
    return detail;
}

void YTSellGoldDetailsDViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("卖出黄金");
    view()->setBackgroundColor(ui::Color{0.95, 0.96, 0.97});
    if (Id.empty()) {
        initUI();
        return;
    }
    // The callback holds a weak reference, so a pending request doesn't keep the screen alive, and
    // an answer that comes after the screen is gone is dropped.
    std::weak_ptr<YTSellGoldDetailsDViewController> weak =
        std::static_pointer_cast<YTSellGoldDetailsDViewController>(self());
    startRequestDatawithPath(kPath, {{"id", Id}}, [weak](bool success, const nlohmann::json& data) {
        auto me = weak.lock();
        if (me && success) me->detailArrived(data);
    });
}

void YTSellGoldDetailsDViewController::detailArrived(const nlohmann::json& body) {
    dic = AnswerFields::asObject(body);
    sellGoldTime = AnswerFields::text(dic, "sellGoldTime");
    weight = AnswerFields::text(dic, "weight");
    priceGold = AnswerFields::text(dic, "priceGold");
    proceduresFee = AnswerFields::text(dic, "proceduresFee");
    money = AnswerFields::text(dic, "money");
    time = AnswerFields::text(dic, "time");
    status = AnswerFields::text(dic, "status");
    initUI();
}

void YTSellGoldDetailsDViewController::initUI() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto picture = ui::make<ui::ImageView>(ui::Rect{(width - 72) / 2, 60, 72, 72});
    picture->setImage(ui::Image::named("sellfinish_Image"));
    view()->addSubview(picture);

    const bool arrived = status == kArrivedStatus;
    // The connectors go in before the dots, so that the dots cover their ends. The first runs from
    // 175 + 7 = 182 to 253, just past the second dot's centre at 252; its x range of 36 to 38 is
    // centred on the dots, 30 + 7 = 37.
    for (int connector = 0; connector < 2; ++connector) {
        auto line = ui::make<ui::View>(ui::Rect{36, kStepTops[connector] + kDotSize / 2, 2, 71});
        // The second connector leads to the arrival step and stays grey until the money has
        // arrived; the first is green either way.
        line->setBackgroundColor(connector == 1 && !arrived ? kSellGoldDetailsDGrey : kGreen);
        view()->addSubview(line);
    }
    addStep(0, kStepTops[0],
            "成功于 " + sellGoldTime + " 成功卖出 " + weight + " 克黄金,实时金价 " + priceGold +
                " 元／克,手续费 " + proceduresFee + " 元。",
            kGreen);
    addStep(1, kStepTops[1], "所得金额 " + money + " 元", kGreen);
    addStep(2, kStepTops[2], (arrived ? "到账时间 " : "预计到账时间 ") + time,
            arrived ? kGreen : kSellGoldDetailsDGrey);

    if (!Id.empty()) return;
    auto done = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{20, 360, width - 40, 44});
    done->setTitle("完成");
    done->setTitleColor(ui::Color::whiteColor());
    done->setBackgroundImage(ui::Image::named("退出登录"));
    done->addTarget(ui::ControlEvent::TouchUpInside,
                    bindAction(&YTSellGoldDetailsDViewController::doneBtnClick));
    view()->addSubview(done);
}

void YTSellGoldDetailsDViewController::addStep(int step, double y, const std::string& text,
                                               const ui::Color& color) {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto dot = ui::make<ui::View>(ui::Rect{30, y, kDotSize, kDotSize});
    dot->layer().cornerRadius = kDotSize / 2;
    dot->setBackgroundColor(color);
    view()->addSubview(dot);
    auto label = ui::make<ui::Label>(ui::Rect{50, y - 2, width - 80, 20});
    label->setText(text);
    label->setFont(ui::Font::systemFont(15));
    label->setTextColor(ui::Color{0.12, 0.12, 0.12});
    label->setNumberOfLines(0);
    // The height is measured after the text, font and unlimited line count are set, because it
    // depends on all three; the 20 given above is just a placeholder. At width 320 the text wraps
    // within 240.
    label->setFrame({50, y - 2, width - 80, label->sizeThatFits({width - 80, 1000}).height});
    view()->addSubview(label);
    m_steps[step] = label;
}

// Returns null for a step outside 0 to 2, and also before initUI has filled the array.
std::shared_ptr<ui::Label> YTSellGoldDetailsDViewController::stepLabel(int step) const {
    return step >= 0 && step < 3 ? m_steps[step] : nullptr;
}

void YTSellGoldDetailsDViewController::doneBtnClick() {
    auto records = ui::make<CurrentGoldViewController>();
    // Not `= "1"`: GCC 12 takes that copy for an overlapping one (its bug 105329).
    records->type = std::string("1");
    // Without a navigation controller nothing is pushed, and the new screen is released on return.
    if (auto navigation = navigationController()) navigation->pushViewController(records, true);
}
