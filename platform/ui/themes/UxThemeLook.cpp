// SPDX-License-Identifier: MIT
// The look model: names of classes, elements and states, palettes, the built-in theme's
// palette (read from Builtin.kivlook, compiled in), and the table that says how each theme
// part is drawn.
//
// Map: names - palette - built-in palette - parts of each class - colours and metrics.
#include "platform/rtl/SysUtils.h"
#include "platform/ui/themes/UxTheme.h"
#include "platform/ui/themes/UxThemeLook_p.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Resources.h"
#include "platform/ui/themes/LookReader.h"

#include <algorithm>

namespace vcl {

// ---- Names -------------------------------------------------------------------------------------

namespace {

// ThemeClassName and FindThemeClass use an enumerator's value as the index here, so the strings
// must stand in the order of TThemeClass. Swapping two of them would compile and quietly exchange
// the two classes.
constexpr std::string_view ClassNames[ThemeClassCount] = {
    "EXPLORERBAR", "BUTTON", "SCROLLBAR", "EDIT",    "COMBOBOX", "LISTBOX", "LISTVIEW",
    "TREEVIEW",    "HEADER", "STATUS",    "TOOLTIP", "WINDOW",   "TAB",     "PROGRESS",
    "TRACKBAR",    "SPIN",   "TOOLBAR",   "MENU",    "TEXTSTYLE"};

// The index is the TLookElement value, so a new element needs its name at the matching place. An
// initializer shorter than LookElementCount still compiles and leaves empty names at the end.
// FindLookElement matches these full dotted strings, so changing one changes what a lookup
// accepts.
constexpr std::string_view ElementNames[LookElementCount] = {"ExplorerBar.Background",
                                                             "ExplorerBar.Header",
                                                             "ExplorerBar.Group",
                                                             "ExplorerBar.Button",
                                                             "ExplorerBar.SpecialHeader",
                                                             "ExplorerBar.SpecialGroup",
                                                             "Button.Push",
                                                             "Button.CheckBox",
                                                             "Button.Radio",
                                                             "Button.GroupBox",
                                                             "ScrollBar.Arrow",
                                                             "ScrollBar.Thumb",
                                                             "ScrollBar.Track",
                                                             "ScrollBar.SizeBox",
                                                             "Edit",
                                                             "ComboBox",
                                                             "ComboBox.Button",
                                                             "ListBox",
                                                             "ListBox.Item",
                                                             "TreeView.Item",
                                                             "TreeView.Glyph",
                                                             "Header.Item",
                                                             "StatusBar",
                                                             "ToolTip",
                                                             "Tab.Item",
                                                             "Tab.Pane",
                                                             "Progress.Bar",
                                                             "Progress.Chunk",
                                                             "TrackBar.Track",
                                                             "TrackBar.Thumb",
                                                             "Spin.Button",
                                                             "ToolBar.Button",
                                                             "Menu.Bar",
                                                             "Menu.Item",
                                                             "Menu.Popup",
                                                             "Window.Caption",
                                                             "Window.Frame",
                                                             "Window.Button",
                                                             "TextLabel"};

// Six slots serve every element. Platform parts with states outside these six borrow a slot, as
// the part functions below show, so a slot's name doesn't always describe the state it colours.
constexpr std::string_view StateNames[LookStateCount] = {"Normal",   "Hot",     "Pressed",
                                                         "Disabled", "Focused", "Selected"};

} // namespace

std::string_view ThemeClassName(TThemeClass cls) {
    // The value is used as an index without a range check, so the caller must pass a real class
    // and not the Count enumerator.
    return ClassNames[static_cast<int>(cls)];
}

std::optional<TThemeClass> FindThemeClass(std::string_view name) {
    // This is a linear search through SameText, so letter case doesn't matter. The loop index is
    // turned straight back into the enumerator, which again relies on the table following the
    // enum's order.
    for (int i = 0; i < ThemeClassCount; ++i)
        if (SameText(ClassNames[i], name)) return static_cast<TThemeClass>(i);
    // An unknown name is an ordinary result, not an error; the caller decides what it means.
    return std::nullopt;
}

std::string_view LookElementName(TLookElement element) {
    return ElementNames[static_cast<int>(element)];
}
std::string_view LookStateName(TLookState state) {
    return StateNames[static_cast<int>(state)];
}

std::optional<TLookElement> FindLookElement(std::string_view name) {
    // The whole name must match, prefix included: "Button.Push" is found, "Push" alone is not.
    for (int i = 0; i < LookElementCount; ++i)
        if (SameText(ElementNames[i], name)) return static_cast<TLookElement>(i);
    return std::nullopt;
}

std::optional<TLookState> FindLookState(std::string_view name) {
    for (int i = 0; i < LookStateCount; ++i)
        if (SameText(StateNames[i], name)) return static_cast<TLookState>(i);
    return std::nullopt;
}

// ---- Palette -----------------------------------------------------------------------------------

void TLookPalette::Set(TLookElement e, TLookState s, const TLookColors& colors) {
    // Entry gives a reference into the palette, so the two writes below change the palette itself.
    // Setting the same element and state again replaces the earlier colours.
    auto& entry = Entry(e);
    entry.States[static_cast<int>(s)] = colors;
    // Without this flag Colors would ignore the stored value and go on answering with the Normal
    // colours.
    entry.Defined[static_cast<int>(s)] = true;
}

// Tells a state that was set itself from one that Colors fills in from Normal; the colours
// returned by Colors don't show the difference.
bool TLookPalette::IsDefined(TLookElement e, TLookState s) const {
    return Entry(e).Defined[static_cast<int>(s)];
}

TLookColors TLookPalette::Colors(TLookElement e, TLookState s) const {
    const auto& entry = Entry(e);
    int i = static_cast<int>(s);
    // A state that was never set takes the element's Normal colours. If only Normal was set,
    // asking for Hot returns Normal's entry. The fallback goes one step only: when Normal was not
    // set either, its entry is returned as it stands, so callers still have to test single colours
    // against CLR_INVALID.
    return entry.Defined[i] ? entry.States[i] : entry.States[static_cast<int>(TLookState::Normal)];
}

// ---- Built-in palette ----------------------------------------------------------------------------

void RegisterThemeResources();

namespace {

// The description ships with the library, so a fault in it is ours: it names the line.
class TBuiltinLookReader : public TLookReader {
public:
    using TLookReader::TLookReader;

protected:
    // Must not return, as the attribute promises. The exception leaves ReadBuiltinPalette before
    // its return, so a half-read palette is never handed out.
    [[noreturn]] void Fail(const String& What) const override {
        throw Exception(Format("Builtin.kivlook(%d): %s", {Line(), What}));
    }
};

TLookPalette ReadBuiltinPalette() {
    // Registration has to come before the lookup by name on the next line, which depends on the
    // resources being known.
    RegisterThemeResources();
    auto data = FindResourceData("BUILTINLOOK", RT_RCDATA);
    if (!data) throw Exception("the built-in look is not in the program's resources");
    TLookPalette palette;
    // The reader is built over the local palette and fills it during Read, so the palette has to
    // be declared first and outlive the reader.
    TBuiltinLookReader reader(palette);
    // The view takes its length from the resource, so the text needs no terminating zero. It
    // points into data and is valid only while data lives, which covers this call.
    reader.Read(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    return palette;
}

} // namespace

const TLookPalette& BuiltinLookPalette() {
    // Read on the first call and kept until the program ends, so the returned reference can be
    // held. Initialization of a local static is thread-safe, and if reading throws, the static
    // stays uninitialized and the next call tries again.
    static const TLookPalette palette = ReadBuiltinPalette();
    return palette;
}

// ---- Parts of each class -------------------------------------------------------------------------

namespace {

using E = TLookElement;
using S = TLookState;
using G = TLookGlyph;
using Sh = TLookShape;

// The common states in the platform's usual order: normal, hot, pressed, disabled.
S NHPD(int state) {
    // State 1 has no case of its own: it falls to Normal together with 0 and every number above 4.
    // Parts that number their states differently must convert them before calling this or compare
    // with their own constants.
    switch (state) {
    case 2:
        return S::Hot;
    case 3:
        return S::Pressed;
    case 4:
        return S::Disabled;
    default:
        return S::Normal;
    }
}

// Setting Defined is what separates a real part from the empty one that the part functions return
// for an unknown id. Padding, BoxSize, TrueSize, Bold and the two "only" flags keep the defaults
// of TLookPart until a caller changes them.
TLookPart Make(E element, S state, Sh shape, TGradient gradient = TGradient::None, G glyph = G::None) {
    TLookPart p;
    p.Defined = true;
    p.Element = element;
    p.State = state;
    p.Shape = shape;
    p.Gradient = gradient;
    p.Glyph = glyph;
    return p;
}

// Works on a copy, so it can wrap a call to Make. The flag also makes LookContentRect leave out
// the one pixel it otherwise reserves for a border.
TLookPart FillOnly(TLookPart p) {
    p.FillOnly = true;
    return p;
}
// The part keeps its border pixel in LookContentRect, because only FillOnly removes it.
TLookPart BorderOnly(TLookPart p) {
    p.BorderOnly = true;
    return p;
}
// The size is in pixels at 96 per inch. ResolveLookPart scales it, so callers here must not scale
// it themselves.
TLookPart Sized(TLookPart p, int cx, int cy) {
    p.TrueSize = {cx, cy};
    return p;
}

TLookPart ExplorerBarPart(int part, int state) {
    switch (part) {
    // Part 0 stands for the class as a whole, and the state is ignored.
    case 0:
        return Make(E::ExplorerBarBackground, S::Normal, Sh::Rect, TGradient::Vertical);
    case EBP_HEADERBACKGROUND:
    case EBP_NORMALGROUPHEAD: {
        TLookPart p = Make(E::ExplorerBarHeader, NHPD(state), Sh::TopRound, TGradient::Horizontal);
        p.Bold = true;
        p.Padding = 4;
        return p;
    }
    case EBP_SPECIALGROUPHEAD: {
        TLookPart p = Make(E::ExplorerBarSpecialHeader, NHPD(state), Sh::TopRound, TGradient::Horizontal);
        p.Bold = true;
        p.Padding = 4;
        return p;
    }
    case EBP_HEADERCLOSE:
        return Sized(Make(E::ExplorerBarButton, NHPD(state), Sh::Round, TGradient::Vertical, G::Close), 16,
                     16);
    case EBP_HEADERPIN: {
        // NHPD alone would read the first selected state, 4, as Disabled, so it is caught first.
        // The states after it repeat hot and pressed three numbers higher: 5 becomes 5 - 3 = 2,
        // Hot, and 6 becomes 3, Pressed. A selected pin under the mouse therefore looks like an
        // unselected one.
        S s = state == EBHP_SELECTEDNORMAL   ? S::Selected
              : state >= EBHP_SELECTEDNORMAL ? NHPD(state - 3)
                                             : NHPD(state);
        return Sized(Make(E::ExplorerBarButton, s, Sh::Round, TGradient::Vertical, G::Pin), 16, 16);
    }
    case EBP_IEBARMENU:
        return Sized(Make(E::ExplorerBarButton, NHPD(state), Sh::Round, TGradient::Vertical, G::ArrowDown),
                     16, 16);
    case EBP_NORMALGROUPBACKGROUND: {
        // Only state 2 is told apart; anything else, 0 included, is Normal. NHPD is not used, so 3
        // and 4 don't turn into Pressed or Disabled.
        TLookPart p = Make(E::ExplorerBarGroup, state == 2 ? S::Hot : S::Normal, Sh::Rect);
        p.Padding = 4;
        return p;
    }
    case EBP_SPECIALGROUPBACKGROUND: {
        TLookPart p = Make(E::ExplorerBarSpecialGroup, state == 2 ? S::Hot : S::Normal, Sh::Rect);
        p.Padding = 4;
        return p;
    }
    // The explorer bar shows the expand part on an expanded group: the part offers what
    // the plain glyphs offer there, to collapse, so its chevrons point up.
    case EBP_NORMALGROUPCOLLAPSE:
    // Normal and special groups share one button look, so restyling ExplorerBar.Button changes
    // both.
    case EBP_SPECIALGROUPCOLLAPSE:
        return Sized(
            Make(E::ExplorerBarButton, NHPD(state), Sh::Circle, TGradient::Vertical, G::ChevronsDown), 18,
            18);
    case EBP_NORMALGROUPEXPAND:
    case EBP_SPECIALGROUPEXPAND:
        return Sized(Make(E::ExplorerBarButton, NHPD(state), Sh::Circle, TGradient::Vertical, G::ChevronsUp),
                     18, 18);
    default:
        return {};
    }
}

TLookPart ButtonPart(int part, int state) {
    switch (part) {
    case BP_PUSHBUTTON:
    case BP_USERBUTTON:
    case BP_COMMANDLINK: {
        // The defaulted states lie above the four common ones, and NHPD would turn them into
        // Normal. The test with >= sends the defaulted state and whatever follows it to the
        // Focused colours, which is how a default button stands out.
        S s = state >= PBS_DEFAULTED ? S::Focused : NHPD(state);
        TLookPart p = Make(E::PushButton, s, Sh::Round, TGradient::Vertical);
        p.Padding = 2;
        return p;
    }
    case BP_COMMANDLINKGLYPH:
        return Sized(Make(E::PushButton, state >= CMDLGS_DEFAULTED ? S::Focused : NHPD(state), Sh::Glyph,
                          TGradient::None, G::ArrowRight),
                     20, 20);
    case BP_RADIOBUTTON: {
        // Unchecked states are 1-4 and checked 5-8, each block in the order normal, hot, pressed,
        // disabled. State 6 gives (6 - 1) % 4 + 1 = 2, Hot, and is past the start of the checked
        // block, so it gets the dot. Clamping turns 0 into 1, the unchecked normal button.
        int s = std::clamp(state, 1, 8);
        TLookPart p = Make(E::RadioButton, NHPD((s - 1) % 4 + 1), Sh::Circle, TGradient::Vertical,
                           s >= RBS_CHECKEDNORMAL ? G::Dot : G::None);
        // BoxSize marks a part with a fixed box that need not fill its bounds. It is kept equal to
        // the true size so that both scale to the same number of pixels.
        p.BoxSize = 13;
        return Sized(p, 13, 13);
    }
    case BP_CHECKBOX: {
        // Five blocks of four states: unchecked, checked, mixed, implicit, excluded. The remainder
        // picks the colours and the block picks the glyph. State 10 is (10 - 1) % 4 + 1 = 2, Hot,
        // in the mixed block.
        int s = std::clamp(state, 1, 20);
        G glyph = G::None;
        // The order of the tests matters, as each one relies on the higher blocks being gone.
        // Implicit states are left out of the mixed test and reach the last one, so they show a
        // check mark: state 15 gives Check with Pressed colours. Below the checked block the glyph
        // stays None.
        if (s >= CBS_EXCLUDEDNORMAL)
            glyph = G::Close;
        else if (s >= CBS_MIXEDNORMAL && s < CBS_IMPLICITNORMAL)
            glyph = G::Mixed;
        else if (s >= CBS_CHECKEDNORMAL)
            glyph = G::Check;
        TLookPart p = Make(E::CheckBox, NHPD((s - 1) % 4 + 1), Sh::Rect, TGradient::Vertical, glyph);
        p.BoxSize = 13;
        return Sized(p, 13, 13);
    }
    case BP_GROUPBOX: {
        // The inside is left to whatever lies behind the group. LookContentRect insets its content
        // by 5 pixels at 96 per inch: 4 of padding and 1 of border.
        TLookPart p =
            BorderOnly(Make(E::GroupBox, state == GBS_DISABLED ? S::Disabled : S::Normal, Sh::Round));
        p.Padding = 4;
        return p;
    }
    default:
        return {};
    }
}

TLookPart ScrollBarPart(int part, int state) {
    // The hover state comes after the four common ones, and NHPD would show it as Normal. It
    // borrows the Focused slot, as the arrow buttons do for their hover states below.
    auto trackState = [](int s) { return s == SCRBS_HOVER ? S::Focused : NHPD(s); };
    switch (part) {
    case SBP_ARROWBTN: {
        // States 1-16 are four per direction, in the order up, down, left, right, and 17-20 are
        // one hover state per direction. State 11 gives direction (11 - 1) / 4 = 2, left, and look
        // (11 - 1) % 4 + 1 = 3, Pressed. The clamp keeps dir within 0 to 3, which the glyph array
        // below needs.
        int s = std::clamp(state, 1, 20);
        int dir;
        S look;
        // Hover states have no block of four, so the distance from the first is the direction
        // itself: state 18 is 18 - 17 = 1, down.
        if (s >= ABS_UPHOVER) {
            dir = s - ABS_UPHOVER;
            look = S::Focused;
        } else {
            dir = (s - 1) / 4;
            look = NHPD((s - 1) % 4 + 1);
        }
        // The order must follow the platform's numbering of the directions, since dir is the
        // index.
        const G glyphs[] = {G::ArrowUp, G::ArrowDown, G::ArrowLeft, G::ArrowRight};
        // The gradient runs across the bar: up and down arrows sit on a vertical bar and shade
        // from side to side, like the vertical thumb below.
        TGradient g = dir < 2 ? TGradient::Horizontal : TGradient::Vertical;
        return Sized(Make(E::ScrollArrow, look, Sh::Round, g, glyphs[dir]), 17, 17);
    }
    case SBP_THUMBBTNHORZ:
        return Make(E::ScrollThumb, trackState(state), Sh::Round, TGradient::Vertical);
    case SBP_THUMBBTNVERT:
        return Make(E::ScrollThumb, trackState(state), Sh::Round, TGradient::Horizontal);
    case SBP_LOWERTRACKHORZ:
    case SBP_UPPERTRACKHORZ:
    case SBP_LOWERTRACKVERT:
    case SBP_UPPERTRACKVERT:
        // The parts on both sides of the thumb look the same, and FillOnly keeps a border line
        // from showing between them.
        return FillOnly(Make(E::ScrollTrack, trackState(state), Sh::Rect));
    case SBP_GRIPPERHORZ:
        return Sized(Make(E::ScrollThumb, trackState(state), Sh::Glyph, TGradient::None, G::GripperHorz), 8,
                     8);
    case SBP_GRIPPERVERT:
        return Sized(Make(E::ScrollThumb, trackState(state), Sh::Glyph, TGradient::None, G::GripperVert), 8,
                     8);
    case SBP_SIZEBOX:
        return Sized(FillOnly(Make(E::SizeBox, S::Normal, Sh::Rect, TGradient::None, G::SizeGrip)), 17, 17);
    default:
        return {};
    }
}

TLookPart EditPart(int part, int state) {
    // Stays undefined until a case assigns it. Unknown parts leave through the default return, so
    // the padding set after the switch goes only to real parts.
    TLookPart p;
    switch (part) {
    case EP_EDITTEXT:
    case EP_PASSWORD: {
        S s = S::Normal;
        // Read-only text shares the Disabled colours. States without a case keep Normal.
        switch (state) {
        case ETS_HOT:
            s = S::Hot;
            break;
        case ETS_SELECTED:
            s = S::Selected;
            break;
        case ETS_DISABLED:
        case ETS_READONLY:
            s = S::Disabled;
            break;
        case ETS_FOCUSED:
            s = S::Focused;
            break;
        default:
            break;
        }
        p = Make(E::Edit, s, Sh::Rect);
        break;
    }
    case EP_BACKGROUND: {
        // The background parts number their states in their own way, so each case compares with
        // the constants of its own part rather than calling NHPD.
        S s = state == EBS_HOT                                 ? S::Hot
              : state == EBS_DISABLED || state == EBS_READONLY ? S::Disabled
              : state == EBS_FOCUSED                           ? S::Focused
                                                               : S::Normal;
        p = FillOnly(Make(E::Edit, s, Sh::Rect));
        break;
    }
    case EP_BACKGROUNDWITHBORDER: {
        // The third state here is disabled and the fourth focused, whereas the border parts below
        // have them the other way round. Merging the two cases would exchange these looks.
        S s = state == EBWBS_HOT        ? S::Hot
              : state == EBWBS_DISABLED ? S::Disabled
              : state == EBWBS_FOCUSED  ? S::Focused
                                        : S::Normal;
        p = Make(E::Edit, s, Sh::Rect);
        break;
    }
    case EP_EDITBORDER_NOSCROLL:
    case EP_EDITBORDER_HSCROLL:
    case EP_EDITBORDER_VSCROLL:
    case EP_EDITBORDER_HVSCROLL: {
        S s = state == EPSN_HOT        ? S::Hot
              : state == EPSN_FOCUSED  ? S::Focused
              : state == EPSN_DISABLED ? S::Disabled
                                       : S::Normal;
        p = Make(E::Edit, s, Sh::Rect);
        break;
    }
    default:
        return {};
    }
    // Bordered edit parts end up with content 2 pixels in at 96 per inch, the padding and the
    // border; the fill-only background has 1.
    p.Padding = 1;
    return p;
}

TLookPart ComboBoxPart(int part, int state) {
    switch (part) {
    case CP_DROPDOWNBUTTON:
    case CP_DROPDOWNBUTTONRIGHT:
    case CP_DROPDOWNBUTTONLEFT:
        return Sized(Make(E::ComboButton, NHPD(state), Sh::Round, TGradient::Vertical, G::ArrowDown), 17, 17);
    case CP_BACKGROUND:
        return FillOnly(Make(E::ComboBox, S::Normal, Sh::Rect));
    case CP_TRANSPARENTBACKGROUND: {
        // Differs from the border part below in the order of disabled and focused, so the two
        // conversions can't be shared.
        S s = state == CBTBS_HOT        ? S::Hot
              : state == CBTBS_DISABLED ? S::Disabled
              : state == CBTBS_FOCUSED  ? S::Focused
                                        : S::Normal;
        return FillOnly(Make(E::ComboBox, s, Sh::Rect));
    }
    case CP_BORDER: {
        S s = state == CBB_HOT        ? S::Hot
              : state == CBB_FOCUSED  ? S::Focused
              : state == CBB_DISABLED ? S::Disabled
                                      : S::Normal;
        TLookPart p = Make(E::ComboBox, s, Sh::Rect);
        p.Padding = 1;
        return p;
    }
    case CP_READONLY: {
        // A read-only combo box is drawn as one large button in the drop-down button's colours. It
        // carries no arrow glyph; that belongs to the separate drop-down part.
        TLookPart p = Make(E::ComboButton, NHPD(state), Sh::Round, TGradient::Vertical);
        p.Padding = 1;
        return p;
    }
    case CP_CUEBANNER:
        return Make(E::ComboBox, NHPD(state), Sh::TextOnly);
    default:
        return {};
    }
}

TLookPart ListBoxPart(int part, int state) {
    switch (part) {
    case LBCP_BORDER_HSCROLL:
    case LBCP_BORDER_HVSCROLL:
    case LBCP_BORDER_NOSCROLL:
    case LBCP_BORDER_VSCROLL: {
        // Focused comes second and hot third in this numbering, so NHPD would show a focused list
        // as hot.
        S s = state == LBPSN_FOCUSED    ? S::Focused
              : state == LBPSN_HOT      ? S::Hot
              : state == LBPSN_DISABLED ? S::Disabled
                                        : S::Normal;
        TLookPart p = Make(E::ListBox, s, Sh::Rect);
        p.Padding = 1;
        return p;
    }
    case LBCP_ITEM: {
        // Four looks have to fit the common slots: hot and selected together use Pressed, and a
        // selection without focus uses Focused. The fallback is Hot, not Normal, because the
        // platform's first item state is hot and it has no normal one.
        S s = state == LBPSI_HOTSELECTED        ? S::Pressed
              : state == LBPSI_SELECTED         ? S::Selected
              : state == LBPSI_SELECTEDNOTFOCUS ? S::Focused
                                                : S::Hot;
        return Make(E::ListItem, s, Sh::Rect);
    }
    default:
        return {};
    }
}

S ItemState(int state) {
    // Item states follow another order than NHPD: 3 is selected, 5 selected without focus, 6 hot
    // and selected. The last two use the slots that ListBoxPart gives the same looks, so both
    // kinds of list colour a selection alike.
    switch (state) {
    case 2:
        return S::Hot;
    case 3:
        return S::Selected;
    case 4:
        return S::Disabled;
    case 5:
        return S::Focused;
    case 6:
        return S::Pressed;
    default:
        return S::Normal;
    }
}

TLookPart ListViewPart(int part, int state) {
    switch (part) {
    case LVP_LISTITEM:
        return Make(E::ListItem, ItemState(state), Sh::Round);
    case LVP_LISTGROUP:
    case LVP_LISTDETAIL:
    case LVP_LISTSORTEDDETAIL:
    case LVP_COLUMNDETAIL:
        // These areas take the list box's plain fill whatever the state, so they blend with the
        // list around them.
        return FillOnly(Make(E::ListBox, S::Normal, Sh::Rect));
    case LVP_EMPTYTEXT:
        return Make(E::ListBox, S::Normal, Sh::TextOnly);
    case LVP_GROUPHEADER:
    case LVP_GROUPHEADERLINE: {
        // Open states 1-8, closed 9-16; hot on the even ones, selected from the third on.
        int s = (std::clamp(state, 1, 16) - 1) % 8;
        // With s counted from 0, odd is hot and 2 or more is selected. State 10 gives 9 % 8 = 1,
        // Hot; state 3 gives 2, Selected; state 12 gives 3, Pressed, the slot for hot and
        // selected. Open and closed headers look the same.
        S look = s >= 2 ? (s % 2 ? S::Pressed : S::Selected) : (s % 2 ? S::Hot : S::Normal);
        return Make(E::ListItem, look, Sh::Underline);
    }
    case LVP_EXPANDBUTTON:
    case LVP_COLLAPSEBUTTON: {
        TLookPart p = Make(E::TreeGlyph, NHPD(state), Sh::Rect, TGradient::Vertical,
                           part == LVP_EXPANDBUTTON ? G::Plus : G::Minus);
        p.BoxSize = 9;
        return Sized(p, 9, 9);
    }
    default:
        return {};
    }
}

TLookPart TreeViewPart(int part, int state) {
    switch (part) {
    case TVP_TREEITEM:
        return Make(E::TreeItem, ItemState(state), Sh::Rect);
    case TVP_GLYPH:
    case TVP_HOTGLYPH: {
        // Here the part id says whether the glyph is hot and the state only whether the node is
        // open, so NHPD doesn't apply. Any state but opened gives the plus.
        TLookPart p = Make(E::TreeGlyph, part == TVP_HOTGLYPH ? S::Hot : S::Normal, Sh::Rect,
                           TGradient::Vertical, state == GLPS_OPENED ? G::Minus : G::Plus);
        p.BoxSize = 9;
        return Sized(p, 9, 9);
    }
    default:
        return {};
    }
}

TLookPart HeaderPart(int part, int state) {
    switch (part) {
    case HP_HEADERITEM:
    case HP_HEADERITEMLEFT:
    case HP_HEADERITEMRIGHT: {
        // States 4-6 are the sorted variants of normal, hot and pressed.
        int s = std::clamp(state, 1, 6);
        // The remainder by 3 drops the sorting: state 5 gives (5 - 1) % 3 + 1 = 2, Hot. NHPD gets
        // 1 to 3 and can't return Disabled here. The sort direction is drawn by the arrow part
        // below.
        TLookPart p = Make(E::HeaderItem, NHPD((s - 1) % 3 + 1), Sh::Underline, TGradient::Vertical);
        p.Padding = 3;
        return p;
    }
    case HP_HEADERSORTARROW:
        return Sized(Make(E::HeaderItem, S::Normal, Sh::Glyph, TGradient::None,
                          state == HSAS_SORTEDDOWN ? G::ArrowDown : G::ArrowUp),
                     9, 5);
    case HP_HEADERDROPDOWN:
    case HP_HEADERDROPDOWNFILTER:
        // The soft hot state borrows the Pressed slot to stay distinct from plain hot.
        return Make(E::HeaderItem,
                    state == HDDS_HOT       ? S::Hot
                    : state == HDDS_SOFTHOT ? S::Pressed
                                            : S::Normal,
                    Sh::Round, TGradient::Vertical, G::ArrowDown);
    case HP_HEADEROVERFLOW:
        return Make(E::HeaderItem, state == HOFS_HOT ? S::Hot : S::Normal, Sh::Glyph, TGradient::None,
                    G::ArrowRight);
    default:
        return {};
    }
}

TLookPart StatusPart(int part, int) {
    switch (part) {
    // Part 0 is the bar itself and fills its whole area. The panes below draw only borders and so
    // keep that fill visible.
    case 0:
        return FillOnly(Make(E::StatusBar, S::Normal, Sh::Rect));
    case SP_PANE:
    case SP_GRIPPERPANE: {
        TLookPart p = BorderOnly(Make(E::StatusBar, S::Normal, Sh::Rect));
        p.Padding = 1;
        return p;
    }
    case SP_GRIPPER:
        return Sized(Make(E::StatusBar, S::Normal, Sh::Glyph, TGradient::None, G::SizeGrip), 13, 13);
    default:
        return {};
    }
}

TLookPart ToolTipPart(int part, int state) {
    switch (part) {
    case TTP_STANDARD:
    case TTP_STANDARDTITLE: {
        // The link state takes the Hot colours. The standard and balloon parts each compare with
        // their own constant, though the result is the same.
        TLookPart p = Make(E::ToolTip, state == TTSS_LINK ? S::Hot : S::Normal, Sh::Rect);
        p.Padding = 2;
        return p;
    }
    case TTP_BALLOON:
    case TTP_BALLOONTITLE: {
        TLookPart p = Make(E::ToolTip, state == TTBS_LINK ? S::Hot : S::Normal, Sh::Round);
        p.Padding = 4;
        return p;
    }
    case TTP_CLOSE:
        return Sized(Make(E::ToolTip, NHPD(state), Sh::Glyph, TGradient::None, G::Close), 10, 10);
    default:
        return {};
    }
}

TLookPart WindowPart(int part, int state) {
    // This test and the two below select parts by range, so they depend on the platform's
    // numbering of the WP constants. They run before the switch, which handles only the ids left
    // over.
    if (part >= WP_CAPTION && part <= WP_SMALLMAXCAPTION) {
        // The condition groups as (active or 0) ? Normal : Disabled. State 0, used when no state
        // is given, counts as active; any other state draws an inactive caption.
        TLookPart p = Make(E::WindowCaption, state == CS_ACTIVE || state == 0 ? S::Normal : S::Disabled,
                           Sh::TopRound, TGradient::Vertical);
        p.Bold = true;
        p.Padding = 4;
        return p;
    }
    if (part >= WP_FRAMELEFT && part <= WP_SMALLFRAMEBOTTOM)
        return FillOnly(Make(E::WindowFrame, state == FS_INACTIVE ? S::Disabled : S::Normal, Sh::Rect));
    if (part >= WP_SYSBUTTON && part <= WP_MDIHELPBUTTON) {
        // The system buttons have no case and keep None, so they are drawn as a button without a
        // symbol.
        G glyph = G::None;
        switch (part) {
        case WP_MINBUTTON:
        case WP_MDIMINBUTTON:
            glyph = G::Minimize;
            break;
        case WP_MAXBUTTON:
            glyph = G::Maximize;
            break;
        case WP_CLOSEBUTTON:
        case WP_SMALLCLOSEBUTTON:
        case WP_MDICLOSEBUTTON:
            glyph = G::Close;
            break;
        case WP_RESTOREBUTTON:
        case WP_MDIRESTOREBUTTON:
            glyph = G::Restore;
            break;
        case WP_HELPBUTTON:
        case WP_MDIHELPBUTTON:
            glyph = G::Help;
            break;
        default:
            break;
        }
        return Sized(Make(E::WindowButton, NHPD(state), Sh::Round, TGradient::Vertical, glyph), 21, 21);
    }
    switch (part) {
    case WP_HORZSCROLL:
    case WP_VERTSCROLL:
        return FillOnly(Make(E::ScrollTrack, NHPD(state), Sh::Rect));
    case WP_HORZTHUMB:
        return Make(E::ScrollThumb, NHPD(state), Sh::Round, TGradient::Vertical);
    case WP_VERTTHUMB:
        return Make(E::ScrollThumb, NHPD(state), Sh::Round, TGradient::Horizontal);
    case WP_DIALOG:
        // Dialogs share the fill of tab pages, so a page and the dialog around it match when both
        // use this theme.
        return FillOnly(Make(E::TabPane, S::Normal, Sh::Rect));
    case WP_FRAME:
        return BorderOnly(Make(E::WindowFrame, state == FS_INACTIVE ? S::Disabled : S::Normal, Sh::Rect));
    default:
        // The sizing templates are another range, checked last so that the named parts above take
        // precedence. An id outside it is an undefined part.
        if (part >= WP_CAPTIONSIZINGTEMPLATE && part <= WP_SMALLFRAMEBOTTOMSIZINGTEMPLATE)
            return FillOnly(Make(E::WindowFrame, S::Normal, Sh::Rect));
        return {};
    }
}

TLookPart TabPart(int part, int state) {
    // Covers the plain and the top-row tab items with their edge variants, which all look alike;
    // the range relies on their ids being consecutive.
    if (part >= TABP_TABITEM && part <= TABP_TOPTABITEMBOTHEDGE) {
        S s = S::Normal;
        switch (state) {
        case TIS_HOT:
            s = S::Hot;
            break;
        case TIS_SELECTED:
            s = S::Selected;
            break;
        case TIS_DISABLED:
            s = S::Disabled;
            break;
        case TIS_FOCUSED:
            s = S::Focused;
            break;
        default:
            break;
        }
        TLookPart p = Make(E::Tab, s, Sh::TopRound, TGradient::Vertical);
        p.Padding = 2;
        return p;
    }
    switch (part) {
    case TABP_PANE:
        return Make(E::TabPane, S::Normal, Sh::Rect);
    case TABP_BODY:
    case TABP_AEROWIZARDBODY:
        // FillOnly is the only difference from the pane above, which keeps its border.
        return FillOnly(Make(E::TabPane, S::Normal, Sh::Rect));
    default:
        return {};
    }
}

TLookPart ProgressPart(int part, int state) {
    switch (part) {
    case PP_BAR:
    case PP_BARVERT: {
        // The gradient runs across the direction of progress, so a vertical bar shades from side
        // to side. The padding of 2 plus the border leaves 3 pixels around the content at 96 per
        // inch.
        TLookPart p = Make(E::ProgressBar, S::Normal, Sh::Round,
                           part == PP_BAR ? TGradient::Vertical : TGradient::Horizontal);
        p.Padding = 2;
        return p;
    }
    case PP_TRANSPARENTBAR:
    case PP_TRANSPARENTBARVERT: {
        TLookPart p = Make(E::ProgressBar, state == PBBS_PARTIAL ? S::Focused : S::Normal, Sh::Round,
                           part == PP_TRANSPARENTBAR ? TGradient::Vertical : TGradient::Horizontal);
        p.Padding = 2;
        return p;
    }
    case PP_CHUNK:
        // The chunk parts ignore the state. Only the fill parts below can show an error or a
        // pause.
        return Make(E::ProgressChunk, S::Normal, Sh::Rect, TGradient::Vertical);
    case PP_CHUNKVERT:
        return Make(E::ProgressChunk, S::Normal, Sh::Rect, TGradient::Horizontal);
    case PP_FILL:
    case PP_FILLVERT: {
        // Progress states borrow unrelated slots: error uses Pressed, paused uses Hot, partial
        // uses Focused. A palette that leaves these out gets the Normal colours through Colors,
        // and the states then look the same.
        S s = state == PBFS_ERROR     ? S::Pressed
              : state == PBFS_PAUSED  ? S::Hot
              : state == PBFS_PARTIAL ? S::Focused
                                      : S::Normal;
        return Make(E::ProgressChunk, s, Sh::Rect,
                    part == PP_FILL ? TGradient::Vertical : TGradient::Horizontal);
    }
    default:
        return {};
    }
}

TLookPart TrackBarPart(int part, int state) {
    switch (part) {
    case TKP_TRACK:
    case TKP_TRACKVERT:
        return Make(E::TrackBarTrack, S::Normal, Sh::Rect);
    case TKP_TICS:
        return Make(E::TrackBarTrack, S::Normal, Sh::Glyph, TGradient::None, G::Separator);
    case TKP_TICSVERT:
        return Make(E::TrackBarTrack, S::Normal, Sh::Glyph, TGradient::None, G::SeparatorVert);
    default:
        if (part >= TKP_THUMB && part <= TKP_THUMBRIGHT) {
            // Focused stands before disabled in this numbering, so NHPD would draw a focused thumb
            // as disabled.
            S s = state == TUS_HOT        ? S::Hot
                  : state == TUS_PRESSED  ? S::Pressed
                  : state == TUS_FOCUSED  ? S::Focused
                  : state == TUS_DISABLED ? S::Disabled
                                          : S::Normal;
            // The three horizontal thumbs have the lower ids and the three vertical ones start at
            // TKP_THUMBVERT. The size and the gradient turn together: 11 by 21 on a horizontal
            // track, 21 by 11 on a vertical one.
            bool vertical = part >= TKP_THUMBVERT;
            return Sized(
                Make(E::TrackBarThumb, s, Sh::Round, vertical ? TGradient::Horizontal : TGradient::Vertical),
                vertical ? 21 : 11, vertical ? 11 : 21);
        }
        return {};
    }
}

TLookPart SpinPart(int part, int state) {
    // Has no initial value: each case sets it and the default returns, so a new case must assign
    // it before the final line reads it.
    G glyph;
    switch (part) {
    case SPNP_UP:
        glyph = G::ArrowUp;
        break;
    case SPNP_DOWN:
        glyph = G::ArrowDown;
        break;
    case SPNP_UPHORZ:
        // On a horizontal spin control, up means right and down means left.
        glyph = G::ArrowRight;
        break;
    case SPNP_DOWNHORZ:
        glyph = G::ArrowLeft;
        break;
    default:
        return {};
    }
    return Make(E::SpinButton, NHPD(state), Sh::Round, TGradient::Vertical, glyph);
}

TLookPart ToolBarPart(int part, int state) {
    // A checked button under the mouse shares the Pressed colours. The near-hot and other-side-hot
    // states of split buttons use Focused, a slot no other button state takes here.
    auto look = [](int s) {
        switch (s) {
        case TS_HOT:
            return S::Hot;
        case TS_PRESSED:
        case TS_HOTCHECKED:
            return S::Pressed;
        case TS_DISABLED:
            return S::Disabled;
        case TS_CHECKED:
            return S::Selected;
        case TS_NEARHOT:
        case TS_OTHERSIDEHOT:
            return S::Focused;
        default:
            return S::Normal;
        }
    };
    switch (part) {
    case TP_BUTTON:
    case TP_DROPDOWNBUTTON:
    case TP_SPLITBUTTON: {
        TLookPart p = Make(E::ToolButton, look(state), Sh::Round, TGradient::Vertical);
        p.Padding = 2;
        return p;
    }
    case TP_SPLITBUTTONDROPDOWN:
        return Make(E::ToolButton, look(state), Sh::Round, TGradient::Vertical, G::ArrowDown);
    case TP_SEPARATOR:
        // Separators use the button's Disabled colours whatever the state, which lets the palette
        // keep them apart from active buttons.
        return Sized(Make(E::ToolButton, S::Disabled, Sh::Glyph, TGradient::None, G::Separator), 6, 22);
    case TP_SEPARATORVERT:
        return Sized(Make(E::ToolButton, S::Disabled, Sh::Glyph, TGradient::None, G::SeparatorVert), 22, 6);
    case TP_DROPDOWNBUTTONGLYPH:
        return Make(E::ToolButton, look(state), Sh::Glyph, TGradient::None, G::ArrowDown);
    default:
        return {};
    }
}

TLookPart MenuPart(int part, int state) {
    switch (part) {
    case MENU_MENUITEM_TMSCHEMA:
    case MENU_MENUDROPDOWN_TMSCHEMA:
        // In the older menu parts a selected popup item uses Selected, whereas the menu bar case
        // below turns the same state into Hot.
        return Make(E::MenuItem,
                    state == MS_SELECTED  ? S::Selected
                    : state == MS_DEMOTED ? S::Disabled
                                          : S::Normal,
                    Sh::Rect);
    case MENU_MENUBARITEM_TMSCHEMA:
    case MENU_MENUBARDROPDOWN_TMSCHEMA:
        return Make(E::MenuBar,
                    state == MS_SELECTED  ? S::Hot
                    : state == MS_DEMOTED ? S::Disabled
                                          : S::Normal,
                    Sh::Rect);
    case MENU_CHEVRON_TMSCHEMA:
        return Make(E::MenuBar, NHPD(state), Sh::Glyph, TGradient::None, G::ChevronsDown);
    case MENU_SEPARATOR_TMSCHEMA:
        return Make(E::PopupMenu, S::Normal, Sh::Glyph, TGradient::None, G::SeparatorVert);
    case MENU_BARBACKGROUND:
        return FillOnly(Make(E::MenuBar, state == MB_INACTIVE ? S::Disabled : S::Normal, Sh::Rect));
    case MENU_BARITEM: {
        // Disabled is the first of several disabled states, among them disabled hot and disabled
        // pushed. NHPD would turn those beyond 4 into Normal, hence the test with >=.
        S s = state >= MBI_DISABLED ? S::Disabled : NHPD(state);
        return Make(E::MenuBar, s, Sh::Round);
    }
    case MENU_POPUPBACKGROUND:
        return FillOnly(Make(E::PopupMenu, S::Normal, Sh::Rect));
    case MENU_POPUPBORDERS:
        return BorderOnly(Make(E::PopupMenu, S::Normal, Sh::Rect));
    case MENU_POPUPCHECK: {
        // The state carries both the kind of mark and whether it is disabled, so two independent
        // tests take it apart. Any state not listed gives an enabled check mark.
        bool bullet = state == MC_BULLETNORMAL || state == MC_BULLETDISABLED;
        bool disabled = state == MC_CHECKMARKDISABLED || state == MC_BULLETDISABLED;
        return Make(E::MenuItem, disabled ? S::Disabled : S::Normal, Sh::Glyph, TGradient::None,
                    bullet ? G::Dot : G::Check);
    }
    case MENU_POPUPCHECKBACKGROUND:
        // The square behind a check mark uses the Selected colours, so a checked item stands out
        // even when the mouse is elsewhere.
        return Make(E::MenuItem, state == MCB_DISABLED ? S::Disabled : S::Selected, Sh::Round);
    case MENU_POPUPGUTTER:
        // The gutter borrows the popup's Focused slot. Without colours there it falls back to
        // Normal and matches the popup background.
        return FillOnly(Make(E::PopupMenu, S::Focused, Sh::Rect));
    case MENU_POPUPITEM: {
        // A disabled item under the mouse gets the Focused slot, so a palette can still show where
        // the mouse is without making the item look enabled.
        S s = state == MPI_HOT           ? S::Hot
              : state == MPI_DISABLED    ? S::Disabled
              : state == MPI_DISABLEDHOT ? S::Focused
                                         : S::Normal;
        TLookPart p = Make(E::MenuItem, s, Sh::Round);
        p.Padding = 2;
        return p;
    }
    case MENU_POPUPSEPARATOR:
        return Make(E::PopupMenu, S::Normal, Sh::Glyph, TGradient::None, G::SeparatorVert);
    case MENU_POPUPSUBMENU:
        return Make(E::MenuItem, state == MSM_DISABLED ? S::Disabled : S::Normal, Sh::Glyph, TGradient::None,
                    G::ArrowRight);
    case MENU_SYSTEMCLOSE:
    case MENU_SYSTEMMAXIMIZE:
    case MENU_SYSTEMMINIMIZE:
    case MENU_SYSTEMRESTORE: {
        // The array is indexed by distance from MENU_SYSTEMCLOSE, so it must keep the order of the
        // four consecutive ids: close, maximize, minimize, restore. MENU_SYSTEMMINIMIZE lies 2
        // past the first and gets the third glyph.
        const G glyphs[] = {G::Close, G::Maximize, G::Minimize, G::Restore};
        return Make(E::MenuItem, state == MSYSC_DISABLED ? S::Disabled : S::Normal, Sh::Glyph,
                    TGradient::None, glyphs[part - MENU_SYSTEMCLOSE]);
    }
    default:
        return {};
    }
}

TLookPart TextStylePart(int part, int state) {
    switch (part) {
    case TEXT_HYPERLINKTEXT:
        return Make(E::TextLabel, NHPD(state), Sh::TextOnly);
    case TEXT_CONTROLLABEL:
        return Make(E::TextLabel, state == TS_CONTROLLABEL_DISABLED ? S::Disabled : S::Normal, Sh::TextOnly);
    case TEXT_MAININSTRUCTION:
    case TEXT_BODYTITLE: {
        TLookPart p = Make(E::TextLabel, S::Normal, Sh::TextOnly);
        // Headings differ from the other labels only in weight; their colours come from the same
        // TextLabel entry.
        p.Bold = true;
        return p;
    }
    case TEXT_INSTRUCTION:
    case TEXT_BODYTEXT:
    case TEXT_SECONDARYTEXT:
    case TEXT_EXPANDED:
    case TEXT_LABEL:
        return Make(E::TextLabel, S::Normal, Sh::TextOnly);
    default:
        return {};
    }
}

TLookPart LookPartAt96(TThemeClass cls, int partId, int stateId) {
    // Each function sees only its own class's ids, since the same part number means different
    // things in different classes. There is no default label, so a compiler that checks switches
    // over enums can report a new class that was not added here.
    switch (cls) {
    case TThemeClass::ExplorerBar:
        return ExplorerBarPart(partId, stateId);
    case TThemeClass::Button:
        return ButtonPart(partId, stateId);
    case TThemeClass::ScrollBar:
        return ScrollBarPart(partId, stateId);
    case TThemeClass::Edit:
        return EditPart(partId, stateId);
    case TThemeClass::ComboBox:
        return ComboBoxPart(partId, stateId);
    case TThemeClass::ListBox:
        return ListBoxPart(partId, stateId);
    case TThemeClass::ListView:
        return ListViewPart(partId, stateId);
    case TThemeClass::TreeView:
        return TreeViewPart(partId, stateId);
    case TThemeClass::Header:
        return HeaderPart(partId, stateId);
    case TThemeClass::Status:
        return StatusPart(partId, stateId);
    case TThemeClass::ToolTip:
        return ToolTipPart(partId, stateId);
    case TThemeClass::Window:
        return WindowPart(partId, stateId);
    case TThemeClass::Tab:
        return TabPart(partId, stateId);
    case TThemeClass::Progress:
        return ProgressPart(partId, stateId);
    case TThemeClass::TrackBar:
        return TrackBarPart(partId, stateId);
    case TThemeClass::Spin:
        return SpinPart(partId, stateId);
    case TThemeClass::ToolBar:
        return ToolBarPart(partId, stateId);
    case TThemeClass::Menu:
        return MenuPart(partId, stateId);
    case TThemeClass::TextStyle:
        return TextStylePart(partId, stateId);
    case TThemeClass::Count:
        break;
    }
    return {};
}

} // namespace

TLookPart ResolveLookPart(TThemeClass cls, int partId, int stateId) {
    // The part functions work in 96 ppi pixels only, and the scaling is applied once, to this
    // copy. Calling LookPartAt96 directly would give unscaled sizes.
    TLookPart part = LookPartAt96(cls, partId, stateId);
    // The look is drawn for 96 pixels per inch; denser screens get its sizes in proportion,
    // and the shapes are drawn at those sizes.
    const int ppi = ScreenPixelsPerInch();
    if (ppi != 96 && part.Defined) {
        // At 144 pixels per inch a 16-pixel button becomes 16 * 144 / 96 = 24. A size of 0 stays
        // 0, so the BoxSize > 0 test in LookPartiallyTransparent gives the same answer at any
        // density.
        const auto scaled = [ppi](int v) { return MulDiv(v, ppi, 96); };
        part.TrueSize = {scaled(part.TrueSize.cx), scaled(part.TrueSize.cy)};
        part.BoxSize = scaled(part.BoxSize);
        part.Padding = scaled(part.Padding);
    }
    return part;
}

// ---- Colours and metrics -------------------------------------------------------------------------

bool LookPropertyColor(const TLookPart& part, const TLookPalette& palette, int propId, COLORREF& color) {
    // Each failing path returns false and leaves color as the caller had it.
    if (!part.Defined) return false;
    TLookColors c = palette.Colors(part.Element, part.State);
    // Derived edge and shadow colours need something to start from, so an element without a fill
    // counts as white for them. TMT_FILLCOLOR still reports the missing fill as a failure.
    COLORREF base = c.Fill != CLR_INVALID ? c.Fill : RGB(255, 255, 255);
    // CLR_INVALID serves as "no answer" both for a property the switch doesn't know and for a
    // palette colour that isn't set.
    COLORREF result = CLR_INVALID;
    switch (propId) {
    case TMT_BORDERCOLOR:
    case TMT_BORDERCOLORHINT:
    case TMT_ACCENTCOLORHINT:
        result = c.Border;
        break;
    case TMT_FILLCOLOR:
    case TMT_FILLCOLORHINT:
    case TMT_EDGEFILLCOLOR:
    case TMT_GRADIENTCOLOR1:
        result = c.Fill;
        break;
    case TMT_GRADIENTCOLOR2:
    case TMT_GRADIENTCOLOR3:
    case TMT_GRADIENTCOLOR4:
    case TMT_GRADIENTCOLOR5:
        // An element with a single fill colour answers with that one, so a gradient built from
        // these properties comes out flat instead of failing.
        result = c.Fill2 != CLR_INVALID ? c.Fill2 : c.Fill;
        break;
    case TMT_TEXTCOLOR:
    case TMT_GLYPHTEXTCOLOR:
    case TMT_TEXTCOLORHINT:
    case TMT_HEADING1TEXTCOLOR:
    case TMT_HEADING2TEXTCOLOR:
    case TMT_BODYTEXTCOLOR:
        result = c.Text;
        break;
    case TMT_EDGELIGHTCOLOR:
        // The edge and shadow colours are not stored in the palette; this case and the four after
        // it mix them from base. Changing an element's fill therefore changes them too.
        result = MixColors(base, RGB(255, 255, 255), 50);
        break;
    case TMT_EDGEHIGHLIGHTCOLOR:
        result = MixColors(base, RGB(255, 255, 255), 80);
        break;
    case TMT_EDGESHADOWCOLOR:
        result = MixColors(base, RGB(0, 0, 0), 35);
        break;
    case TMT_EDGEDKSHADOWCOLOR:
        result = MixColors(base, RGB(0, 0, 0), 65);
        break;
    case TMT_SHADOWCOLOR:
        result = MixColors(base, RGB(0, 0, 0), 50);
        break;
    case TMT_GLOWCOLOR:
        result = RGB(255, 255, 255);
        break;
    case TMT_TRANSPARENTCOLOR:
    case TMT_GLYPHTRANSPARENTCOLOR:
        // A fixed magenta key, the same for every part and independent of the palette.
        result = RGB(255, 0, 255);
        break;
    default:
        break;
    }
    // Must come before the assignment, so that CLR_INVALID is never passed on as a colour.
    if (result == CLR_INVALID) return false;
    color = result;
    return true;
}

TRect LookContentRect(const TLookPart& part, const TRect& bounds) {
    int inset = part.Padding;
    // Glyph, text and underline shapes have no frame on all four sides, so they give up no border
    // pixel. A BorderOnly part does count.
    bool hasBorder = !part.FillOnly && part.Shape != TLookShape::Glyph &&
                     part.Shape != TLookShape::TextOnly && part.Shape != TLookShape::Underline;
    // One pixel at any density, since Padding is already scaled. A push button at 96 per inch has
    // 2 + 1 = 3, so bounds of 100 by 30 leave 94 by 24.
    if (hasBorder) ++inset;
    TRect r = bounds.Inflate(-inset, -inset);
    // Small bounds can be narrower than both insets. From 0 to 4 with an inset of 3, Left becomes
    // 3 and Right 1; Right is then raised to 3, giving an empty rectangle rather than an inverted
    // one.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

bool LookPartiallyTransparent(const TLookPart& part, const TLookPalette& palette) {
    if (!part.Defined) return false;
    switch (part.Shape) {
    case TLookShape::Round:
        // The rounding comes from the palette, not the part: with a radius of 0 the corners are
        // square and cover the bounds.
        return palette.Radius(part.Element) > 0;
    case TLookShape::TopRound:
    case TLookShape::Circle:
    case TLookShape::Glyph:
    case TLookShape::TextOnly:
        // These shapes leave some of their bounds unpainted whatever the palette says: corners, or
        // the area around a glyph or text.
        return true;
    default:
        break;
    }
    // Rect and Underline parts get this far. A fixed box, such as a check box, may sit in larger
    // bounds, and a border alone leaves its inside open.
    if (part.BoxSize > 0 || part.BorderOnly) return true;
    // What remains covers its bounds only if the palette has a fill for it, taken with the same
    // fallback to Normal as when its colours are looked up.
    return palette.Colors(part.Element, part.State).Fill == CLR_INVALID;
}

} // namespace vcl
