// SPDX-License-Identifier: MIT
#include "platform/ui/controls/Application.h"

#include "platform/ui/accessibility/AccessibilityBridge.h"
#include "platform/ui/controls/ControlAccessible.h"
#include "platform/ui/controls/DataModule.h"
#include "platform/ui/controls/Screen.h"
#include "platform/ui/controls/UtilityWindow.h"
#include "platform/ui/window/DisplayDriver.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace vcl {

// Runs the program's message loop and the work that hangs off it: idle updates, hints, exception
// delivery and the accessibility root. It also keeps the screen's lists of forms and data modules.
// Run repeats HandleMessage, which dispatches one message or goes idle and then waits. Pointer
// moves arrive through a hook set in the constructor and drive one timer on the application's own
// window, which first shows a hint and later hides it. The main form, hint control and hint window
// are raw pointers, so Notification must clear them when their objects are freed.
VCL_CLASS_IMPL(TApplication) {}

TApplication* Application = nullptr;
TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

namespace {
// The platform creates these three before the program's main block runs.
struct TGlobalObjects {
    // Runs during static initialisation. Code in other translation units that runs earlier still
    // finds the three pointers null.
    TGlobalObjects() {
        Mouse = new TMouse;
        Screen = new TScreen(nullptr);
        Application = new TApplication(nullptr);
    }
} gGlobalObjects;

// Below the pointer's hot spot, about where the arrow's tail ends.
constexpr int kHintBelowCursor = 20;
} // namespace

// "Save|Saves the file" gives "Save"; "|Saves the file" gives an empty string, for which
// ActivateHint shows no window.
String GetShortHint(const String& Hint) {
    auto bar = Hint.find('|');
    return bar == String::npos ? Hint : Hint.substr(0, bar);
}

// Splits at the first bar only, so "a|b|c" gives "b|c".
String GetLongHint(const String& Hint) {
    auto bar = Hint.find('|');
    return bar == String::npos ? Hint : Hint.substr(bar + 1);
}

namespace {
// The hint a control shows: its own, or the nearest parent's.
String HintOf(TControl* Control) {
    // A hint such as "|long" is not empty and ends the climb, even though its short part is. A
    // null Control gives an empty string, which Idle relies on when no control is under the
    // pointer.
    for (; Control; Control = Control->Parent())
        if (!Control->Hint().empty()) return Control->Hint();
    return String();
}

// The control that decides about hints at the pointer: the nearest with ShowHint.
TControl* HintControlOf(TControl* Control) {
    // ActivateHint starts its text search from the control found here, so the text of a child
    // without ShowHint is passed over in favour of its ancestor's. Idle starts from the child
    // itself.
    while (Control && !Control->ShowHint())
        Control = Control->Parent();
    // HintMouseMessage treats null as nothing to hint and cancels a hint in progress.
    if (Control && Control->ComponentState().Contains(csDesigning)) return nullptr;
    return Control;
}
} // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    // This window receives the hint timer; WndProc passes its other messages to DefWindowProc.
    FHandle = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    SetHintMouseHook([this](TControl* c, TMessage& m) { HintMouseMessage(c, m); });
    // The lambdas look up the events when called, so handlers assigned later take effect. Without
    // a handler the action counts as not handled. Like the mouse hook, they capture this and must
    // be removed before the object goes.
    SetActionApplicationHooks(
        [this](TBasicAction* action) {
            bool handled = false;
            if (FOnActionExecute) FOnActionExecute(action, handled);
            return handled;
        },
        [this](TBasicAction* action) {
            bool handled = false;
            if (FOnActionUpdate) FOnActionUpdate(action, handled);
            return handled;
        });
}

TApplication::~TApplication() {
    // The bridge must let go of the root object before FAccessible is destroyed with the other
    // members. A root set by someone else is left alone.
    if (RootAccessible() == FAccessible.get()) {
        StopAccessibilityBridge();
        SetRootAccessible(nullptr);
    }
    SetHintMouseHook(nullptr);
    SetActionApplicationHooks(nullptr, nullptr);
    // The hint window is created without an owner, so nothing else frees it.
    if (FHintWindow) FreeAndNil(FHintWindow);
    DeallocateHWnd(FHandle);
}

void TApplication::Initialize() {
    if (!DisplayDriverInstalled())
        throw EInvalidOperation(
            "No display driver: install one (InstallSdlBackend, InstallHeadlessBackend) first");
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FMainForm) FMainForm = nullptr;
    // The field is cleared directly and not through SetHintControl, which would call
    // RemoveFreeNotification on the control that is being destroyed.
    if (AComponent == FHintControl) {
        FHintControl = nullptr;
        FHintActive = false;
        StopHintTimer();
        HideHint();
    }
    if (AComponent == FHintWindow) FHintWindow = nullptr;
}

TComponent* TApplication::CreateForm(TClass InstanceClass) {
    // Checked before the factory is called, because the class must be one that is constructed with
    // an owner. A null class is reported as "?".
    if (!InstanceClass || !InstanceClass->Factory ||
        InstanceClass->ConstructedAs != TClassInfo::Construction::Component)
        throw EInvalidOperation(
            Format("Cannot create an instance of %s", {InstanceClass ? InstanceClass->Name : "?"}));
    TComponent* instance = As<TComponent>(InstanceClass->Factory(this));
    // An instance that is not a form, such as a data module created first, leaves the main form
    // open for a later call.
    if (!FMainForm)
        if (auto* form = TryAs<TCustomForm>(instance)) {
            // The window is made before the form is recorded, so if this throws, FMainForm stays
            // null.
            form->HandleNeeded();
            FMainForm = form;
            form->FreeNotification(this);
        }
    return instance;
}

namespace {

// The application's object: its title, and the visible top-level forms as children.
class TApplicationAccessible : public TAccessible {
public:
    explicit TApplicationAccessible(TApplication* App) : FApp(App) {}
    String Name() override { return FApp->Title(); }
    TAccRole Role() override { return TAccRole::Application; }
    TAccStates States() override { return 0; }
    TAccessible* Parent() override { return nullptr; }
    // Must count with the same test as Child, so that the indexes 0 to count - 1 all find a form.
    int ChildCount() override {
        int count = 0;
        for (int i = 0; Screen && i < Screen->FormCount(); ++i)
            if (Shown(Screen->Forms(i))) ++count;
        return count;
    }
    TAccessible* Child(int Index) override {
        // Index drops only on shown forms. With A hidden and B and C shown, Index 1 skips A, falls
        // to 0 at B and matches C. A negative Index gives null.
        for (int i = 0; Screen && i < Screen->FormCount() && Index >= 0; ++i)
            if (Shown(Screen->Forms(i)) && Index-- == 0) return Screen->Forms(i)->Accessible();
        return nullptr;
    }
    TRect ScreenBounds() override { return TRect(); }

private:
    // A form placed inside another control has a parent and is not listed as top-level.
    static bool Shown(TCustomForm* Form) { return !Form->Parent() && Form->Visible(); }
    TApplication* FApp;
};

} // namespace

TAccessible* TApplication::Accessible() {
    // Made on first use and kept, so later calls return the same pointer; the comparisons with
    // RootAccessible depend on that.
    if (!FAccessible) FAccessible = std::make_unique<TApplicationAccessible>(this);
    return FAccessible.get();
}

// Switching off stops a running bridge at once; switching on only permits a later
// StartAccessibility.
void TApplication::SetAccessibility(bool Value) {
    if (FAccessibility == Value) return;
    FAccessibility = Value;
    if (!Value && RootAccessible() == FAccessible.get()) {
        StopAccessibilityBridge();
        SetRootAccessible(nullptr);
    }
}

bool TApplication::StartAccessibility() {
    if (!FAccessibility) return false;
    if (AccessibilityBridgeRunning()) return true;
    // The root is in place before the bridge starts and is withdrawn again if the start fails.
    SetRootAccessible(Accessible());
    if (StartAccessibilityBridge(Accessible())) return true;
    SetRootAccessible(nullptr);
    return false;
}

void TApplication::Run() {
    StartAccessibility();
    // Remembered so that a program that never had a main form keeps looping until WM_QUIT, while
    // one that loses its main form stops.
    bool hadMainForm = FMainForm != nullptr;
    if (FMainForm && FShowMainForm) FMainForm->Show();
    while (!FTerminated) {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
        // Ends the loop without a WM_QUIT, so FTerminated stays false on this path.
        if (hadMainForm && !FMainForm) break;
    }
}

bool TApplication::ProcessMessage(MSG& Msg) {
    if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
    // WM_QUIT skips OnMessage and dispatch. It still returns true, so ProcessMessages goes on
    // emptying the queue, and Run sees the flag afterwards.
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool handled = false;
    if (FOnMessage) FOnMessage(Msg, handled);
    // Applies even when OnMessage has handled the message. The hint fields are read after the
    // handler, which may have changed them.
    if (FHintActive && FHintWindow && FHintWindow->IsHintMsg(Msg)) CancelHint();
    if (!handled) {
        TranslateMessage(&Msg);
        DispatchMessage(&Msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    for (;;) {
        bool more;
        try {
            more = ProcessMessage(msg);
        } catch (...) {
            HandleException(this);
            // The failing message has already left the queue, so the loop can go on to the next
            // one.
            more = true;
        }
        if (!more) return;
    }
}

void TApplication::HandleMessage() {
    MSG msg;
    if (ProcessMessage(msg)) return;
    Idle();
    // Idle work may have posted messages or invalidated windows.
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) WaitMessage();
}

void TApplication::Idle() {
    TPoint p;
    GetCursorPos(&p);
    // Must come before MouseControl is read, so that the control matches the current pointer
    // position.
    UpdateMouseControl(p);
    TControl* control = MouseControl();
    if (FShowHint && !control) CancelHint();
    // Runs on every idle pass; SetHint ignores an unchanged text, so OnHint fires only on a
    // change.
    SetHint(GetLongHint(HintOf(control)));
    // Starts true so that actions are updated when there is no OnIdle; a handler that clears it
    // skips the updates for this pass.
    bool done = true;
    if (FOnIdle) FOnIdle(this, done);
    if (done) DoActionIdle();
}

void TApplication::DoActionIdle() {
    if (!::vcl::Screen) return;
    // The count is read again on each round, as action handlers may create or free forms.
    for (int i = 0; i < ::vcl::Screen->FormCount(); ++i) {
        TCustomForm* form = ::vcl::Screen->Forms(i);
        // HandleAllocated comes first so that Handle is not asked of a form without a window.
        // Disabled forms, such as those behind a modal one, are skipped.
        if (form->HandleAllocated() && IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle()))
            form->UpdateActions();
    }
    for (int i = 0; i < ::vcl::Screen->DataModuleCount(); ++i)
        ::vcl::Screen->DataModules(i)->UpdateActions();
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

namespace {
std::function<void(const String&)>& ExceptionBoxHook() {
    // A local static is built on first use, so the hook can be set even from another file's static
    // initialiser.
    static std::function<void(const String&)> hook;
    return hook;
}
} // namespace

void SetExceptionBoxHook(std::function<void(const String& Message)> Hook) {
    ExceptionBoxHook() = std::move(Hook);
}

void TApplication::HandleException(TObject* Sender) {
    const std::exception_ptr current = std::current_exception();
    // Outside a catch block there is nothing to deliver, and the call does nothing.
    if (!current) return;
    auto deliver = [&](const std::exception& e) {
        if (FOnException)
            FOnException(Sender, e);
        else
            ShowException(e);
    };
    // Rethrowing lets the catch clauses sort the exception by type; EAbort stays ahead of the
    // general clause because clauses are tried in order. What OnException itself throws is not
    // caught here and goes to the caller.
    try {
        std::rethrow_exception(current);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        deliver(e);
    } catch (...) {
        deliver(Exception("An exception of an unknown type"));
    }
}

void TApplication::ShowException(const std::exception& E) {
    // A box is modal: an exception raised while one is open (a paint behind it that
    // fails again) is reported without a second box on top of the first.
    static bool showing = false;
    const auto& box = ExceptionBoxHook();
    if (!box || showing) {
        std::fprintf(stderr, "%s\n", E.what());
        return;
    }
    showing = true;
    // The destructor clears the flag even if the box throws; otherwise later messages would go
    // only to standard error.
    struct TDone {
        ~TDone() { showing = false; }
    } done;
    box(E.what());
}

void TApplication::ResetState() {
    // Comes before DestroyComponents so that the hint control is still alive when its free
    // notification is withdrawn.
    CancelHint();
    if (FHintWindow) FreeAndNil(FHintWindow);
    DestroyComponents();
    FMainForm = nullptr;
    FTerminated = false;
    FHint.clear();
    FOnIdle = nullptr;
    FOnHint = nullptr;
    FOnMessage = nullptr;
    FOnException = nullptr;
    FOnShowHint = nullptr;
    FOnActionExecute = nullptr;
    FOnActionUpdate = nullptr;
    // These repeat the initial values in the class declaration and must be kept in step with them.
    // Title, ShowMainForm and the accessibility switch are not reset.
    FHintColor = clInfoBk;
    FHintPause = 500;
    FHintHidePause = 2500;
    FHintShortPause = 0;
    FShowHint = true;
    FReducedMotion.reset();
    if (!IsWindow(FHandle)) FHandle = AllocateHWnd([this](TMessage& m) { WndProc(m); });
}

// ---- Hints --------------------------------------------------------------------------------------

bool TApplication::ReducedMotion() const {
    // An explicit setting wins, even false. Otherwise the environment is read on each call, and
    // only the exact text "1" counts.
    if (FReducedMotion) return *FReducedMotion;
    const char* value = std::getenv("KIV_REDUCED_MOTION");
    return value && std::string_view(value) == "1";
}

void TApplication::SetHint(const String& Value) {
    if (FHint == Value) return;
    FHint = Value;
    if (FOnHint) FOnHint(this);
}

void TApplication::SetHintColor(TColor Value) {
    FHintColor = Value;
    if (FHintWindow) FHintWindow->SetColor(Value);
}

void TApplication::SetShowHint(bool Value) {
    if (FShowHint == Value) return;
    FShowHint = Value;
    if (!Value) CancelHint();
}

// Moves the free notification along with the pointer, so that Notification hears of the current
// control's end. The old control must still be alive here.
void TApplication::SetHintControl(TControl* Control) {
    if (FHintControl == Control) return;
    if (FHintControl) FHintControl->RemoveFreeNotification(this);
    FHintControl = Control;
    if (Control) Control->FreeNotification(this);
}

void TApplication::StartHintTimer(int Pause, THintTimerMode Mode) {
    // Showing and hiding share timer 1, so starting one cancels the other. Callers pass a Pause
    // above 0.
    StopHintTimer();
    FHintTimerMode = Mode;
    if (!IsWindow(FHandle)) FHandle = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    SetTimer(FHandle, 1, static_cast<UINT>(Pause), nullptr);
    FHintTimerRunning = true;
}

void TApplication::StopHintTimer() {
    if (!FHintTimerRunning) return;
    KillTimer(FHandle, 1);
    FHintTimerRunning = false;
}

void TApplication::WndProc(TMessage& Message) {
    if (Message.Msg == WM_TIMER && Message.WParam == 1) {
        // A window timer repeats, so stopping it makes it fire once. It must stop before
        // ActivateHint, which may start the hide timer under the same number.
        StopHintTimer();
        if (FHintTimerMode == htShow) {
            TPoint p;
            GetCursorPos(&p);
            ActivateHint(p);
        } else {
            // FHintControl and FHintCursorRect are kept, so a timed-out hint does not come back
            // while the pointer stays in the same area.
            FHintActive = false;
            HideHint();
        }
        return;
    }
    Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message) {
    if (!FShowHint || Message.Msg != WM_MOUSEMOVE) return;
    TPoint screen = Control->ClientToScreen(LParamToPoint(Message.LParam));
    TControl* hintControl = HintControlOf(FindControlAtPoint(screen, true));
    if (!hintControl) {
        CancelHint();
        return;
    }
    // Moves within the area do not restart the show timer, so the pause runs from entering it.
    if (hintControl == FHintControl && FHintCursorRect.Contains(screen)) return;
    // Read before CancelHint clears the flag.
    bool wasActive = FHintActive;
    CancelHint();
    SetHintControl(hintControl);
    TRect cr = hintControl->ClientRect();
    TPoint o = hintControl->ClientOrigin();
    // Until ActivateHint replaces it, the area is the control's whole client rectangle in screen
    // coordinates.
    FHintCursorRect = cr.Offset(o.X, o.Y);
    // With the defaults a first hint waits 500 ms; moving on while one is showing uses the short
    // pause of 0, so the next appears at once.
    int pause = wasActive ? FHintShortPause : FHintPause;
    // No pause shows at once (a timer of 0 never fires).
    if (pause <= 0)
        ActivateHint(screen);
    else
        StartHintTimer(pause, htShow);
}

void TApplication::ActivateHint(TPoint CursorPos) {
    if (!FHintControl) return;
    THintInfo info;
    info.HintControl = FHintControl;
    info.HintWindowClass = HintWindowClass();
    // A pointer at (100, 50) puts the hint at (100, 70), unless a handler moves it.
    info.HintPos = TPoint{CursorPos.X, CursorPos.Y + kHintBelowCursor};
    info.HintMaxWidth = ::vcl::Screen ? ::vcl::Screen->Width() : 1024;
    info.HintColor = FHintColor;
    info.CursorRect = FHintControl->ClientRect();
    info.CursorPos = FHintControl->ScreenToClient(CursorPos);
    info.HideTimeout = FHintHidePause;
    info.HintStr = GetShortHint(HintOf(FHintControl));
    // The control may edit info in place; a result other than 0 refuses the hint, and OnShowHint
    // is then not asked.
    bool canShow = FHintControl->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    if (canShow && FOnShowHint) FOnShowHint(info.HintStr, canShow, info);
    if (!FHintControl) return; // freed by a handler
    TPoint o = FHintControl->ClientOrigin();
    // A handler can narrow CursorRect, in client coordinates, to one part of the control. Leaving
    // that part makes HintMouseMessage start over and ask again, so parts can have hints of their
    // own.
    FHintCursorRect = info.CursorRect.Offset(o.X, o.Y);
    FHintActive = canShow && !info.HintStr.empty();
    if (!FHintActive) {
        HideHint();
        return;
    }
    TClass cls = info.HintWindowClass ? info.HintWindowClass : HintWindowClass();
    // The window is reused between hints unless a different class is wanted.
    if (FHintWindow && FHintWindow->ClassType() != cls) FreeAndNil(FHintWindow);
    if (!FHintWindow) {
        FHintWindow = As<THintWindow>(cls->Factory(nullptr));
        FHintWindow->FreeNotification(this);
    }
    FHintWindow->SetColor(info.HintColor);
    TRect r = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    r = r.Offset(info.HintPos.X, info.HintPos.Y);
    FHintWindow->ActivateHintData(r, info.HintStr, info.HintData);
    // With a HideTimeout of 0 or less no timer starts, and the hint stays until something cancels
    // it.
    if (info.HideTimeout > 0) StartHintTimer(info.HideTimeout, htHide);
}

void TApplication::HideHint() {
    // Testing HandleAllocated first avoids asking for the handle of a window that was never made.
    if (FHintWindow && FHintWindow->HandleAllocated() && IsWindowVisible(FHintWindow->Handle()))
        ShowWindow(FHintWindow->Handle(), SW_HIDE);
}

void TApplication::CancelHint() {
    StopHintTimer();
    HideHint();
    FHintActive = false;
    // Forgetting the control lets the next move over it start a new hint.
    SetHintControl(nullptr);
}

// ---- TScreen and TMouse ------------------------------------------------------------------------------

VCL_CLASS_IMPL(TScreen) {}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
    FHintFont = std::make_unique<TFont>();
    FHintFont->SetColor(clInfoText);
}

int TScreen::Width() const {
    return DisplayDriverInstalled() ? DisplayDriver().ScreenSize().cx : 0;
}
int TScreen::Height() const {
    return DisplayDriverInstalled() ? DisplayDriver().ScreenSize().cy : 0;
}
int TScreen::PixelsPerInch() const {
    return ScreenPixelsPerInch();
}

void TScreen::SetCursor(TCursor Value) {
    if (ScreenCursorValue() == Value) return;
    SetScreenCursorValue(Value);
    if (Value != crDefault) {
        ::vcl::SetCursor(CursorHandle(Value));
        return;
    }
    // Back to the controls' own cursors: ask the window under the pointer.
    TPoint p;
    GetCursorPos(&p);
    if (HWND h = WindowFromPoint(p)) {
        // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high
        // word, so the window picks its cursor as it would after a real move.
        LRESULT hit = SendMessage(h, WM_NCHITTEST, 0, PointToLParam(p));
        SendMessage(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h),
                    MAKELPARAM(static_cast<int>(hit), static_cast<int>(WM_MOUSEMOVE)));
    }
}

TCustomForm* TScreen::Forms(int Index) const {
    // Checked while Index is still signed; cast to size_t, -1 would become a huge index.
    if (Index < 0 || Index >= FormCount()) throw EListError(Format(msg::SListIndexError, {Index}));
    return FForms[static_cast<std::size_t>(Index)];
}

TDataModule* TScreen::DataModules(int Index) const {
    if (Index < 0 || Index >= DataModuleCount()) throw EListError(Format(msg::SListIndexError, {Index}));
    return FDataModules[static_cast<std::size_t>(Index)];
}

TCustomForm* TScreen::ActiveForm() const {
    // Null when the active window does not belong to a form.
    return TryAs<TCustomForm>(FindControl(GetActiveWindow()));
}

TWinControl* TScreen::ActiveControl() const {
    return FindControl(GetFocus());
}

void TScreen::AddForm(TCustomForm* Form) {
    // Adding a form twice keeps its first position.
    if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}
void TScreen::RemoveForm(TCustomForm* Form) {
    // Later forms move down one index; a form not in the list changes nothing.
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
}
void TScreen::AddDataModule(TDataModule* Module) {
    if (std::find(FDataModules.begin(), FDataModules.end(), Module) == FDataModules.end())
        FDataModules.push_back(Module);
}
void TScreen::RemoveDataModule(TDataModule* Module) {
    FDataModules.erase(std::remove(FDataModules.begin(), FDataModules.end(), Module), FDataModules.end());
}

TPoint TMouse::CursorPos() const {
    TPoint p;
    GetCursorPos(&p);
    return p;
}

int TMouse::WheelScrollLines() const {
    constexpr int kDefaultWheelLines = 3;
    const int lines = DisplayDriverInstalled() ? DisplayDriver().WheelScrollLines() : 0;
    // Without a driver, or when it reports 0 or less, the answer is 3.
    return lines > 0 ? lines : kDefaultWheelLines;
}

void TMouse::SetCursorPos(TPoint Value) {
    ::vcl::SetCursorPos(Value.X, Value.Y);
}

void TMouse::SetCapture(HWND Value) {
    // A null window means release, so callers need no separate call for it.
    if (Value)
        ::vcl::SetCapture(Value);
    else
        ReleaseCapture();
}

} // namespace vcl
