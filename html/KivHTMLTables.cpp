// SPDX-License-Identifier: MIT
#include "html/KivHTMLTables.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/ui/stdctrls/StdButtons.h"
#include "platform/ui/stdctrls/StdEdit.h"

#include <array>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace kiv {

namespace {

// The ISO 8859-1 entity names of HTML 4.01, for the code points 161 to 255 in order.
constexpr std::string_view kLatin1Names[] = {
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",
    "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34",
    "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave",
    "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve",
    "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",
    "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",
    "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute",
    "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// BuildEntities numbers these names by position, and 161 to 255 is 95 codes. The check catches a
// missing or extra name, which would shift the codes after it, but not two swapped names.
static_assert(std::size(kLatin1Names) == 95);

std::vector<std::pair<std::string_view, char32_t>> BuildEntities() {
    std::vector<std::pair<std::string_view, char32_t>> table;
    // 5 names before the Latin-1 block, 95 in it and 3 after it.
    table.reserve(103);
    // "nbsp" is a plain space here, one that is never collapsed.
    table.insert(table.end(), {{"nbsp", 32}, {"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62}});
    // Runs in step with the names: iexcl gets 161, cent 162 and yuml, the last, 255.
    char32_t code = 161;
    for (std::string_view name : kLatin1Names)
        table.emplace_back(name, code++);
    table.insert(table.end(), {{"trade", 8482}, {"euro", 8364}, {"tab", 9}});
    return table;
}

struct TTagEntry {
    std::string_view Name;
    TKivHTMLTag Tag;
};

// Where an opening and a closing tag share a value, the lookup result does not tell them apart and
// the caller has to look at the slash. Closings without a row, such as /li, count as unsupported.
constexpr TTagEntry kTags[] = {
    {"sub", TKivHTMLTag::Sub},
    {"/sub", TKivHTMLTag::Sub},
    {"sup", TKivHTMLTag::Sup},
    {"/sup", TKivHTMLTag::Sup},
    {"b", TKivHTMLTag::Bold},
    {"/b", TKivHTMLTag::Bold},
    {"strong", TKivHTMLTag::Bold},
    {"/strong", TKivHTMLTag::Bold},
    {"big", TKivHTMLTag::Bold},
    {"/big", TKivHTMLTag::Bold},
    {"i", TKivHTMLTag::Italic},
    {"/i", TKivHTMLTag::Italic},
    {"em", TKivHTMLTag::Italic},
    {"/em", TKivHTMLTag::Italic},
    {"var", TKivHTMLTag::BoldItalic},
    {"/var", TKivHTMLTag::BoldItalic},
    {"cite", TKivHTMLTag::BoldItalic},
    {"/cite", TKivHTMLTag::BoldItalic},
    {"strikeout", TKivHTMLTag::StrikeOut},
    {"/strikeout", TKivHTMLTag::StrikeOut},
    {"s", TKivHTMLTag::StrikeOut},
    {"/s", TKivHTMLTag::StrikeOut},
    {"u", TKivHTMLTag::Underline},
    {"/u", TKivHTMLTag::Underline},
    {"ul", TKivHTMLTag::UL},
    {"/ul", TKivHTMLTag::EndUL},
    {"ol", TKivHTMLTag::OL},
    {"/ol", TKivHTMLTag::EndOL},
    {"li", TKivHTMLTag::LI},
    {"p", TKivHTMLTag::Para},
    {"/p", TKivHTMLTag::Para},
    {"br", TKivHTMLTag::Break},
    {"ind", TKivHTMLTag::Indent},
    {"img", TKivHTMLTag::Image},
    {"a", TKivHTMLTag::Anchor},
    {"/a", TKivHTMLTag::EndAnchor},
    {"html", TKivHTMLTag::Html},
    {"hr", TKivHTMLTag::Rule},
    {"font", TKivHTMLTag::Font},
    {"/font", TKivHTMLTag::EndFont},
    {"input", TKivHTMLTag::Input},
    {"control", TKivHTMLTag::Control},
    {"~~", TKivHTMLTag::Variable},
};

// Sizes the bucket array, so a longer name in kTags needs a larger value here; otherwise
// TagsByLength would index past the end.
constexpr std::size_t kLongestTag = 10; // "/strikeout"

// The tags by name length: every tag is looked up, and a handful of one-byte compares
// within a length beats hashing the name.
const std::array<std::vector<TTagEntry>, kLongestTag + 1>& TagsByLength() {
    // Filled once, on the first lookup; index n holds the names of n characters.
    static const auto buckets = [] {
        std::array<std::vector<TTagEntry>, kLongestTag + 1> out;
        for (const TTagEntry& entry : kTags)
            out[entry.Name.size()].push_back(entry);
        return out;
    }();
    return buckets;
}

// Ends with a null that the registering and unregistering loops stop at, so new classes go before
// it. As a local static the array is built on the first call, which lets the start-up initialiser
// below use it whatever the order of static initialisation.
const vcl::TClass* EmbeddableClasses() {
    static const vcl::TClass classes[] = {vcl::TEdit::StaticClass(), vcl::TButton::StaticClass(),
                                          vcl::TCheckBox::StaticClass(), vcl::TRadioButton::StaticClass(),
                                          nullptr};
    return classes;
}

void UnregisterControlClasses() {
    for (const vcl::TClass* c = EmbeddableClasses(); *c; ++c)
        vcl::UnRegisterClass(*c);
}

// Start-up: the classes are there before any markup is parsed.
[[maybe_unused]] const bool kControlClassesRegistered = (KivHTMLRegisterControlClasses(), true);

} // namespace

void KivHTMLRegisterControlClasses() {
    // The work sits in the initialiser of a local static, so it runs once even when two threads
    // make the first call together.
    static const bool done = [] {
        for (const vcl::TClass* c = EmbeddableClasses(); *c; ++c)
            vcl::RegisterClass(*c);
        // Finalisation reverses the registration; the registry outlives this handler because
        // it was built before the handler was installed.
        std::atexit(&UnregisterControlClasses);
        return true;
    }();
    (void)done;
}

std::optional<TKivHTMLTag> KivHTMLFindTag(std::string_view Name) {
    // A name longer than the longest tag would index past the last bucket.
    if (Name.empty() || Name.size() > kLongestTag) return std::nullopt;
    // For sup the bucket of length 3 is scanned: sub passes the first-character test but fails the
    // full compare, then sup matches.
    for (const TTagEntry& entry : TagsByLength()[Name.size()])
        if (entry.Name[0] == Name[0] && entry.Name == Name) return entry.Tag;
    return std::nullopt;
}

// The result 0 makes TagInput drop the tag.
int KivHTMLFindInputType(std::string_view Name) {
    if (Name == "checkbox") return 1;
    if (Name == "radio") return 2;
    return 0;
}

const std::vector<std::pair<std::string_view, char32_t>>& KivHTMLEntities() {
    static const auto table = BuildEntities();
    return table;
}

bool KivHTMLFindEntity(std::string_view Name, char32_t& CodePoint) {
    // The keys are views of string literals, so they stay valid for the whole run. Case matters:
    // Auml is 196, auml 228.
    static const auto index = [] {
        std::unordered_map<std::string_view, char32_t> map;
        for (const auto& [name, code] : KivHTMLEntities())
            map.emplace(name, code);
        return map;
    }();
    auto it = index.find(Name);
    // CodePoint keeps its old value when the name is unknown.
    if (it == index.end()) return false;
    CodePoint = it->second;
    return true;
}

int KivHTMLScreenPixelsPerInchY() {
    // Asked once and kept, so a later change of the screen's resolution is not noticed; the
    // fallback of 100 is kept in the same way.
    static const int ppi = [] {
        vcl::HDC dc = vcl::GetDC(nullptr);
        if (!dc) return 100;
        int value = vcl::GetDeviceCaps(dc, vcl::LOGPIXELSY);
        vcl::ReleaseDC(nullptr, dc);
        return value;
    }();
    return ppi;
}

} // namespace kiv
