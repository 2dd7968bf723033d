// SPDX-License-Identifier: MIT
// TApplication: the program's message loop, its forms, hints and idle work.
//
// ProcessMessages handles what waits in the queue and returns without going idle;
// HandleMessage handles one message, or, with none waiting, does the idle work (the
// control under the pointer, OnIdle, action updates) and waits for the next. Run
// shows the main form and loops on HandleMessage until Terminate's WM_QUIT arrives.
//
// Hints: the pointer resting HintPause ms over a control whose ShowHint is set shows
// its Hint in a window of the class HintWindowClass names, for HintHidePause ms;
// the control may change it on CM_HINTSHOW, the program in OnShowHint.
//
// Exceptions: a handler or a paint that raises does not end the program. The window
// procedure of the control whose message it was catches the exception (so do the
// message loops, timers and utility windows, for what reaches them) and hands it to
// HandleException: OnException when the program set one, otherwise ShowException;
// EAbort is dropped silently. Dispatch then goes on with the next message.
#pragma once

#include "platform/rtl/Actions.h"
#include "platform/ui/controls/Form.h"
#include "platform/ui/controls/HintWindow.h"

#include <exception>
#include <memory>
#include <optional>

namespace vcl {

using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TMessageEvent = TEvent<void(MSG& Msg, bool& Handled)>;
using TExceptionEvent = TEvent<void(TObject* Sender, const std::exception& E)>;
using TShowHintEvent = TEvent<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;

// The hint parts of a Hint property: "short|long" (without '|' both are the whole).
String GetShortHint(const String& Hint);
String GetLongHint(const String& Hint);

class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Needs an installed display driver (InstallSdlBackend / InstallHeadlessBackend).
    void Initialize();
    // Creates an instance of InstanceClass owned by the application; the first form
    // created becomes the main form.
    TComponent* CreateForm(TClass InstanceClass);
    template <class T> void CreateForm(T*& Reference) {
        Reference = static_cast<T*>(CreateForm(T::StaticClass()));
    }
    void Run();
    void ProcessMessages();
    void HandleMessage();
    // One message: false when none was waiting.
    bool ProcessMessage(MSG& Msg);
    // The idle work once, without waiting.
    void Idle();
    // Posts WM_QUIT; Terminated is set when the loop retrieves it.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Inside a catch block: gives the exception being handled to OnException, or shows
    // it; EAbort is dropped.
    void HandleException(TObject* Sender);
    // The default for an unhandled exception: its message in the exception box.
    void ShowException(const std::exception& E);

    TCustomForm* MainForm() const { return FMainForm; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool Value) { FShowMainForm = Value; }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    HWND Handle() const { return FHandle; }
    // Animations become immediate changes. Unless set, KIV_REDUCED_MOTION=1 in the
    // environment switches it on.
    bool ReducedMotion() const;
    void SetReducedMotion(bool Value) { FReducedMotion = Value; }

    // ---- Hints ----
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value);
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor Value);
    int HintPause() const { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int Value) { FHintHidePause = Value; }
    int HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int Value) { FHintShortPause = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    void ActivateHint(TPoint CursorPos);
    void CancelHint();
    void HideHint();
    THintWindow* HintWindow() const { return FHintWindow; }
    // The application's share of a control's pointer message (hints follow the pointer).
    void HintMouseMessage(TControl* Control, TMessage& Message);

    // ---- Events ----
    const TIdleEvent& OnIdle() const { return FOnIdle; }
    void SetOnIdle(TIdleEvent v) { FOnIdle = std::move(v); }
    const TNotifyEvent& OnHint() const { return FOnHint; }
    void SetOnHint(TNotifyEvent v) { FOnHint = std::move(v); }
    const TMessageEvent& OnMessage() const { return FOnMessage; }
    void SetOnMessage(TMessageEvent v) { FOnMessage = std::move(v); }
    const TExceptionEvent& OnException() const { return FOnException; }
    void SetOnException(TExceptionEvent v) { FOnException = std::move(v); }
    const TShowHintEvent& OnShowHint() const { return FOnShowHint; }
    void SetOnShowHint(TShowHintEvent v) { FOnShowHint = std::move(v); }
    const TActionEvent& OnActionExecute() const { return FOnActionExecute; }
    void SetOnActionExecute(TActionEvent v) { FOnActionExecute = std::move(v); }
    const TActionEvent& OnActionUpdate() const { return FOnActionUpdate; }
    void SetOnActionUpdate(TActionEvent v) { FOnActionUpdate = std::move(v); }

    // ---- Assistive technology ----
    // Run starts the bridge to the desktop's assistive technology when the accessibility
    // bus is there and this switch is on (NO_AT_BRIDGE=1 in the environment also turns it
    // off); without a bus no object is made.
    bool Accessibility() const { return FAccessibility; }
    void SetAccessibility(bool Value);
    // Starts the bridge now (Run calls it); true when it runs.
    bool StartAccessibility();
    // The root of what assistive technology sees: the top-level forms are its children.
    TAccessible* Accessible();

    // For test fixtures: frees what the application owns and forgets the main form,
    // the hint state and a pending termination.
    void ResetState();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    enum THintTimerMode { htShow, htHide };
    void StartHintTimer(int Pause, THintTimerMode Mode);
    void StopHintTimer();
    void WndProc(TMessage& Message);
    void DoActionIdle();
    void SetHintControl(TControl* Control);

    HWND FHandle = nullptr;
    std::unique_ptr<TAccessible> FAccessible;
    bool FAccessibility = true;
    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FShowMainForm = true;
    std::optional<bool> FReducedMotion;
    String FTitle;
    String FHint;
    TColor FHintColor = clInfoBk;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    int FHintShortPause = 0;
    bool FShowHint = true;
    bool FHintActive = false;
    TControl* FHintControl = nullptr;
    TRect FHintCursorRect;
    THintWindow* FHintWindow = nullptr;
    THintTimerMode FHintTimerMode = htShow;
    bool FHintTimerRunning = false;

    TIdleEvent FOnIdle;
    TNotifyEvent FOnHint;
    TMessageEvent FOnMessage;
    TExceptionEvent FOnException;
    TShowHintEvent FOnShowHint;
    TActionEvent FOnActionExecute;
    TActionEvent FOnActionUpdate;
};

extern TApplication* Application;

// The box that ShowException shows the message in; the dialogs put in their message
// box. Without one the message goes to the standard error stream.
void SetExceptionBoxHook(std::function<void(const String& Message)> Hook);

} // namespace vcl
