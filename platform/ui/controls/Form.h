// SPDX-License-Identifier: MIT
// Forms: top-level windows of the program, built from stored descriptions.
//
// A form class reads its stored description in its constructor: it names the fields
// the description's components go to, then calls LoadDescription, which reads the
// description (a resource named after the class, of type RCDATA, or a file registered
// with RegisterDescriptionFile), binds the fields and raises OnCreate:
//
//   class TForm1 : public TForm {
//       VCL_CLASS(TForm1, TForm)
//   public:
//       explicit TForm1(TComponent* AOwner) : TForm(AOwner) {
//           Field(Button1, "Button1");
//           LoadDescription();
//       }
//       TButton* Button1 = nullptr;
//       void Button1Click(TObject* Sender);   // published in VCL_CLASS_IMPL with c.Method
//   };
//
// A field is cleared when its component is freed. A form's size is its client size:
// the display driver draws the native frame and caption.
#pragma once

#include "platform/ui/controls/CustomControl.h"

#include <functional>
#include <vector>

namespace vcl {

class TCustomForm;

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateItem>;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

const TEnumInfo& PositionInfo();
const TEnumInfo& FormStyleInfo();
const TEnumInfo& WindowStateInfo();

// ---- Stored descriptions of modules -----------------------------------------------------------

// A file to read a class's description from when no resource of its name exists.
void RegisterDescriptionFile(TClass Class, const String& FileName);
// Reads into Instance the descriptions of the classes from below RootAncestor down to
// Instance's class, base first; false when none of them has one.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor);

// Fields of a module (form, data module) bound by component name.
class TModuleFields {
public:
    template <class T> void Add(T*& Field, String Name) {
        FFields.push_back(TEntry{std::move(Name), [&Field](TComponent* c) { Field = c ? As<T>(c) : nullptr; },
                                 [&Field]() -> TComponent* { return Field; }});
    }
    // Binds every field to the module's component of its name (EInvalidCast when the
    // class does not fit); a missing component leaves the field null.
    void Bind(TComponent* Module);
    void Forget(TComponent* Component);

private:
    struct TEntry {
        String Name;
        std::function<void(TComponent*)> Set;
        std::function<TComponent*()> Get;
    };
    std::vector<TEntry> FFields;
};

// ---- TCustomForm ----------------------------------------------------------------------------------

class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    void Show();
    void Hide();
    // CloseQuery, then OnClose; hides (the default), frees or does nothing as the
    // handler says. Closing the main form ends the application.
    void Close();
    virtual bool CloseQuery();
    // Shows the form and runs a message loop until ModalResult is set; the other
    // top-level windows are disabled meanwhile.
    virtual TModalResult ShowModal();
    // Frees the form once the messages waiting now have been handled.
    void Release();

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    TFormState FormState() const { return FFormState; }
    bool Active() const { return FActive; }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value) { FWindowState = Value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Value);
    // The density the form's description was laid out at; a Scaled form read at another
    // one is scaled to the screen's when loaded, and then holds the screen's.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }

    TCanvas* Canvas() const { return FCanvas.get(); }

    // Focus bookkeeping: the focus goes to Control (through its window).
    void FocusControl(TWinControl* Control);
    // The focus moved to Control: CM_EXIT to the controls left, CM_ENTER to those entered.
    bool SetFocusedControl(TWinControl* Control);
    // Control leaves (Removing) or can no longer hold the focus.
    void DefocusControl(TWinControl* Control, bool Removing);
    TWinControl* FocusedControl() const { return FFocusedControl; }
    // Focus cues (focus rectangles) stay hidden until the keyboard navigates the form, as
    // on the platform: a window opened and used with the mouse shows none. Showing them
    // repaints the focused control, which is the only one that draws a cue.
    bool FocusCuesShown() const { return FFocusCuesShown; }
    void SetFocusCuesShown(bool Value);
    // With KeyPreview, the form sees keys before its focused control.
    void KeyDownPreview(WORD& Key, TShiftState Shift) { KeyDown(Key, Shift); }
    void KeyUpPreview(WORD& Key, TShiftState Shift) { KeyUp(Key, Shift); }
    void KeyPressPreview(char32_t& Key) { KeyPress(Key); }
    // Updates the actions of the action lists this form owns (the application calls it
    // when idle).
    void UpdateActions();

    void GetChildren(const TGetChildProc& proc, TComponent* Root) override;
    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent v) { FOnCreate = std::move(v); }
    const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(TNotifyEvent v) { FOnDestroy = std::move(v); }
    const TNotifyEvent& OnShow() const { return FOnShow; }
    void SetOnShow(TNotifyEvent v) { FOnShow = std::move(v); }
    const TNotifyEvent& OnHide() const { return FOnHide; }
    void SetOnHide(TNotifyEvent v) { FOnHide = std::move(v); }
    const TCloseEvent& OnClose() const { return FOnClose; }
    void SetOnClose(TCloseEvent v) { FOnClose = std::move(v); }
    const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(TCloseQueryEvent v) { FOnCloseQuery = std::move(v); }
    const TNotifyEvent& OnActivate() const { return FOnActivate; }
    void SetOnActivate(TNotifyEvent v) { FOnActivate = std::move(v); }
    const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(TNotifyEvent v) { FOnDeactivate = std::move(v); }
    const TNotifyEvent& OnPaint() const { return FOnPaint; }
    void SetOnPaint(TNotifyEvent v) { FOnPaint = std::move(v); }

protected:
    // Names a field for LoadDescription to bind.
    template <class T> void Field(T*& Ref, String Name) { FFields.Add(Ref, std::move(Name)); }
    // Reads the description of the form's class, binds the fields, raises OnCreate.
    // Returns false when the class has no description (OnCreate still runs).
    bool LoadDescription();

    void BeforeDestruction() override;
    void Loaded() override;
    void CreateParams(TCreateParams& Params) override;
    virtual void Paint();
    void PaintWindow(HDC DC) override;
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();

    void WMPaint(TWMPaint& Message);
    void WMClose(TMessage& Message);
    void WMActivate(TWMActivate& Message);
    void CMShowingChanged(TMessage& Message);
    void CMRelease(TMessage& Message);
    void CMDialogKey(TMessage& Message);

private:
    void PlaceAtFirstShow();

    TModuleFields FFields;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDefaultPosOnly;
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    TFormState FFormState;
    TModalResult FModalResult = mrNone;
    bool FKeyPreview = false;
    bool FActive = false;
    bool FFocusCuesShown = false;
    bool FPlaced = false;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    int FPixelsPerInch = 96;
    bool FScaled = true;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
    std::unique_ptr<TControlCanvas> FCanvas;
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnDestroy;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
    TNotifyEvent FOnPaint;
};

class TForm : public TCustomForm {
    VCL_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// The form a control sits on, or null.
TCustomForm* GetParentForm(TControl* Control);

// Called once each time a modal loop starts, with the modal form (tests close message
// boxes through it).
void SetModalLoopHook(std::function<void(TCustomForm* Form)> Hook);

namespace msg {
inline constexpr const char* SCannotShowModal = "Cannot make a visible window modal";
} // namespace msg

} // namespace vcl
