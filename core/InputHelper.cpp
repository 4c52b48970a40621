/*
 * Shifts a form so that the field being edited stays in view, gives its fields previous, next and
 * done buttons, and corrects text as it is typed. Setting up a view makes it the current root and
 * records its input fields; from then on notifications drive the work. Focus changes update the
 * buttons and move the root, the keyboard changes the root's height, and text changes run the
 * checks registered for that field. Roots and fields are held weakly, so the handlers do nothing
 * once the current root is gone.
 */
#include "core/InputHelper.h"

#include "core/InputHelperTapGusture.h"
#include "core/InputHelperText.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WeakBinding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMoveDuration = 0.3;
// Fields above this line in the window are moved down into view.
constexpr double kTopMargin = 74;
// Room kept above the assumed keyboard.
constexpr double kBottomMargin = 80;
constexpr int kPhoneLength = 11;

bool isInputField(const ui::View& view) {
    return dynamic_cast<const ui::TextField*>(&view) || dynamic_cast<const ui::TextView*>(&view);
}

std::string getTextForInputField(const ui::View& view) {
    if (auto* field = dynamic_cast<const ui::TextField*>(&view)) return field->text();
    if (auto* text = dynamic_cast<const ui::TextView*>(&view)) return text->text();
    return {};
}

void setTextForInputField(const std::string& text, ui::View& view) {
    if (auto* field = dynamic_cast<ui::TextField*>(&view)) field->setText(text);
    if (auto* textView = dynamic_cast<ui::TextView*>(&view)) textView->setText(text);
}

void setKeyBoardTypeForInputField(ui::KeyboardType type, ui::View& view) {
    if (auto* field = dynamic_cast<ui::TextField*>(&view)) field->keyboardType = type;
    if (auto* text = dynamic_cast<ui::TextView*>(&view)) text->keyboardType = type;
}

void setAccessoryForInputField(const std::shared_ptr<ui::View>& accessory, ui::View& view) {
    if (auto* field = dynamic_cast<ui::TextField*>(&view)) field->inputAccessoryView = accessory;
    if (auto* text = dynamic_cast<ui::TextView*>(&view)) text->inputAccessoryView = accessory;
}

// Runs on text that is still being typed, so the patterns must accept unfinished input: for a
// phone number "1" and "138" pass, while "2" fails. Types without a pattern accept everything.
bool isTextAvailable(const std::string& text, int validation) {
    switch (validation) {
    case InputHelper::ValidationTypeNumberInt:
        return InputHelperText::isTextValidated(text, "^\\d*$");
    case InputHelper::ValidationTypePhone:
        return InputHelperText::isTextValidated(text, "^1{1,}\\d*$");
    case InputHelper::ValidationTypeAlphabetAndNumber:
        return InputHelperText::isTextValidated(text, "^[0-9A-Za-z@_.\\-]+$");
    default:
        return true;
    }
}

// Drops the records whose view is gone; `member` names the weak pointer to test. References into
// the vector may not survive the call.
template <class State> void prune(std::vector<State>& states, auto member) {
    std::erase_if(states, [&](const State& s) { return (s.*member).expired(); });
}

} // namespace

// The helper lives in a shared_ptr because observe calls shared_from_this. The button actions made
// by initilize come back here only on a tap, when the static is complete; a direct call from
// initilize would re-enter its initialisation.
InputHelper& InputHelper::sharedInputHelper() {
    static std::shared_ptr<InputHelper> helper = [] {
        auto made = std::make_shared<InputHelper>();
        made->initilize();
        return made;
    }();
    helper->observe();
    return *helper;
}

std::shared_ptr<ui::Toolbar> InputHelper::createInputHelperToolBar() {
    auto bar = ui::make<ui::Toolbar>(defaultToolBarFrame);
    bar->barStyle = ui::BarStyle::Black;
    bar->translucent = true;
    auto previous = ui::BarButtonItem::withTitle("上一项", ui::BarButtonItem::Style::Done,
                                                 [] { sharedInputHelper().didClickButtonPrevious(); });
    auto next = ui::BarButtonItem::withTitle("下一项", ui::BarButtonItem::Style::Done,
                                             [] { sharedInputHelper().didClickButtonNext(); });
    auto done = ui::BarButtonItem::withTitle("完成", ui::BarButtonItem::Style::Done,
                                             [] { sharedInputHelper().didClickButtonDone(); });
    bar->setItems({previous, next, ui::BarButtonItem::flexibleSpace(), done});
    // The position in these lists identifies the bar: initilize makes the plain one first, index
    // 0, and the one for the mask second, index 1. Changing that order would enable the wrong
    // buttons.
    m_previousItems.push_back(previous);
    m_nextItems.push_back(next);
    return bar;
}

void InputHelper::initilize() {
    ui::Size screen = ui::DeviceProfile::current().screenSize;
    defaultToolBarFrame = {0, 0, screen.width, kToolBarHeight};
    defaultMaskViewFrame = {0, 0, screen.width, screen.height};
    toolBarFrameInMaskView = {0, screen.height - kToolBarHeight, screen.width, kToolBarHeight};
    toolBar = createInputHelperToolBar();
    toolBarForCleanMaskView = createInputHelperToolBar();
    toolBarForCleanMaskView->setFrame(toolBarFrameInMaskView);
    cleanMaskView = ui::make<ui::View>(defaultMaskViewFrame);
    cleanMaskView->setBackgroundColor(ui::Color::clear());
    cleanMaskView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [](ui::GestureRecognizer&) { sharedInputHelper().didClickButtonDone(); }));
    cleanMaskView->addSubview(toolBarForCleanMaskView);
}

// Observes the keyboard and the text inputs of the environment in force (tests replace it).
void InputHelper::observe() {
    auto center = foundation::Environment::current().notificationCenter;
    // A center already observed is left alone, since going on would repeat all the registrations
    // below.
    if (!center || center == m_observedCenter.lock()) return;
    m_observedCenter = center;
    auto me = shared_from_this();
    auto on = [&](const char* name, void (InputHelper::*handler)(const foundation::Notification&)) {
        center->addObserver(me, name, ui::bindBlock(me, handler));
    };
    on(ui::Keyboard::WillShowNotification, &InputHelper::keyboardWillShow);
    on(ui::Keyboard::WillHideNotification, &InputHelper::keyboardWillHide);
    on(ui::TextField::DidBeginEditingNotification, &InputHelper::updateFirstResponder);
    on(ui::TextField::DidEndEditingNotification, &InputHelper::updateFirstResponder);
    on(ui::TextView::DidBeginEditingNotification, &InputHelper::updateFirstResponder);
    on(ui::TextView::DidEndEditingNotification, &InputHelper::updateFirstResponder);
    on(ui::TextField::DidChangeNotification, &InputHelper::updateInputFieldText);
    on(ui::TextView::DidChangeNotification, &InputHelper::updateInputFieldText);
}

// --- Set-up ---

std::shared_ptr<ui::View> InputHelper::makeRootView(const std::shared_ptr<ui::View>& view) {
    // A scroll view serves as the root itself, unless it is an input field. Any other view gets a
    // scroll view of its own size that takes over the children, so later moves and height changes
    // leave the given view's frame alone.
    if (std::dynamic_pointer_cast<ui::ScrollView>(view) && !isInputField(*view)) return view;
    auto scroll = ui::make<ui::ScrollView>(view->bounds());
    scroll->setContentSize(view->frame().size);
    // Walks a copy, because giving a child a new parent can alter the view's own list.
    auto children = view->subviews();
    for (const auto& child : children)
        scroll->addSubview(child);
    view->insertSubview(scroll, 0);
    return scroll;
}

void InputHelper::setupInputHelperForView(const std::shared_ptr<ui::View>& view, int dismissType,
                                          DoneBlock doneBlock) {
    if (!view) return;
    prune(m_roots, &RootState::view);
    auto root = makeRootView(view);
    currentRootView = root;
    // A repeated set-up replaces the old record, so a root has one at most. The reference taken
    // next stays good because this method adds nothing more to m_roots.
    std::erase_if(m_roots, [&](const RootState& s) { return s.view.lock() == root; });
    RootState& state = m_roots.emplace_back();
    state.view = root;
    state.originalHeight = root->frame().height();
    state.dismissType = dismissType;
    state.doneBlock = std::move(doneBlock);
    checkInputFieldInView(state, root, root->frame().y());
    for (const auto& [originY, weakField] : state.fieldsByOriginY) {
        auto field = weakField.lock();
        if (!field) continue;
        state.sortedFields.push_back(field);
        if (dismissType == DismissTypeCleanMaskView) {
            setAccessoryForInputField(cleanMaskView, *field);
        } else {
            toolBar->setFrame(defaultToolBarFrame);
            setAccessoryForInputField(toolBar, *field);
        }
    }
    // Only noted here: the recognizer is added when the keyboard shows and removed when it hides.
    state.tapGusture = dismissType == DismissTypeTapGusture;
}

// Adds up the offsets on the way down: a field at 30 inside a box at 100, in a root at 0, is
// stored under 130. A hidden view is skipped with all it contains. One field is kept for each top
// edge, the one visited last.
void InputHelper::checkInputFieldInView(RootState& state, const std::shared_ptr<ui::View>& view,
                                        double originY) {
    for (const auto& child : view->subviews()) {
        if (child->isHidden()) continue;
        double top = originY + child->frame().y();
        if (isInputField(*child))
            state.fieldsByOriginY[top] = child;
        else
            checkInputFieldInView(state, child, top);
    }
}

// Finds the field's record or adds one with defaults. Use the reference at once: a further call
// may prune or extend m_fields and leave it dangling.
InputHelper::FieldState& InputHelper::fieldState(const std::shared_ptr<ui::View>& field) {
    prune(m_fields, &FieldState::field);
    for (auto& s : m_fields)
        if (s.field.lock() == field) return s;
    FieldState& state = m_fields.emplace_back();
    state.field = field;
    return state;
}

void InputHelper::setupValidationType(int type, const std::shared_ptr<ui::View>& field) {
    if (!field) return;
    fieldState(field).validationType = type;
    // The phone pattern accepts any number of digits, so the length needs its own limit.
    if (type == ValidationTypePhone) {
        limitTextLength(kPhoneLength, field);
        setKeyBoardTypeForInputField(ui::KeyboardType::PhonePad, *field);
    } else if (type == ValidationTypeNumberInt) {
        setKeyBoardTypeForInputField(ui::KeyboardType::NumberPad, *field);
    } else {
        setKeyBoardTypeForInputField(ui::KeyboardType::Default, *field);
    }
}

void InputHelper::limitTextLength(int length, const std::shared_ptr<ui::View>& field) {
    if (field) fieldState(field).textLengthLimit = length;
}

// The pointer leads into m_roots, so it must not be kept across another set-up. Null means that
// the root has no record.
const std::vector<std::weak_ptr<ui::View>>* InputHelper::sortedInputFields(const ui::View* root) const {
    for (const auto& s : m_roots)
        if (s.view.lock().get() == root) return &s.sortedFields;
    return nullptr;
}

// --- Keyboard and focus ---

InputHelper::RootState* InputHelper::currentState() {
    auto root = currentRootView.lock();
    if (!root) return nullptr;
    for (auto& s : m_roots)
        if (s.view.lock() == root) return &s;
    return nullptr;
}

// Looks only among the current root's recorded fields, so focus anywhere else gives null.
std::shared_ptr<ui::View> InputHelper::getFirstResponder() {
    RootState* state = currentState();
    if (!state) return nullptr;
    for (const auto& weak : state->sortedFields)
        if (auto field = weak.lock(); field && field->isFirstResponder()) return field;
    return nullptr;
}

void InputHelper::keyboardWillShow(const foundation::Notification& notification) {
    RootState* state = currentState();
    auto root = currentRootView.lock();
    if (!state || !root) return;
    double keyboardHeight = ui::Keyboard::frameFromUserInfo(notification.userInfo, "beginFrame").height();
    double screenHeight = ui::DeviceProfile::current().screenSize.height;
    ui::Rect frame = root->frame();
    // Leaves room for the keyboard and the bar below the content's own top: with a screen of 568,
    // an original top of 64 and a keyboard of 216, the height is 288 less kToolBarHeight. The
    // present top would not do, since the root may already have been shifted.
    double height =
        screenHeight - (state->hasOriginalY ? state->originalY : 0) - keyboardHeight - kToolBarHeight;
    root->setFrame({frame.x(), frame.y(), frame.width(), height});
    if (!state->hasOriginalY) {
        state->hasOriginalY = true;
        state->originalY = frame.y();
    }
    if (state->tapGusture) {
        const auto& recognizers = root->gestureRecognizers();
        // The keyboard can announce itself again while it is up; the tag keeps the root to one
        // such recognizer.
        bool present = std::any_of(recognizers.begin(), recognizers.end(), [](const auto& r) {
            auto* tap = dynamic_cast<ui::TapGestureRecognizer*>(r.get());
            return tap && tap->tag == kTapGustureTag;
        });
        if (!present) {
            auto tap = std::make_shared<InputHelperTapGusture>(
                [](ui::GestureRecognizer&) { sharedInputHelper().didClickButtonDone(); });
            tap->tag = kTapGustureTag;
            root->addGestureRecognizer(tap);
        }
    }
    updateButtonEnabledStateForInputField(getFirstResponder());
}

void InputHelper::keyboardWillHide(const foundation::Notification&) {
    RootState* state = currentState();
    auto root = currentRootView.lock();
    if (!state || !root) return;
    ui::Rect frame = root->frame();
    root->setFrame({frame.x(), frame.y(), frame.width(), state->originalHeight});
    if (state->tapGusture) {
        // Loops over a copy, since removal changes the root's own list.
        auto recognizers = root->gestureRecognizers();
        for (const auto& r : recognizers)
            if (auto* tap = dynamic_cast<ui::TapGestureRecognizer*>(r.get());
                tap && tap->tag == kTapGustureTag)
                root->removeGestureRecognizer(r);
    }
    // When the keyboard hides because "完成" made the field resign, that step finishes the work.
    if (!m_finishing) finishEditing();
}

void InputHelper::updateFirstResponder(const foundation::Notification&) {
    updateButtonEnabledStateForInputField(getFirstResponder());
}

// Switches off "previous" at the first field and "next" at the last, both for a single field, and
// then moves the root. Without a field or a record it does neither, as when editing ends and no
// field takes the focus.
void InputHelper::updateButtonEnabledStateForInputField(const std::shared_ptr<ui::View>& field) {
    RootState* state = currentState();
    if (!field || !state || state->sortedFields.empty()) return;
    std::size_t bar = state->dismissType == DismissTypeCleanMaskView ? 1 : 0;
    bool first = state->sortedFields.front().lock() == field;
    bool last = state->sortedFields.back().lock() == field;
    m_previousItems[bar]->setEnabled(!first);
    m_nextItems[bar]->setEnabled(!last);
    animatedMoveRootViewForInputField(field);
}

// The field must not be null; the caller has checked it. Its position is taken in window
// coordinates, which include earlier shifts, so the new top is worked out from the root's present
// top.
void InputHelper::animatedMoveRootViewForInputField(const std::shared_ptr<ui::View>& field) {
    auto root = currentRootView.lock();
    auto container = field->superview();
    if (!root || !container) return;
    double y = container->convertPointTo(field->frame().origin, nullptr).y;
    double applicationHeight = ui::DeviceProfile::current().applicationFrame().height();
    double step = perMoveDistanceForInputField;
    double lowest = applicationHeight - keyboardSize.height - kBottomMargin;
    double top = root->frame().y();
    // The content's own place is the one before the helper first moves it (a field's editing begins
    // before its keyboard shows).
    if (RootState* state = currentState(); state && !state->hasOriginalY) {
        state->hasOriginalY = true;
        state->originalY = top;
    }
    // Moves in whole steps, at least one. With a step of 44 and a lowest line of 252, a field at
    // 300 gives floor(48 / 44) + 1 = 2 steps: the root rises by 88 and the field lands at 212. A
    // field at 40 gives one step down, but never past 0: a top of -20 becomes 0, not 24.
    if (y < kTopMargin)
        top = std::min(0.0, top + step * (std::floor((kTopMargin - y) / step) + 1));
    else if (y > lowest)
        top -= step * (std::floor((y - lowest) / step) + 1);
    moveRootViewTo(top);
}

void InputHelper::moveRootViewTo(double top) {
    auto root = currentRootView.lock();
    if (!root) return;
    // Changes only the top and reads the rest of the frame when the block runs, so a height set
    // for the keyboard is kept.
    ui::Animation::animate(kMoveDuration, [root, top] {
        ui::Rect frame = root->frame();
        root->setFrame({frame.x(), top, frame.width(), frame.height()});
    });
}

// --- Buttons ---

void InputHelper::didClickButtonPrevious() {
    // Goes back one recorded field and does not wrap round at the first. The focus is looked up
    // again at the end, because the target may be gone or may not have taken it.
    RootState* state = currentState();
    auto current = getFirstResponder();
    if (!state || !current) return;
    auto& fields = state->sortedFields;
    auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& w) { return w.lock() == current; });
    if (it == fields.begin() || it == fields.end()) return;
    if (auto previous = std::prev(it)->lock()) previous->becomeFirstResponder();
    updateButtonEnabledStateForInputField(getFirstResponder());
}

void InputHelper::didClickButtonNext() {
    RootState* state = currentState();
    auto current = getFirstResponder();
    if (!state || !current) return;
    auto& fields = state->sortedFields;
    auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& w) { return w.lock() == current; });
    // The end is tested first, since std::next must not be applied to it.
    if (it == fields.end() || std::next(it) == fields.end()) return;
    if (auto next = std::next(it)->lock()) next->becomeFirstResponder();
    updateButtonEnabledStateForInputField(getFirstResponder());
}

void InputHelper::didClickButtonDone() {
    finishEditing();
}

void InputHelper::dismissInputHelper() {
    finishEditing();
}

// The flag keeps keyboardWillHide from starting this method again while the field resigns, which
// would run the done block twice. When the keyboard hides for another reason, that handler calls
// this method itself.
void InputHelper::finishEditing() {
    m_finishing = true;
    if (auto field = getFirstResponder()) field->resignFirstResponder();
    m_finishing = false;
    RootState* state = currentState();
    if (!state) return;
    moveRootViewTo(state->hasOriginalY ? state->originalY : 0);
    if (state->doneBlock) {
        // Calls a copy, because the block may set up the same root again, and that would destroy
        // the stored block while it runs.
        DoneBlock block = state->doneBlock;
        block();
    }
}

// --- Text checks ---

void InputHelper::updateInputFieldText(const foundation::Notification& notification) {
    auto view = std::static_pointer_cast<ui::View>(notification.object);
    if (!view) return;
    // Fields without a record are left alone. The loop must end with this call, since
    // checkInputField can prune m_fields and invalidate the iteration.
    for (auto& s : m_fields)
        if (s.field.lock() == view) return checkInputField(view);
}

void InputHelper::checkInputField(const std::shared_ptr<ui::View>& field) {
    FieldState& state = fieldState(field);
    std::string text = getTextForInputField(*field);
    std::string checked = checkText(text, state);
    // Writes only when the check changed something, so accepted typing leaves the field untouched.
    if (checked != text) setTextForInputField(checked, *field);
}

// The limit, if above 0, is applied first, so the later checks see the shortened text. Lengths are
// in UTF-16 units, in which many emoji count as 2. Empty text passes unchecked and leaves the
// accepted length as it was.
std::string InputHelper::checkText(const std::string& original, FieldState& state) {
    std::string text = original;
    if (state.textLengthLimit > 0 && ui::TextRange::utf16Length(text) > std::size_t(state.textLengthLimit))
        text = ui::TextRange::prefix(text, state.textLengthLimit);
    if (text.empty()) return text;
    if (state.validationType == ValidationTypeNoWhiteSpace) return InputHelperText::trimmedString(text);
    std::size_t length = ui::TextRange::utf16Length(text);
    if (isTextAvailable(text, state.validationType)) {
        state.acceptedLength = length;
        return text;
    }
    // Removes what was just typed: back to the last accepted length, or one character less.
    std::size_t keep = std::max(state.acceptedLength > 0 ? state.acceptedLength - 1 : 0, length - 1);
    // For digits, "12" sets the accepted length to 2; typing "a" makes the length 3, so keep is
    // max(1, 2) = 2 and "12" remains. `length - 1` cannot wrap, because empty text has already
    // returned.
    return ui::TextRange::prefix(text, std::min(keep, length));
}
