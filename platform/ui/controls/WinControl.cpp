// SPDX-License-Identifier: MIT
// TWinControl: its window, its children, focus and keys, and its message handling.
#include "platform/ui/controls/WinControl.h"

#include "platform/rtl/Scopes.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/ControlAccessible.h"
#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/controls/Form.h"

#include <algorithm>

namespace vcl {

// Ties a control to a platform window, to its child controls and to the messages between them.
// Windows come into being on demand or when visibility calls for them: UpdateControlState checks
// the ancestors, UpdateShowing creates and shows, and a parent's window has to exist before a
// child's. Messages enter at MainWndProc, go through the replaceable procedure to WndProc and from
// there to Dispatch, whose handlers call DefaultHandler for the platform's own processing.
// Windowless and windowed children are kept in two lists, beside a tab list and a list of controls
// placed by alignment or anchors; Insert, Remove and SyncAligned keep these in step.
void RegisterControlWindow(HWND Handle, TWinControl* Control); // ControlMessages.cpp
void UnregisterControlWindow(HWND Handle);
bool AlignMoveInProgress(); // Control.cpp

VCL_CLASS_IMPL(TWinControl) {
    c.Boolean("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).Default(false);
    // The value may have been copied from the parent, so a comparison with a fixed default would
    // not tell whether to store it; IsDoubleBufferedStored decides instead.
    c.Boolean("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
        .NoDefault()
        .Stored(&TWinControl::IsDoubleBufferedStored);
    c.Object("Padding", &TWinControl::Padding, &TWinControl::SetPadding);
    c.Boolean("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered,
              &TWinControl::SetParentDoubleBuffered)
        .Default(true);
    // -1 stands for no position asked for: Remove sets FTabOrder back to it, and Insert then puts
    // the control last.
    c.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    c.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    c.Boolean("UseDockManager", &TWinControl::UseDockManager, &TWinControl::SetUseDockManager).Default(false);
    c.Event("OnDockDrop", &TWinControl::OnDockDrop, &TWinControl::SetOnDockDrop);
    c.Event("OnDockOver", &TWinControl::OnDockOver, &TWinControl::SetOnDockOver);
    c.Event("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
    c.Event("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
    c.Event("OnGetSiteInfo", &TWinControl::OnGetSiteInfo, &TWinControl::SetOnGetSiteInfo);
    c.Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
    c.Event("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
    c.Event("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);
    c.Event("OnUnDock", &TWinControl::OnUnDock, &TWinControl::SetOnUnDock);
}

namespace {
// The control whose window is being created: its class procedure attaches the window
// to it at the first message, so that WM_NCCREATE and WM_CREATE already reach it.
TWinControl* gCreationControl = nullptr;
// Message nesting over all controls: control canvases give their DCs back at the end
// of each outermost message.
int gMessageNesting = 0;
} // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    FBrush = std::make_unique<TBrush>();
    // The brush mirrors the control's color from the start; CMColorChanged keeps the two equal
    // later.
    FBrush->SetColor(Color());
    FPadding = std::make_unique<TPadding>(this);
    FPadding->SetOnChange(Bind<&TWinControl::PaddingChange>(this));
}

TWinControl::~TWinControl() {
    BeginDestroy();
    // Deleted without Free: leave the parent while still a windowed control, which
    // TControl's destructor can no longer tell.
    if (FParent) FParent->Remove(this);
    // The field is cleared, the registration dropped and the procedure detached before
    // DestroyWindow, because the messages it sends would otherwise run handlers on an object whose
    // derived parts are already gone.
    if (FHandle) {
        HWND h = FHandle;
        FHandle = nullptr;
        UnregisterControlWindow(h);
        ::vcl::SetWindowProc(h, nullptr);
        DestroyWindow(h);
    }
    // Children still listed here are not deleted, they just lose their link to a parent that is
    // about to vanish. Freeing children is the work of BeforeDestruction.
    for (TControl* c : FControls)
        c->FParent = nullptr;
    for (TWinControl* c : FWinControls)
        c->FParent = nullptr;
    FControls.Clear();
    FWinControls.Clear();
    FTabList.Clear();
    FAligned.clear();
    // The callback is bound to this object, so it is cut before the members are destroyed.
    if (FPadding) FPadding->SetOnChange(nullptr);
}

// The focus is taken away while the control can still find its form through its parent.
// DestroyHandle then closes the children's windows along with this one, so the loop below frees
// children whose windows are gone.
void TWinControl::BeforeDestruction() {
    Destroying();
    if (FParent) {
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, true);
    }
    TControl::BeforeDestruction();
    DestroyHandle();
    // Children nobody owns (or whose owner outlives this control) go with their parent,
    // as on the platform.
    while (ControlCount() > 0) {
        // Taking the last child means windowed ones go first, as Controls numbers them after the
        // windowless ones. Remove comes before Free so that the count falls on each pass and the
        // child no longer points back here.
        TControl* child = Controls(ControlCount() - 1);
        Remove(child);
        child->Free();
    }
}

// ---- Window ---------------------------------------------------------------------------------------

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

// Works upwards first: the parent's window must exist before it can be named as WndParent. A
// window made this way stays hidden until UpdateShowing shows it.
void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (FParent) FParent->HandleNeeded();
    CreateHandle();
}

// A parent control takes precedence, so the call does nothing while there is one. An existing
// window moves to a new host in place; with a null Value it is destroyed, and UpdateControlState
// then makes no new one unless the control is a form.
void TWinControl::SetParentWindow(HWND Value) {
    if (FParent || FParentWindow == Value) return;
    if (FHandle && Value)
        ::vcl::SetParent(FHandle, Value);
    else
        DestroyHandle();
    FParentWindow = Value;
    UpdateControlState();
}

// FShowing speaks for this control alone. A control inside a hidden panel can keep it set, so the
// answer needs the whole chain of parents.
bool TWinControl::IsShowing() const {
    if (!FShowing) return false;
    return FParent ? FParent->IsShowing() : true;
}

void TWinControl::CreateParams(TCreateParams& Params) {
    Params = TCreateParams{};
    Params.Caption = FText;
    // WS_VISIBLE is left out on purpose: the window starts hidden, and CMShowingChanged shows it
    // once its children are ready.
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // A container does not paint over its children's windows, and the platform's dialog navigation
    // may descend into it.
    if (FControlStyle.Contains(csAcceptsControls)) {
        Params.Style |= WS_CLIPCHILDREN;
        Params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    // At design time the window stays enabled, so a control whose Enabled is false still receives
    // the mouse. CMEnabledChanged keeps to the same rule.
    if (!ComponentState().Contains(csDesigning) && !Enabled()) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    // Handle() rather than FHandle: it creates the parent's window if that does not exist yet.
    Params.WndParent = FParent ? FParent->Handle() : FParentWindow;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // With no class brush the platform's default erase paints nothing, which leaves the background
    // to WM_ERASEBKGND.
    Params.WindowClass.hbrBackground = nullptr;
    Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    // A WS_CHILD window cannot exist without a parent. A descendant whose CreateParams drops that
    // style, as a top-level window does, passes with a null WndParent.
    if (!params.WndParent && (params.Style & WS_CHILD)) {
        if (FParent)
            params.WndParent = FParent->Handle();
        else
            throw EInvalidOperation(Format(msg::SParentRequired, {Name()}));
    }
    // The platform: no CS_DBLCLKS without csDoubleClicks, so quick second presses
    // arrive as ordinary presses.
    if (!FControlStyle.Contains(csDoubleClicks)) params.WindowClass.style &= ~CS_DBLCLKS;
    WNDCLASS wc = params.WindowClass;
    wc.lpszClassName = params.WinClassName;
    // The class procedure is shared by the windows of the class and can capture nothing, so
    // gCreationControl tells it which control the first message belongs to.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        TWinControl* c = gCreationControl;
        if (!c) return DefWindowProc(h, m, w, l);
        // Cleared at once: a window created while this first message is handled must not be
        // attached to the same control.
        gCreationControl = nullptr;
        c->FHandle = h;
        RegisterControlWindow(h, c);
        // From here on the window has a procedure of its own that carries its control, and the
        // global is no longer needed for it.
        WNDPROC proc = [c](HWND, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            TMessage message{msg, wp, lp, 0};
            c->MainWndProc(message);
            return message.Result;
        };
        ::vcl::SetWindowProc(h, proc);
        // The message that caused the attachment is handled too, or the control would miss it.
        return proc(h, m, w, l);
    };
    RegisterClass(wc);
    {
        TValueScope<TWinControl*> creating(gCreationControl, this);
        CreateWindowHandle(params);
    }
    // FHandle is normally set by the first message, before CreateWindowEx returns. If it is still
    // null after both ways of setting it, creation failed.
    if (!FHandle) throw EOutOfResources("Error creating window");
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
    HWND h = CreateWindowEx(Params.ExStyle, Params.WinClassName, Params.Caption, Params.Style, Params.X,
                            Params.Y, Params.Width, Params.Height, Params.WndParent, Params.Param);
    // A failed creation does not overwrite the field; if the window had got as far as attaching
    // itself, WMNCDestroy clears it.
    if (h) FHandle = h;
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    CreateWnd();
    if (!FHandle) return;
    // Windows are stacked as the children list is: later ones above.
    // The new window is the parent's top one. When the window below it belongs to an
    // earlier sibling, no later sibling has a window yet (the usual case, as siblings
    // get their windows in order), and nothing needs to be searched.
    HWND below = FParent ? GetWindow(FHandle, GW_HWNDNEXT) : nullptr;
    TWinControl* belowControl = below ? FindControl(below) : nullptr;
    // With siblings A, B, C created in order, C finds B below it: index 1 is less than 2, so the
    // order is right. If A is created when B and C have windows, it finds C below, index 2 is not
    // less than 0, and the search runs. A window below that belongs to no sibling also leads to
    // the search.
    const bool laterHaveNone =
        FParent &&
        (!below || (belowControl && belowControl->FHandle == below &&
                    FParent->FWinControls.IndexOf(belowControl) >= 0 &&
                    FParent->FWinControls.IndexOf(belowControl) < FParent->FWinControls.IndexOf(this)));
    if (FParent && !laterHaveNone) {
        auto& list = FParent->FWinControls;
        auto it = list.Find(this);
        HWND above = nullptr;
        // The nearest later sibling that has a window is enough, since the windows above it are
        // already in list order.
        for (auto next = it == list.end() ? it : std::next(it); next != list.end(); ++next)
            if ((*next)->FHandle) {
                above = (*next)->FHandle;
                break;
            }
        // SetWindowPos puts the window directly beneath the one it is given. For A created after B
        // and C, that is just below B.
        if (above)
            SetWindowPos(FHandle, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // Children that already have a window are moved into the new one. The others get theirs
    // through UpdateShowing or HandleNeeded.
    for (TWinControl* c : FWinControls)
        if (c->FHandle) ::vcl::SetParent(c->FHandle, FHandle);
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    // Children go through their own DestroyHandle first, rather than losing their windows as a
    // side effect of the parent's. The snapshot is needed because handlers that run meanwhile may
    // change the list.
    for (TWinControl* c : FWinControls.Snapshot())
        c->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
    // The flag is set just while DestroyWindow sends its messages, so handlers can tell a closing
    // window from a living one.
    FControlState += csDestroyingHandle;
    HWND h = FHandle;
    if (h) DestroyWindow(h);
    FControlState -= csDestroyingHandle;
    // Usually WMNCDestroy has cleared FHandle already and this is skipped. The comparison with h
    // also spares a different window that a handler may have created in the meantime.
    if (FHandle == h && h) {
        UnregisterControlWindow(h);
        FHandle = nullptr;
    }
    FShowing = false;
}

// Without a window there is nothing to do: the next CreateParams reads the current settings
// anyway.
void TWinControl::RecreateWnd() {
    if (FHandle) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::UpdateShowing() {
    // Design time shows hidden controls as well. While the control is being read or loaded the
    // answer is no, and Loaded calls UpdateControlState to catch up.
    bool show = (Visible() || ComponentState().Contains(csDesigning)) &&
                !FControlState.Contains(csReadingState) && !ComponentState().Contains(csLoading);
    if (show) {
        if (!FHandle) CreateHandle();
        // Children are made ready before this window is shown, so that it appears complete. When
        // the control is being hidden they are left as they are; IsShowing accounts for that by
        // asking the parents.
        for (TWinControl* c : FWinControls.Snapshot())
            c->UpdateShowing();
    }
    if (FHandle && FShowing != show) {
        // CMShowingChanged reads FShowing to choose between show and hide, so it is set first. If
        // the handler raises, the old value returns and a later call tries again.
        FShowing = show;
        try {
            Perform(CM_SHOWINGCHANGED, 0, 0);
        } catch (...) {
            FShowing = !show;
            throw;
        }
    }
}

// Does nothing below an ancestor that is not showing, because that ancestor's own UpdateShowing
// comes down to this control later. The topmost control must be a form or have a host window,
// otherwise there is nowhere to create windows.
void TWinControl::UpdateControlState() {
    const TWinControl* root = this;
    for (const TWinControl* p = FParent; p; p = p->Parent()) {
        if (!p->Showing()) return;
        root = p;
    }
    auto* form = TryAs<TCustomForm>(const_cast<TWinControl*>(root));
    if (form || root->FParentWindow) UpdateShowing();
}

// ---- Children ---------------------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const {
    // One index runs over both lists, windowless children first. With 2 windowless and 3 windowed
    // children, index 3 is FWinControls[1]; index 5 raises EListError.
    int n = FControls.Count();
    if (Index < 0 || Index >= ControlCount()) throw EListError(Format(msg::SListIndexError, {Index}));
    return Index < n ? FControls[Index] : FWinControls[Index - n];
}

namespace {
// A control without alignment and with just the left and top anchors keeps its place when the
// parent changes size, so it need not be in FAligned.
bool PlacedByParent(const TControl* Control) {
    return Control->Align() != alNone || Control->Anchors() != TAnchors{akLeft, akTop};
}
} // namespace

// Pure list work without messages or layout; InsertControl adds those around it.
void TWinControl::Insert(TControl* AControl) {
    if (auto* w = TryAs<TWinControl>(AControl)) {
        FWinControls.Add(w);
        // A new child comes last in the tab order, unless it asked for a place before.
        int wanted = w->FTabOrder;
        // With three siblings, a wanted position of 1 puts the control second, while -1, 3 or more
        // all put it last.
        if (wanted >= 0 && wanted < FTabList.Count())
            FTabList.Insert(wanted, w);
        else
            FTabList.Add(w);
    } else {
        FControls.Add(AControl);
    }
    // The parent must be set before SyncAligned, which leaves out controls whose FParent is a
    // different one.
    AControl->FParent = this;
    SyncAligned(AControl);
}

// The counterpart of Insert, again without messages. The destructor and BeforeDestruction call it
// directly, where RemoveControl would also notify and realign.
void TWinControl::Remove(TControl* AControl) {
    auto it = std::find(FAligned.begin(), FAligned.end(), AControl);
    if (it != FAligned.end()) FAligned.erase(it);
    if (auto* w = TryAs<TWinControl>(AControl)) {
        FWinControls.Remove(w);
        FTabList.Remove(w);
        // A control inserted again later goes to the end rather than to its old position.
        w->FTabOrder = -1;
    } else {
        FControls.Remove(AControl);
    }
    AControl->FParent = nullptr;
}

// Takes the control out and puts it back if it still qualifies, so the same call serves a new
// child, changed placement and a new z-order, and repeating it does no harm.
void TWinControl::SyncAligned(TControl* AControl) {
    auto it = std::find(FAligned.begin(), FAligned.end(), AControl);
    if (it != FAligned.end()) FAligned.erase(it);
    if (AControl->FParent != this || !PlacedByParent(AControl)) return;
    // Controls order: graphic children first, each list by slot (slots keep their order).
    auto key = [](const TControl* c) { return std::pair{c->Is<TWinControl>(), c->FChildSlot}; };
    // The binary search relies on FAligned being sorted by this key. False sorts before true, so a
    // windowless control in slot 4 precedes a windowed one in slot 1.
    auto at = std::upper_bound(FAligned.begin(), FAligned.end(), AControl,
                               [&](const TControl* a, const TControl* b) { return key(a) < key(b); });
    FAligned.insert(at, AControl);
}

void TWinControl::InsertControl(TControl* AControl) {
    // The list message goes out before the child is in the lists, and CM_CONTROLCHANGE after
    // everything is done; the final 1 means insertion. RemoveControl sends the two in reverse
    // order with 0.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    Insert(AControl);
    // During reading, the parent's settings, the window and the layout wait, since properties are
    // still arriving.
    if (!AControl->ComponentState().Contains(csReading)) {
        AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
        AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
        AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
        AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
        AControl->Perform(CM_PARENTDOUBLEBUFFEREDCHANGED, 0, 0);
        // A windowed child may get its window now. A windowless one is drawn on this control's
        // window, so repainting its area is enough, and that needs the window to exist.
        if (auto* w = TryAs<TWinControl>(AControl)) {
            w->UpdateControlState();
        } else if (FHandle) {
            AControl->Invalidate();
        }
        // The anchor rules are refreshed for the new parent before AlignControl, which may move
        // the control.
        AControl->UpdateAnchorRules();
        AlignControl(AControl);
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    if (auto* w = TryAs<TWinControl>(AControl)) {
        // Focus, window and repainting are dealt with while the child is still linked to its
        // parent; after Remove it could no longer reach the form or this window.
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(w, true);
        w->DestroyHandle();
    } else if (FHandle) {
        AControl->InvalidateControl(AControl->Visible(), false);
    }
    Remove(AControl);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    // The remaining children may take over the space that became free.
    Realign();
}

// A control counts as containing itself, and null gives false.
bool TWinControl::ContainsControl(TControl* Control) const {
    for (; Control; Control = Control->Parent())
        if (Control == this) return true;
    return false;
}

// Pos is in this control's client coordinates. Windowed children are tried first because their
// windows lie over the surface the windowless ones are drawn on, and each list is walked from its
// end, the topmost child.
TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls,
                                    bool AllLevels) const {
    auto hits = [&](TControl* c) {
        TRect r = c->BoundsRect();
        if (!r.Contains(Pos)) return false;
        if (!(c->Visible() || c->ComponentState().Contains(csDesigning))) return false;
        if (!c->Enabled() && !AllowDisabled) return false;
        // A control may say a point of its rectangle is not its own.
        TPoint local = Pos - r.TopLeft();
        // The control receives the point relative to its own corner: with its corner at (10, 20),
        // Pos (15, 28) becomes (5, 8). A zero answer lets the search go on to what lies beneath.
        return c->Perform(CM_HITTEST, 0, PointToLParam(local)) != 0;
    };
    if (AllowWinControls)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hits(*it)) {
                if (AllLevels) {
                    // The point goes through screen coordinates into the child's client area, and
                    // if nothing deeper is hit the child itself is the answer.
                    TPoint inner = (*it)->ScreenToClient(ClientToScreen(Pos));
                    if (TControl* deeper = (*it)->ControlAtPos(inner, AllowDisabled, true, true))
                        return deeper;
                }
                return *it;
            }
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hits(*it)) return *it;
    return nullptr;
}

// The same message object passes from child to child, windowless ones first, and the first nonzero
// Result ends the round. Result should therefore be 0 on entry, or the round may end after the
// first child.
void TWinControl::Broadcast(TMessage& Message) {
    std::vector<TControl*> children = FControls.Snapshot();
    children.insert(children.end(), FWinControls.begin(), FWinControls.end());
    for (TControl* c : children) {
        if (!ContainsControl(c)) continue; // left during the broadcast
        c->WindowProc()(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage m{Msg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* Root) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Children with another owner are left out, so the caller sees just what belongs to Root.
        if (c->Owner() == Root) proc(c);
    }
}

// The end of a list is the top: with A, B, C, bringing B to the top gives A, C, B. Order is kept
// within each list, so a windowless control cannot rise above a windowed sibling.
void TControl::SetZOrder(bool TopMost) {
    if (!FParent) return;
    auto move = [&](auto& list, auto* item) {
        if (!list.Contains(item)) return false;
        list.Remove(item);
        if (TopMost)
            list.Add(item);
        else
            list.Insert(0, item);
        // The position in the list has changed, so the place in FAligned is worked out again.
        FParent->SyncAligned(this);
        return true;
    };
    if (auto* w = TryAs<TWinControl>(this)) {
        if (!move(FParent->FWinControls, w)) return;
        // The window stacking has to follow the list, the same order CreateHandle sets up for new
        // windows.
        if (w->FHandle)
            SetWindowPos(w->FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        if (!move(FParent->FControls, this)) return;
        Invalidate();
    }
}

// ---- Focus and keys -----------------------------------------------------------------------------

bool TWinControl::Focused() const {
    return FHandle && GetFocus() == FHandle;
}

// One hidden or disabled ancestor is enough for a no. The test uses the properties and not the
// window, so it can say yes before a handle exists.
bool TWinControl::CanFocus() const {
    const TWinControl* c = this;
    for (;;) {
        if (!c->Visible() || !c->Enabled()) return false;
        if (!c->Parent()) break;
        c = c->Parent();
    }
    return c->Is<TCustomForm>() || c->FParentWindow;
}

// The form is asked first so that it can keep track of its focused control. Without a form, a
// control hosted in a foreign window takes the platform focus directly, and Handle() creates its
// window if necessary.
void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this)) {
        form->FocusControl(this);
        return;
    }
    if (FParentWindow) ::vcl::SetFocus(Handle());
}

// With a parent, the position in the parent's tab list is what counts; FTabOrder just holds a wish
// until there is a parent.
int TWinControl::TabOrder() const {
    if (!FParent) return FTabOrder;
    return FParent->FTabList.IndexOf(this);
}

void TWinControl::SetTabOrder(int Value) {
    if (!FParent) {
        FTabOrder = Value;
        return;
    }
    // Tab positions are a dense order over the siblings: out of range means last.
    auto& list = FParent->FTabList;
    // Removed first, so Value counts positions without this control. In A, B, C, D, setting A to 2
    // gives B, C, A, D; for 3 the shortened list has 3 entries, so A goes last.
    list.Remove(this);
    if (Value < 0 || Value >= list.Count())
        list.Add(this);
    else
        list.Insert(Value, this);
}

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    // The style of a living window is changed in place, so it need not be recreated; a later
    // window gets it from CreateParams.
    if (FHandle) {
        LONG_PTR style = GetWindowLong(FHandle, GWL_STYLE);
        SetWindowLong(FHandle, GWL_STYLE,
                      Value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP)));
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

// Builds a flat list depth first, each control before its own children. A nested form is listed,
// but its contents are not.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
    for (TWinControl* c : FTabList) {
        List.push_back(c);
        if (!c->Is<TCustomForm>()) c->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    int n = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), CurControl) - list.begin());
    // An unknown CurControl starts just outside the list. With 4 entries, forward starts at 3 and
    // tries (3 + 1) % 4 = 0 first; backward starts at 0 and tries (0 + 3) % 4 = 3.
    if (start == n) start = GoForward ? n - 1 : 0;
    int i = start;
    // After n steps the walk is back at its start, so CurControl itself is the last candidate and
    // may be returned.
    for (int step = 0; step < n; ++step) {
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl* c = list[i];
        if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this))
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // Without the tab stop check the search is limited to direct children; with it, the whole tree
    // takes part.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        next->SetFocus();
}

// The key is passed by reference: a handler that sets it to 0 ends its processing in WMKeyDown,
// and another value replaces the key.
void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
    if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
    if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
    if (FOnKeyPress) FOnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
    if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
    if (FOnExit) FOnExit(this);
}

// Asks the window by message, so a descendant's answer to WM_GETDLGCODE counts. Without a window
// the answer is 0, meaning no key is wanted.
LRESULT TWinControl::DialogCode() {
    if (!FHandle) return 0;
    return SendMessage(FHandle, WM_GETDLGCODE, 0, 0);
}

// ---- Messages -------------------------------------------------------------------------------------

void TWinControl::MainWndProc(TMessage& Message) {
    TDispatchScope dispatching;
    ++gMessageNesting;
    // Done in a destructor so that the count also falls when an exception leaves. A message sent
    // from within another goes from 2 to 1 and frees nothing; the outer one goes from 1 to 0 and
    // returns the DCs.
    struct TLeave {
        ~TLeave() {
            if (--gMessageNesting == 0) TControlCanvas::FreeDeviceContexts();
        }
    } leave;
    // A copy: a handler may free the control (CM_RELEASE) while its procedure runs.
    TWndMethod proc = FWindowProc;
    // Remembered so that the error path releases a capture taken during this message and leaves an
    // earlier one alone.
    const HWND capture = GetCapture();
    try {
        if (proc)
            proc(Message);
        else
            WndProc(Message);
    } catch (...) {
        // What the message began is undone before the exception is reported: a capture it
        // took, and a paint that would come back at once and raise again.
        if (FHandle && GetCapture() == FHandle && capture != FHandle) ReleaseCapture();
        if (Message.Msg == WM_PAINT && FHandle) ValidateRect(FHandle, nullptr);
        // Without an application object nobody can report the error, so it goes on to the caller.
        if (!Application) throw;
        Application->HandleException(this);
    }
}

// Windowless children have no window to receive the mouse, so their parent passes the messages on.
// Returns true when a child got the message.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* control = GetCaptureControl();
    if (control && control->Parent() != this) control = nullptr;
    if (control == this) return false;
    TPoint pos = LParamToPoint(Message.LParam);
    // The child under the mouse is looked up just when no window holds the capture; during a drag
    // it must not receive messages meant for the capturing control.
    if (!control && !GetCapture()) control = ControlAtPos(pos, false);
    if (!control || control == this) return false;
    // For a child at (30, 10), position (42, 15) becomes (12, 5). With the capture on, the result
    // may be negative or beyond the child's size.
    TPoint local = pos - TPoint{control->Left(), control->Top()};
    Message.Result = control->Perform(Message.Msg, Message.WParam, PointToLParam(local));
    return true;
}

void TWinControl::WndProc(TMessage& Message) {
    UINT m = Message.Msg;
    // Wheel messages fall within the numeric range, but their positions are in screen coordinates,
    // so they must not take the path for client positions.
    bool clientMouse = m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && m != WM_MOUSEWHEEL && m != WM_MOUSEHWHEEL;
    if (clientMouse || m == WM_NCMOUSEMOVE || m == WM_MOUSELEAVE) {
        TPoint p;
        GetCursorPos(&p);
        UpdateMouseControl(p);
    }
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
        // Focus on click, for controls that take part in keyboard navigation.
        if (FTabStop && !Focused() && CanFocus()) SetFocus();
    }
    // The focus has already moved by now, so a click on a windowless child also focuses the
    // control that holds it. If the child takes the message, this control does not handle it
    // further.
    if (clientMouse && IsControlMouseMsg(Message)) return;
    TControl::WndProc(Message);
}

// The end of the message chain. Without a window the message is dropped and Result stays as it
// was.
void TWinControl::DefaultHandler(TMessage& Message) {
    if (!FHandle) return;
    Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

// The typed wrappers give the handlers access to the same message, so answers and changed key
// codes are seen by the caller. Messages listed here do not reach TControl::Dispatch; handlers
// that want the inherited work call it themselves.
void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT: {
        TWMPaint m(Message);
        WMPaint(m);
        return;
    }
    case WM_ERASEBKGND: {
        TWMEraseBkgnd m(Message);
        WMEraseBkgnd(m);
        return;
    }
    case WM_SIZE: {
        TWMSize m(Message);
        WMSize(m);
        return;
    }
    case WM_MOVE: {
        TWMMove m(Message);
        WMMove(m);
        return;
    }
    case WM_WINDOWPOSCHANGED: {
        TWMWindowPosChanged m(Message);
        WMWindowPosChanged(m);
        return;
    }
    case WM_SETCURSOR: {
        TWMSetCursor m(Message);
        WMSetCursor(m);
        return;
    }
    case WM_SETFOCUS: {
        TWMSetFocus m(Message);
        WMSetFocus(m);
        return;
    }
    case WM_KILLFOCUS: {
        TWMKillFocus m(Message);
        WMKillFocus(m);
        return;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        TWMKey m(Message);
        WMKeyDown(m);
        return;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        TWMKey m(Message);
        WMKeyUp(m);
        return;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
        TWMChar m(Message);
        WMChar(m);
        return;
    }
    case WM_NCDESTROY:
        WMNCDestroy(Message);
        return;
    case WM_NCHITTEST: {
        TWMNCHitTest m(Message);
        WMNCHitTest(m);
        return;
    }
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        return;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(Message);
        return;
    case CM_SHOWINGCHANGED:
        CMShowingChanged(Message);
        return;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        return;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        return;
    case CM_SHOWHINTCHANGED:
        CMShowHintChanged(Message);
        return;
    case CM_BIDIMODECHANGED:
        CMBiDiModeChanged(Message);
        return;
    case CM_DIALOGCHAR:
        CMDialogChar(Message);
        return;
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        return;
    case CM_STYLECHANGED:
        CMStyleChanged(Message);
        return;
    case CM_ENTER:
        CMEnter(Message);
        return;
    case CM_EXIT:
        CMExit(Message);
        return;
    case CM_RECREATEWND:
        CMRecreateWnd(Message);
        return;
    case CM_DOUBLEBUFFEREDCHANGED:
        CMDoubleBufferedChanged(Message);
        return;
    case CM_PARENTDOUBLEBUFFEREDCHANGED:
        CMParentDoubleBufferedChanged(Message);
        return;
    default:
        TControl::Dispatch(Message);
    }
}

// Reads the window's position back into the fields (the window moved on its own:
// the user resized a form, or the window manager changed the frame).
void TWinControl::WMWindowPosChanged(TWMWindowPosChanged& Message) {
    if (FHandle) {
        TRect r;
        GetWindowRect(FHandle, &r);
        if (FParent) {
            // GetWindowRect gives screen coordinates, while the fields are relative to the
            // parent's client area: a window at (130, 90) in a parent whose client origin is (100,
            // 50) gets Left 30 and Top 40.
            TPoint o = FParent->ClientOrigin();
            r = r.Offset(-o.X, -o.Y);
        } else if (FParentWindow) {
            MapWindowPoints(nullptr, FParentWindow, &r);
        }
        if (r != BoundsRect()) {
            FLeft = r.Left;
            FTop = r.Top;
            FWidth = r.Width();
            FHeight = r.Height();
            // A move made by the alignment itself must not redefine the anchor rules it is working
            // from.
            if (!AlignMoveInProgress()) UpdateAnchorRules();
        }
    }
    // Comes after the fields are updated, because the platform's default processing sends WM_SIZE
    // and WM_MOVE from here, and WMSize aligns the children by the new size.
    DefaultHandler(Message.M);
}

void TWinControl::WMSize(TWMSize& Message) {
    DefaultHandler(Message.M);
    // The children are laid out before Resize, so its handlers see the finished layout.
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TWMMove& Message) {
    DefaultHandler(Message.M);
}

void TWinControl::WMSetCursor(TWMSetCursor& Message) {
    // Applies to the client area of this very window; borders and child windows are left to the
    // default handler.
    if (Message.CursorWnd() == FHandle && Message.HitTest() == HTCLIENT) {
        TCursor cursor = ScreenCursorValue();
        // crDefault means no preference. The cursor set for the whole screen comes first, then the
        // windowless child under the mouse, then this control's own.
        if (cursor == crDefault) {
            TPoint p;
            GetCursorPos(&p);
            if (TControl* c = ControlAtPos(ScreenToClient(p), false)) cursor = c->Cursor();
            if (cursor == crDefault) cursor = Cursor();
        }
        if (cursor != crDefault) {
            ::vcl::SetCursor(CursorHandle(cursor));
            // A nonzero result tells the platform that the cursor is set and stops further
            // processing.
            Message.Result() = 1;
            return;
        }
    }
    DefaultHandler(Message.M);
}

void TWinControl::WMSetFocus(TWMSetFocus& Message) {
    DefaultHandler(Message.M);
    // Before the enter handlers, which may free the control.
    NotifyAccessibleFocus(this);
    // The form also learns of focus changes it did not start itself, such as those made by the
    // platform.
    if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TWMKillFocus& Message) {
    DefaultHandler(Message.M);
}

void TWinControl::WMKeyDown(TWMKey& Message) {
    TShiftState shift = KeyDataToShiftState(Message.KeyData());
    TCustomForm* form = GetParentForm(this);
    WORD key = Message.CharCode();
    // The keys of keyboard navigation make the form show its focus cues from now on.
    if (form && (key == VK_TAB || key == VK_MENU || (key >= VK_LEFT && key <= VK_DOWN)))
        form->SetFocusCuesShown(true);
    // The form sees the key before the control does. A form that has the focus itself is left out,
    // or it would handle the same key twice.
    if (form && form != this && form->KeyPreview()) {
        form->KeyDownPreview(key, shift);
        if (key == 0 || IsBeingFreed()) return;
    }
    if (!FControlStyle.Contains(csNoStdEvents)) {
        if (Message.M.Msg == WM_KEYDOWN || Message.M.Msg == WM_SYSKEYDOWN) KeyDown(key, shift);
        // Writes a replaced key back into the message, so that the default handler works with the
        // new code.
        Message.SetCharCode(key);
        // A handler that freed the control has ended the key's work.
        if (key == 0 || IsBeingFreed()) return;
    }
    // Tab moves the focus unless the control wants the key itself.
    if (key == VK_TAB && !(shift.Contains(ssCtrl) || shift.Contains(ssAlt)) &&
        !(DialogCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
        if (form) {
            // Shift reverses the direction. The key counts as used even if no other control could
            // take the focus.
            form->SelectNext(this, !shift.Contains(ssShift), true);
            return;
        }
    }
    // Enter and Escape the control does not want are the form's: it offers them to its
    // controls, and the default or cancel button takes them.
    if ((key == VK_RETURN || key == VK_ESCAPE) && form && !(DialogCode() & DLGC_WANTALLKEYS)) {
        // A nonzero answer means a control took the key; otherwise it continues to the default
        // handler.
        if (form->Perform(CM_DIALOGKEY, key, Message.KeyData()) != 0) return;
    }
    DefaultHandler(Message.M);
}

// Follows the same order as WMKeyDown, form first and then control, but without navigation, which
// happens on the press.
void TWinControl::WMKeyUp(TWMKey& Message) {
    TShiftState shift = KeyDataToShiftState(Message.KeyData());
    WORD key = Message.CharCode();
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->KeyUpPreview(key, shift);
        if (key == 0 || IsBeingFreed()) return;
    }
    if (!FControlStyle.Contains(csNoStdEvents)) {
        KeyUp(key, shift);
        Message.SetCharCode(key);
        if (key == 0 || IsBeingFreed()) return;
    }
    DefaultHandler(Message.M);
}

void TWinControl::WMChar(TWMChar& Message) {
    char32_t ch = Message.CharCode();
    TCustomForm* form = GetParentForm(this);
    bool sys = Message.M.Msg == WM_SYSCHAR;
    // Characters typed with Alt are not text, so they skip the key press events and go straight to
    // the mnemonic search.
    if (!sys) {
        if (form && form != this && form->KeyPreview()) {
            form->KeyPressPreview(ch);
            if (ch == 0 || IsBeingFreed()) return;
        }
        if (!FControlStyle.Contains(csNoStdEvents)) {
            KeyPress(ch);
            Message.SetCharCode(ch);
            if (ch == 0 || IsBeingFreed()) return;
        }
    }
    // Characters the control does not take may be a mnemonic of another control.
    if (form && (sys || !(DialogCode() & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) && ch >= 32) {
        // Codes below 32, such as Tab (9) and Enter (13), never get here, as they cannot be
        // mnemonics. An answered character is finished and does not reach the default handler.
        if (form->Perform(CM_DIALOGCHAR, static_cast<WPARAM>(ch), Message.KeyData()) != 0) {
            Message.Result() = 1;
            return;
        }
    }
    DefaultHandler(Message.M);
}

// This is the last message a window receives. The default handler runs first because it needs
// FHandle; afterwards the control is ready for a new window, whoever destroyed the old one.
void TWinControl::WMNCDestroy(TMessage& Message) {
    DefaultHandler(Message);
    if (FHandle) UnregisterControlWindow(FHandle);
    FHandle = nullptr;
    FShowing = false;
}

void TWinControl::WMNCHitTest(TWMNCHitTest& Message) {
    DefaultHandler(Message.M);
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
    // The focus is moved away before the window is disabled.
    if (!Enabled() && FParent)
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, false);
    if (FHandle && !ComponentState().Contains(csDesigning)) EnableWindow(FHandle, Enabled() ? TRUE : FALSE);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage&) {
    if (!Visible() && FParent)
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, false);
    // At design time Visible has no effect on showing, as UpdateShowing treats the control as
    // visible anyway.
    if (!ComponentState().Contains(csDesigning)) UpdateControlState();
}

// Relies on UpdateShowing having set FShowing already. Position, size, stacking and activation are
// left untouched.
void TWinControl::CMShowingChanged(TMessage&) {
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
                     SWP_NOACTIVATE);
}

void TWinControl::CMColorChanged(TMessage& Message) {
    // The brush gets the new color before the children are told and before the inherited handling.
    FBrush->SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
    TControl::CMColorChanged(Message);
}

void TWinControl::CMFontChanged(TMessage& Message) {
    NotifyControls(CM_PARENTFONTCHANGED);
    TControl::CMFontChanged(Message);
}

void TWinControl::CMShowHintChanged(TMessage&) {
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMBiDiModeChanged(TMessage&) {
    NotifyControls(CM_PARENTBIDIMODECHANGED);
}

// Windowed children broadcast in turn, so the character travels down the tree until a control
// answers with a nonzero Result. CMDialogKey works the same way.
void TWinControl::CMDialogChar(TMessage& Message) {
    Broadcast(Message);
}
void TWinControl::CMDialogKey(TMessage& Message) {
    Broadcast(Message);
}

// A style switch reaches every control of the tree, windowless ones too, each parent
// before its children; unlike a broadcast, no answer stops it.
void TWinControl::CMStyleChanged(TMessage& Message) {
    DefaultHandler(Message);
    std::vector<TControl*> children = FControls.Snapshot();
    children.insert(children.end(), FWinControls.begin(), FWinControls.end());
    // Perform starts a new message for each child, so one child's result is not passed to the
    // next.
    for (TControl* c : children)
        if (ContainsControl(c)) c->Perform(Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::CMEnter(TMessage&) {
    DoEnter();
}
void TWinControl::CMExit(TMessage&) {
    DoExit();
}

void TWinControl::CMRecreateWnd(TMessage&) {
    if (!FHandle) return;
    // Asked before the window goes, since destroying it loses the focus.
    bool wasFocused = Focused();
    {
        TSetMemberScope recreating(FControlState, csRecreating);
        DestroyHandle();
        // Creates the window again just when the ancestors are showing and the control itself
        // should show. Otherwise it stays without one until needed, which is why FHandle is tested
        // before the focus is restored.
        UpdateControlState();
    }
    if (wasFocused && FHandle) ::vcl::SetFocus(FHandle);
}

void TWinControl::SetDoubleBuffered(bool Value) {
    if (FDoubleBuffered != Value) {
        FDoubleBuffered = Value;
        Perform(CM_DOUBLEBUFFEREDCHANGED, 0, 0);
    }
    // Setting the value directly ends following the parent, even when the value is the same.
    FParentDoubleBuffered = false;
}

void TWinControl::SetParentDoubleBuffered(bool Value) {
    if (FParentDoubleBuffered == Value) return;
    FParentDoubleBuffered = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTDOUBLEBUFFEREDCHANGED, 0, 0);
}

void TWinControl::CMDoubleBufferedChanged(TMessage&) {
    // Children that follow their parent take over the new value and notify their own children in
    // turn.
    NotifyControls(CM_PARENTDOUBLEBUFFEREDCHANGED);
    Invalidate();
}

void TWinControl::CMParentDoubleBufferedChanged(TMessage&) {
    if (!FParentDoubleBuffered || !FParent) return;
    SetDoubleBuffered(FParent->DoubleBuffered());
    // SetDoubleBuffered has just cleared the flag as it does for a direct setting, so it is set
    // again for a value taken from the parent.
    FParentDoubleBuffered = true;
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Makes up for the alignment and the window that were put off during loading; alignment comes
    // first, so the window appears with its children in place.
    if (FControlState.Contains(csAlignmentNeeded)) Realign();
    UpdateControlState();
}

void TWinControl::SetText(const String& Value) {
    if (Value == FText) return;
    // Without a window the text is just stored, and CreateParams passes it on as the caption.
    if (FHandle) SetWindowText(FHandle, Value);
    TControl::SetText(Value);
}

void TWinControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    TControl::SetParent(AParent);
}

TPoint TWinControl::ClientOrigin() const {
    if (FHandle) {
        TPoint p{0, 0};
        ::vcl::ClientToScreen(FHandle, &p);
        return p;
    }
    return TControl::ClientOrigin();
}

TRect TWinControl::GetClientRect() const {
    if (!FHandle) return TControl::GetClientRect();
    TRect r;
    ::vcl::GetClientRect(FHandle, &r);
    return r;
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (!CheckNewSize(AWidth, AHeight)) return;
    // A window of its own would need a surface of this size: refused here, where the size
    // is set, rather than when the window is made or shown.
    if (!FParent && !FParentWindow && !SurfaceSizeFits(AWidth, AHeight))
        throw EOutOfResources(
            Format("A window of %d x %d pixels is larger than a window surface can be", {AWidth, AHeight}));
    // Compared after CheckNewSize and the surface test, so a size they refuse is never taken for
    // an unchanged one.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    bool sized = AWidth != FWidth || AHeight != FHeight;
    if (FHandle) {
        // The window reports back through WM_WINDOWPOSCHANGED (the fields) and WM_SIZE
        // (alignment of the children and Resize).
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        // If the messages did not bring the requested bounds into the fields, they are stored
        // here, so the fields hold what was asked for.
        if (BoundsRect() != Bounds(ALeft, ATop, AWidth, AHeight)) {
            FLeft = ALeft;
            FTop = ATop;
            FWidth = AWidth;
            FHeight = AHeight;
        }
    } else {
        FLeft = ALeft;
        FTop = ATop;
        FWidth = AWidth;
        FHeight = AHeight;
        // Without a window there is no WM_SIZE, so the children are aligned here. A plain move
        // leaves their layout as it is.
        if (sized) Realign();
    }
    // When the alignment itself makes this move, new anchor rules would disturb its work and
    // another request would start it over.
    if (!AlignMoveInProgress()) {
        UpdateAnchorRules();
        RequestAlign();
    }
}

} // namespace vcl
