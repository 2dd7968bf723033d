// SPDX-License-Identifier: MIT
// The types of the control classes: alignment and anchors, mouse buttons and shift
// state, control styles and states, cursors, creation parameters, size constraints,
// margins, and the event types.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/rtl/Classes.h"
#include "platform/ui/window/WindowManager.h"

namespace vcl {

// Declares the vocabulary that the controls share: enums gathered into TSet types, cursor numbers,
// the record a window is created from, and the signatures of the events. Events pass the sender
// first, and a handler that may answer does so through reference parameters such as Handled or
// Accept. Size limits and margins are small persistent objects, each tied to a control by a plain
// pointer and carrying one OnChange handler. The functions at the end give the enums their
// published names.
class TControl;
class TWinControl;
class TDragObject;
class TDragDockObject;

// ---- Alignment ------------------------------------------------------------------------------

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
// The order differs from TAlign, so one must not be cast to the other: akLeft is 0 while alLeft is
// 3.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
// The anchors an alignment implies.
TAnchors AnchorAlign(TAlign align);

// ---- Mouse and keyboard -----------------------------------------------------------------

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem {
    // Keys and mouse buttons share one set, so test for a member instead of comparing the whole
    // set: a left drag with Ctrl held can carry both ssCtrl and ssLeft.
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble,
    ssTouch,
    ssPen,
    ssCommand,
    ssHorizontal
};
using TShiftState = TSet<TShiftStateItem>;

// MK_ flags of a mouse message, plus Alt from the key state.
TShiftState KeysToShiftState(WPARAM keys);
// The key data of a key message (Alt is bit 29), plus Shift and Ctrl from the key state.
TShiftState KeyDataToShiftState(LPARAM keyData);
TShiftState KeyboardStateToShiftState();

// ---- Styles and states --------------------------------------------------------------------

enum TControlStyleItem {
    // Styles describe what kind of control this is. A constructor normally sets them, as
    // TCustomForm does with csAcceptsControls and csCaptureMouse among others.
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
    csNeedsBorderPaint,
    csParentBackground,
    csPannable,
    csAlignWithMargins,
    csGestures,
    csPaintBlackOpaqueOnGlass,
    csOverrideStylePaint,
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
    // States, unlike styles, come and go while the control lives: csCustomPaint, for example, is
    // held by a scope object for the length of one paint message. The enumerators are unscoped, so
    // a new name must not clash with the styles above, which use the same prefix in the same
    // namespace.
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking,
    csDesignerHide,
    csPanning,
    csRecreating,
    csAligning,
    csGlassPaint,
    csPrintClient,
};
using TControlState = TSet<TControlStateItem>;

enum TStyleElement { seFont, seClient, seBorder };
using TStyleElements = TSet<TStyleElement>;

// Forms take all six; other controls bsNone and bsSingle.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
// Handed to the drag-over and dock-over handlers, so that one event covers entering, moving and
// leaving, told apart by this value.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// ---- Cursors ------------------------------------------------------------------------------

using TCursor = int; // -32768 .. 32767
// The numbers run from 0 down to -22 but have a gap at -5, so a loop over the range must expect a
// number without a constant.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
// Shares -22 with crSizeAll. The number alone cannot tell which name was meant, and a switch
// cannot have both as case labels.
inline constexpr TCursor crSize = -22;

bool CursorToIdent(int cursor, String& ident);
bool IdentToCursor(std::string_view ident, int& cursor);
// The "TCursor" identifier table of stored descriptions.
void RegisterCursorIdents();

// ---- Creation parameters ---------------------------------------------------------------------

struct TCreateParams {
    String Caption;
    // The style words start empty and are built up along the class chain. An override calls the
    // inherited CreateParams first and then adds or clears bits, as TCustomForm does when it
    // removes WS_CHILD.
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    // With WS_CHILD in Style this is the parent window. Without it, as for a form, the same value
    // names the owner window, and null means there is none.
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASS WindowClass;
    String WinClassName;
};

// ---- Events ----------------------------------------------------------------------------------

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char32_t& Key)>;
using TCanResizeEvent = TEvent<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent =
    TEvent<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;
using TContextPopupEvent = TEvent<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragOverEvent =
    TEvent<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = TEvent<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TDockDropEvent = TEvent<void(TObject* Sender, TDragDockObject* Source, int X, int Y)>;
using TDockOverEvent =
    TEvent<void(TObject* Sender, TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TStartDockEvent = TEvent<void(TObject* Sender, TDragDockObject*& DragObject)>;
using TUnDockEvent = TEvent<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;
using TGetSiteInfoEvent =
    TEvent<void(TObject* Sender, TControl* DockClient, TRect& InfluenceRect, TPoint MousePos, bool& CanDock)>;

// ---- Size constraints and margins ----------------------------------------------------------------

// 0 means no limit.
class TSizeConstraints : public TPersistent {
    VCL_CLASS(TSizeConstraints, TPersistent)
public:
    // The control is held as a bare pointer and may be null, so users of Control() have to allow
    // for that. Nothing in this class clears it when the control goes, so the control has to
    // outlive these constraints.
    explicit TSizeConstraints(TControl* Control = nullptr) : FControl(Control) {}
    void Assign(TPersistent* Source) override;

    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int Value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int Value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value);
    TControl* Control() const { return FControl; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    // There is a single handler: setting a new one replaces the old one, and an empty event
    // removes it.
    void SetOnChange(TNotifyEvent v) { FOnChange = std::move(v); }

protected:
    // Virtual so that a derived class can react to a change without occupying the single OnChange
    // slot.
    virtual void Change();

private:
    void Set(int& field, int value);
    TControl* FControl;
    // All four limits start at 0, so a new object restricts nothing until a limit is set.
    int FMaxHeight = 0;
    int FMaxWidth = 0;
    int FMinHeight = 0;
    int FMinWidth = 0;
    TNotifyEvent FOnChange;
};

class TMargins : public TPersistent {
    VCL_CLASS(TMargins, TPersistent)
public:
    // Margins start at 3 on each side. The second argument selects the protected constructor
    // below, which stores the value.
    explicit TMargins(TControl* Control = nullptr) : TMargins(Control, 3) {}
    void Assign(TPersistent* Source) override;

    int Left() const { return FLeft; }
    void SetLeft(int Value) { Set(FLeft, Value); }
    int Top() const { return FTop; }
    void SetTop(int Value) { Set(FTop, Value); }
    int Right() const { return FRight; }
    void SetRight(int Value) { Set(FRight, Value); }
    int Bottom() const { return FBottom; }
    void SetBottom(int Value) { Set(FBottom, Value); }
    // The last two arguments are the right and bottom margins, not a width and height as in a
    // control's SetBounds.
    void SetBounds(int ALeft, int ATop, int ARight, int ABottom);
    TControl* Control() const { return FControl; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent v) { FOnChange = std::move(v); }

protected:
    // Lets a derived class choose the starting value, as TPadding does with 0. The fields are
    // written directly and not through Set, so construction itself reports no change.
    TMargins(TControl* Control, int value)
        : FControl(Control), FLeft(value), FTop(value), FRight(value), FBottom(value) {}
    virtual void Change();

private:
    // Takes the field by reference so that the four setters share one body: SetTop(8) becomes
    // Set(FTop, 8). A new side should go through it too, to be treated like the others.
    void Set(int& field, int value);
    TControl* FControl;
    // These have no initialisers here. The two-argument constructor fills them, so any further
    // constructor must delegate to it or set all four itself.
    int FLeft, FTop, FRight, FBottom;
    TNotifyEvent FOnChange;
};

// Padding of a container: the margins of its client area, 0 by default.
class TPadding : public TMargins {
    VCL_CLASS(TPadding, TMargins)
public:
    // Differs from TMargins just in the starting value; storage, setters and OnChange are
    // inherited, so a padding can be passed wherever margins are expected.
    explicit TPadding(TControl* Control = nullptr) : TMargins(Control, 0) {}
};

// Names for published properties.
const TEnumInfo& AlignInfo();
const TEnumInfo& AnchorKindInfo();
// Covers the first two values of TFormBorderStyle. This works because bsNone and bsSingle are 0
// and 1, so moving them in the enum would upset the names of ordinary controls.
const TEnumInfo& BorderStyleInfo();     // bsNone, bsSingle
const TEnumInfo& FormBorderStyleInfo(); // all six
const TEnumInfo& StyleElementInfo();
const TEnumInfo& BiDiModeInfo();
const TEnumInfo& DragModeInfo();
const TEnumInfo& DragKindInfo();

} // namespace vcl
