// Custom styles: the style file reader (format in StyleManager.h), the colours a style
// leaves out (derived from the ones it gives), and the style services drawing with them.
//
// Map: reader - derived colours - services.
#include "platform/rtl/SysUtils.h"
#include "platform/ui/StyleManager.h"
#include "platform/ui/themes/LookReader.h"
#include "platform/ui/themes/UxThemeLook_p.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DCScopes.h"
#include "platform/graphics/DeviceContext.h"

#include <cctype>
#include <set>

namespace vcl {

// ---- Reader ----------------------------------------------------------------------------------

// The [Style], [SysColors], [StyleColors] and [FontColors] sections; the element sections
// are the look reader's.
class TStyleFileReader : public TLookReader {
public:
    TStyleFileReader(TCustomStyle& style, const String& source)
        : TLookReader(*style.FDefined), FStyle(style), FSource(source) {}

    void Read(std::string_view text) {
        TLookReader::Read(text);
        SetLine(FStyleLine ? FStyleLine : 1);
        if (!FStyleLine) Fail("no [Style] section");
        if (FStyle.FInfo.Name.empty()) Fail("[Style] has no Name");
        if (!FKindSeen) Fail("[Style] has no Kind (Dark or Light)");
    }

    std::array<bool, StyleColorCount> FStyleColorSet{};
    std::array<bool, StyleFontCount> FFontColorSet{};

protected:
    [[noreturn]] void Fail(const String& what) const override {
        throw ECustomStyleException(Format(msg::SStyleFileError, {FSource, Line(), what}));
    }

    bool BeginOtherSection(const String& name) override {
        if (SameText(name, "Style")) {
            if (FStyleLine) Fail("[Style] is given twice");
            FStyleLine = Line();
            FSection = TSection::Style;
        } else if (SameText(name, "SysColors")) {
            FSection = TSection::SysColors;
        } else if (SameText(name, "StyleColors")) {
            FSection = TSection::StyleColors;
        } else if (SameText(name, "FontColors")) {
            FSection = TSection::FontColors;
        } else {
            return false;
        }
        return true;
    }

    void OtherKey(const String& key, const String& value) override {
        switch (FSection) {
        case TSection::Style:
            StyleKey(key, value);
            break;
        case TSection::SysColors:
            SysColor(key, value);
            break;
        case TSection::StyleColors: {
            int i = FindStyleColor(key);
            if (i < 0) Fail("unknown style colour '" + key + "'");
            FStyle.FStyleColors[i] = static_cast<TColor>(Color(value, false));
            FStyleColorSet[i] = true;
            break;
        }
        case TSection::FontColors: {
            int i = FindStyleFont(key);
            if (i < 0) Fail("unknown font colour '" + key + "'");
            FStyle.FFontColors[i] = static_cast<TColor>(Color(value, false));
            FFontColorSet[i] = true;
            break;
        }
        }
    }

private:
    enum class TSection { Style, SysColors, StyleColors, FontColors };

    void StyleKey(const String& key, const String& value) {
        TStyleInfo& info = FStyle.FInfo;
        if (SameText(key, "Name")) {
            if (value.empty()) Fail("the Name is empty");
            info.Name = value;
        } else if (SameText(key, "Kind")) {
            if (SameText(value, "Dark"))
                FStyle.FDark = true;
            else if (SameText(value, "Light"))
                FStyle.FDark = false;
            else
                Fail("Kind must be Dark or Light, not '" + value + "'");
            FKindSeen = true;
        } else if (SameText(key, "Author")) {
            info.Author = value;
        } else if (SameText(key, "AuthorEMail")) {
            info.AuthorEMail = value;
        } else if (SameText(key, "AuthorURL")) {
            info.AuthorURL = value;
        } else if (SameText(key, "Version")) {
            info.Version = value;
        } else {
            Fail("unknown key '" + key + "' in [Style]");
        }
    }

    void SysColor(const String& key, const String& value) {
        TColor c;
        if (!IdentToColor(key, c) || (c & clSystemColor) != clSystemColor || (c & 0xFF) >= SysColorCount)
            Fail("'" + key + "' is not a system colour");
        FStyle.FSysColors[c & 0xFF] = Color(value, false);
    }

    TCustomStyle& FStyle;
    String FSource;
    int FStyleLine = 0;
    bool FKindSeen = false;
    TSection FSection = TSection::Style;
};

// ---- Derived colours --------------------------------------------------------------------------------

namespace {

using E = TLookElement;
using S = TLookState;

// What a style gives, as plain colours, for deriving what it leaves out.
struct TStyleColors {
    const TSysColorTable& Sys;
    const std::array<TColor, StyleColorCount>& Style;
    const std::array<TColor, StyleFontCount>& Font;
    COLORREF sys(int i) const { return Sys[i]; }
    COLORREF sc(TStyleColor c) const { return static_cast<COLORREF>(Style[c]); }
    COLORREF sf(TStyleFont f) const { return static_cast<COLORREF>(Font[f]); }
};

TColor DefaultStyleColor(const TSysColorTable& sys, TStyleColor c) {
    auto s = [&](int i) { return static_cast<TColor>(sys[i]); };
    switch (c) {
    case scBorder:
        return s(COLOR_WINDOWFRAME);
    case scComboBox:
    case scEdit:
    case scGrid:
    case scListBox:
    case scListView:
    case scTreeView:
        return s(COLOR_WINDOW);
    case scHintGradientBase:
    case scHintGradientEnd:
        return s(COLOR_INFOBK);
    case scGenericGradientEnd:
    case scCategoryButtonsGradientEnd:
        return s(COLOR_BTNSHADOW);
    case scButtonHot:
        return static_cast<TColor>(MixColors(sys[COLOR_BTNFACE], sys[COLOR_BTNHIGHLIGHT], 40));
    case scButtonPressed:
        return static_cast<TColor>(MixColors(sys[COLOR_BTNFACE], sys[COLOR_BTNSHADOW], 40));
    default:
        return s(COLOR_BTNFACE);
    }
}

void Put(TLookPalette& look, const TLookPalette& defined, E e, S s, COLORREF fill, COLORREF fill2,
         COLORREF border, COLORREF text) {
    // Only what the file leaves out: a whole element, or a state of a given element.
    bool elementGiven = false;
    for (int i = 0; i < LookStateCount; ++i)
        elementGiven = elementGiven || defined.IsDefined(e, static_cast<S>(i));
    if (elementGiven) return;
    look.Set(e, s, {fill, fill2, border, text});
}

void DeriveLook(TLookPalette& look, const TLookPalette& defined, const TStyleColors& c) {
    const COLORREF none = CLR_INVALID;
    COLORREF window = c.sc(scWindow), border = c.sc(scBorder), shadow = c.sys(COLOR_BTNSHADOW);
    COLORREF hi = c.sys(COLOR_HIGHLIGHT), hiText = c.sys(COLOR_HIGHLIGHTTEXT);
    COLORREF bn = c.sc(scButtonNormal), bh = c.sc(scButtonHot), bp = c.sc(scButtonPressed),
             bd = c.sc(scButtonDisabled), bf = c.sc(scButtonFocused);
    COLORREF text = c.sf(sfWindowTextNormal);
    auto put = [&](E e, S s, COLORREF f, COLORREF f2, COLORREF b, COLORREF t) {
        Put(look, defined, e, s, f, f2, b, t);
    };
    auto button = [&](E e, TStyleFont n, TStyleFont h, TStyleFont p, TStyleFont d, TStyleFont fo) {
        put(e, S::Normal, bn, MixColors(bn, border, 10), border, c.sf(n));
        put(e, S::Hot, bh, MixColors(bh, border, 10), MixColors(border, hi, 60), c.sf(h));
        put(e, S::Pressed, bp, none, border, c.sf(p));
        put(e, S::Disabled, bd, none, MixColors(border, bd, 50), c.sf(d));
        put(e, S::Focused, bf, none, hi, c.sf(fo));
    };
    auto mark = [&](E e, TStyleFont n, TStyleFont d) {
        COLORREF box = c.sc(scEdit);
        put(e, S::Normal, box, none, border, c.sf(n));
        put(e, S::Hot, MixColors(box, hi, 20), none, hi, c.sf(n));
        put(e, S::Pressed, MixColors(box, border, 30), none, border, c.sf(n));
        put(e, S::Disabled, c.sc(scEditDisabled), none, MixColors(border, window, 50), c.sf(d));
    };
    auto field = [&](E e, COLORREF f, COLORREF fd, TStyleFont n, TStyleFont h, TStyleFont d, TStyleFont fo) {
        put(e, S::Normal, f, none, border, c.sf(n));
        put(e, S::Hot, f, none, MixColors(border, hi, 50), c.sf(h));
        put(e, S::Disabled, fd, none, MixColors(border, fd, 50), c.sf(d));
        put(e, S::Focused, f, none, hi, c.sf(fo));
        put(e, S::Selected, hi, none, hi, hiText);
    };
    auto item = [&](E e, COLORREF back, TStyleFont n, TStyleFont h, TStyleFont d, TStyleFont s) {
        put(e, S::Normal, none, none, none, c.sf(n));
        put(e, S::Hot, MixColors(back, hi, 25), none, MixColors(back, hi, 50), c.sf(h));
        put(e, S::Pressed, MixColors(back, hi, 60), none, hi, c.sf(s));
        put(e, S::Disabled, none, none, none, c.sf(d));
        put(e, S::Focused, MixColors(back, border, 30), none, none, c.sf(n));
        put(e, S::Selected, hi, none, none, c.sf(s));
    };

    put(E::ExplorerBarBackground, S::Normal, shadow, MixColors(shadow, window, 30), none, text);
    for (E header : {E::ExplorerBarHeader, E::ExplorerBarSpecialHeader}) {
        put(header, S::Normal, window, MixColors(window, shadow, 30), none, text);
        put(header, S::Hot, window, MixColors(window, shadow, 15), none, MixColors(text, window, 30));
        put(header, S::Pressed, MixColors(window, shadow, 30), MixColors(window, shadow, 50), none, text);
    }
    for (E group : {E::ExplorerBarGroup, E::ExplorerBarSpecialGroup}) {
        put(group, S::Normal, MixColors(window, shadow, 40), none, MixColors(window, shadow, 30), text);
        put(group, S::Hot, MixColors(window, shadow, 40), none, MixColors(window, shadow, 30),
            MixColors(text, window, 30));
    }
    put(E::ExplorerBarButton, S::Normal, bn, none, border, c.sf(sfButtonTextNormal));
    put(E::ExplorerBarButton, S::Hot, bh, none, hi, c.sf(sfButtonTextHot));
    put(E::ExplorerBarButton, S::Pressed, bp, none, border, c.sf(sfButtonTextPressed));
    button(E::PushButton, sfButtonTextNormal, sfButtonTextHot, sfButtonTextPressed, sfButtonTextDisabled,
           sfButtonTextFocused);
    mark(E::CheckBox, sfCheckBoxTextNormal, sfCheckBoxTextDisabled);
    mark(E::RadioButton, sfRadioButtonTextNormal, sfRadioButtonTextDisabled);
    put(E::GroupBox, S::Normal, none, none, border, c.sf(sfGroupBoxTextNormal));
    put(E::GroupBox, S::Disabled, none, none, MixColors(border, window, 50), c.sf(sfGroupBoxTextDisabled));
    for (E e : {E::ScrollArrow, E::ComboButton, E::SpinButton, E::WindowButton, E::TrackBarThumb})
        button(e, sfButtonTextNormal, sfButtonTextHot, sfButtonTextPressed, sfButtonTextDisabled,
               sfButtonTextNormal);
    put(E::ScrollThumb, S::Normal, bn, none, border, MixColors(bn, border, 50));
    put(E::ScrollThumb, S::Hot, bh, none, MixColors(border, hi, 60), MixColors(bh, border, 50));
    put(E::ScrollThumb, S::Pressed, bp, none, border, MixColors(bp, border, 50));
    put(E::ScrollThumb, S::Disabled, bd, none, MixColors(border, bd, 50), bd);
    put(E::ScrollThumb, S::Focused, MixColors(bn, bh, 50), none, border, MixColors(bn, border, 50));
    put(E::ScrollTrack, S::Normal, MixColors(window, border, 15), none, none, none);
    put(E::ScrollTrack, S::Hot, MixColors(window, border, 25), none, none, none);
    put(E::ScrollTrack, S::Pressed, MixColors(window, border, 45), none, none, none);
    put(E::ScrollTrack, S::Disabled, window, none, none, none);
    put(E::ScrollTrack, S::Focused, MixColors(window, border, 20), none, none, none);
    put(E::SizeBox, S::Normal, window, none, none, border);
    field(E::Edit, c.sc(scEdit), c.sc(scEditDisabled), sfEditBoxTextNormal, sfEditBoxTextHot,
          sfEditBoxTextDisabled, sfEditBoxTextFocused);
    field(E::ComboBox, c.sc(scComboBox), c.sc(scComboBoxDisabled), sfComboBoxItemNormal, sfComboBoxItemHot,
          sfComboBoxItemDisabled, sfComboBoxItemFocused);
    field(E::ListBox, c.sc(scListBox), c.sc(scListBoxDisabled), sfListItemTextNormal, sfListItemTextHot,
          sfListItemTextDisabled, sfListItemTextFocused);
    item(E::ListItem, c.sc(scListBox), sfListItemTextNormal, sfListItemTextHot, sfListItemTextDisabled,
         sfListItemTextSelected);
    item(E::TreeItem, c.sc(scTreeView), sfTreeItemTextNormal, sfTreeItemTextHot, sfTreeItemTextDisabled,
         sfTreeItemTextSelected);
    put(E::TreeGlyph, S::Normal, c.sc(scTreeView), none, border, c.sf(sfTreeItemTextNormal));
    put(E::TreeGlyph, S::Hot, c.sc(scTreeView), none, hi, hi);
    put(E::HeaderItem, S::Normal, bn, MixColors(bn, border, 15), border, c.sf(sfHeaderSectionTextNormal));
    put(E::HeaderItem, S::Hot, bh, none, hi, c.sf(sfHeaderSectionTextHot));
    put(E::HeaderItem, S::Pressed, bp, none, border, c.sf(sfHeaderSectionTextPressed));
    put(E::StatusBar, S::Normal, c.sc(scPanel), none, border, c.sf(sfStatusPanelTextNormal));
    put(E::ToolTip, S::Normal, c.sc(scHintGradientBase), c.sc(scHintGradientEnd), border, text);
    put(E::ToolTip, S::Hot, c.sc(scHintGradientBase), c.sc(scHintGradientEnd), border, hi);
    put(E::Tab, S::Normal, bn, none, border, c.sf(sfTabTextInactiveNormal));
    put(E::Tab, S::Hot, bh, none, MixColors(border, hi, 60), c.sf(sfTabTextInactiveHot));
    put(E::Tab, S::Selected, window, none, border, c.sf(sfTabTextActiveNormal));
    put(E::Tab, S::Disabled, bd, none, border, c.sf(sfTabTextInactiveDisabled));
    put(E::Tab, S::Focused, bf, none, hi, c.sf(sfTabTextActiveNormal));
    put(E::TabPane, S::Normal, window, none, border, text);
    put(E::ProgressBar, S::Normal, c.sc(scEdit), none, border, text);
    put(E::ProgressBar, S::Focused, c.sc(scEditDisabled), none, border, text);
    put(E::ProgressChunk, S::Normal, MixColors(hi, RGB(255, 255, 255), 30), hi, none, none);
    put(E::ProgressChunk, S::Hot, RGB(230, 190, 40), RGB(200, 160, 20), none, none);
    put(E::ProgressChunk, S::Pressed, RGB(220, 70, 70), RGB(180, 30, 30), none, none);
    put(E::ProgressChunk, S::Focused, MixColors(hi, window, 40), none, none, none);
    put(E::TrackBarTrack, S::Normal, MixColors(window, border, 20), none, border, text);
    put(E::ToolButton, S::Normal, none, none, none, c.sf(sfToolItemTextNormal));
    put(E::ToolButton, S::Hot, bh, none, border, c.sf(sfToolItemTextHot));
    put(E::ToolButton, S::Pressed, bp, none, border, c.sf(sfToolItemTextHot));
    put(E::ToolButton, S::Disabled, none, none, none, c.sf(sfToolItemTextDisabled));
    put(E::ToolButton, S::Focused, none, none, border, c.sf(sfToolItemTextNormal));
    put(E::ToolButton, S::Selected, bn, none, border, c.sf(sfToolItemTextSelected));
    put(E::MenuBar, S::Normal, c.sc(scPanel), none, none, c.sf(sfMenuItemTextNormal));
    put(E::MenuBar, S::Hot, hi, none, none, c.sf(sfMenuItemTextHot));
    put(E::MenuBar, S::Pressed, MixColors(hi, RGB(0, 0, 0), 20), none, none, c.sf(sfMenuItemTextSelected));
    put(E::MenuBar, S::Disabled, c.sc(scPanel), none, none, c.sf(sfMenuItemTextDisabled));
    put(E::MenuItem, S::Normal, none, none, none, c.sf(sfPopupMenuItemTextNormal));
    put(E::MenuItem, S::Hot, hi, none, none, c.sf(sfPopupMenuItemTextHot));
    put(E::MenuItem, S::Pressed, MixColors(hi, RGB(0, 0, 0), 20), none, none,
        c.sf(sfPopupMenuItemTextSelected));
    put(E::MenuItem, S::Disabled, none, none, none, c.sf(sfPopupMenuItemTextDisabled));
    put(E::MenuItem, S::Focused, MixColors(window, border, 20), none, none,
        c.sf(sfPopupMenuItemTextDisabled));
    put(E::MenuItem, S::Selected, hi, none, none, c.sf(sfPopupMenuItemTextSelected));
    put(E::PopupMenu, S::Normal, window, none, border, c.sf(sfPopupMenuItemTextNormal));
    put(E::PopupMenu, S::Focused, MixColors(window, border, 10), none, border,
        c.sf(sfPopupMenuItemTextNormal));
    put(E::WindowCaption, S::Normal, c.sys(COLOR_ACTIVECAPTION), c.sys(COLOR_GRADIENTACTIVECAPTION), none,
        c.sf(sfCaptionTextNormal));
    put(E::WindowCaption, S::Disabled, c.sys(COLOR_INACTIVECAPTION), c.sys(COLOR_GRADIENTINACTIVECAPTION),
        none, c.sf(sfCaptionTextInactive));
    put(E::WindowFrame, S::Normal, c.sys(COLOR_ACTIVEBORDER), none, border, text);
    put(E::WindowFrame, S::Disabled, c.sys(COLOR_INACTIVEBORDER), none, border, text);
    put(E::TextLabel, S::Normal, none, none, none, c.sf(sfTextLabelNormal));
    put(E::TextLabel, S::Hot, none, none, none, c.sf(sfTextLabelHot));
    put(E::TextLabel, S::Disabled, none, none, none, c.sf(sfTextLabelDisabled));
    put(E::TextLabel, S::Focused, none, none, none, c.sf(sfTextLabelFocused));
}

} // namespace

// ---- Services -----------------------------------------------------------------------------------------

TCustomStyle::TCustomStyle()
    : FSysColors(DefaultSysColorTable()), FDefined(std::make_unique<TLookPalette>()),
      FLook(std::make_unique<TLookPalette>()) {}

TCustomStyle::~TCustomStyle() = default;

std::unique_ptr<TCustomStyle> TCustomStyle::Parse(std::string_view Text, const String& SourceName) {
    std::unique_ptr<TCustomStyle> style(new TCustomStyle);
    TStyleFileReader reader(*style, SourceName);
    reader.Read(Text);
    *style->FLook = *style->FDefined;
    // What the file leaves out follows from what it gives: style colours from its system
    // colours, font colours as the system style chooses them, element colours from both.
    for (int i = 0; i < StyleColorCount; ++i)
        if (!reader.FStyleColorSet[i])
            style->FStyleColors[i] = DefaultStyleColor(style->FSysColors, static_cast<TStyleColor>(i));
    TUxThemeStyle system;
    for (int i = 0; i < StyleFontCount; ++i)
        if (!reader.FFontColorSet[i])
            style->FFontColors[i] =
                style->GetSystemColor(system.GetStyleFontColor(static_cast<TStyleFont>(i)));
    for (int e = 0; e < LookElementCount; ++e)
        if (!reader.RadiusGiven()[e])
            style->FLook->Entry(static_cast<TLookElement>(e)).Radius =
                BuiltinLookPalette().Radius(static_cast<TLookElement>(e));
    DeriveLook(*style->FLook, *style->FDefined, {style->FSysColors, style->FStyleColors, style->FFontColors});
    return style;
}

TColor TCustomStyle::GetSystemColor(TColor Color) {
    if ((Color & clSystemColor) != clSystemColor) return Color;
    int index = Color & 0xFF;
    if (index >= SysColorCount) return Color;
    return static_cast<TColor>(FSysColors[index]);
}

bool TCustomStyle::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                               const TRect* ClipRect) {
    TLookPart part = ResolveLookDetails(Details);
    if (!DC || !part.Defined) return false;
    TClipRectScope clipped(DC, ClipRect);
    PaintLookPart(DC, R, part, *FLook);
    return true;
}

bool TCustomStyle::GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor,
                                   TColor& Color) {
    TLookPart part = ResolveLookDetails(Details);
    if (!part.Defined) return false;
    bool given = false;
    for (int i = 0; i < LookStateCount; ++i)
        given = given || FDefined->IsDefined(part.Element, static_cast<TLookState>(i));
    COLORREF c;
    if (!given || !LookPropertyColor(part, *FDefined, TMT_BORDERCOLOR + ElementColor, c)) return false;
    Color = static_cast<TColor>(c);
    return true;
}

bool TCustomStyle::HasTransparentParts(const TThemedElementDetails& Details) {
    return LookPartiallyTransparent(ResolveLookDetails(Details), *FLook);
}

} // namespace vcl
