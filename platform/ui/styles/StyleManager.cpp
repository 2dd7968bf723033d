// SPDX-License-Identifier: MIT
// The style manager: the list of styles, loading them, and switching the program between
// them.
#include "platform/ui/styles/StyleManager.h"

#include "platform/graphics/Resources.h"
#include "platform/ui/window/WindowManager.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace vcl {

// Generated from the library's style files (platform/ui/CMakeLists.txt).
void RegisterStyleResources();

namespace {

// A loaded style. A style from a resource is known by its name until it is first asked
// for; its text waits here until then.
struct TStyleEntry {
    String Name;
    std::unique_ptr<TCustomStyle> Style;
    std::string Text;
    String Source;
};

struct TManagerState {
    TUxThemeStyle System;
    std::vector<TStyleEntry> Styles; // in load order
    TCustomStyleServices* Active = &System;
    TCustomStyleEngine Engine;
};

// Never destroyed: windows and hooks may still refer to the styles while the program ends.
TManagerState& Manager() {
    static TManagerState* state = new TManagerState;
    return *state;
}

String ReadFile(const String& FileName) {
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EFOpenError(Format(msg::SFOpenError, {FileName, std::strerror(errno)}));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TStyleEntry* FindEntry(const String& Name) {
    for (auto& e : Manager().Styles)
        if (SameText(e.Name, Name)) return &e;
    return nullptr;
}

bool IsLoaded(const String& Name) {
    return SameText(Name, Manager().System.Name()) || FindEntry(Name);
}

TCustomStyleServices* Register(std::unique_ptr<TCustomStyle> style) {
    if (IsLoaded(style->Name()))
        throw EDuplicateStyleException(Format(msg::SStyleRegisterError, {style->Name()}));
    auto& styles = Manager().Styles;
    String name = style->Name();
    styles.push_back({std::move(name), std::move(style), {}, {}});
    return styles.back().Style.get();
}

// Reads a waiting style; one that fails is unloaded and its error raised.
TCustomStyle* Complete(TStyleEntry& entry) {
    if (!entry.Style) {
        try {
            entry.Style = TCustomStyle::Parse(entry.Text, entry.Source);
        } catch (...) {
            auto& styles = Manager().Styles;
            styles.erase(styles.begin() + (&entry - styles.data()));
            throw;
        }
        std::string().swap(entry.Text);
    }
    return entry.Style.get();
}

// The program learns of the new look: the forms first, then every window repaints with
// its frame; painting itself waits for the paint cycle.
void NotifyStyleChanged() {
    std::vector<HWND> tops = GetTopLevelWindows();
    for (HWND h : tops)
        if (IsWindow(h)) SendMessage(h, CM_STYLECHANGED, 0, 0);
    for (HWND h : GetTopLevelWindows())
        if (IsWindow(h))
            RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE);
}

} // namespace

TCustomStyleServices* StyleServices() {
    return Manager().Active;
}

std::vector<String> TStyleManager::StyleNames() {
    std::vector<String> names{Manager().System.Name()};
    for (const auto& e : Manager().Styles)
        names.push_back(e.Name);
    return names;
}

TCustomStyleServices* TStyleManager::Style(const String& Name) {
    auto& m = Manager();
    if (SameText(Name, m.System.Name())) return &m.System;
    TStyleEntry* entry = FindEntry(Name);
    return entry ? Complete(*entry) : nullptr;
}

TCustomStyleServices* TStyleManager::SystemStyle() {
    return &Manager().System;
}
TCustomStyleServices* TStyleManager::ActiveStyle() {
    return Manager().Active;
}
bool TStyleManager::IsCustomStyleActive() {
    return !Manager().Active->IsSystemStyle();
}

void TStyleManager::SetStyle(const String& Name) {
    TCustomStyleServices* style = Style(Name);
    if (!style) throw ECustomStyleException(Format(msg::SStyleNotFound, {Name}));
    SetStyle(style);
}

void TStyleManager::SetStyle(TCustomStyleServices* Style) {
    auto& m = Manager();
    if (!Style || Style == m.Active) return;
    m.Active = Style;
    if (auto* custom = dynamic_cast<TCustomStyle*>(Style))
        SetSysColorTable(custom->SysColors());
    else
        ResetSysColorTable();
    TCustomStyleEngine::StyleChanged();
    NotifyStyleChanged();
}

bool TStyleManager::TrySetStyle(const String& Name) {
    TCustomStyleServices* style = Style(Name);
    if (!style) return false;
    SetStyle(style);
    return true;
}

TCustomStyleServices* TStyleManager::LoadFromText(std::string_view Text, const String& SourceName) {
    return Register(TCustomStyle::Parse(Text, SourceName));
}

TCustomStyleServices* TStyleManager::LoadFromFile(const String& FileName) {
    return LoadFromText(ReadFile(FileName), FileName);
}

TCustomStyleServices* TStyleManager::LoadFromResource(const String& ResourceName) {
    return LoadFromResource(ResourceName, RT_VCLSTYLE);
}

TCustomStyleServices* TStyleManager::LoadFromResource(const String& ResourceName,
                                                      const String& ResourceType) {
    auto data = FindResourceData(ResourceName, ResourceType);
    if (!data) throw EResNotFound(Format(msg::SResNotFound, {ResourceName}));
    std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
    return LoadFromText(text, ResourceName);
}

int TStyleManager::LoadStyleResources() {
    RegisterStyleResources();
    int added = 0;
    for (const String& name : ResourceNames(RT_VCLSTYLE)) {
        auto data = FindResourceData(name, RT_VCLSTYLE);
        std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
        // Only the name now; the rest is read when the style is first asked for. A text
        // without a name is read now, which reports what is wrong with it.
        String styleName = TCustomStyle::ReadName(text);
        std::unique_ptr<TCustomStyle> style;
        if (styleName.empty()) {
            style = TCustomStyle::Parse(text, name);
            styleName = style->Name();
        }
        if (IsLoaded(styleName)) continue; // loaded before
        if (style)
            Register(std::move(style));
        else
            Manager().Styles.push_back({styleName, nullptr, std::string(text), name});
        ++added;
    }
    return added;
}

void TStyleManager::UnRegisterStyle(TCustomStyleServices* Style) {
    auto& m = Manager();
    if (!Style) return;
    if (Style == m.Active) SetStyle(&m.System);
    for (auto it = m.Styles.begin(); it != m.Styles.end(); ++it)
        if (it->Style.get() == Style) {
            m.Styles.erase(it);
            return;
        }
}

bool TStyleManager::IsValidStyle(const String& FileName) {
    TStyleInfo info;
    return IsValidStyle(FileName, info);
}

bool TStyleManager::IsValidStyle(const String& FileName, TStyleInfo& StyleInfo) {
    try {
        auto style = TCustomStyle::Parse(ReadFile(FileName), FileName);
        StyleInfo = style->Info();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

TCustomStyleEngine* TStyleManager::Engine() {
    return &Manager().Engine;
}

} // namespace vcl
