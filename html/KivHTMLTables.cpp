#include "html/KivHTMLTables.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/ui/StdButtons.h"
#include "platform/ui/StdEdit.h"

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
static_assert(std::size(kLatin1Names) == 95);

std::vector<std::pair<std::string_view, char32_t>> BuildEntities() {
    std::vector<std::pair<std::string_view, char32_t>> table;
    table.reserve(103);
    // "nbsp" is a plain space here, one that is never collapsed.
    table.insert(table.end(), {{"nbsp", 32}, {"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62}});
    char32_t code = 161;
    for (std::string_view name : kLatin1Names) table.emplace_back(name, code++);
    table.insert(table.end(), {{"trade", 8482}, {"euro", 8364}, {"tab", 9}});
    return table;
}

const std::unordered_map<std::string_view, TKivHTMLTag>& TagTable() {
    using T = TKivHTMLTag;
    // Every tag goes through this table first, so a "control" tag finds its class registered
    // however the program started.
    KivHTMLRegisterControlClasses();
    static const std::unordered_map<std::string_view, TKivHTMLTag> table{
        {"sub", T::Sub},         {"/sub", T::Sub},       {"sup", T::Sup},           {"/sup", T::Sup},
        {"b", T::Bold},          {"/b", T::Bold},        {"strong", T::Bold},       {"/strong", T::Bold},
        {"big", T::Bold},        {"/big", T::Bold},      {"i", T::Italic},          {"/i", T::Italic},
        {"em", T::Italic},       {"/em", T::Italic},     {"var", T::BoldItalic},    {"/var", T::BoldItalic},
        {"cite", T::BoldItalic}, {"/cite", T::BoldItalic}, {"strikeout", T::StrikeOut}, {"/strikeout", T::StrikeOut},
        {"s", T::StrikeOut},     {"/s", T::StrikeOut},   {"u", T::Underline},       {"/u", T::Underline},
        {"ul", T::UL},           {"/ul", T::EndUL},      {"ol", T::OL},             {"/ol", T::EndOL},
        {"li", T::LI},           {"p", T::Para},         {"/p", T::Para},           {"br", T::Break},
        {"ind", T::Indent},      {"img", T::Image},      {"a", T::Anchor},          {"/a", T::EndAnchor},
        {"html", T::Html},       {"hr", T::Rule},        {"font", T::Font},         {"/font", T::EndFont},
        {"input", T::Input},     {"control", T::Control}, {"~~", T::Variable},
    };
    return table;
}

const vcl::TClass* EmbeddableClasses() {
    static const vcl::TClass classes[] = {vcl::TEdit::StaticClass(), vcl::TButton::StaticClass(),
                                          vcl::TCheckBox::StaticClass(), vcl::TRadioButton::StaticClass(), nullptr};
    return classes;
}

void UnregisterControlClasses() {
    for (const vcl::TClass* c = EmbeddableClasses(); *c; ++c) vcl::UnRegisterClass(*c);
}

// Start-up: the classes are there before any markup is parsed.
[[maybe_unused]] const bool kControlClassesRegistered = (KivHTMLRegisterControlClasses(), true);

} // namespace

void KivHTMLRegisterControlClasses() {
    static const bool done = [] {
        for (const vcl::TClass* c = EmbeddableClasses(); *c; ++c) vcl::RegisterClass(*c);
        // Finalisation reverses the registration; the registry outlives this handler because
        // it was built before the handler was installed.
        std::atexit(&UnregisterControlClasses);
        return true;
    }();
    (void)done;
}

std::optional<TKivHTMLTag> KivHTMLFindTag(std::string_view Name) {
    const auto& table = TagTable();
    auto it = table.find(Name);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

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
    static const auto index = [] {
        std::unordered_map<std::string_view, char32_t> map;
        for (const auto& [name, code] : KivHTMLEntities()) map.emplace(name, code);
        return map;
    }();
    auto it = index.find(Name);
    if (it == index.end()) return false;
    CodePoint = it->second;
    return true;
}

int KivHTMLScreenPixelsPerInchY() {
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
