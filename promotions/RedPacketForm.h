#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class GestureRecognizer;
class Label;
class ScrollView;
} // namespace ui

class TradePasswordGate;

// The form of a red packet, shared by the lucky (`LuckViewController`) and the ordinary
// (`CommonViewController`) packet: the count, the weight, the greeting and "把金子塞进红包", whose
// checks lead to the trade-password gate, the send request, the sent overlay and the share.
class RedPacketForm : public BaseViewController, public ui::TextFieldDelegate, public ui::TextViewDelegate {
public:
    static constexpr int kCountTag = 2016;
    static constexpr int kWeightTag = 2017;
    static constexpr std::size_t kGreetingUnits = 20;
    static constexpr const char* kGreetingPlaceholder = "财源滚滚，万事如意！";

    // What tells the twins apart.
    struct Kind {
        const char* title;
        double countTop;
        const char* weightCaption;
        double weightCaptionWidth;
        const char* weightHint;
        bool ordinary; // the total label, and the weight is one packet's
        double footerFromBottom;
        const char* type; // "redEnvelopeType"
    };

    explicit RedPacketForm(const Kind& kind);
    ~RedPacketForm() override;

    void viewDidLoad() override;
    void _initWithSubViews();
    // The overlay's tap: takes the sent overlay away.
    void tapAction();
    // A tap on the form ends editing.
    void fingerTapped();
    // The button: the checks, then the gate.
    void sureButtonAction();
    // The send request (after the trade password has been checked).
    void loadData();
    // The overlay's button: shares the packet to a WeChat friend.
    void sendButtonAction();

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    void textFieldDidEndEditing(ui::TextField& field) override;
    void UITextViewTextDidChange();
    void keyboardShowNotif(const nlohmann::json& userInfo);
    void keyboardHideNotif();

    // The total the checks and the send use: the lucky form's weight text, the ordinary form's
    // count x weight.
    std::string total() const;

    std::shared_ptr<ui::ScrollView> _scrollView;
    std::shared_ptr<ui::Label> _countLable;
    std::shared_ptr<ui::TextField> _countTextFiled;
    std::shared_ptr<ui::Label> _weightLable;
    std::shared_ptr<ui::TextField> _weightTextFiled;
    std::shared_ptr<ui::TextView> _messageTextView;
    std::shared_ptr<ui::Label> _placeHolderLable;
    std::shared_ptr<ui::Button> _sureButton;
    std::shared_ptr<ui::Label> _bottomLable;
    std::shared_ptr<ui::Label> _totalGramShowLabel; // ordinary form only
    std::string _totalGramStr = "0";                // ordinary form only
    std::shared_ptr<ui::View> _bg_view;
    std::string _redURLStr;
    std::string _redNameStr;

protected:
    const Kind& kind() const { return m_kind; }

private:
    double addInputRow(double top, const std::string& caption, double captionWidth,
                       const std::shared_ptr<ui::Label>& captionLabel,
                       const std::shared_ptr<ui::TextField>& field, const std::string& unit,
                       const std::string& hint);
    void addGreeting(double top);
    bool isInputAt(ui::Point point) const;
    // A tap on an input edits it; a tap anywhere else ends the editing.
    void scrollViewTapped(ui::GestureRecognizer& recognizer);
    void updateButton(const std::string& count, const std::string& weight);
    void updateTotal(const std::string& count, const std::string& weight);
    void showSentOverlay();
    std::string remarks() const;

    Kind m_kind;
    std::shared_ptr<TradePasswordGate> m_gate;
    std::shared_ptr<void> m_observers[3];
};
