/*
 * Lets the customer sell current gold: a weight is typed, the sums follow it, and the order goes
 * out behind the trade-password gate. Edits pass through `SellGoldInput` to `CalculationData` or
 * `freeData`, which write the sums into labels; `sureBtnPressed`, `sellRequest` and `saleArrived`
 * later read the amounts back from those labels and the weight field. The fee rate arrives
 * separately through `getData`, and its arrival rewrites the notes and the sums.
 */
#include "trading/SellGoldViewController.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "core/GoldPriceView.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "trading/DoneKeyboardBar.h"
#include "trading/SellGoldFigures.h"
#include "trading/SellGoldInput.h"
#include "trading/YTSellGoldDetailsDViewController.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toolbar.h"

namespace {

constexpr double kSellGoldRowHeight = 41;
// Four rows of `kSellGoldRowHeight`: 4 x 41 = 164. A change to the row height or the number of
// rows has to be carried over here.
constexpr double kSellGoldFormHeight = 164;
constexpr double kSellGoldHeaderHeight = 100;
constexpr double kSellGoldToastSeconds = 1.0;
constexpr double kNotesLineSpacing = 5;
constexpr const char* kFirstNotes =
    "卖出须知：\n1.卖出金额=卖出克重*实时金价\n2.手续费=卖出金额*手续费率\n3.预计收入=卖出金额-手续费.";
const ui::Color kGreyText{0.2, 0.2, 0.2};

std::shared_ptr<ui::Label> sellGoldFormLabel(const ui::Rect& frame, const std::string& text,
                                             double fontSize) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(fontSize));
    return label;
}

ui::AttributedString spacedText(const std::string& text) {
    ui::AttributedString attributed(text);
    attributed.setLineSpacing(kNotesLineSpacing);
    return attributed;
}

} // namespace

void SellGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("卖出黄金");
    // The sums, the order and the detail screen all take the price from this field, so they agree
    // on one figure. It is set before the layout because an edit may need it as soon as the weight
    // field exists.
    nowPrice = UserInfo::shared().m_nowGoldPrice.get();
    // The layout comes before `getData`, because the answer writes into the notes label and reads
    // the weight field.
    initUI();
    // `sellRequest` is given to the gate as its action; the button itself only runs the gate.
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Password,
                                     bindAction(&SellGoldViewController::sellRequest));
    getData();
}

std::string SellGoldViewController::balanceText() const {
    // Read from `m_dic` at each call, so every edit is judged by what the dictionary holds at that
    // moment. The header label keeps the text it was given during layout.
    return AnswerFields::text(m_dic, "gold_active");
}

// --- Layout ---

void SellGoldViewController::initUI() {
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    _backScrollView = ui::make<ui::ScrollView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    _backScrollView->setBackgroundColor(ui::Color{0.949, 0.949, 0.969});
    auto tap = ui::make<ui::TapGestureRecognizer>(bindGesture(&SellGoldViewController::keyboardHide));
    // Touches still reach the controls under the recognizer, so the tap that hides the keyboard
    // can also press the sell button.
    tap->setCancelsTouchesInView(false);
    _backScrollView->addGestureRecognizer(tap);
    view()->addSubview(_backScrollView);

    // Each builder takes the top it should start at and the first two return their lower edge. The
    // header ends at 100, the form runs from 110 to 274, and the button starts at 304.
    const double headerBottom = buildHeader(frame.width());
    const double formBottom = buildForm(frame.width(), headerBottom + 10);
    buildButtonAndNotes(frame.width(), formBottom + 30);
}

double SellGoldViewController::buildHeader(double width) {
    auto header = ui::make<ui::View>(ui::Rect{0, 0, width, kSellGoldHeaderHeight});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto price = ui::make<GoldPriceView>();
    price->setPriceColor(ui::Color{0.953, 0.502, 0.098});
    price->setIconImage("real_time_Image");
    header->addSubview(price);
    auto caption = sellGoldFormLabel({0, 45, width, 15}, "可以卖出的黄金(克)", 14);
    caption->setTextColor(kGreyText);
    caption->setTextAlignment(ui::TextAlignment::Center);
    header->addSubview(caption);
    auto balance = sellGoldFormLabel({0, 70, width, 19}, balanceText(), 19);
    balance->setTextColor(ui::Color::redColor());
    balance->setTextAlignment(ui::TextAlignment::Center);
    header->addSubview(balance);
    auto hairline = ui::make<ui::View>(ui::Rect{0, kSellGoldHeaderHeight - 0.5, width, 0.5});
    hairline->setBackgroundColor(ui::Color::rgb(211, 211, 211));
    header->addSubview(hairline);
    _backScrollView->addSubview(header);
    return kSellGoldHeaderHeight;
}

double SellGoldViewController::buildForm(double width, double top) {
    auto form = ui::make<ui::View>(ui::Rect{0, top, width, kSellGoldFormHeight});
    form->setBackgroundColor(ui::Color::whiteColor());
    const char* captions[] = {"银行卡号", "卖出克重", "手续费", "预计收入"};
    for (int row = 0; row < 4; ++row) {
        const double y = row * kSellGoldRowHeight;
        form->addSubview(sellGoldFormLabel({10, y + 13, 80, 15}, captions[row], 15));
        // The first row touches the form's top edge and gets no line; the others have theirs at
        // 41, 82 and 123.
        if (row > 0) {
            auto line = ui::make<ui::View>(ui::Rect{0, y, width, 0.5});
            line->setBackgroundColor(ui::Color::rgb(211, 211, 211));
            form->addSubview(line);
        }
    }
    // A missing bank name or card number becomes an empty text, so the row is still built.
    const UserInfo& info = UserInfo::shared();
    // The card as the gateway gives it (its last four digits), with no cutting of the screen's own.
    form->addSubview(
        sellGoldFormLabel({90, 13, width - 100, 15},
                          info.bank_name.value_or("") + "(尾号" + info.bank_card.value_or("") + ")", 14));
    goldWeight =
        ui::make<ui::TextField>(ui::Rect{90, kSellGoldRowHeight + 5, width - 110, kSellGoldRowHeight - 10});
    goldWeight->placeholder = "请输入卖出克重";
    goldWeight->font = ui::Font::systemFont(14);
    goldWeight->keyboardType = ui::KeyboardType::DecimalPad;
    goldWeight->setDelegate(std::static_pointer_cast<SellGoldViewController>(self()));
    // A decimal pad has no return key, so this bar gives the keyboard its own way to close.
    goldWeight->inputAccessoryView =
        DoneKeyboardBar::make(bindAction(&SellGoldViewController::didClickButtonDone));
    form->addSubview(goldWeight);
    expactMoney = ui::make<ui::Label>();
    expactMoney->setText("0");
    poundageMoney = sellGoldFormLabel({90, 2 * kSellGoldRowHeight + 13, width - 110, 15}, "0.00", 14);
    _totalPrice = sellGoldFormLabel({90, 3 * kSellGoldRowHeight + 13, width - 110, 15}, "0.00", 14);
    form->addSubview(poundageMoney);
    form->addSubview(_totalPrice);
    const char* units[] = {"克", "元", "元"};
    // Starts at 1 because the bank card row has no unit, which is why the index into `units` is
    // one lower.
    for (int row = 1; row < 4; ++row)
        form->addSubview(
            sellGoldFormLabel({width - 20, row * kSellGoldRowHeight + 13, 15, 15}, units[row - 1], 14));
    _backScrollView->addSubview(form);
    return top + kSellGoldFormHeight;
}

void SellGoldViewController::buildButtonAndNotes(double width, double top) {
    auto sure = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, top, width - 20, 40});
    sure->setTitle("确认卖出");
    sure->setTitleColor(ui::Color::whiteColor());
    sure->titleLabel()->setFont(ui::Font::systemFont(14));
    sure->setBackgroundImage(ui::Image::named("退出登录"));
    sure->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&SellGoldViewController::sureBtnPressed));
    _backScrollView->addSubview(sure);

    _attentionLabel = ui::make<ui::Label>(ui::Rect{10, top + 45, width - 20, 40});
    _attentionLabel->setFont(ui::Font::systemFont(12));
    _attentionLabel->setTextColor(ui::Color::lightGray());
    // Zero lifts the limit on lines; with the default of one line the notes would not wrap and
    // could not be measured at full height.
    _attentionLabel->setNumberOfLines(0);
    _attentionLabel->setAttributedText(spacedText(kFirstNotes));
    // Measured only after font, line count and text are set, as the height depends on all three.
    // The 40 given at creation is only provisional.
    _attentionLabel->setFrame(
        {10, top + 45, width - 20, _attentionLabel->sizeThatFits({width - 20, 1000}).height});
    _backScrollView->addSubview(_attentionLabel);

    // Counted from the top of the label, not from its lower edge, so the picture stays put when
    // `showNotes` later resizes the label. With `top` at 304 the label starts at 349 and the
    // picture at 421; at a width of 375 the picture is 137.5 high and the content 568.5.
    const double pictureTop = _attentionLabel->frame().y() + 72;
    auto picture = ui::make<ui::ImageView>(ui::Rect{50, pictureTop, width - 100, (width - 100) / 2});
    picture->setImage(ui::Image::named("new_time_table_images"));
    picture->setContentMode(ui::ContentMode::AspectFit);
    _backScrollView->addSubview(picture);
    _backScrollView->setContentSize({width, picture->frame().maxY() + 10});
}

// --- The fee rate ---

void SellGoldViewController::getData() {
    // The request holds the screen only weakly. If the screen is gone when the answer comes,
    // `lock` gives null and the answer is dropped.
    std::weak_ptr<SellGoldViewController> weak = std::static_pointer_cast<SellGoldViewController>(self());
    startRequestDatawithPath(kRatePath, {{"rateCode", "returnG"}},
                             [weak](bool success, const nlohmann::json& data) {
                                 auto me = weak.lock();
                                 if (me && success) me->rateArrived(data);
                             });
}

void SellGoldViewController::rateArrived(const nlohmann::json& body) {
    // The rate and the minimum fee are both stored before the two calls below, which read them
    // from the members.
    rate = AnswerFields::text(body, "rate");
    _minLine = AnswerFields::text(body, "minLine");
    showNotes(SellGoldFigures::percentage(*rate));
    // A weight typed before the rate arrived was reckoned with a fee of "0", so its sums are
    // worked out again.
    if (goldWeight && !goldWeight->text().empty()) CalculationData(goldWeight->text());
}

void SellGoldViewController::showNotes(const std::string& percentage) {
    const std::string plain = "卖出须知：\n1.卖出金额=卖出克重*实时金价\n2.手续费=卖出金额*" + percentage +
                              "%\n3.预计收入=卖出金额-手续费.";
    // Without a minimum fee only the text changes, and the label keeps the frame it got during
    // layout.
    if (!_minLine || _minLine->empty()) {
        _attentionLabel->setText(plain);
        return;
    }
    // The clause about the minimum appears only for an amount above 0. With a percentage of "0.5"
    // and a minimum of "1" the second note ends in "*0.5%（手续费不足1元按1元收取）".
    const std::string text = SellGoldFigures::isPositive(*_minLine)
                                 ? "卖出须知：\n1.卖出金额=卖出克重*实时金价\n2.手续费=卖出金额*" +
                                       percentage + "%（手续费不足" + *_minLine + "元按" + *_minLine +
                                       "元收取）\n3.预计收入=卖出金额-手续费."
                                 : plain;
    const double width = ui::DeviceProfile::current().applicationFrame().width() - 20;
    _attentionLabel->setFrame({10, _attentionLabel->frame().y(), width, 40});
    _attentionLabel->setAttributedText(spacedText(text));
    // The new text can wrap to another number of lines, so the height is measured again while the
    // top stays where it was.
    _attentionLabel->setFrame(
        {10, _attentionLabel->frame().y(), width, _attentionLabel->sizeThatFits({width, 1000}).height});
}

// --- Input and sums ---

bool SellGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                             const std::string& replacement) {
    // The field still holds its old text during this call, so the sums below are worked out from
    // `decision.text` and not from the field.
    const SellGoldInput::Decision decision =
        SellGoldInput::check(field.text(), range, replacement, balanceText());
    switch (decision.verdict) {
    case SellGoldInput::Verdict::NoBalance:
        UntitlyFile::showTosta("当前没有可用的活期金", kSellGoldToastSeconds);
        return false;
    case SellGoldInput::Verdict::Refuse:
        return false;
    case SellGoldInput::Verdict::Clear:
        // The edit itself is allowed; only the sums go back to "0".
        freeData();
        return true;
    case SellGoldInput::Verdict::Accept:
        CalculationData(decision.text);
        return true;
    case SellGoldInput::Verdict::OverBalance:
        showOverBalanceNotice();
        // The balance is written into the field here, and the false below keeps the typed
        // characters from being added to it.
        field.setText(decision.text);
        CalculationData(decision.text);
        return false;
    }
    // The switch returns for each of the five verdicts; this line closes the function for a value
    // outside them.
    return false;
}

void SellGoldViewController::showOverBalanceNotice() {
    auto hud = kits::ProgressHUD::showHUDAddedTo(view(), true);
    hud->mode = kits::ProgressHUD::Mode::Text;
    hud->detailsLabelText = kOverBalanceNotice;
    hud->detailsLabelFont = hud->labelFont;
    hud->yOffset = -100;
    hud->showWhileWaiting(kOverBalanceSeconds);
}

void SellGoldViewController::CalculationData(const std::string& weight) {
    std::optional<SellGoldFigures> figures = SellGoldFigures::compute(nowPrice, weight, rate, _minLine);
    // No figures means the weight is not above 0, and the sums are cleared instead of keeping
    // those of the former weight.
    if (!figures) return freeData();
    expactMoney->setText(figures->gross);
    poundageMoney->setText(figures->fee);
    // The minimum fee can exceed a small sale: a gross of 0.25 less a fee of 1 leaves -0.75, which
    // is shown as "0.00". `sureBtnPressed` reads this label and then refuses the sale.
    _totalPrice->setText(SellGoldFigures::isPositive(figures->income) ? figures->income : "0.00");
}

void SellGoldViewController::freeData() {
    // All three labels are reset together, and the "0" in `_totalPrice` counts as no income for
    // `sureBtnPressed`.
    expactMoney->setText("0");
    poundageMoney->setText("0");
    _totalPrice->setText("0");
}

void SellGoldViewController::textFieldDidBeginEditing(ui::TextField&) {
    const double contentHeight = _backScrollView->contentSize().height;
    const double viewHeight = _backScrollView->frame().height();
    // Scrolls only when the content is taller than the view, and stops 21 short of the lower end.
    // Content of 568.5 in a view of 500 gives an offset of 47.5.
    if (contentHeight > viewHeight)
        _backScrollView->setContentOffset({0, contentHeight - viewHeight - 21}, true);
}

void SellGoldViewController::keyboardHide() {
    view()->endEditing(true);
}

void SellGoldViewController::didClickButtonDone() {
    view()->endEditing(true);
}

// --- The sale ---

void SellGoldViewController::sureBtnPressed() {
    // The checks run in order and the first that fails shows its toast and ends the attempt, so
    // one press gives at most one message.
    if (!SellGoldFigures::isPositive(goldWeight->text())) {
        UntitlyFile::showTosta("请输入卖出克重", kSellGoldToastSeconds);
        return;
    }
    if (!SellGoldFigures::isPositive(_totalPrice->text())) {
        UntitlyFile::showTosta("预计收入为0元", kSellGoldToastSeconds);
        return;
    }
    // While the rate is absent the fee is "0" and the income equals the gross, so the check above
    // passes and this one has to stop the sale. Empty text is tested too, because an answer can
    // set `rate` without giving it a usable value.
    if (!rate || rate->empty()) {
        UntitlyFile::showTosta("当前网络不稳\n未获取到手续费率", kSellGoldToastSeconds);
        return;
    }
    m_gate->run();
}

void SellGoldViewController::sellRequest() {
    // Built when the gate calls, not when the button is pressed. Fee and income are taken from the
    // labels, so the order carries the amounts shown on screen.
    const nlohmann::json body{{"Goldprice", nowPrice},
                              {"Gram", goldWeight->text()},
                              {"price", _totalPrice->text()},
                              {"rateMoney", poundageMoney->text()},
                              {"rate", rate.value_or("")}};
    // Held weakly for the same reason as in `getData`: an answer that outlives the screen is
    // ignored.
    std::weak_ptr<SellGoldViewController> weak = std::static_pointer_cast<SellGoldViewController>(self());
    startRequestDatawithPath(kSellPath, body, [weak](bool success, const nlohmann::json& data) {
        auto me = weak.lock();
        if (me && success) me->saleArrived(data);
    });
}

void SellGoldViewController::saleArrived(const nlohmann::json& body) {
    // The weight, fee and income are read from the screen once more; only the expected arrival
    // time comes from the answer.
    auto detail = YTSellGoldDetailsDViewController::forSale(goldWeight->text(), nowPrice,
                                                            poundageMoney->text(), _totalPrice->text(),
                                                            AnswerFields::text(body, "estimatedArrivalTime"));
    // Outside a navigation controller there is nowhere to push, and the detail screen is simply
    // dropped.
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
