// SPDX-License-Identifier: MIT
// The reader of look descriptions, shared by the built-in theme's own look and the style
// files: text in sections ("[Name]") of "Key = Value" lines. Blank lines and lines that
// begin with '#' are ignored, ';' starts a comment, names and keys are case-insensitive
// and a key is given once per section.
//
// The [Element <name>] sections give an element's corner radius and its colours per state:
//
//   [Element ExplorerBar.Header]
//   Radius = 5                                   ; 0 to 64 pixels
//   Normal = fill #FFFFFF #C6D3F7, text #215DC6
//
// A state line lists comma-separated items: "fill C [C2]", "border C", "text C". A colour
// is #RRGGBB, "none", "mix(C1, C2, P)" (P percent of C2 in C1), or a name the subclass
// knows (NamedColor). Every other section is its subclass's to read.
#pragma once

#include "platform/rtl/SysUtils.h"
#include "platform/ui/themes/UxThemeLook_p.h"

#include <array>
#include <set>
#include <string_view>

namespace vcl {

class TLookReader {
public:
    explicit TLookReader(TLookPalette& Palette) : FPalette(Palette) {}
    virtual ~TLookReader() = default;
    TLookReader(const TLookReader&) = delete;
    TLookReader& operator=(const TLookReader&) = delete;

    void Read(std::string_view Text);

    // The elements whose radius the text gave.
    const std::array<bool, LookElementCount>& RadiusGiven() const { return FRadiusGiven; }

protected:
    // A section that is not [Element ...]; false leaves it unknown, which fails.
    virtual bool BeginOtherSection(const String& Name);
    // A key of a section BeginOtherSection took.
    virtual void OtherKey(const String& Key, const String& Value);
    // The colour a name stands for; false when the reader knows no such name.
    virtual bool NamedColor(const String& Name, COLORREF& Color) const;
    // Raises the reader's error for the current line.
    [[noreturn]] virtual void Fail(const String& What) const = 0;

    // #RRGGBB, or "none" (CLR_INVALID) where a colour may be left out.
    COLORREF Color(std::string_view Text, bool NoneAllowed) const;
    int Line() const { return FLine; }
    void SetLine(int Line) { FLine = Line; }

private:
    void ReadLine(std::string_view Raw);
    void BeginSection(const String& Name);
    void ElementKey(const String& Key, const String& Value);

    TLookPalette& FPalette;
    int FLine = 0;
    bool FInSection = false;
    bool FInElement = false;
    TLookElement FElement = TLookElement::PushButton;
    std::set<String> FKeys;
    std::set<TLookElement> FElements;
    std::array<bool, LookElementCount> FRadiusGiven{};
};

} // namespace vcl
