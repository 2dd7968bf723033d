// SPDX-License-Identifier: MIT
// TWriter: writes a module (a root component and the components under it) in the
// stored text form.
//
// A component's block holds its published properties in the class's order, then
// what its DefineProperties adds, then its children (GetChildren with the root).
// A property is left out when its stored rule says so or when it holds its default
// (TPropInfo::IsDefaultValue); a sub-object writes its own properties under the
// property's name ("Font.Name") and nothing when none of them differs.
#pragma once

#include "platform/rtl/Component.h"

#include <string_view>

namespace vcl {

class TCollection;
class TPropInfo;

class TWriter : public TFiler {
public:
    // Appends the module's text.
    void WriteRootComponent(TComponent* Root);
    const String& Text() const { return FText; }
    TComponent* Root() const { return FRoot; }

    void DefineProperty(const String& Name, std::function<void(TReader&)> ReadData,
                        std::function<void(TWriter&)> WriteData, bool HasData) override;
    void DefineBinaryProperty(const String& Name, std::function<void(const TBytes&)> ReadData,
                              std::function<void(TBytes&)> WriteData, bool HasData) override;

    // Values, for the write procedures given to DefineProperty. Inside a list each
    // value takes a line of its own.
    void WriteListBegin();
    void WriteListEnd();
    void WriteString(std::string_view Value);
    void WriteInteger(std::int64_t Value);
    void WriteBoolean(bool Value);
    void WriteFloat(double Value);
    void WriteIdent(std::string_view Ident);

private:
    void WriteComponent(TComponent* Component);
    void WriteProperties(TPersistent* Instance, const String& Prefix);
    void WriteProperty(TPersistent* Instance, const TPropInfo& Prop, const String& Prefix);
    void WriteCollection(TCollection* Collection, const String& Name);
    void WriteBinary(const TBytes& Data);
    String ReferenceName(const TComponent* Component) const;
    void StartProperty(std::string_view Name);
    void StartValue();
    void NewLine(int Level);

    String FText;
    TComponent* FRoot = nullptr;
    int FLevel = 0;     // indentation of the property lines being written
    int FListDepth = 0; // lists open in the value being written
    String FPrefix;     // of the properties DefineProperties adds
};

// The module as text.
String ComponentToText(TComponent* Root);
// EFCreateError when the file cannot be created.
void WriteComponentToFile(const String& FileName, TComponent* Root);

} // namespace vcl
