// SPDX-License-Identifier: MIT
// Face lookup through a private fontconfig configuration: the fonts-wine folder added as an
// application font folder, substitutes for the platform's faces, fallback by character set.
#include "platform/graphics/FontMatch_p.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <map>

namespace vcl::fontengine {

namespace {

// Where distributions put the fonts-wine files.
const char* const kWineFontDirs[] = {
    "/usr/share/wine/fonts",
    "/usr/lib/wine/fonts",
    "/usr/lib64/wine/fonts",
    "/usr/local/share/wine/fonts",
    "/opt/wine-stable/share/wine/fonts",
    "/opt/wine-devel/share/wine/fonts",
    "/usr/share/fonts/wine",
};

// fontconfig compares family names ignoring case and blanks; so do the tables here.
String FamilyKey(std::string_view name) {
    // Only ASCII letters are folded; other UTF-8 bytes pass unchanged. "MS Shell Dlg 2" becomes
    // "msshelldlg2".
    String key;
    key.reserve(name.size());
    for (char c : name) {
        if (c == ' ') continue;
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

// Quotes are left alone, so the result fits element text but not an attribute value.
String XmlEscaped(std::string_view s) {
    String out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The caller owns the pattern and has to destroy it. Weights come in on the OpenType scale and are
// converted to fontconfig's own, where 400 is 80 and 700 is 200.
FcPattern* StylePattern(const String& family, int weight, bool italic) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return p;
}

// The strings fontconfig returns belong to the pattern, so they are copied and the match outlives
// it. A null font gives no match, which lets FindAny pass its result on unchecked.
std::optional<TFaceMatch> MatchOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (!font || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    TFaceMatch m;
    m.File = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) m.Index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
        m.Family = reinterpret_cast<const char*>(family);
    return m;
}

} // namespace

// Each list is in order of preference. Keys go through FamilyKey, so case and blanks in the
// requested name do not matter. The reference points to static data, also for a name without a
// row, and stays valid for callers that loop over it.
const std::vector<String>& TFontMatcher::Substitutes(const String& faceName) {
    // Metric-compatible faces first, then the closest look. Decorative faces fall back to
    // a plain face of the same spirit when no look-alike is installed.
    static const std::map<String, std::vector<String>> table = [] {
        const std::pair<const char*, std::vector<String>> rows[] = {
            {"MS Sans Serif", {"Microsoft Sans Serif", "Tahoma"}},
            {"Microsoft Sans Serif", {"Tahoma", "Liberation Sans"}},
            {"MS Shell Dlg", {"Tahoma", "MS Sans Serif"}},
            {"MS Shell Dlg 2", {"Tahoma"}},
            {"Segoe UI", {"Tahoma"}},
            {"Arial", {"Liberation Sans", "Arimo"}},
            {"Helvetica", {"Liberation Sans", "Arimo"}},
            {"Verdana", {"DejaVu Sans"}},
            {"Calibri", {"Carlito", "Liberation Sans"}},
            {"Times New Roman", {"Liberation Serif", "Tinos"}},
            {"Times", {"Liberation Serif", "Tinos"}},
            {"Georgia", {"DejaVu Serif", "Liberation Serif"}},
            {"Cambria", {"Caladea", "Liberation Serif"}},
            {"Courier New", {"Liberation Mono", "Cousine"}},
            {"Courier", {"Liberation Mono", "Cousine"}},
            {"Consolas", {"DejaVu Sans Mono", "Liberation Mono"}},
            {"Lucida Console", {"DejaVu Sans Mono", "Liberation Mono"}},
            {"Comic Sans MS", {"Comic Neue", "Comic Relief"}},
            {"MV Boli", {"Comic Neue", "Comic Relief", "Comic Sans MS"}},
            {"Odessa LET", {"Z003", "URW Chancery L", "TeX Gyre Chorus", "Liberation Serif"}},
            {"sans-serif", {"Liberation Sans", "DejaVu Sans"}},
            {"serif", {"Liberation Serif", "DejaVu Serif"}},
            {"monospace", {"Liberation Mono", "DejaVu Sans Mono"}},
        };
        std::map<String, std::vector<String>> t;
        for (const auto& [name, subs] : rows)
            t.emplace(FamilyKey(name), subs);
        return t;
    }();
    static const std::vector<String> none;
    auto it = table.find(FamilyKey(faceName));
    return it != table.end() ? it->second : none;
}

TFontMatcher::TFontMatcher() {
    // This loads the configuration without building the font list, which leaves room to add the
    // accept rule before FcConfigBuildFonts applies the rules.
    FConfig = FcInitLoadConfig();
    if (!FConfig) throw EOutOfResources("Cannot start fontconfig");

    std::vector<String> dirs;
    for (const char* dir : kWineFontDirs) {
        // The error_code overload keeps a missing or unreadable folder from throwing; it just
        // counts as absent.
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) dirs.emplace_back(dir);
    }
    // Debian's 70-no-bitmaps rejects MS Sans Serif, which has strikes only, by a pattern;
    // only an accepting pattern (not a file glob) wins over it, and only for fonts added
    // after the rule is loaded.
    if (!dirs.empty()) {
        String xml = "<?xml version=\"1.0\"?><fontconfig><selectfont><acceptfont>";
        for (const String& dir : dirs)
            xml += "<pattern><patelt name=\"file\"><string>" + XmlEscaped(dir) +
                   "/ms_sans_serif.ttf</string></patelt></pattern>";
        xml += "</acceptfont></selectfont></fontconfig>";
        FcConfigParseAndLoadFromMemory(FConfig, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue);
    }
    if (!FcConfigBuildFonts(FConfig)) {
        // The destructor does not run after a throw from the constructor, so the configuration is
        // released here.
        FcConfigDestroy(FConfig);
        FConfig = nullptr;
        throw EOutOfResources("Cannot build the fontconfig font list");
    }
    // The folders join after the build, as application fonts, and are tested against the accept
    // rule loaded above. Only folders fontconfig took are recorded.
    for (const String& dir : dirs)
        if (FcConfigAppFontAddDir(FConfig, reinterpret_cast<const FcChar8*>(dir.c_str())))
            FAppFontDirs.push_back(dir);
}

TFontMatcher::~TFontMatcher() {
    if (FConfig) FcConfigDestroy(FConfig);
}

// Finds a face only if it really carries the requested family name. FcFontMatch returns the
// nearest font whatever its name, so the names are compared afterwards, and the configuration's
// aliases are left out by not calling FcConfigSubstitute. Weight and slant are not checked: a bold
// request for a family with just a regular face still succeeds.
std::optional<TFaceMatch> TFontMatcher::FindExact(const String& family, int weight, bool italic) {
    FcPattern* p = StylePattern(family, weight, italic);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(FConfig, p, &result);
    FcPatternDestroy(p);
    if (!font) return std::nullopt;
    std::optional<TFaceMatch> match;
    const String wanted = FamilyKey(family);
    FcChar8* name = nullptr;
    // A font can list several family names, for instance in other languages, so each is tried.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FamilyKey(reinterpret_cast<const char*>(name)) == wanted) {
            match = MatchOf(font);
            // MatchOf recorded the first name; the one that matched replaces it.
            if (match) match->Family = reinterpret_cast<const char*>(name);
            break;
        }
    // The name points into this pattern, so it is freed only after the copy.
    FcPatternDestroy(font);
    return match;
}

// The last resort: the system's aliases are applied and whatever font comes nearest is accepted,
// without comparing names.
std::optional<TFaceMatch> TFontMatcher::FindAny(const String& family, int weight, bool italic) {
    FcPattern* p = StylePattern(family, weight, italic);
    FcConfigSubstitute(FConfig, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(FConfig, p, &result);
    FcPatternDestroy(p);
    std::optional<TFaceMatch> match = MatchOf(font);
    if (font) FcPatternDestroy(font);
    return match;
}

std::optional<TFaceMatch> TFontMatcher::Find(const String& faceName, int weight, bool italic) {
    // Bold italic Arial is kept under "arial|700|i", so spellings that differ in case or blanks
    // share an entry.
    const String key = FamilyKey(faceName) + '|' + IntToStr(weight) + (italic ? "|i" : "|r");
    if (auto it = FCache.find(key); it != FCache.end()) return it->second;
    std::optional<TFaceMatch> match = FindExact(faceName, weight, italic);
    // Substitutes are not followed further: "MS Shell Dlg" tries Tahoma and MS Sans Serif, but not
    // the faces listed for MS Sans Serif.
    for (const String& sub : Substitutes(faceName)) {
        if (match) break;
        match = FindExact(sub, weight, italic);
    }
    // Tried by name before FindAny, so that where it is installed the result does not hang on the
    // system's aliases.
    if (!match) match = FindExact("DejaVu Sans", weight, italic);
    if (!match) match = FindAny(faceName, weight, italic);
    // A miss is stored as well, so a failed search is not repeated.
    FCache.emplace(key, match);
    return match;
}

// Finds a face for a character the requested family lacks; no match means that no listed font has
// it. The answer is not kept in FCache, and each call sorts the fonts anew, so a caller that asks
// often should hold on to it.
std::optional<TFaceMatch> TFontMatcher::FindCovering(char32_t cp, const String& family, int weight,
                                                     bool italic) {
    FcPattern* p = StylePattern(family, weight, italic);
    // The substitutes and DejaVu Sans come before what the system's configuration ranks
    // next (Noto Sans on Debian), so that a character keeps the face it had before more
    // fonts were installed; other scripts fall to the faces that have them.
    for (const String& sub : Substitutes(family))
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(sub.c_str()));
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, cp);
    FcPatternAddCharSet(p, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so this one can go.
    FcCharSetDestroy(wanted);
    FcConfigSubstitute(FConfig, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off: fonts that add no characters beyond those ranked before them
    // stay in the list.
    FcFontSet* sorted = FcFontSort(FConfig, p, FcFalse, nullptr, &result);
    FcPatternDestroy(p);
    std::optional<TFaceMatch> match;
    if (sorted) {
        // The character set in the pattern only influences the ranking, so each font's own set is
        // checked. The first that has the character and names a file wins.
        for (int i = 0; i < sorted->nfont && !match; ++i) {
            FcCharSet* cs = nullptr;
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &cs) == FcResultMatch &&
                FcCharSetHasChar(cs, cp))
                match = MatchOf(sorted->fonts[i]);
        }
        FcFontSetDestroy(sorted);
    }
    return match;
}

} // namespace vcl::fontengine
