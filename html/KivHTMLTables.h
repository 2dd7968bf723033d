// SPDX-License-Identifier: MIT
// The parser's global tables: tags, input types, character entities, and the screen's
// vertical resolution that relative font sizes are computed with. Built on first use
// and read-only afterwards. With the tables, the standard controls that a "control" tag
// may name (TEdit, TButton, TCheckBox, TRadioButton) join the class registry.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv {

enum class TKivHTMLTag {
    Sub,        // sub, /sub
    Sup,        // sup, /sup
    Bold,       // b, strong, big and their closings
    Italic,     // i, em
    BoldItalic, // var, cite
    StrikeOut,  // strikeout, s
    Underline,  // u
    UL,
    EndUL,
    OL,
    EndOL,
    LI,
    Para, // p, /p
    Break,
    Indent,
    Image,
    Anchor,
    EndAnchor,
    Html,
    Rule,
    Font,
    EndFont,
    Input,
    Control,
    Variable, // ~~
};

// A lower-cased tag name; nullopt for a tag the engine does not support.
std::optional<TKivHTMLTag> KivHTMLFindTag(std::string_view Name);

// "checkbox" 1, "radio" 2, anything else 0 (a lower-cased name).
int KivHTMLFindInputType(std::string_view Name);

// The 103 entities in table order; names compare exactly (case-sensitive).
const std::vector<std::pair<std::string_view, char32_t>>& KivHTMLEntities();
bool KivHTMLFindEntity(std::string_view Name, char32_t& CodePoint);

// LOGPIXELSY of the screen, or 100 when no screen device context can be had.
int KivHTMLScreenPixelsPerInchY();

// Registers the controls markup may embed with the class registry, once per program (later
// calls do nothing); they leave the registry again at exit. The program's start-up and the
// first tag lookup both call it.
void KivHTMLRegisterControlClasses();

} // namespace kiv
