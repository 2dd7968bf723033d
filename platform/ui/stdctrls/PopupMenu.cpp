// SPDX-License-Identifier: MIT
// The popup menu: its windows, one per open level, and the loop that owns the input while
// it shows.
//
// Map: the menu window - the tracking loop - popup menu.
#include "platform/ui/stdctrls/Menus.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DrawText.h"
#include "platform/rtl/Scopes.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/UtilityWindow.h"

#include <algorithm>
#include <memory>

namespace vcl {

// ---- The menu window ----------------------------------------------------------------------------

namespace {

// Shows a menu tree as a stack of top-level windows, one per open level, and runs a nested message
// loop until an item is chosen or the menu closes. Popup opens the first level and starts the
// loop; the tracker turns mouse, key and timer messages into a new hot row, an opened or closed
// level, or a choice. Its list of levels is the shared state: the index is the depth, and closing
// a level closes the deeper ones too. A choice is only recorded in the loop; the click follows
// from a posted message, after the windows have closed and OnClose has run.
constexpr int kBorder = 3; // the popup's edge
constexpr int kSeparatorHeight = 9;
constexpr int kCheckColumn = 22;    // check mark or image, at least
constexpr int kTextGap = 4;         // between the check column and the caption
constexpr int kShortCutGap = 20;    // between the caption and the shortcut
constexpr int kArrowColumn = 16;    // the submenu arrow
constexpr UINT kSubmenuDelay = 400; // the platform's menu show delay
constexpr UINT_PTR kSubmenuTimer = 1;

class TMenuTracker;

// One level of a showing menu: the visible children of Parent.
class TMenuWindow : public TCustomControl {
    VCL_CLASS(TMenuWindow, TCustomControl)
public:
    // Takes a snapshot of the visible children, so a later change of Visible does not shift rows
    // while the window is open. Measure needs the finished list.
    TMenuWindow(TMenuTracker* Tracker, TMenuItem* Parent, TMenu* Menu)
        : TCustomControl(nullptr), FTracker(Tracker), FParentItem(Parent), FMenu(Menu) {
        FControlStyle = TControlStyle{csOpaque};
        for (int i = 0; i < Parent->Count(); ++i)
            if (Parent->Items(i)->Visible()) Items.push_back(Parent->Items(i));
        Measure();
    }
    // Leaves FTracker null, which is why Dispatch tests it before handing on a timer.
    explicit TMenuWindow(TComponent*) : TCustomControl(nullptr) {}

    // Items and Rows run in parallel: Rows[i] is the client rectangle of Items[i]. The items are
    // borrowed from the menu tree.
    std::vector<TMenuItem*> Items;
    std::vector<TRect> Rows;
    // Index of the highlighted row, or -1 for none.
    int Hot = -1;
    TMenuItem* ParentItem() const { return FParentItem; }

    // Gives -1 on the window's edge. A separator's row does count as a hit, so callers must test
    // the item before choosing it.
    int ItemAt(TPoint Screen) {
        TPoint p = ScreenToClient(Screen);
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].Contains(p)) return static_cast<int>(i);
        return -1;
    }
    void SetHot(int Index) {
        if (Index == Hot) return;
        // Repaints just the row that loses the highlight and the row that gains it, so this must
        // run while Hot still holds the old index.
        for (int i : {Hot, Index})
            if (i >= 0 && HandleAllocated())
                InvalidateRect(Handle(), &Rows[static_cast<std::size_t>(i)], FALSE);
        Hot = Index;
        // Losing the hot row leaves the last hint in place; Popup clears it once the menu has
        // closed.
        if (Index >= 0 && Application)
            Application->SetHint(GetLongHint(Items[static_cast<std::size_t>(Index)]->Hint()));
    }
    // Defined below TMenuTracker because it calls into it.
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomControl::CreateParams(Params);
        // The style is replaced, not extended: no caption, no frame and not visible yet. Open
        // shows the window once it is placed. WS_EX_NOACTIVATE keeps the activation where it was.
        Params.Style = WS_POPUP;
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        Params.WndParent = nullptr;
        Params.WindowClass.style |= CS_DROPSHADOW | CS_SAVEBITS;
    }
    void Paint() override;

private:
    void Measure();
    // Measure and Paint both take the column from here, so text and marks line up. Images 16 wide
    // keep the minimum of 22, images 24 wide make it 30.
    int CheckColumn() const {
        TCustomImageList* images = FMenu ? FMenu->Images() : nullptr;
        return std::max(kCheckColumn, images ? images->Width() + 6 : 0);
    }
    TMenuTracker* FTracker = nullptr;
    TMenuItem* FParentItem = nullptr;
    TMenu* FMenu = nullptr;
    int FShortCutX = 0;
};

} // namespace

VCL_CLASS_IMPL(TMenuWindow) {}

namespace {

// Lays out rows from top to bottom and derives the window size. With a line height of 16 and no
// images a row is 22 high, so an item, a separator and an item take 3-25, 25-34 and 34-56, and the
// window is 59 high.
void TMenuWindow::Measure() {
    TCustomImageList* images = FMenu ? FMenu->Images() : nullptr;
    int line = FontLineHeight(Font());
    int rowHeight = std::max(line + 6, images ? images->Height() + 4 : 0);
    int caption = 0, shortcut = 0;
    int y = kBorder;
    for (TMenuItem* item : Items) {
        int h = item->IsLine() ? kSeparatorHeight : rowHeight;
        // The right edge stays 0 until the widest caption and shortcut are known; the loop below
        // fills it in.
        Rows.push_back(TRect{kBorder, y, 0, y + h});
        y += h;
        if (item->IsLine()) continue;
        TFont bold;
        bold.Assign(Font());
        // A default item is painted bold, so it must be measured bold or its caption could run
        // into the shortcut.
        if (item->Default()) bold.SetStyle(TFontStyles{fsBold});
        caption = std::max(caption, MeasureText(&bold, item->Caption(), TRect{}, DT_SINGLELINE).Width());
        shortcut = std::max(
            shortcut, MeasureText(Font(), ShortCutToText(item->ShortCut()), TRect{}, DT_SINGLELINE).Width());
    }
    int textX = kBorder + CheckColumn() + kTextGap;
    // The shortcut gap counts only when some item has a shortcut. With no images, captions up to
    // 80 and shortcuts up to 40 wide, the width is 29 + 80 + 60 + 16 + 3 = 188, and shortcuts
    // start at 188 - 3 - 16 - 40 = 129.
    int width = textX + caption + (shortcut ? kShortCutGap + shortcut : 0) + kArrowColumn + kBorder;
    FShortCutX = width - kBorder - kArrowColumn - shortcut;
    for (TRect& r : Rows)
        r.Right = width - kBorder;
    SetBounds(Left(), Top(), width, y + kBorder);
}

// Paints background, gutter and borders first and the rows over them, using the rectangles Measure
// left in Rows.
void TMenuWindow::Paint() {
    TCanvas* canvas = Canvas();
    TCustomStyleServices* style = StyleServices();
    HDC dc = canvas->Handle();
    TRect client = ClientRect();
    auto details = [](TThemedMenu m) { return TCustomStyleServices::GetElementDetails(m); };
    style->DrawElement(dc, details(tmPopupBackground), client);
    bool themed = style->Enabled();
    int check = CheckColumn();
    if (themed)
        style->DrawElement(dc, details(tmPopupGutter),
                           TRect{kBorder, kBorder, kBorder + check, client.Bottom - kBorder});
    style->DrawElement(dc, details(tmPopupBorders), client);
    TCustomImageList* images = FMenu ? FMenu->Images() : nullptr;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        TMenuItem* item = Items[i];
        TRect r = Rows[i];
        // A hot change invalidates two rows only, so this skips the others.
        if (!RectVisible(dc, &r)) continue;
        if (item->IsLine()) {
            // With a theme the separator starts after the gutter, otherwise it spans the whole
            // row.
            TRect line{r.Left + (themed ? check : 0), r.Top, r.Right, r.Bottom};
            style->DrawElement(dc, details(tmPopupSeparator), line);
            continue;
        }
        bool hot = static_cast<int>(i) == Hot;
        bool enabled = item->Enabled();
        // The look also selects the text colour below, though its background is drawn only for the
        // hot row.
        TThemedMenu look = enabled ? (hot ? tmPopupItemHot : tmPopupItemNormal)
                                   : (hot ? tmPopupItemDisabledHot : tmPopupItemDisabled);
        if (hot) style->DrawElement(dc, details(look), r);
        TRect box{r.Left, r.Top, r.Left + check, r.Bottom};
        // An index outside the list counts as no image, and a checked item then gets its mark.
        bool image = images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count();
        if (item->Checked()) {
            if (themed)
                style->DrawElement(
                    dc, details(enabled ? tmPopupCheckBackgroundNormal : tmPopupCheckBackgroundDisabled),
                    box);
            // Mark and image share one column, so the mark is drawn only where no image will be.
            if (!image) {
                TThemedMenu mark = item->RadioItem() ? (enabled ? tmPopupBulletNormal : tmPopupBulletDisabled)
                                                     : (enabled ? tmPopupCheckNormal : tmPopupCheckDisabled);
                // Centres a 16 by 16 glyph: in a column of 22 it starts 3 from the left.
                TRect glyph = Bounds(box.Left + (check - 16) / 2, box.Top + (box.Height() - 16) / 2, 16, 16);
                style->DrawElement(dc, details(mark), glyph);
            }
        }
        if (image)
            images->Draw(canvas, box.Left + (check - images->Width()) / 2,
                         box.Top + (box.Height() - images->Height()) / 2, item->ImageIndex(), enabled);
        TColor text;
        // The element's own colour comes first; the style's menu font colours fill in when it has
        // none.
        if (!style->GetElementColor(details(look), ecTextColor, text))
            text = style->GetStyleFontColor(!enabled ? sfPopupMenuItemTextDisabled
                                            : hot    ? sfPopupMenuItemTextHot
                                                     : sfPopupMenuItemTextNormal);
        // The canvas font is shared by all rows, so each row starts afresh and does not inherit
        // bold or colour from the one before.
        canvas->Font()->Assign(Font());
        if (item->Default()) canvas->Font()->SetStyle(TFontStyles{fsBold});
        canvas->Font()->SetColor(style->GetSystemColor(text));
        // Without a clear brush the text background would cover the highlight.
        canvas->Brush()->SetStyle(bsClear);
        TRect caption{box.Right + kTextGap, r.Top, r.Right, r.Bottom};
        DrawText(canvas->Handle(), item->Caption(), &caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        String shortcut = ShortCutToText(item->ShortCut());
        if (!shortcut.empty()) {
            // Shortcuts were measured without the default item's bold, so they are drawn without
            // it too.
            canvas->Font()->SetStyle(TFontStyles{});
            TRect sc{FShortCutX, r.Top, r.Right - kArrowColumn, r.Bottom};
            DrawText(canvas->Handle(), shortcut, &sc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        }
        if (item->Count() > 0)
            style->DrawElement(dc, details(enabled ? tmPopupSubMenuNormal : tmPopupSubMenuDisabled),
                               TRect{r.Right - kArrowColumn, r.Top, r.Right, r.Bottom});
    }
}

// ---- The tracking loop --------------------------------------------------------------------------

TMenuTracker* gTracker = nullptr;

// The state and input handling of one showing, living on Popup's stack. Run feeds it messages, and
// Popup reads Chosen afterwards.
class TMenuTracker {
public:
    explicit TMenuTracker(TPopupMenu* Menu) : FMenu(Menu) {}
    // Popup closes the levels itself on the normal path; this covers leaving it by an exception.
    ~TMenuTracker() { CloseFrom(0); }

    // Owns the windows, outermost first. Level i + 1 shows the children of an item in level i.
    std::vector<TOwnedPtr<TMenuWindow>> Levels;
    TMenuItem* Chosen = nullptr;
    bool Done = false;

    // Opens a level for Parent's children with its corner at the screen point (or its
    // right edge there with AlignRight), kept on the screen.
    void Open(TMenuItem* Parent, TPoint At, TPopupAlignment Alignment, int FlipX) {
        auto* w = new TMenuWindow(this, Parent, FMenu);
        // With all children hidden no level is added. Callers compare Levels.size() to find out.
        if (w->Items.empty()) {
            w->Free();
            return;
        }
        TSize screen = DisplayDriver().ScreenSize();
        int x = At.X, y = At.Y;
        if (Alignment == paRight) x -= w->Width();
        if (Alignment == paCenter) x -= w->Width() / 2;
        // A submenu that does not fit on the right goes to the left of its parent. On a screen
        // 1000 wide, x = 900 and width 188 overflow; with FlipX = 716 x becomes 528. A negative
        // FlipX means there is no parent to flip over, and x becomes 812.
        if (x + w->Width() > screen.cx) x = FlipX >= 0 ? FlipX - w->Width() : screen.cx - w->Width();
        // A menu too low is pushed up: height 59 at y = 550 on a screen 600 high moves to 541. One
        // taller than the screen starts at 0.
        if (y + w->Height() > screen.cy) y = std::max(0, screen.cy - w->Height());
        x = std::max(0, x);
        w->SetBounds(x, y, w->Width(), w->Height());
        w->HandleNeeded();
        // Shown straight through its window: a menu is not part of a form's tree.
        SetWindowPos(w->Handle(), HWND_TOPMOST, x, y, w->Width(), w->Height(),
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        Levels.emplace_back(w);
    }

    // Keeps the first Level windows and closes the rest, deepest first; 0 closes everything.
    void CloseFrom(std::size_t Level) {
        while (Levels.size() > Level)
            Levels.pop_back();
    }

    int LevelAt(TPoint Screen) const {
        // Searched from the deepest level, since a submenu overlaps the edge of its parent and
        // lies on top of it.
        for (int i = static_cast<int>(Levels.size()) - 1; i >= 0; --i) {
            TRect r;
            GetWindowRect(Levels[static_cast<std::size_t>(i)]->Handle(), &r);
            if (r.Contains(Screen)) return i;
        }
        return -1;
    }

    static bool Selectable(const TMenuItem* item) { return item->Enabled() && !item->IsLine(); }

    void OpenSubmenu(std::size_t Level, bool SelectFirst) {
        TMenuWindow* w = Levels[Level].get();
        if (w->Hot < 0) return;
        TMenuItem* item = w->Items[static_cast<std::size_t>(w->Hot)];
        if (item->Count() == 0 || !item->Enabled()) return;
        // Already open for this item, so a click or a late timer does not close and rebuild it.
        if (Levels.size() > Level + 1 && Levels[Level + 1]->ParentItem() == item) return;
        CloseFrom(Level + 1);
        TRect row = w->Rows[static_cast<std::size_t>(w->Hot)];
        // Overlaps the parent by its edge and starts one edge above the row, so the submenu's
        // first row lines up with it: row top 34 gives window top 31, and 31 + 3 = 34. The flip
        // position overlaps by the same edge on the other side.
        TPoint at = w->ClientToScreen(TPoint{w->Width() - kBorder, row.Top - kBorder});
        Open(item, at, paLeft, w->ClientToScreen(TPoint{kBorder, 0}).X);
        // The size is checked again because Open adds no level when every child is hidden.
        if (SelectFirst && Levels.size() > Level + 1) MoveHot(Level + 1, +1);
    }

    // A submenu opens by itself only under a resting pointer (ByMouse).
    void SetHot(std::size_t Level, int Index, bool ByMouse = false) {
        TMenuWindow* w = Levels[Level].get();
        // Moves within one row end here, so they do not restart the submenu delay.
        if (w->Hot == Index) return;
        w->SetHot(Index);
        // Drops the delay of the row just left, or its timer would act on the new hot row.
        if (w->HandleAllocated()) KillTimer(w->Handle(), kSubmenuTimer);
        // A deeper level stays while its parent item is hot.
        if (Levels.size() > Level + 1 &&
            (Index < 0 || Levels[Level + 1]->ParentItem() != w->Items[static_cast<std::size_t>(Index)]))
            CloseFrom(Level + 1);
        if (ByMouse && Index >= 0 && w->Items[static_cast<std::size_t>(Index)]->Count() > 0)
            SetTimer(w->Handle(), kSubmenuTimer, kSubmenuDelay);
    }

    // Steps to the next row that is not a separator, wrapping at both ends: with 3 rows, up from
    // row 0 gives (0 - 1 + 3) % 3 = 2. With nothing hot, down starts at the first row and up at
    // the last. Disabled items can become hot. At most n steps are tried, so a menu of separators
    // alone ends the loop.
    void MoveHot(std::size_t Level, int Step) {
        TMenuWindow* w = Levels[Level].get();
        int n = static_cast<int>(w->Items.size());
        int i = w->Hot;
        for (int k = 0; k < n; ++k) {
            i = i < 0 ? (Step > 0 ? 0 : n - 1) : (i + Step + n) % n;
            if (!w->Items[static_cast<std::size_t>(i)]->IsLine()) {
                SetHot(Level, i);
                return;
            }
        }
    }

    void TimerFired(TMenuWindow* Window) {
        // A window timer repeats until killed, and the submenu should open once per rest.
        KillTimer(Window->Handle(), kSubmenuTimer);
        for (std::size_t i = 0; i < Levels.size(); ++i)
            if (Levels[i].get() == Window) {
                // Closes only levels deeper than Window, so the window whose message is being
                // handled stays alive.
                OpenSubmenu(i, false);
                return;
            }
    }

    // Records the choice and ends the loop; Item's Click is left to the message Popup posts.
    void Choose(TMenuItem* Item) {
        Chosen = Item;
        Done = true;
    }

    void Mouse(const MSG& m) {
        int level = LevelAt(m.pt);
        switch (m.message) {
        case WM_MOUSEMOVE:
            // Off every menu window the highlight stays as it was, so the pointer can leave the
            // menu without closing a submenu.
            if (level >= 0)
                SetHot(static_cast<std::size_t>(level), Levels[static_cast<std::size_t>(level)]->ItemAt(m.pt),
                       true);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        // The second press of a quick pair arrives as a double click and must act like a press.
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
            // A press outside every menu window closes the menu; the press goes nowhere.
            if (level < 0) {
                Done = true;
            } else {
                auto l = static_cast<std::size_t>(level);
                // OpenSubmenu works on the hot row, so the row under the pointer is made hot
                // first. Without ByMouse no delay is started.
                SetHot(l, Levels[l]->ItemAt(m.pt));
                OpenSubmenu(l, false);
            }
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (level >= 0) {
                TMenuWindow* w = Levels[static_cast<std::size_t>(level)].get();
                // The release counts by position, not by where the button went down, so pressing,
                // dragging and releasing chooses the item under the pointer. On the edge, a
                // separator, a disabled item or a submenu's parent it does nothing.
                int i = w->ItemAt(m.pt);
                if (i >= 0) {
                    TMenuItem* item = w->Items[static_cast<std::size_t>(i)];
                    if (Selectable(item) && item->Count() == 0) Choose(item);
                }
            }
            break;
        default:
            break;
        }
    }

    // Keys act on the deepest open level. Key releases and character messages stop here, so they
    // do not reach the focused control.
    void Key(const MSG& m) {
        if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) return;
        // There is at least one level: Popup does not start the loop without one, and the loop
        // never closes level 0.
        std::size_t last = Levels.size() - 1;
        TMenuWindow* w = Levels[last].get();
        switch (m.wParam) {
        case VK_ESCAPE:
            if (last > 0)
                CloseFrom(last);
            else
                Done = true;
            return;
        case VK_LEFT:
            if (last > 0) CloseFrom(last);
            return;
        case VK_RIGHT:
            OpenSubmenu(last, true);
            return;
        case VK_UP:
            MoveHot(last, -1);
            return;
        case VK_DOWN:
            MoveHot(last, +1);
            return;
        case VK_MENU:
        case VK_F10:
            Done = true;
            return;
        case VK_RETURN:
            if (w->Hot >= 0) {
                TMenuItem* item = w->Items[static_cast<std::size_t>(w->Hot)];
                if (item->Count() > 0)
                    OpenSubmenu(last, true);
                else if (Selectable(item))
                    Choose(item);
            }
            return;
        default:
            break;
        }
        if (m.TranslatedCount == 0) return;
        // Keys are not sent through TranslateMessage here, so the accelerator character is read
        // from the message itself.
        char32_t ch = m.TranslatedChars[0];
        for (std::size_t i = 0; i < w->Items.size(); ++i) {
            TMenuItem* item = w->Items[i];
            if (!item->Enabled() || !IsAccel(ch, item->Caption())) continue;
            // Made hot first because OpenSubmenu reads the hot row. The first enabled item that
            // matches wins.
            SetHot(last, static_cast<int>(i));
            if (item->Count() > 0)
                OpenSubmenu(last, true);
            else
                Choose(item);
            return;
        }
    }

    // The menu's own loop: input goes to the menu, everything else is dispatched.
    void Run() {
        // The outermost window holds the capture because it stays open for the whole loop, while
        // submenus come and go. Mouse input thus arrives here wherever the pointer is, and Mouse
        // finds the level by position.
        HWND capture = Levels.front()->Handle();
        SetCapture(capture);
        // CloseMenu only sets a flag, which is seen here once the current message has been
        // handled.
        while (!Done && !FMenu->CloseRequested()) {
            MSG m;
            if (!GetMessage(&m, nullptr, 0, 0)) {
                // WM_QUIT is consumed by this loop, so it is posted again; otherwise the outer
                // loops would keep running.
                PostQuitMessage(static_cast<int>(m.wParam)); // for the loops outside
                break;
            }
            bool mouse = m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST &&
                         m.message != WM_MOUSEWHEEL && m.message != WM_MOUSEHWHEEL;
            if (mouse)
                Mouse(m);
            else if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)
                Key(m);
            else {
                // Timers, painting and the like go on as usual, so handlers can run while the menu
                // shows.
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
            if (GetCapture() != capture) Done = true; // someone else took the pointer
        }
        // Released only if still held here, so a new holder keeps the pointer.
        if (GetCapture() == capture) ReleaseCapture();
    }

    TPopupMenu* Menu() const { return FMenu; }

private:
    TPopupMenu* FMenu;
};

void TMenuWindow::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_MOUSEACTIVATE) {
        // A press on the menu must not take the activation from the application's window.
        Message.Result = MA_NOACTIVATE;
        return;
    }
    if (Message.Msg == WM_TIMER && Message.WParam == kSubmenuTimer && FTracker) {
        FTracker->TimerFired(this);
        return;
    }
    TCustomControl::Dispatch(Message);
}

} // namespace

// The pointers are borrowed and stay valid only until their level closes. gTracker is set just
// while the loop runs.
std::vector<TWinControl*> ActiveMenuWindows() {
    std::vector<TWinControl*> out;
    if (gTracker)
        for (auto& w : gTracker->Levels)
            out.push_back(w.get());
    return out;
}

// ---- Popup menu ---------------------------------------------------------------------------------

const TEnumInfo& PopupAlignmentInfo() {
    // The names follow the order of the enum's values and must change with it.
    static const TEnumInfo info{"TPopupAlignment", {"paLeft", "paRight", "paCenter"}};
    return info;
}

const TEnumInfo& TrackButtonInfo() {
    static const TEnumInfo info{"TTrackButton", {"tbRightButton", "tbLeftButton"}};
    return info;
}

VCL_CLASS_IMPL(TPopupMenu) {
    c.Enum("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment, PopupAlignmentInfo())
        .Default(paLeft);
    c.Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    c.Enum("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton, TrackButtonInfo())
        .Default(tbRightButton);
    c.Event("OnClose", &TPopupMenu::OnClose, &TPopupMenu::SetOnClose);
    c.Event("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    BeginDestroy();
    // The window's handler captures this, so the window must not outlive the menu.
    if (FWindow) DeallocateHWnd(FWindow);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FPopupComponent) FPopupComponent = nullptr;
    // An item freed while its click is waiting is forgotten here, and WndProc then finds nothing
    // to run.
    if (AComponent == FChosen) FChosen = nullptr;
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (FPopupComponent == Value) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::DoPopup(TObject* Sender) {
    if (FOnPopup) FOnPopup(Sender);
}

void TPopupMenu::DoClose() {
    if (FOnClose) FOnClose(this);
}

void TPopupMenu::CloseMenu() {
    if (FShowing) FCloseRequested = true;
}

void TPopupMenu::Popup(int X, int Y) {
    // A menu that is already showing ignores a second Popup.
    if (FShowing || !DisplayDriverInstalled()) return;
    FPopupPoint = TPoint{X, Y};
    // Runs before the windows are built, so the handler can still add, hide or change items for
    // this showing.
    DoPopup(this);
    TMenuTracker tracker(this);
    tracker.Open(Items(), FPopupPoint, FAlignment, -1);
    // With no visible item nothing is shown, and neither OnClose nor a click follows.
    if (tracker.Levels.empty()) return;
    // Whatever had the pointer lets it go, as for any popup that takes the input.
    if (HWND capture = GetCapture()) {
        SendMessage(capture, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    // A request left from an earlier showing would end the loop at once.
    FCloseRequested = false;
    {
        // Both values are restored when the block ends, so by the time OnClose runs the menu no
        // longer counts as showing and may be shown again.
        TValueScope<TMenuTracker*> current(gTracker, &tracker);
        TValueScope showing(FShowing, true);
        tracker.Run();
    }
    TMenuItem* chosen = tracker.Chosen;
    tracker.CloseFrom(0);
    if (Application) Application->SetHint(String());
    DoClose();
    if (!chosen) return;
    // The click runs from the message queue, after Popup has returned.
    if (!FWindow) FWindow = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    if (FChosen) FChosen->RemoveFreeNotification(this);
    FChosen = chosen;
    // Watched until the click runs, since the item may be freed while the message waits.
    chosen->FreeNotification(this);
    PostMessage(FWindow, WM_COMMAND, 0, 0);
}

void TPopupMenu::WndProc(TMessage& Message) {
    if (Message.Msg != WM_COMMAND) return;
    TMenuItem* item = FChosen;
    // The pending choice and its notification are cleared before Click, so a handler that shows
    // the menu again or frees the item meets no stale state.
    FChosen = nullptr;
    if (!item) return;
    item->RemoveFreeNotification(this);
    item->Click();
}

} // namespace vcl
