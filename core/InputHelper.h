#pragma once

#include "platform/ui/Rect.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
class NotificationCenter;
struct Notification;
} // namespace foundation
namespace ui {
class BarButtonItem;
class ScrollView;
class Toolbar;
class View;
} // namespace ui

// The keyboard helper of the form screens, one for the process. Set up once for a screen's view, it
// gives every text field and text view of the screen a bar with "上一项", "下一项" and "完成", moves
// the content so that the field being edited stays above the keyboard, and closes the keyboard by the
// bar, by a tap on a clear mask over the screen, or by a tap on the content (the dismiss type). It
// can also limit a field's length and filter its text by a validation type.
class InputHelper : public std::enable_shared_from_this<InputHelper> {
public:
    enum DismissType { DismissTypeNone = 0, DismissTypeCleanMaskView = 1, DismissTypeTapGusture = 2 };
    enum ValidationType {
        ValidationTypeNone = 0,
        ValidationTypeNoWhiteSpace = 1,      // trimmed of white space and newlines
        ValidationTypeNumberInt = 2,         // digits only
        ValidationTypePhone = 3,             // a mobile number, at most 11 characters
        ValidationTypeAlphabetAndNumber = 4, // letters, digits, "@", "_", "." and "-"
    };
    using DoneBlock = std::function<void()>;

    static constexpr double kToolBarHeight = 40;
    static constexpr int kTapGustureTag = 2014;

    static InputHelper& sharedInputHelper();

    void setupInputHelperForView(const std::shared_ptr<ui::View>& view, int dismissType,
                                 DoneBlock doneBlock = {});
    // Type 3 also limits the field to 11 characters and sets the phone pad; type 2 sets the number
    // pad; every other type the default keyboard.
    void setupValidationType(int type, const std::shared_ptr<ui::View>& field);
    void limitTextLength(int length, const std::shared_ptr<ui::View>& field);
    // The same as the "完成" button.
    void dismissInputHelper();

    // The bars, the mask and the geometry, set once when the helper is made.
    std::shared_ptr<ui::Toolbar> toolBar;
    std::shared_ptr<ui::Toolbar> toolBarForCleanMaskView;
    std::shared_ptr<ui::View> cleanMaskView;
    ui::Rect defaultToolBarFrame;
    ui::Rect defaultMaskViewFrame;
    ui::Rect toolBarFrameInMaskView;
    double perMoveDistanceForInputField = 40.0;
    ui::Size keyboardSize{320, 256};
    std::weak_ptr<ui::View> currentRootView;

    // The helper's view of a set-up screen (tests read it).
    const std::vector<std::weak_ptr<ui::View>>* sortedInputFields(const ui::View* root) const;

    // Internal steps, public for the notification callbacks.
    void initilize();
    void keyboardWillShow(const foundation::Notification& notification);
    void keyboardWillHide(const foundation::Notification& notification);
    void updateFirstResponder(const foundation::Notification& notification);
    void updateInputFieldText(const foundation::Notification& notification);
    void didClickButtonPrevious();
    void didClickButtonNext();
    void didClickButtonDone();

private:
    struct RootState {
        std::weak_ptr<ui::View> view;
        double originalHeight = 0;
        bool hasOriginalY = false;
        double originalY = 0;
        int dismissType = DismissTypeNone;
        std::map<double, std::weak_ptr<ui::View>> fieldsByOriginY;
        std::vector<std::weak_ptr<ui::View>> sortedFields;
        DoneBlock doneBlock;
        bool tapGusture = false;
    };
    struct FieldState {
        std::weak_ptr<ui::View> field;
        int validationType = ValidationTypeNone;
        int textLengthLimit = 0; // 0: no limit
        std::size_t acceptedLength = 0;
    };

    std::shared_ptr<ui::Toolbar> createInputHelperToolBar();
    void observe();
    std::shared_ptr<ui::View> makeRootView(const std::shared_ptr<ui::View>& view);
    void checkInputFieldInView(RootState& state, const std::shared_ptr<ui::View>& view, double originY);
    RootState* currentState();
    FieldState& fieldState(const std::shared_ptr<ui::View>& field);
    std::shared_ptr<ui::View> getFirstResponder();
    void updateButtonEnabledStateForInputField(const std::shared_ptr<ui::View>& field);
    void animatedMoveRootViewForInputField(const std::shared_ptr<ui::View>& field);
    void moveRootViewTo(double top);
    void finishEditing();
    void checkInputField(const std::shared_ptr<ui::View>& field);
    std::string checkText(const std::string& text, FieldState& state);

    std::vector<RootState> m_roots;
    std::vector<FieldState> m_fields;
    std::weak_ptr<foundation::NotificationCenter> m_observedCenter;
    std::vector<std::shared_ptr<ui::BarButtonItem>> m_previousItems;
    std::vector<std::shared_ptr<ui::BarButtonItem>> m_nextItems;
    bool m_finishing = false;
};
