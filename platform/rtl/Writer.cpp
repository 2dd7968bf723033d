// SPDX-License-Identifier: MIT
#include "platform/rtl/Writer.h"

#include "platform/rtl/Collection.h"
#include "platform/rtl/TypInfo.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vcl {

namespace {

// The platform's writer breaks strings and binary data into lines of this many
// characters (hex digits for binary data).
constexpr std::size_t kStringPiece = 64;
// At two hex digits a byte, 32 bytes fill the same 64 characters as a string piece.
constexpr std::size_t kBinaryBytesPerLine = 32;

// Printable ASCII goes inside quotes, everything else as #nnn code points.
void AppendQuoted(String& out, std::string_view s) {
    // The loop would emit nothing for an empty string, leaving a property with no value after its
    // equals sign.
    if (s.empty()) {
        out += "''";
        return;
    }
    bool quoted = false;
    std::size_t pos = 0;
    while (pos < s.size()) {
        char c = s[pos];
        // A quote opens only when a printable run starts and closes when it ends, so it's followed
        // by a line feed becomes 'it''s'#10. Bytes of 0x80 and above fail this test whether char
        // is signed or not.
        if (c >= ' ' && c < 127) {
            if (!quoted) out.push_back('\'');
            quoted = true;
            if (c == '\'') out.push_back('\'');
            out.push_back(c);
            ++pos;
        } else {
            if (quoted) out.push_back('\'');
            quoted = false;
            out.push_back('#');
            // NextCodePoint moves pos past the whole sequence, so this branch has no increment of
            // its own.
            out += IntToStr(NextCodePoint(s, pos));
        }
    }
    if (quoted) out.push_back('\'');
}

// Holds the component's writing state for one scope, so the state is also cleared when an
// exception leaves WriteComponent.
class TWritingState {
public:
    explicit TWritingState(TComponent* c) : FComponent(c) { c->SetWritingState(true); }
    ~TWritingState() { FComponent->SetWritingState(false); }
    TWritingState(const TWritingState&) = delete;
    TWritingState& operator=(const TWritingState&) = delete;

private:
    TComponent* FComponent;
};

} // namespace

// FRoot must be set before anything is written: references, event handlers and child enumeration
// are all judged against it. Text is appended to FText, which is not cleared here.
void TWriter::WriteRootComponent(TComponent* Root) {
    FRoot = Root;
    FLevel = 0;
    WriteComponent(Root);
}

void TWriter::NewLine(int Level) {
    FText.push_back('\n');
    FText.append(static_cast<std::size_t>(Level) * 2, ' ');
}

void TWriter::StartProperty(std::string_view Name) {
    FText.append(static_cast<std::size_t>(FLevel) * 2, ' ');
    FText.append(Name);
    FText += " = ";
}

void TWriter::StartValue() {
    // Inside a list each value gets its own line, one level deeper per open list; outside one it
    // stays on the property's line.
    if (FListDepth > 0) NewLine(FLevel + FListDepth);
}

void TWriter::WriteComponent(TComponent* Component) {
    FText.append(static_cast<std::size_t>(FLevel) * 2, ' ');
    FText += "object ";
    if (!Component->Name().empty()) FText += Component->Name() + ": ";
    FText += Component->ClassName();
    FText.push_back('\n');
    ++FLevel;
    {
        TWritingState writing(Component);
        WriteProperties(Component, String());
        // Children are written at the raised level, after the component's own properties and
        // before its "end".
        Component->GetChildren([this](TComponent* child) { WriteComponent(child); }, FRoot);
    }
    --FLevel;
    FText.append(static_cast<std::size_t>(FLevel) * 2, ' ');
    FText += "end\n";
}

void TWriter::WriteProperties(TPersistent* Instance, const String& Prefix) {
    for (const TPropInfo* prop : Instance->ClassType()->Properties())
        WriteProperty(Instance, *prop, Prefix);
    String saved = std::move(FPrefix);
    // DefineProperties calls back into DefineProperty, which takes no prefix, so the prefix
    // travels in this field. The earlier value is put back because a nested call may run inside an
    // outer one.
    FPrefix = Prefix;
    Instance->DefineProperties(this);
    FPrefix = std::move(saved);
}

String TWriter::ReferenceName(const TComponent* Component) const {
    // An empty result tells WriteProperty to leave the reference out.
    if (!Component || Component->Name().empty()) return String();
    if (Component == FRoot || Component->Owner() == FRoot) return Component->Name();
    const TComponent* owner = Component->Owner();
    // Another module's component; an unowned (or unnamed-owner) one is a module root.
    if (owner && !owner->Name().empty()) return owner->Name() + "." + Component->Name();
    return Component->Name();
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo& Prop, const String& Prefix) {
    if (!Prop.IsStored(Instance)) return;
    // Sub-objects and collections are handled before the read-only and default checks, because
    // their contents are written rather than the pointer. Each writes its own lines, hence the
    // early returns.
    switch (Prop.Kind) {
    case TPropKind::Class:
        if (auto* sub = TryAs<TPersistent>(Prop.GetObj(Instance)))
            WriteProperties(sub, Prefix + Prop.Name + ".");
        return;
    case TPropKind::Collection: {
        auto* collection = TryAs<TCollection>(Prop.GetObj(Instance));
        if (collection && collection->Count() > 0) WriteCollection(collection, Prefix + Prop.Name);
        return;
    }
    default:
        break;
    }
    if (Prop.IsReadOnly() || Prop.IsDefaultValue(Instance)) return;
    switch (Prop.Kind) {
    case TPropKind::Component: {
        auto* component = TryAs<TComponent>(Prop.GetObj(Instance));
        // A sub-component owned by this instance is written in place as prefixed properties, not
        // as a reference by name.
        if (component && component->ComponentStyle().Contains(csSubComponent) &&
            component->Owner() == Instance) {
            WriteProperties(component, Prefix + Prop.Name + ".");
            return;
        }
        String name = ReferenceName(component);
        if (name.empty()) return;
        StartProperty(Prefix + Prop.Name);
        FText += name;
        break;
    }
    case TPropKind::Method: {
        TMethod method = Prop.GetMethod(Instance);
        // Only a handler on the root object that its class publishes has a name to write. Both
        // checks come before StartProperty, so a skipped event leaves no half-written line.
        if (method.Data != FRoot) return;
        const TPublishedMethod* published = FRoot->ClassType()->FindMethodByCode(method.Code.get());
        if (!published) return;
        StartProperty(Prefix + Prop.Name);
        FText += published->Name;
        break;
    }
    case TPropKind::String:
        StartProperty(Prefix + Prop.Name);
        WriteString(Prop.GetStr(Instance));
        break;
    case TPropKind::Float:
        StartProperty(Prefix + Prop.Name);
        WriteFloat(Prop.GetFloat(Instance));
        break;
    default:
        StartProperty(Prefix + Prop.Name);
        FText += GetPropText(Instance, Prop);
        break;
    }
    FText.push_back('\n');
}

// Items sit one level below the property and their contents two. They start with an empty prefix,
// since names inside an item are relative to it. The closing bracket follows the last "end"
// directly.
void TWriter::WriteCollection(TCollection* Collection, const String& Name) {
    StartProperty(Name);
    FText.push_back('<');
    ++FLevel;
    for (int i = 0; i < Collection->Count(); ++i) {
        NewLine(FLevel);
        FText += "item\n";
        ++FLevel;
        WriteProperties(Collection->Items(i), String());
        --FLevel;
        FText.append(static_cast<std::size_t>(FLevel) * 2, ' ');
        FText += "end";
    }
    --FLevel;
    FText += ">\n";
}

void TWriter::DefineProperty(const String& Name, std::function<void(TReader&)>,
                             std::function<void(TWriter&)> WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    StartProperty(FPrefix + Name);
    WriteData(*this);
    FText.push_back('\n');
}

void TWriter::DefineBinaryProperty(const String& Name, std::function<void(const TBytes&)>,
                                   std::function<void(TBytes&)> WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    // The data is collected before any text is added, so an exception from the callback leaves no
    // partial property.
    TBytes data;
    WriteData(data);
    StartProperty(FPrefix + Name);
    WriteBinary(data);
    FText.push_back('\n');
}

void TWriter::WriteBinary(const TBytes& Data) {
    static const char digits[] = "0123456789ABCDEF";
    FText.push_back('{');
    for (std::size_t i = 0; i < Data.size(); ++i) {
        // Index 0 also breaks, so the digits start below the brace: 40 bytes give lines of 32 and
        // 8. Empty data gives {}.
        if (i % kBinaryBytesPerLine == 0) NewLine(FLevel + 1);
        FText.push_back(digits[Data[i] >> 4]);
        FText.push_back(digits[Data[i] & 15]);
    }
    FText.push_back('}');
}

void TWriter::WriteListBegin() {
    // Runs before the depth is raised, so the parenthesis is placed at the enclosing level and the
    // elements one deeper.
    StartValue();
    FText.push_back('(');
    ++FListDepth;
}

void TWriter::WriteListEnd() {
    if (FListDepth > 0) --FListDepth;
    FText.push_back(')');
}

void TWriter::WriteString(std::string_view Value) {
    StartValue();
    // Break after every 64 characters; a broken property value starts on a line of its own.
    std::size_t pos = 0, count = 0;
    // Counts code points, not bytes, and stops at 65, which is enough to know the value must be
    // split.
    while (pos < Value.size() && count <= kStringPiece) {
        NextCodePoint(Value, pos);
        ++count;
    }
    if (count <= kStringPiece) {
        AppendQuoted(FText, Value);
        return;
    }
    int level = FListDepth > 0 ? FLevel + FListDepth : FLevel + 1;
    if (FListDepth == 0) {
        // Drops the space after the equals sign so the line does not end in a blank. In a list,
        // StartValue has already begun a new line.
        if (!FText.empty() && FText.back() == ' ') FText.pop_back();
        NewLine(level);
    }
    pos = 0;
    while (pos < Value.size()) {
        std::size_t start = pos;
        // Cuts fall between code points, never inside a sequence. A value of 150 gives pieces of
        // 64, 64 and 22, with " +" after the first two.
        for (count = 0; pos < Value.size() && count < kStringPiece; ++count)
            NextCodePoint(Value, pos);
        AppendQuoted(FText, Value.substr(start, pos - start));
        if (pos < Value.size()) {
            FText += " +";
            NewLine(level);
        }
    }
}

void TWriter::WriteInteger(std::int64_t Value) {
    StartValue();
    FText += IntToStr(Value);
}

void TWriter::WriteBoolean(bool Value) {
    // WriteIdent already calls StartValue; calling it here too would add a blank line in lists.
    WriteIdent(Value ? "True" : "False");
}

void TWriter::WriteFloat(double Value) {
    StartValue();
    FText += FloatToStr(Value);
}

void TWriter::WriteIdent(std::string_view Ident) {
    StartValue();
    FText.append(Ident);
}

String ComponentToText(TComponent* Root) {
    TWriter writer;
    writer.WriteRootComponent(Root);
    return writer.Text();
}

void WriteComponentToFile(const String& FileName, TComponent* Root) {
    // The text is complete before the file is opened and truncated, so a failure while writing
    // components leaves an existing file untouched.
    String text = ComponentToText(Root);
    std::ofstream file(FileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EFCreateError(Format(msg::SFCreateError, {FileName, std::strerror(errno)}));
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the check after it also catches errors that write did not
    // report.
    file.close();
    if (!file) throw EWriteError(Format(msg::SFCreateError, {FileName, std::strerror(errno)}));
}

} // namespace vcl
