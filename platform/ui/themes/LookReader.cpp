// SPDX-License-Identifier: MIT
#include "platform/ui/themes/LookReader.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace vcl {

namespace {

// Text split at the separators that stand outside parentheses, so that "fill mix(a, b, 10)"
// stays one item and one word. Empty pieces are kept only where Keep asks for them.
std::vector<String> SplitOutside(std::string_view Text, std::string_view Separators, bool KeepEmpty) {
    std::vector<String> pieces;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= Text.size(); ++i) {
        const bool end = i == Text.size();
        if (!end && Text[i] == '(') ++depth;
        if (!end && Text[i] == ')') depth = std::max(0, depth - 1);
        if (end || (depth == 0 && Separators.find(Text[i]) != std::string_view::npos)) {
            String piece = Trim(Text.substr(start, i - start));
            if (KeepEmpty || !piece.empty()) pieces.push_back(piece);
            start = i + 1;
        }
    }
    return pieces;
}

} // namespace

void TLookReader::Read(std::string_view Text) {
    int lineNo = 0;
    while (!Text.empty()) {
        std::size_t end = Text.find('\n');
        std::string_view line = Text.substr(0, end);
        Text = end == std::string_view::npos ? std::string_view{} : Text.substr(end + 1);
        FLine = ++lineNo;
        ReadLine(line);
    }
}

bool TLookReader::BeginOtherSection(const String&) {
    return false;
}

bool TLookReader::NamedColor(const String&, COLORREF&) const {
    return false;
}

void TLookReader::OtherKey(const String&, const String&) {}

void TLookReader::ReadLine(std::string_view Raw) {
    std::string_view line = Raw;
    if (std::size_t c = line.find(';'); c != std::string_view::npos) line = line.substr(0, c);
    String text = Trim(line);
    if (text.empty() || text[0] == '#') return;
    if (text.front() == '[') {
        if (text.back() != ']') Fail("a section name must end with ']'");
        BeginSection(Trim(std::string_view(text).substr(1, text.size() - 2)));
        return;
    }
    std::size_t eq = text.find('=');
    if (eq == String::npos) Fail("'" + text + "' is not Key = Value");
    String key = Trim(std::string_view(text).substr(0, eq));
    String value = Trim(std::string_view(text).substr(eq + 1));
    if (key.empty()) Fail("a key is missing before '='");
    if (!FInSection) Fail("'" + key + "' is outside a section");
    if (!FKeys.insert(LowerCase(key)).second) Fail("'" + key + "' is given twice");
    if (FInElement)
        ElementKey(key, value);
    else
        OtherKey(key, value);
}

void TLookReader::BeginSection(const String& Name) {
    FKeys.clear();
    FInSection = true;
    FInElement = Name.size() > 8 && SameText(std::string_view(Name).substr(0, 8), "Element ");
    if (!FInElement) {
        if (!BeginOtherSection(Name)) Fail("unknown section [" + Name + "]");
        return;
    }
    String element = Trim(std::string_view(Name).substr(8));
    auto e = FindLookElement(element);
    if (!e) Fail("unknown element '" + element + "'");
    if (!FElements.insert(*e).second) Fail("[Element " + element + "] is given twice");
    FElement = *e;
}

COLORREF TLookReader::Color(std::string_view Text, bool NoneAllowed) const {
    String s = Trim(Text);
    if (SameText(s, "none")) {
        if (!NoneAllowed) Fail("a colour is needed here, not 'none'");
        return CLR_INVALID;
    }
    if (s.size() > 4 && SameText(std::string_view(s).substr(0, 4), "mix(") && s.back() == ')') {
        std::vector<String> args = SplitOutside(std::string_view(s).substr(4, s.size() - 5), ",", true);
        int percent;
        if (args.size() != 3) Fail("'" + s + "': mix takes two colours and a percentage");
        if (!TryStrToInt(args[2], percent) || percent < 0 || percent > 100)
            Fail("'" + args[2] + "' is not a percentage from 0 to 100");
        return MixColors(Color(args[0], false), Color(args[1], false), percent);
    }
    COLORREF named;
    if (!s.empty() && s[0] != '#' && NamedColor(s, named)) return named;
    bool ok = s.size() == 7 && s[0] == '#';
    for (std::size_t i = 1; ok && i < s.size(); ++i)
        ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!ok) Fail("'" + s + "' is not a colour (#RRGGBB" + String(NoneAllowed ? " or none" : "") + ")");
    auto hex = [&](std::size_t at) { return static_cast<BYTE>(std::stoi(s.substr(at, 2), nullptr, 16)); };
    return RGB(hex(1), hex(3), hex(5));
}

void TLookReader::ElementKey(const String& Key, const String& Value) {
    if (SameText(Key, "Radius")) {
        int r;
        if (!TryStrToInt(Value, r) || r < 0 || r > 64) Fail("Radius must be a number from 0 to 64");
        FPalette.Entry(FElement).Radius = r;
        FRadiusGiven[static_cast<int>(FElement)] = true;
        return;
    }
    auto state = FindLookState(Key);
    if (!state) Fail("unknown state '" + Key + "' (Normal, Hot, Pressed, Disabled, Focused or Selected)");
    TLookColors colors;
    std::set<String> seen;
    for (const String& item : SplitOutside(Value, ",", true)) {
        if (item.empty()) Fail("an empty item in '" + Value + "'");
        std::vector<String> words = SplitOutside(item, " \t", false);
        String what = LowerCase(words[0]);
        if (!seen.insert(what).second) Fail("'" + words[0] + "' is given twice");
        if (what == "fill") {
            if (words.size() < 2 || words.size() > 3) Fail("'fill' takes one or two colours");
            colors.Fill = Color(words[1], true);
            if (words.size() == 3) colors.Fill2 = Color(words[2], true);
        } else if (what == "border" || what == "text") {
            if (words.size() != 2) Fail("'" + words[0] + "' takes one colour");
            (what == "border" ? colors.Border : colors.Text) = Color(words[1], true);
        } else {
            Fail("unknown item '" + words[0] + "' (fill, border or text)");
        }
    }
    FPalette.Set(FElement, *state, colors);
}

} // namespace vcl
