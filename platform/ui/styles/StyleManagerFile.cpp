// SPDX-License-Identifier: MIT
// Custom styles: the style file reader (format in StyleManager.h), the colours a style
// leaves out (derived from the ones it gives), and the style services drawing with them.
//
// Map: reader - derived colours - services.
#include "platform/rtl/SysUtils.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/LookReader.h"
#include "platform/ui/themes/UxThemeLook_p.h"

#include "platform/graphics/Clipping.h"
#include "platform/graphics/DCScopes.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Resources.h"

#include <cctype>
#include <set>

namespace vcl {

void RegisterDerivedLookResource();

// ---- Reader ----------------------------------------------------------------------------------

// The [Style], [SysColors], [StyleColors] and [FontColors] sections; the element sections
// are the look reader's.
class TStyleFileReader : public TLookReader {
public:
    // The look reader stores the element sections straight into FDefined, so the style must
    // already own that palette; its constructor makes it.
    TStyleFileReader(TCustomStyle& style, const String& source)
        : TLookReader(*style.FDefined), FStyle(style), FSource(source) {}

    // Sections may come in any order, so what is missing can be told only after the whole text is
    // read.
    void Read(std::string_view text) {
        TLookReader::Read(text);
        SetLine(FStyleLine ? FStyleLine : 1);
        if (!FStyleLine) Fail("no [Style] section");
        if (FStyle.FInfo.Name.empty()) Fail("[Style] has no Name");
        if (!FKindSeen) Fail("[Style] has no Kind (Dark or Light)");
    }

    // Public because Parse reads both arrays after Read to see which colours to derive. The
    // colours can't show it themselves: one left out is 0, and so is a given #000000.
    std::array<bool, StyleColorCount> FStyleColorSet{};
    std::array<bool, StyleFontCount> FFontColorSet{};

protected:
    [[noreturn]] void Fail(const String& what) const override {
        throw ECustomStyleException(Format(msg::SStyleFileError, {FSource, Line(), what}));
    }

    // Answers false for a name that is not one of these four sections. For the others it sets
    // FSection, which OtherKey relies on to know what a key means.
    bool BeginOtherSection(const String& name) override {
        if (SameText(name, "Style")) {
            // The line number doubles as the "seen" flag: 0 means no [Style] header so far.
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
            // Fail does not return, so the index is valid from here on.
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
            // Checked here as well as in Read, so that an empty Name is reported on its own line
            // and not on the section's.
            if (value.empty()) Fail("the Name is empty");
            info.Name = value;
        } else if (SameText(key, "Kind")) {
            if (SameText(value, "Dark"))
                FStyle.FDark = true;
            else if (SameText(value, "Light"))
                FStyle.FDark = false;
            else
                Fail("Kind must be Dark or Light, not '" + value + "'");
            // FDark is false both for Light and before any Kind was read, so a separate flag has
            // to record that the key was there.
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

    // IdentToColor also knows plain colours such as clRed, so the clSystemColor bits are tested
    // too. The low byte is then the table index, as in clBtnFace, whose low byte is COLOR_BTNFACE
    // (15), and it must lie inside the table.
    void SysColor(const String& key, const String& value) {
        TColor c;
        if (!IdentToColor(key, c) || (c & clSystemColor) != clSystemColor || (c & 0xFF) >= SysColorCount)
            Fail("'" + key + "' is not a system colour");
        // Entries no key reaches keep the platform defaults the constructor filled in.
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
    // References, not copies: the style must outlive this struct, and its three tables must be
    // filled before anything is derived from them.
    const TSysColorTable& Sys;
    const std::array<TColor, StyleColorCount>& Style;
    const std::array<TColor, StyleFontCount>& Font;
    COLORREF sys(int i) const { return Sys[i]; }
    // The cast does not resolve system colours, so the table must hold plain ones. Parse sees to
    // that for the colours it fills in.
    COLORREF sc(TStyleColor c) const { return static_cast<COLORREF>(Style[c]); }
    COLORREF sf(TStyleFont f) const { return static_cast<COLORREF>(Font[f]); }
};

// Works from the style's own system colours, so a file that sets just clWindow also changes its
// edits, lists, grids and trees.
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
        // Also catches any style colour added to the enumeration without a case here.
        return s(COLOR_BTNFACE);
    }
}

// The derivation of the elements a style file leaves out, read with the style's colours
// behind the names it uses.
class TDerivedLookReader : public TLookReader {
public:
    TDerivedLookReader(TLookPalette& Palette, const TStyleColors& Colors)
        : TLookReader(Palette), FColors(Colors) {}

protected:
    // Names the compiled-in description, not the style file being loaded, because the line number
    // counts lines of the description.
    [[noreturn]] void Fail(const String& What) const override {
        throw ECustomStyleException(Format(msg::SStyleFileError, {"Derived.kivlook", Line(), What}));
    }
    // Looks through the style colours, then the font colours, then the system colours; the first
    // match wins. The answer is a plain colour of the style being loaded.
    bool NamedColor(const String& Name, COLORREF& Color) const override {
        if (int i = FindStyleColor(Name); i >= 0) {
            Color = FColors.sc(static_cast<TStyleColor>(i));
            return true;
        }
        if (int i = FindStyleFont(Name); i >= 0) {
            Color = FColors.sf(static_cast<TStyleFont>(i));
            return true;
        }
        TColor c;
        if (IdentToColor(Name, c) && (c & clSystemColor) == clSystemColor && (c & 0xFF) < SysColorCount) {
            Color = FColors.sys(c & 0xFF);
            return true;
        }
        return false;
    }

private:
    const TStyleColors& FColors;
};

// Only what the file leaves out takes the derived colours: a whole element, never a state
// of an element the file gives.
void DeriveLook(TLookPalette& look, const TLookPalette& defined, const TStyleColors& c) {
    RegisterDerivedLookResource();
    auto data = FindResourceData("DERIVEDLOOK", RT_RCDATA);
    if (!data) throw ECustomStyleException("the derived look is not in the program's resources");
    // Read afresh for each style, since the names in it stand for that style's colours. It goes
    // into a palette of its own because reading it into look could overwrite states the file gave.
    TLookPalette derived;
    TDerivedLookReader reader(derived, c);
    reader.Read(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    for (int e = 0; e < LookElementCount; ++e) {
        const auto element = static_cast<E>(e);
        bool given = false;
        for (int s = 0; s < LookStateCount; ++s)
            given = given || defined.IsDefined(element, static_cast<S>(s));
        // If a file gives Button.Push only Normal and Hot, a derived Pressed is not added: it
        // would mix two designs in one button.
        if (given) continue;
        // Colours alone are copied; the corner radius stays as Parse set it.
        for (int s = 0; s < LookStateCount; ++s)
            if (derived.IsDefined(element, static_cast<S>(s)))
                look.Set(element, static_cast<S>(s), derived.Colors(element, static_cast<S>(s)));
    }
}

} // namespace

// ---- Services -----------------------------------------------------------------------------------------

TCustomStyle::TCustomStyle()
    : FSysColors(DefaultSysColorTable()), FDefined(std::make_unique<TLookPalette>()),
      FLook(std::make_unique<TLookPalette>()) {}

// Defined here because TLookPalette is only declared in the header, and the unique_ptr members
// need the full type to delete it.
TCustomStyle::~TCustomStyle() = default;

// Lets LoadStyleResources list a style without parsing it. An empty answer sends the text to
// Parse, which then reports the fault.
String TCustomStyle::ReadName(std::string_view Text) {
    // Lines as the reader takes them: ';' starts a comment, '#' lines and blank ones are skipped.
    bool inStyle = false;
    while (!Text.empty()) {
        std::size_t end = Text.find('\n');
        std::string_view line = Text.substr(0, end);
        // The last line may lack a newline; the rest then becomes empty, which ends the loop.
        Text = end == std::string_view::npos ? std::string_view{} : Text.substr(end + 1);
        line = line.substr(0, line.find(';'));
        String text = Trim(line);
        if (text.empty() || text[0] == '#') continue;
        if (text.front() == '[') {
            // A further header ends [Style], so a Name key in a later section is not taken for the
            // style's.
            if (inStyle) return {};
            // Spaces and case don't matter: "[ style ]" matches. A header without its closing
            // bracket does not.
            inStyle = text.back() == ']' &&
                      SameText(Trim(std::string_view(text).substr(1, text.size() - 2)), "Style");
            continue;
        }
        std::size_t eq = text.find('=');
        // Splits at the first '=', so "Name = A=B" gives "A=B".
        if (inStyle && eq != String::npos && SameText(Trim(std::string_view(text).substr(0, eq)), "Name"))
            return Trim(std::string_view(text).substr(eq + 1));
    }
    return {};
}

// The steps build on each other: the file's values, then style colours from the system colours,
// then font colours, and last the element colours, which may use all three. If any step throws,
// the unfinished style is freed.
std::unique_ptr<TCustomStyle> TCustomStyle::Parse(std::string_view Text, const String& SourceName) {
    // Plain new, because make_unique cannot reach the private constructor.
    std::unique_ptr<TCustomStyle> style(new TCustomStyle);
    TStyleFileReader reader(*style, SourceName);
    reader.Read(Text);
    *style->FLook = *style->FDefined;
    // What the file leaves out follows from what it gives: style colours from its system
    // colours, font colours as the system style chooses them, element colours from both.
    for (int i = 0; i < StyleColorCount; ++i)
        if (!reader.FStyleColorSet[i])
            style->FStyleColors[i] = DefaultStyleColor(style->FSysColors, static_cast<TStyleColor>(i));
    // Asked only for its choice of font colours. Where it answers with a system colour,
    // GetSystemColor turns that into this style's own entry, so the text follows the file's
    // colours.
    TUxThemeStyle system;
    for (int i = 0; i < StyleFontCount; ++i)
        if (!reader.FFontColorSet[i])
            style->FFontColors[i] =
                style->GetSystemColor(system.GetStyleFontColor(static_cast<TStyleFont>(i)));
    // A radius the file leaves out comes from the built-in look, even for an element whose colours
    // the file gives.
    for (int e = 0; e < LookElementCount; ++e)
        if (!reader.RadiusGiven()[e])
            style->FLook->Entry(static_cast<TLookElement>(e)).Radius =
                BuiltinLookPalette().Radius(static_cast<TLookElement>(e));
    DeriveLook(*style->FLook, *style->FDefined, {style->FSysColors, style->FStyleColors, style->FFontColors});
    return style;
}

// Plain colours and indexes beyond the table come back unchanged. With clBtnFace = #2D2D30 in the
// file, clBtnFace gives 0x302D2D, since a COLORREF keeps blue in the high byte.
TColor TCustomStyle::GetSystemColor(TColor Color) {
    if ((Color & clSystemColor) != clSystemColor) return Color;
    int index = Color & 0xFF;
    if (index >= SysColorCount) return Color;
    return static_cast<TColor>(FSysColors[index]);
}

// Paints from the completed look, so elements the file leaves out are drawn too. False means
// nothing was painted.
bool TCustomStyle::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                               const TRect* ClipRect) {
    TLookPart part = ResolveLookDetails(Details);
    if (!DC || !part.Defined) return false;
    // A named local, so that the clipping lasts until the part is painted.
    TClipRectScope clipped(DC, ClipRect);
    PaintLookPart(DC, R, part, *FLook);
    return true;
}

// Asks FDefined and not FLook, so an element with derived colours answers false although
// DrawElement paints it. Color is left untouched on false.
bool TCustomStyle::GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor,
                                   TColor& Color) {
    TLookPart part = ResolveLookDetails(Details);
    if (!part.Defined) return false;
    bool given = false;
    for (int i = 0; i < LookStateCount; ++i)
        given = given || FDefined->IsDefined(part.Element, static_cast<TLookState>(i));
    COLORREF c;
    // The sum relies on TElementColor keeping the order of the TMT_ colour constants, starting at
    // the border colour; reordering the enumeration would fetch the wrong colour.
    if (!given || !LookPropertyColor(part, *FDefined, TMT_BORDERCOLOR + ElementColor, c)) return false;
    Color = static_cast<TColor>(c);
    return true;
}

// Judged on the completed look, the same one DrawElement paints with, so the answer fits what
// appears on screen.
bool TCustomStyle::HasTransparentParts(const TThemedElementDetails& Details) {
    return LookPartiallyTransparent(ResolveLookDetails(Details), *FLook);
}

} // namespace vcl
