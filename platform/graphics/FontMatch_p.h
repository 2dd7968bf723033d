// SPDX-License-Identifier: MIT
// Private to the font engine: finding font files by face name through fontconfig, with
// the substitutes the platform's faces need on Linux.
#pragma once

#include "platform/rtl/SysUtils.h"

#include <optional>
#include <unordered_map>
#include <vector>

struct _FcConfig;

namespace vcl::fontengine {

struct TFaceMatch {
    String File;
    int Index = 0;
    String Family;
};

class TFontMatcher {
public:
    TFontMatcher(); // EOutOfResources when fontconfig cannot start
    ~TFontMatcher();
    TFontMatcher(const TFontMatcher&) = delete;
    TFontMatcher& operator=(const TFontMatcher&) = delete;

    // The face itself, else its substitutes in order, else DejaVu Sans, else whatever
    // fontconfig offers; nullopt only when no font is installed at all.
    std::optional<TFaceMatch> Find(const String& faceName, int weight, bool italic);
    // A face that has cp, preferring those configured for family.
    std::optional<TFaceMatch> FindCovering(char32_t cp, const String& family, int weight, bool italic);

    // The application font folders that were found and added (fonts-wine).
    const std::vector<String>& AppFontDirs() const { return FAppFontDirs; }

    // Substitutes tried, in order, for a face name that is not installed.
    static const std::vector<String>& Substitutes(const String& faceName);

private:
    std::optional<TFaceMatch> FindExact(const String& family, int weight, bool italic);
    std::optional<TFaceMatch> FindAny(const String& family, int weight, bool italic);

    _FcConfig* FConfig = nullptr;
    std::vector<String> FAppFontDirs;
    std::unordered_map<String, std::optional<TFaceMatch>> FCache;
};

} // namespace vcl::fontengine
