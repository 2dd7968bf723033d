// SPDX-License-Identifier: MIT
// The layout a user made of the bar, kept between runs: by section name, the order and
// expanded state of the active sections, and the scroll position, in the stored text form:
//
//   object Layout: TKivExplorerBarLayout
//     Version = 1
//     ScrollPosition = 90
//     Sections = <
//       item
//         Name = 'Tasks'
//         Expanded = False
//       end>
//   end
//
// The whole text is read before anything changes, so a malformed or newer one leaves the
// bar as it was. Version comes first, so that a newer layout is named as such before any
// property this version does not know.
#include "bar/KivBarControl.h"

#include "platform/rtl/Parser.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kiv {

using namespace vcl;

namespace {

constexpr int kLayoutVersion = 1;
constexpr const char* kLayoutClass = "TKivExplorerBarLayout";

struct TLayoutEntry {
    String Name;
    bool Expanded = true;
};

struct TLayout {
    int ScrollPosition = 0;
    std::vector<TLayoutEntry> Sections;
};

// Printable characters and UTF-8 stay in the quotes; control characters become #codes.
void AppendQuoted(String& Out, const String& Value) {
    bool quoted = false;
    for (char c : Value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte != 127) {
            if (!quoted) Out.push_back('\'');
            quoted = true;
            if (c == '\'') Out.push_back('\'');
            Out.push_back(c);
        } else {
            if (quoted) Out.push_back('\'');
            quoted = false;
            Out += "#" + IntToStr(byte);
        }
    }
    if (quoted) Out.push_back('\'');
    if (Value.empty()) Out += "''";
}

String LayoutText(const TLayout& Layout) {
    String text = "object Layout: " + String(kLayoutClass) + "\n";
    text += "  Version = " + IntToStr(kLayoutVersion) + "\n";
    text += "  ScrollPosition = " + IntToStr(Layout.ScrollPosition) + "\n";
    text += "  Sections = <";
    for (const TLayoutEntry& entry : Layout.Sections) {
        text += "\n    item\n      Name = ";
        AppendQuoted(text, entry.Name);
        text += String("\n      Expanded = ") + (entry.Expanded ? "True" : "False") + "\n    end";
    }
    text += ">\n";
    text += "end\n";
    return text;
}

// The parser stands on the value; returns it and moves past it.
int ReadInteger(TParser& Parser) {
    Parser.CheckToken(toInteger);
    const std::int64_t value = Parser.TokenInt();
    if (value < 0 || value > 0x7FFFFFFF) Parser.Error("Integer out of range: " + Parser.TokenString());
    Parser.NextToken();
    return static_cast<int>(value);
}

bool ReadBoolean(TParser& Parser) {
    bool value = false;
    if (Parser.TokenSymbolIs("True"))
        value = true;
    else if (!Parser.TokenSymbolIs("False"))
        Parser.ErrorExpected("True or False");
    Parser.NextToken();
    return value;
}

// Stands on the property's name; moves past its '='.
String ReadPropertyName(TParser& Parser) {
    Parser.CheckToken(toSymbol);
    String name = Parser.TokenString();
    Parser.NextToken();
    Parser.CheckToken('=');
    Parser.NextToken();
    return name;
}

void ReadSections(TParser& Parser, TLayout& Layout) {
    Parser.CheckToken('<');
    Parser.NextToken();
    while (Parser.Token() != '>') {
        Parser.CheckTokenSymbol("item");
        Parser.NextToken();
        TLayoutEntry entry;
        bool named = false;
        while (!Parser.TokenSymbolIs("end")) {
            const int line = Parser.SourceLine();
            const String name = ReadPropertyName(Parser);
            if (SameText(name, "Name")) {
                Parser.CheckToken(toString);
                entry.Name = Parser.TokenString();
                named = true;
                Parser.NextToken();
            } else if (SameText(name, "Expanded")) {
                entry.Expanded = ReadBoolean(Parser);
            } else {
                throw EReadError(Parser.Located("Unknown layout property " + name, line));
            }
        }
        if (!named) Parser.Error("Section without a name");
        Parser.NextToken();
        Layout.Sections.push_back(std::move(entry));
    }
    Parser.NextToken();
}

TLayout ReadLayout(std::string_view Text, const String& FileName) {
    TParser parser(Text, FileName);
    parser.CheckTokenSymbol("object");
    parser.NextToken();
    parser.CheckToken(toSymbol);
    parser.NextToken();
    parser.CheckToken(':');
    parser.NextToken();
    parser.CheckTokenSymbol(kLayoutClass);
    parser.NextToken();
    if (!parser.TokenSymbolIs("Version")) parser.ErrorExpected("Version");
    ReadPropertyName(parser);
    const int versionLine = parser.SourceLine();
    const int version = ReadInteger(parser);
    if (version > kLayoutVersion)
        throw EReadError(parser.Located("Layout version " + IntToStr(version) + " is newer than version " +
                                            IntToStr(kLayoutVersion) + ", the newest this program reads",
                                        versionLine));
    if (version < 1) throw EReadError(parser.Located("Invalid layout version 0", versionLine));
    TLayout layout;
    while (!parser.TokenSymbolIs("end")) {
        const int line = parser.SourceLine();
        const String name = ReadPropertyName(parser);
        if (SameText(name, "ScrollPosition"))
            layout.ScrollPosition = ReadInteger(parser);
        else if (SameText(name, "Sections"))
            ReadSections(parser, layout);
        else
            throw EReadError(parser.Located("Unknown layout property " + name, line));
    }
    parser.NextToken();
    if (parser.Token() != toEOF) parser.ErrorExpected("end of file");
    return layout;
}

} // namespace

void TKivExplorerBar::SaveLayout(TBytes& Stream) {
    TLayout layout;
    layout.ScrollPosition = std::max(FScrollPosition, 0);
    TKivExplorerBarSections* sections = ActiveSections();
    layout.Sections.reserve(static_cast<std::size_t>(sections->Count()));
    for (int i = 0; i < sections->Count(); ++i) {
        const TKivExplorerBarSection* section = sections->GetItems(i);
        layout.Sections.push_back({section->Name(), section->Expanded()});
    }
    const String text = LayoutText(layout);
    Stream.assign(text.begin(), text.end());
}

void TKivExplorerBar::SaveLayout(const String& FileName) {
    TBytes bytes;
    SaveLayout(bytes);
    std::ofstream file(FileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EFCreateError(Format(msg::SFCreateError, {FileName, std::strerror(errno)}));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw EWriteError(Format(msg::SFCreateError, {FileName, std::strerror(errno)}));
}

void TKivExplorerBar::LoadLayout(const TBytes& Stream) {
    ApplyLayout(std::string_view(reinterpret_cast<const char*>(Stream.data()), Stream.size()), "layout");
}

void TKivExplorerBar::LoadLayout(const String& FileName) {
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EFOpenError(Format(msg::SFOpenError, {FileName, std::strerror(errno)}));
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw EReadError(Format(msg::SFOpenError, {FileName, std::strerror(errno)}));
    ApplyLayout(std::move(content).str(), FileName);
}

void TKivExplorerBar::ApplyLayout(std::string_view Text, const String& FileName) {
    const TLayout layout = ReadLayout(Text, FileName);
    TKivExplorerBarSections* sections = ActiveSections();
    std::unordered_map<String, TKivExplorerBarSection*> byName;
    for (int i = 0; i < sections->Count(); ++i)
        byName.emplace(sections->GetItems(i)->Name(), sections->GetItems(i));
    // The listed sections take the places the listed ones hold now, in the layout's order;
    // the others keep theirs.
    std::vector<TKivExplorerBarSection*> listed;
    std::unordered_set<TKivExplorerBarSection*> seen;
    for (const TLayoutEntry& entry : layout.Sections) {
        const auto found = byName.find(entry.Name);
        if (found == byName.end() || !seen.insert(found->second).second) continue;
        listed.push_back(found->second);
        // The expanded state of an animating section belongs to its running loop.
        if (!found->second->FAnimating) found->second->FExpanded = entry.Expanded;
    }
    std::vector<TKivExplorerBarSection*> order;
    order.reserve(static_cast<std::size_t>(sections->Count()));
    std::size_t next = 0;
    for (int i = 0; i < sections->Count(); ++i) {
        TKivExplorerBarSection* section = sections->GetItems(i);
        order.push_back(seen.count(section) ? listed[next++] : section);
    }
    sections->BeginUpdate();
    try {
        // Moving the section for place i there shifts only sections not placed yet.
        for (int i = 0; i < static_cast<int>(order.size()); ++i)
            if (order[static_cast<std::size_t>(i)]->Index() != i)
                order[static_cast<std::size_t>(i)]->SetIndex(i);
    } catch (...) {
        sections->EndUpdate();
        throw;
    }
    sections->EndUpdate();
    FScrollPosition = layout.ScrollPosition;
    InvalidateEx();
}

} // namespace kiv
