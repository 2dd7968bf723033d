// SPDX-License-Identifier: MIT
// The values markup carries: attributes of a tag, quoting, numbers and colours.
#include "html/KivHTMLParser_p.h"
#include "html/KivHTMLValues_p.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace kiv {

using namespace vcl;

// One surrounding pair of quotes goes: the leading one, and the last character when it
// is the same quote.
std::string_view Unquote(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
        char quote = v.front();
        v.remove_prefix(1);
        if (!v.empty() && v.back() == quote) v.remove_suffix(1);
    }
    return v;
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

namespace {

std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

bool IsLowerAscii(std::string_view Text) {
    return std::none_of(Text.begin(), Text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (static_cast<unsigned char>(c) & 0x80);
    });
}

} // namespace

// LowerCase(Text): Text itself when it is lower case already (markup mostly is), else
// the lower-cased text in Store.
std::string_view Lowered(std::string_view Text, String& Store) {
    if (IsLowerAscii(Text)) return Text;
    Store = LowerCase(Text);
    return Store;
}

std::string_view TKivHTMLAttributes::Keep(std::string_view Text) {
    if (FTextCount == FTexts.size()) FTexts.emplace_back();
    String& text = FTexts[FTextCount++];
    text.assign(Text);
    return text;
}

void TKivHTMLAttributes::AddToken(std::string_view Token, bool Copy) {
    if (Copy) Token = Keep(Token);
    const std::size_t eq = Token.find('=');
    if (eq == std::string_view::npos) {
        String name = "p";
        name += IntToStr(++FPositional);
        FEntries.push_back({Keep(name), Token});
        return;
    }
    // Trim(LowerCase(name)), without a copy when the name is lower case already.
    std::string_view name = Token.substr(0, eq);
    name = IsLowerAscii(name) ? Trimmed(name) : Keep(Trim(LowerCase(name)));
    FEntries.push_back({name, Trimmed(Token.substr(eq + 1))});
}

void TKivHTMLAttributes::Add(std::string_view Name, std::string_view Value) {
    FEntries.push_back({Name, Value});
}

void TKivHTMLAttributes::Load(const TStringList* List) {
    Reset();
    FPresent = List != nullptr;
    if (!List) return;
    const int count = List->Count();
    for (int i = 0; i < count; ++i) {
        const String line = List->Strings(i);
        const std::size_t sep = line.find('=');
        if (sep == String::npos) continue;
        const std::string_view text = Keep(line);
        const std::string_view name = text.substr(0, sep);
        FEntries.push_back({IsLowerAscii(name) ? name : Keep(LowerCase(name)), text.substr(sep + 1)});
    }
}

std::unique_ptr<TStringList> TKivHTMLAttributes::ToList() const {
    auto list = std::make_unique<TStringList>();
    for (const TEntry& entry : FEntries) {
        String line;
        line.reserve(entry.Name.size() + 1 + entry.Value.size());
        line += entry.Name;
        line += '=';
        line += entry.Value;
        list->Add(line);
    }
    return list;
}

std::string_view TKivHTMLAttributes::Raw(std::string_view Name) const {
    for (const TEntry& entry : FEntries)
        if (entry.Name == Name) return entry.Value;
    return {};
}

std::string_view TKivHTMLAttributes::Value(std::string_view Name) const {
    return Unquote(Raw(Name));
}

int Sign(int Value) {
    return Value > 0 ? 1 : Value < 0 ? -1 : 0;
}

int ClampToInt(std::int64_t Value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t Magnitude(int Value) {
    return Value < 0 ? -static_cast<std::int64_t>(Value) : Value;
}

namespace {

// A colour name of the platform's table, looked up once per distinct name.
bool LookupColourName(const String& Name, TColor& Colour) {
    static std::unordered_map<String, std::pair<bool, TColor>> known;
    String key = LowerCase(Name);
    auto it = known.find(key);
    if (it == known.end()) {
        // Markup may name anything: keep the cache bounded.
        if (known.size() > 4096) known.clear();
        TColor c = 0;
        bool found = IdentToColor(Name, c);
        it = known.emplace(std::move(key), std::make_pair(found, c)).first;
    }
    if (it->second.first) Colour = it->second.second;
    return it->second.first;
}

} // namespace

// "#rrggbb" (hexadecimal; anything else after the '#' gives Fallback), or a colour name
// with or without its "cl" (unknown names leave Current).
TColor ParseColour(std::string_view Text, TColor Fallback, TColor Current) {
    if (Text.empty()) return Current; // "cl" names no colour
    if (Text.front() == '#') {
        int n = 0;
        String hex(1, '$');
        hex.append(Text.substr(1));
        if (!TryStrToInt(hex, n)) return Fallback;
        auto bits = static_cast<std::uint32_t>(n);
        return static_cast<TColor>(
            RGB(static_cast<BYTE>(bits >> 16), static_cast<BYTE>(bits >> 8), static_cast<BYTE>(bits)));
    }
    TColor colour = Current;
    String name;
    if (Text.compare(0, 2, "cl") != 0) name = "cl";
    name += Text;
    LookupColourName(name, colour);
    return colour;
}

} // namespace kiv
