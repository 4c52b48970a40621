/*
 * Lets the customer switch a delivery order between express and pick-up and shows what express
 * delivery costs. The caller sets the model, quantity, price and current method before the view
 * loads, because viewDidLoad builds the labels and the first selection from them. A tap updates
 * extractType, restyles the buttons and slides the cost panel out from under the header or back
 * behind it. The choice reaches the caller only through the confirm button.
 */
#include "delivery/YTExtractWayViewController.h"

#include "core/YTDecimalObject.h"
#include "delivery/GetGoldDetailModel.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <charconv>

namespace {

const ui::Color kExtractWayOrange{0.95, 0.58, 0.21};
const ui::Color kLineGrey{0.22, 0.2, 0.21, 0.6};
constexpr unsigned kExtractWayUp = 2;

double extractWayScreenWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

std::shared_ptr<ui::Label> extractWayPanelLabel(const ui::Rect& frame, const std::string& text,
                                                const ui::Color& color, double size,
                                                ui::TextAlignment alignment = ui::TextAlignment::Left) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setTextColor(color);
    label->setFont(ui::Font::systemFont(size));
    label->setTextAlignment(alignment);
    return label;
}

// The whole-number part of a decimal text, 0 when it does not start with one.
long long integerValue(const std::string& text) {
    // from_chars stops at the first character that cannot continue the number, so "12.80" gives
    // 12. It leaves value untouched when no number leads the text or the number overflows, which
    // makes the initial 0 the fallback.
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

void YTExtractWayViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("订单详情");
    view()->setBackgroundColor(ui::Color{0.95, 0.95, 0.97});
    initUI();
}

void YTExtractWayViewController::initUI() {
    const double width = extractWayScreenWidth();
    addHeader(width);
    addCostPanel(width);
    auto done =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{(view()->bounds().width() - 150) / 2,
                                                              view()->bounds().height() - 64 - 80, 150, 50});
    done->setTitle("确定");
    done->setBackgroundColor(kExtractWayOrange);
    done->layer().cornerRadius = 4;
    done->setClipsToBounds(true);
    done->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&YTExtractWayViewController::doneBtnClick));
    view()->addSubview(done);
}

void YTExtractWayViewController::addHeader(double width) {
    auto panel = ui::make<ui::View>(ui::Rect{0, 0, width, 166});
    panel->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(panel);
    auto hairline = ui::make<ui::View>(ui::Rect{0, 165.5, width, 0.5});
    hairline->setBackgroundColor(kLineGrey);
    view()->addSubview(hairline);
    auto icon = ui::make<ui::ImageView>(ui::Rect{20, 20, 23, 18});
    icon->setImage(ui::Image::named("yt_express"));
    view()->addSubview(icon);
    // rfind with position 0 can match only at the start, so "7.1" counts as version 7 while "17.1"
    // does not.
    const bool seven = ui::DeviceProfile::current().systemVersion.rfind("7.", 0) == 0;
    auto heading = extractWayPanelLabel({45, 20, 80, 20}, "提货方式", ui::Color::darkGray(), 18);
    heading->setFont(seven ? ui::Font::systemFont(18) : ui::Font::systemFont(18, 0.5));
    view()->addSubview(heading);
    auto picture = ui::make<ui::ImageView>(ui::Rect{20, 45, 90, 60});
    picture->layer().cornerRadius = 4;
    picture->setClipsToBounds(true);
    kits::ImageLoader::shared().setImage(picture, goldDetailModel ? goldDetailModel->pic : std::string(),
                                         ui::Image::named("pic_default"));
    view()->addSubview(picture);
    addMethodButton(0);
    addMethodButton(1);
}

void YTExtractWayViewController::addMethodButton(int index) {
    auto button = ui::make<ui::Button>(ui::ButtonType::System, ui::Rect{20 + 90.0 * index, 120, 80, 35});
    button->setTitle(index == 0 ? "快递" : "自取");
    // btnClick finds the buttons by this tag and recovers the method as tag minus kExpressTag, so
    // the tags must stay consecutive: 10000 for 0 and 10001 for 1.
    button->setTag(kExpressTag + index);
    button->layer().cornerRadius = 4;
    button->setClipsToBounds(true);
    showSelected(*button, index == extractType);
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&YTExtractWayViewController::btnClick, kExpressTag + index));
    view()->addSubview(button);
}

// The selected button stops taking touches, so a tap on the method already chosen does nothing.
// Both buttons must be restyled on a change, or the one just left could not be chosen again.
void YTExtractWayViewController::showSelected(ui::Button& button, bool selected) {
    const ui::Color color = selected ? kExtractWayOrange : ui::Color::darkGray();
    button.layer().borderWidth = 1;
    button.layer().borderColor = color;
    button.setTitleColor(color);
    button.setUserInteractionEnabled(!selected);
}

void YTExtractWayViewController::addCostPanel(double width) {
    // For pick-up the 120-high panel runs from 46 to 166, wholly behind the 166-high header; for
    // express it starts where the header ends. btnClick repeats these positions, so change them
    // together.
    costView =
        ui::make<ui::View>(ui::Rect{0, extractType == 1 ? 46.0 : 166.0, view()->bounds().width(), 120});
    costView->setBackgroundColor(ui::Color::whiteColor());
    // Index 0 puts the panel below the header although it is added later; on top, it would cover
    // the header.
    view()->insertSubview(costView, 0);
    auto hairline = ui::make<ui::View>(ui::Rect{0, 119.5, width, 0.5});
    hairline->setBackgroundColor(kLineGrey);
    costView->addSubview(hairline);
    costView->addSubview(extractWayPanelLabel({20, 10, 80, 30}, "费用:", ui::Color::black(), 18));
    costView->addSubview(extractWayPanelLabel({100, 10, width - 120, 30}, calculateExpressageCost(),
                                              ui::Color::darkGray(), 17, ui::TextAlignment::Right));
    const std::string insurance = goldDetailModel ? goldDetailModel->Insureance : std::string();
    // Shows quantity and unit premium as a formula, for example "3X12" for 3 pieces at 12; the
    // multiplied 36 enters only the total from calculateExpressageCost.
    const std::string insuranceText = integerValue(insurance) != 0 ? productNum + "X" + insurance : "0";
    costView->addSubview(extractWayPanelLabel({100, 50, width - 131, 20}, insuranceText,
                                              ui::Color::darkGray(), 15, ui::TextAlignment::Right));
    createNameAndUnitWithNameText("保费:", "元", 50);
    costView->addSubview(extractWayPanelLabel({100, 80, width - 131, 20},
                                              goldDetailModel ? goldDetailModel->carriage : "",
                                              ui::Color::darkGray(), 15, ui::TextAlignment::Right));
    createNameAndUnitWithNameText("运费:", "元", 80);
}

// Needs costView to exist, since both labels go straight into it. Each call adds a new pair, so
// call it once per line.
void YTExtractWayViewController::createNameAndUnitWithNameText(const std::string& nameText,
                                                               const std::string& unitText, double y) {
    const double width = extractWayScreenWidth();
    costView->addSubview(extractWayPanelLabel({25, y, 75, 20}, nameText, ui::Color::gray(), 15));
    costView->addSubview(extractWayPanelLabel({width - 31, y, 20, 20}, unitText, ui::Color::darkGray(), 15));
}

// Multiplies the premium by the quantity, adds the carriage once per order and divides the sum by
// nowPrice to express it in grams. With quantity 2, premium 10, carriage 20 and price 250 the
// steps give 20, 40 and 0.16.
std::string YTExtractWayViewController::calculateExpressageCost() const {
    if (!goldDetailModel) return "";
    const std::string insurance =
        YTDecimalObject::multiplyWithFirstString(productNum, goldDetailModel->Insureance, kExtractWayUp, 2);
    const std::string money =
        YTDecimalObject::addWithFirstString(insurance, goldDetailModel->carriage, kExtractWayUp, 2);
    const std::string grams = YTDecimalObject::divideWithFirstString(money, nowPrice, kExtractWayUp, 3);
    return money + "元(折合" + grams + "克)";
}

void YTExtractWayViewController::btnClick(int tag) {
    for (int each : {kExpressTag, kPickUpTag})
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view()->viewWithTag(each)))
            showSelected(*button, each == tag);
    extractType = tag - kExpressTag;
    // The animation block holds its own pointer to the panel instead of capturing this, so the
    // panel lives as long as the block does.
    auto panel = costView;
    const double y = tag == kExpressTag ? 166 : 46;
    const double width = view()->bounds().width();
    ui::Animation::animate(kSlideSeconds, [panel, y, width] { panel->setFrame({0, y, width, 120}); });
}

void YTExtractWayViewController::doneBtnClick() {
    // An empty std::function would throw when called, hence the test. The method is handed over
    // before the pop starts.
    if (extractTypeBlock) extractTypeBlock(extractType);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
