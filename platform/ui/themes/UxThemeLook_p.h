// SPDX-License-Identifier: MIT
// The look shared by the built-in theme and the custom styles: what a themed part is
// (element, state, shape, glyph), the colours each element has per state (a palette),
// and the painter that draws a part from them.
//
// The built-in theme is the palette BuiltinLookPalette(); a custom style brings its own
// palette (read from its style file) and is drawn by the same painter, so everything the
// built-in theme draws can be re-skinned by a style.
#pragma once

#include "platform/graphics/GdiTypes.h"

#include <array>
#include <optional>
#include <string_view>

namespace vcl {

// The theme classes the built-in theme knows, in the order of their names.
enum class TThemeClass {
    ExplorerBar,
    Button,
    ScrollBar,
    Edit,
    ComboBox,
    ListBox,
    ListView,
    TreeView,
    Header,
    Status,
    ToolTip,
    Window,
    Tab,
    Progress,
    TrackBar,
    Spin,
    ToolBar,
    Menu,
    TextStyle,
    Count
};
inline constexpr int ThemeClassCount = static_cast<int>(TThemeClass::Count);
std::string_view ThemeClassName(TThemeClass cls);
std::optional<TThemeClass> FindThemeClass(std::string_view name); // case-insensitive

// What a palette colours: one entry per kind of themed surface.
enum class TLookElement {
    ExplorerBarBackground,
    ExplorerBarHeader,
    ExplorerBarGroup,
    ExplorerBarButton,
    ExplorerBarSpecialHeader,
    ExplorerBarSpecialGroup,
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    ScrollArrow,
    ScrollThumb,
    ScrollTrack,
    SizeBox,
    Edit,
    ComboBox,
    ComboButton,
    ListBox,
    ListItem,
    TreeItem,
    TreeGlyph,
    HeaderItem,
    StatusBar,
    ToolTip,
    Tab,
    TabPane,
    ProgressBar,
    ProgressChunk,
    TrackBarTrack,
    TrackBarThumb,
    SpinButton,
    ToolButton,
    MenuBar,
    MenuItem,
    PopupMenu,
    WindowCaption,
    WindowFrame,
    WindowButton,
    TextLabel,
    Count
};
inline constexpr int LookElementCount = static_cast<int>(TLookElement::Count);

enum class TLookState { Normal, Hot, Pressed, Disabled, Focused, Selected, Count };
inline constexpr int LookStateCount = static_cast<int>(TLookState::Count);

// The names style files use ("ExplorerBar.Header", "Hot").
std::string_view LookElementName(TLookElement element);
std::string_view LookStateName(TLookState state);
std::optional<TLookElement> FindLookElement(std::string_view name); // case-insensitive
std::optional<TLookState> FindLookState(std::string_view name);

// Colours of one element in one state; CLR_INVALID leaves a colour out (no fill, no
// border, no second gradient colour).
struct TLookColors {
    COLORREF Fill = CLR_INVALID;
    COLORREF Fill2 = CLR_INVALID; // gradient end; the gradient's direction is the part's
    COLORREF Border = CLR_INVALID;
    COLORREF Text = CLR_INVALID; // text and glyphs
    bool operator==(const TLookColors&) const = default;
};

struct TLookEntry {
    int Radius = 0;
    std::array<TLookColors, LookStateCount> States{};
    std::array<bool, LookStateCount> Defined{};
};

class TLookPalette {
public:
    TLookEntry& Entry(TLookElement e) { return FEntries[static_cast<int>(e)]; }
    const TLookEntry& Entry(TLookElement e) const { return FEntries[static_cast<int>(e)]; }
    void Set(TLookElement e, TLookState s, const TLookColors& colors);
    bool IsDefined(TLookElement e, TLookState s) const;
    // The state's colours; a state the palette leaves out takes the normal state's.
    TLookColors Colors(TLookElement e, TLookState s) const;
    int Radius(TLookElement e) const { return Entry(e).Radius; }

private:
    std::array<TLookEntry, LookElementCount> FEntries{};
};

// The blue task-pane look of the built-in theme.
const TLookPalette& BuiltinLookPalette();

// ---- Parts ----------------------------------------------------------------------------------

enum class TLookShape {
    Rect,      // the whole rectangle
    Round,     // corners rounded by the element's radius
    TopRound,  // only the top corners rounded
    Circle,    // the largest circle centred in the rectangle
    Underline, // fill, and the border as a line along the bottom
    Glyph,     // no face: the glyph alone in the text colour
    TextOnly   // nothing is drawn; only colours and fonts are defined
};

enum class TLookGlyph {
    None,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Check,
    Mixed,
    Dot,
    Plus,
    Minus,
    ChevronsUp,
    ChevronsDown,
    GripperHorz, // grip lines across a horizontal thumb
    GripperVert,
    SizeGrip,
    Close,
    Minimize,
    Maximize,
    Restore,
    Help,
    Pin,
    Separator,
    SeparatorVert
};

enum class TGradient { None, Vertical, Horizontal };

// How one (class, part, state) of the theme is drawn.
struct TLookPart {
    bool Defined = false;
    TLookElement Element = TLookElement::PushButton;
    TLookState State = TLookState::Normal;
    TLookShape Shape = TLookShape::Rect;
    TLookGlyph Glyph = TLookGlyph::None;
    TGradient Gradient = TGradient::None;
    int BoxSize = 0;         // > 0: the face is a BoxSize square centred in the rectangle
    bool FillOnly = false;   // the face without its border
    bool BorderOnly = false; // the border without the fill
    bool Bold = false;       // the part's font is bold
    int Padding = 0;         // content inset inside the border
    TSize TrueSize{};        // the part's own size (TS_TRUE); 0 means "the rectangle"
};

TLookPart ResolveLookPart(TThemeClass cls, int partId, int stateId);

// The same for style-service element details; the elements of the platform's own controls
// (teTextLabel, teHint, ...) are drawn as the theme parts closest to them.
struct TThemedElementDetails;
TLookPart ResolveLookDetails(const TThemedElementDetails& details);

// Draws the part's face and glyph into rect with the palette's colours.
void PaintLookPart(HDC dc, const TRect& rect, const TLookPart& part, const TLookPalette& palette);

// A theme colour property (TMT_BORDERCOLOR ... TMT_BODYTEXTCOLOR) of a part; false when
// the palette has no colour for it.
bool LookPropertyColor(const TLookPart& part, const TLookPalette& palette, int propId, COLORREF& color);

// The rectangle inside the part's border and padding.
TRect LookContentRect(const TLookPart& part, const TRect& bounds);
bool LookPartiallyTransparent(const TLookPart& part, const TLookPalette& palette);

// ---- Drawing primitives (shared with the classic look) ------------------------------------------

// Solid fill in a plain colour through the DC's brush colour.
void FillSolid(HDC dc, const TRect& r, COLORREF color);
void FillGradient(HDC dc, const TRect& r, COLORREF from, COLORREF to, bool vertical);
// A filled and outlined shape; CLR_INVALID fill or border leaves that out.
void PaintShape(HDC dc, const TRect& r, TLookShape shape, int radius, COLORREF fill, COLORREF fill2,
                TGradient gradient, COLORREF border);
void PaintGlyph(HDC dc, const TRect& r, TLookGlyph glyph, COLORREF color);
COLORREF MixColors(COLORREF a, COLORREF b, int percentOfB);

} // namespace vcl
