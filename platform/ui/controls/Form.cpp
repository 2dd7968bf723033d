// SPDX-License-Identifier: MIT
// Forms: creation from stored descriptions, showing and closing, modal loops, focus
// bookkeeping.
#include "platform/ui/controls/Form.h"

#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/Screen.h"

#include <fstream>
#include <map>
#include <sstream>

namespace vcl {

// Carries a form from its stored description to its release. LoadDescription reads the
// description, binds the fields and fires OnCreate, and Loaded scales the result to the screen's
// resolution. Visibility changes arrive as CM_SHOWINGCHANGED, which places the form once and then
// shows or hides its window. Close either finishes the form itself or, for a modal form, sets
// FModalResult for the loop in ShowModal to act on. FActiveControl remembers where focus should go
// when the form is activated, while FFocusedControl follows where it is.
VCL_CLASS_IMPL(TCustomForm) {
    // The outer size depends on the window's borders, so it is left out of the stream and the
    // client size below is stored in its place.
    c.Redeclare("Width").Stored(false);
    c.Redeclare("Height").Stored(false);
    c.Redeclare("Color").Default(clBtnFace);
    c.Redeclare("ParentColor").Stored(false);
    c.Redeclare("ParentFont").Default(false);
    c.Redeclare("Visible").Default(false);
    c.Component("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
    c.Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, FormBorderStyleInfo())
        .Default(bsSizeable);
    c.Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight).NoDefault();
    c.Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth).NoDefault();
    c.Enum("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, FormStyleInfo())
        .Default(fsNormal);
    c.Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
    c.Boolean("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder).Default(false);
    c.Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch).NoDefault();
    c.Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
    c.Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, PositionInfo())
        .Default(poDefaultPosOnly);
    c.Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight).NoDefault();
    c.Enum("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, WindowStateInfo())
        .Default(wsNormal);
    c.Event("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate);
    c.Event("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose);
    c.Event("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::SetOnCloseQuery);
    c.Event("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate);
    c.Event("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::SetOnDeactivate);
    c.Event("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy);
    c.Event("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide);
    c.Event("OnPaint", &TCustomForm::OnPaint, &TCustomForm::SetOnPaint);
    c.Event("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow);
}

VCL_CLASS_IMPL(TForm) {}

const TEnumInfo& PositionInfo() {
    // The names carry no numbers, so their order must match the enum's; the same holds for the two
    // tables that follow.
    static const TEnumInfo info{"TPosition",
                                {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                 "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                 "poOwnerFormCenter"}};
    return info;
}
const TEnumInfo& FormStyleInfo() {
    static const TEnumInfo info{"TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
    return info;
}
const TEnumInfo& WindowStateInfo() {
    static const TEnumInfo info{"TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}};
    return info;
}

// ---- Descriptions and fields --------------------------------------------------------------------

namespace {
// Being a local static, the map is built on first use, so a class can register its file even from
// a static initialiser.
std::map<TClass, String>& DescriptionFiles() {
    static std::map<TClass, String> files;
    return files;
}

std::function<void(TCustomForm*)>& ModalHook() {
    static std::function<void(TCustomForm*)> hook;
    return hook;
}
} // namespace

void SetModalLoopHook(std::function<void(TCustomForm* Form)> Hook) {
    // An empty function removes the hook; ShowModal tests for that before calling.
    ModalHook() = std::move(Hook);
}

void RegisterDescriptionFile(TClass Class, const String& FileName) {
    DescriptionFiles()[Class] = FileName;
}

// Collects the classes from the instance's own up to, but not including, RootAncestor, then reads
// their descriptions in reverse. For TChild derived from TBase derived from TForm, TBase is read
// first and TChild second, so the derived description can change what the base set up. The result
// is true if at least one class had a description.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor) {
    std::vector<TClass> chain;
    for (TClass c = Instance->ClassType(); c && c != RootAncestor; c = c->Parent)
        chain.push_back(c);
    bool found = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TClass c = *it;
        // A resource wins over a registered file: the continue below skips the file lookup for
        // this class.
        if (auto data = FindResourceData(c->Name, RT_RCDATA)) {
            std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
            ReadRootComponent(Instance, text, c->Name + ".dfm");
            found = true;
            continue;
        }
        auto file = DescriptionFiles().find(c);
        if (file != DescriptionFiles().end()) {
            ReadComponentFromFile(file->second, Instance);
            found = true;
        }
    }
    return found;
}

void TModuleFields::Bind(TComponent* Module) {
    for (auto& f : FFields)
        f.Set(Module->FindComponent(f.Name));
}

void TModuleFields::Forget(TComponent* Component) {
    // The loop does not stop at a match, because two fields may refer to the same component.
    for (auto& f : FFields)
        if (f.Get() == Component) f.Set(nullptr);
}

// ---- TCustomForm ----------------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle =
        TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // A form starts hidden, so that it can be filled and placed before Show brings it up.
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
    FPixelsPerInch = ScreenPixelsPerInch();
    FCanvas = std::make_unique<TControlCanvas>();
    FCanvas->SetControl(this);
    if (::vcl::Screen) ::vcl::Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    BeginDestroy();
    if (::vcl::Screen) ::vcl::Screen->RemoveForm(this);
}

bool TCustomForm::LoadDescription() {
    bool found = InitInheritedComponent(this, TForm::StaticClass());
    // Fields are bound once the components exist and before OnCreate, whose handler may use them.
    // OnCreate fires even if nothing was found, which the caller learns from the result.
    FFields.Bind(this);
    DoCreate();
    return found;
}

void TCustomForm::Loaded() {
    const int screen = ScreenPixelsPerInch();
    // Scales when the form was designed at another resolution: designed at 96 on a 144 screen, a
    // client width of 400 becomes 600. A design value of 0 or less skips the step, which also
    // avoids dividing by it.
    if (FScaled && FPixelsPerInch > 0 && FPixelsPerInch != screen) {
        const int M = screen, D = FPixelsPerInch;
        // The form keeps its place on the screen; its client area, limits, font and
        // children scale.
        DisableAlign();
        // Alignment stays off while the sizes are only partly scaled, and has to be switched on
        // again on the failing path too.
        try {
            ScaleConstraints(M, D);
            SetClientWidth(MulDiv(ClientWidth(), M, D));
            SetClientHeight(MulDiv(ClientHeight(), M, D));
            // A font taken over from the parent is not this form's to scale.
            if (!ParentFont()) Font()->SetHeight(MulDiv(Font()->Height(), M, D));
            ScaleControls(M, D);
        } catch (...) {
            EnableAlign();
            throw;
        }
        EnableAlign();
        // The form now counts as designed for this screen, so a second Loaded would not scale it
        // again.
        FPixelsPerInch = M;
    }
    TWinControl::Loaded();
}

void TCustomForm::BeforeDestruction() {
    Destroying();
    // OnDestroy fires before the form leaves the screen's list and before the inherited step.
    DoDestroy();
    if (::vcl::Screen) ::vcl::Screen->RemoveForm(this);
    TWinControl::BeforeDestruction();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    FFields.Forget(AComponent);
    // The stored pointers are cleared when their control goes, so that a later activation cannot
    // focus a deleted control.
    if (AComponent == FActiveControl) FActiveControl = nullptr;
    if (AComponent == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // The inherited parameters describe a child control, while a form is a top-level window, so
    // the child bits are taken out before the border style adds its own.
    Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
    Params.WndParent = nullptr;
    if (auto* ownerForm = TryAs<TCustomForm>(Owner()); ownerForm && ownerForm->HandleAllocated())
        Params.WndParent = ownerForm->Handle();
    // A modal form that no form owns belongs to the window it interrupts, as on the
    // platform: the desktop keeps it above that window and it opens centred on it.
    if (!Params.WndParent && FFormState.Contains(fsModal)) Params.WndParent = GetActiveWindow();
    switch (FBorderStyle) {
    case bsNone:
        Params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_SYSMENU;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    // The switch groups tool windows with their ordinary counterparts, so the extra style that
    // sets them apart is added here.
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // The border is turned into window styles in CreateParams, so a change takes effect by
    // creating the window again.
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (FFormStyle == Value) return;
    FFormStyle = Value;
    RecreateWnd();
}

void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* Root) {
    TComponent::GetChildren(proc, Root);
    TWinControl::GetChildren(proc, Root);
}

// ---- Showing and closing --------------------------------------------------------------------------

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
    if (FHandle) BringWindowToTop(FHandle);
}

void TCustomForm::Hide() {
    SetVisible(false);
}

void TCustomForm::PlaceAtFirstShow() {
    TSize screen = DisplayDriverInstalled() ? DisplayDriver().ScreenSize() : TSize{};
    TRect around{0, 0, screen.cx, screen.cy};
    TCustomForm* center = nullptr;
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        break;
    case poMainFormCenter:
        if (Application) center = Application->MainForm();
        break;
    case poOwnerFormCenter:
        center = TryAs<TCustomForm>(Owner());
        // Without an owning form, the window's native owner is used, such as the one CreateParams
        // picks for a modal form. The break keeps that rectangle and skips the fallback to the
        // main form.
        if (!center && HandleAllocated()) {
            if (HWND owner = GetWindow(FHandle, GW_OWNER)) {
                GetWindowRect(owner, &around);
                break;
            }
        }
        if (!center && Application) center = Application->MainForm();
        break;
    // Other positions leave the bounds as they are.
    default:
        return;
    }
    // With no usable form to centre on, or when that form is this one, the screen rectangle from
    // above stays in force.
    if (center && center != this && center->HandleAllocated()) {
        TRect r;
        GetWindowRect(center->Handle(), &r);
        around = r;
    }
    // A 320 by 240 form on a 1920 by 1080 screen lands at (800, 420). A form larger than the area
    // gets a position left of or above it.
    SetBounds(around.Left + (around.Width() - Width()) / 2, around.Top + (around.Height() - Height()) / 2,
              Width(), Height());
}

void TCustomForm::CMShowingChanged(TMessage&) {
    if (Showing()) {
        // Placement happens at the first showing alone, so a form that was moved and hidden comes
        // back where it was.
        if (!FPlaced) {
            FPlaced = true;
            PlaceAtFirstShow();
        }
        // OnShow runs before the window appears, so its handler can still prepare the content.
        DoShow();
        ShowWindow(FHandle, SW_SHOWNORMAL);
    } else {
        DoHide();
        ShowWindow(FHandle, SW_HIDE);
    }
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (FOnCloseQuery) FOnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::Close() {
    // A modal form just records a result here. ShowModal notices it and asks CloseQuery itself, so
    // asking here as well would put the question twice.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // The handler receives the action by reference and may change it; without a handler the form
    // is hidden.
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the application whatever the action is, unless it is caNone,
    // which has already returned.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        FWindowState = wsMinimized;
        Hide();
        break;
    case caFree:
        Release();
        break;
    default:
        break;
    }
}

void TCustomForm::Release() {
    // Posting lets the handler that is running on this form finish before the form is deleted.
    // Without a window there is no queue to post to, so the form is freed at once.
    if (HandleAllocated())
        PostMessage(FHandle, CM_RELEASE, 0, 0);
    else
        Free();
}

TModalResult TCustomForm::ShowModal() {
    // A form that is already visible, disabled or modal cannot start a modal loop.
    if (Visible() || !Enabled() || FFormState.Contains(fsModal))
        throw EInvalidOperation(msg::SCannotShowModal);
    // A mouse capture left in another window would keep drawing input away from the modal form, so
    // it is cancelled first.
    if (HWND capture = GetCapture()) {
        SendMessage(capture, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    FFormState += fsModal;
    HWND previousActive = GetActiveWindow();
    // Records just the windows disabled here. One that was disabled earlier, for instance by an
    // outer modal form, must not be enabled when this one ends.
    std::vector<HWND> disabled;
    for (HWND top : GetTopLevelWindows())
        if (IsWindowVisible(top) && IsWindowEnabled(top) && top != (HandleAllocated() ? FHandle : nullptr)) {
            EnableWindow(top, FALSE);
            disabled.push_back(top);
        }
    auto restore = [&] {
        // Windows are enabled before the previous one is activated, since a disabled window cannot
        // take input.
        for (HWND h : disabled)
            EnableWindow(h, TRUE);
        FFormState -= fsModal;
        if (IsWindow(previousActive) && IsWindowVisible(previousActive)) SetActiveWindow(previousActive);
    };
    try {
        // Reset before Show so that an old result does not end the loop at once. A result set
        // while showing, say by an OnShow handler, skips the loop entirely.
        FModalResult = mrNone;
        Show();
        if (ModalHook()) ModalHook()(this);
        while (FModalResult == mrNone) {
            Application->HandleMessage();
            // Termination ends the loop without asking CloseQuery, so a form cannot hold up the
            // end of the application.
            if (Application->Terminated()) {
                FModalResult = mrCancel;
                break;
            }
            if (FModalResult != mrNone) {
                // The form may refuse to close, which keeps the loop going.
                TCloseAction action = caHide;
                // A refused query becomes caNone, which resets the result and continues the loop.
                // Other actions are not carried out here: even with caFree the form is merely
                // hidden, and the caller still has to free it.
                if (CloseQuery())
                    DoClose(action);
                else
                    action = caNone;
                if (action == caNone) FModalResult = mrNone;
            }
        }
        Hide();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return FModalResult;
}

void TCustomForm::DoCreate() {
    if (FOnCreate) FOnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (FOnDestroy) FOnDestroy(this);
}

void TCustomForm::DoShow() {
    if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
    if (FOnHide) FOnHide(this);
}

void TCustomForm::Activate() {
    if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
    if (FOnDeactivate) FOnDeactivate(this);
}

// ---- Focus ------------------------------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* Value) {
    if (FActiveControl == Value) return;
    // The free notification moves along with the pointer, so that Notification hears of the
    // control's end and clears FActiveControl.
    if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
    FActiveControl = Value;
    if (Value) Value->FreeNotification(this);
    // Focus moves at once just for an active form that has finished loading. Otherwise the control
    // is remembered and WMActivate focuses it later.
    if (Value && FActive && !ComponentState().Contains(csLoading) && Value->CanFocus()) FocusControl(Value);
}

void TCustomForm::FocusControl(TWinControl* Control) {
    if (!Control) return;
    if (!Control->CanFocus()) throw EInvalidOperation(msg::SCannotFocus);
    // A form that is not showing cannot take focus, so the choice is stored for its activation.
    if (!IsShowing()) {
        FActiveControl = Control;
        return;
    }
    ::vcl::SetFocus(Control->Handle());
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    TWinControl* old = FFocusedControl;
    if (old == Control) return true;
    // The records change before any message is sent, so the enter and exit handlers already see
    // the new control as focused.
    FFocusedControl = Control;
    if (Control != this) FActiveControl = Control;
    // Climbs from the old control to the nearest one that contains the new one. Going from an edit
    // in panel A to one in panel B, this is the form, so the first edit and panel A get CM_EXIT,
    // then panel B and the second edit get CM_ENTER.
    TWinControl* common = old;
    while (common && !common->ContainsControl(Control))
        common = common->Parent();
    for (TWinControl* c = old; c && c != common; c = c->Parent())
        c->Perform(CM_EXIT, 0, 0);
    std::vector<TWinControl*> entered;
    for (TWinControl* c = Control; c && c != common; c = c->Parent())
        entered.push_back(c);
    // Entering runs from the outside in, hence the reverse order. The form itself gets CM_ENTER
    // just when nothing was focused before.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (*it != this || !old) (*it)->Perform(CM_ENTER, 0, 0);
    return true;
}

void TCustomForm::SetFocusCuesShown(bool Value) {
    if (FFocusCuesShown == Value) return;
    FFocusCuesShown = Value;
    if (FFocusedControl && FFocusedControl != this) FFocusedControl->Invalidate();
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (Control == this) return;
    // When a control is being removed, the record passes to its parent, so it does not point into
    // a subtree that is going away.
    if (Removing && Control->ContainsControl(FFocusedControl)) FFocusedControl = Control->Parent();
    if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    HWND focus = GetFocus();
    // IsChild also catches focus in a window nested inside the control. The form's own window then
    // takes it, so that typing does not go to a control that is leaving.
    if (focus && Control->HandleAllocated() &&
        (focus == Control->Handle() || IsChild(Control->Handle(), focus)) && HandleAllocated())
        ::vcl::SetFocus(FHandle);
}

void TCustomForm::UpdateActions() {
    // Looks at components the form owns directly; an action list owned by something else is not
    // updated here.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* list = TryAs<TCustomActionList>(Components(i)))
            for (int a = 0; a < list->ActionCount(); ++a)
                list->Actions(a)->Update();
}

// ---- Messages ---------------------------------------------------------------------------------------

void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT: {
        TWMPaint m(Message);
        WMPaint(m);
        return;
    }
    case WM_CLOSE:
        WMClose(Message);
        return;
    case WM_ACTIVATE: {
        TWMActivate m(Message);
        WMActivate(m);
        return;
    }
    case CM_SHOWINGCHANGED:
        CMShowingChanged(Message);
        return;
    case CM_RELEASE:
        CMRelease(Message);
        return;
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        return;
    default:
        // Messages not named above go on to the windowed control, so a new case has to call the
        // inherited Dispatch itself if it needs that handling too.
        TWinControl::Dispatch(Message);
    }
}

void TCustomForm::WMPaint(TWMPaint& Message) {
    TSetMemberScope painting(FControlState, csCustomPaint);
    TWinControl::WMPaint(Message);
}

void TCustomForm::PaintWindow(HDC DC) {
    TCanvasDCScope scope(*FCanvas, DC);
    Paint();
}

void TCustomForm::Paint() {
    if (FOnPaint) FOnPaint(this);
}

void TCustomForm::WMClose(TMessage&) {
    Close();
}

void TCustomForm::WMActivate(TWMActivate& Message) {
    bool active = Message.Active() != WA_INACTIVE;
    // Set before the event fires, so that a handler assigning ActiveControl moves the focus at
    // once.
    FActive = active;
    if (!active) {
        Deactivate();
        return;
    }
    FFormState += fsActivated;
    Activate();
    // Returns focus to the remembered control. The default handling below is left for the case
    // where there is none or it cannot take focus.
    if (FActiveControl && FActiveControl->CanFocus()) {
        ::vcl::SetFocus(FActiveControl->Handle());
        return;
    }
    DefaultHandler(Message.M);
}

void TCustomForm::CMRelease(TMessage&) {
    Free();
}

void TCustomForm::CMDialogKey(TMessage& Message) {
    Broadcast(Message);
}

TCustomForm* GetParentForm(TControl* Control) {
    // Climbs to the topmost control, so a form passed in without a parent returns itself and a
    // form inside another yields the outer one. The result is null for a null control or when the
    // top of the chain is not a form.
    if (!Control) return nullptr;
    while (Control->Parent())
        Control = Control->Parent();
    return TryAs<TCustomForm>(Control);
}

} // namespace vcl
