// SPDX-License-Identifier: MIT
// TReader: reads a module (a root component and the components it owns) from the
// stored text form.
//
// Order of a read, as on the platform:
//   1. the root (given, or created from the header's class) and every component in it:
//      created with the root as owner, named, given its parent, csLoading from creation,
//      csReading while its block is read;
//   2. component references are collected and assigned once the whole module is read;
//      a dotted name that starts with neither the root nor one of its components refers
//      to another module ("Module.Component") and goes to the global list (Modules.h);
//   3. Loaded on every component in reading order, the root last;
//   4. the root registers as a module, which resolves whatever waited for it.
// Events are bound at once: the root's published method of that name, with the root as
// the data part.
//
// Any error frees every component the read created (a given root stays, without them),
// clears the loading states and drops the pending references, then raises an exception
// that names the file and line: EParserError for the syntax, EClassNotFound, EReadError
// for the rest.
//
// Objects and collection items nest at most MaxNestingDepth levels deep: each level is a
// recursion of the reader, and deeper text is refused with EReadError at its line.
#pragma once

#include "platform/rtl/Component.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/Parser.h"

#include <unordered_map>
#include <vector>

namespace vcl {

// Kinds of stored values, in the order of the platform's binary form.
enum TValueType {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
};

class TReader : public TFiler {
public:
    static constexpr int MaxNestingDepth = 256;

    // Text must outlive the reader.
    TReader(std::string_view Text, const String& FileName);
    ~TReader() override;

    // Reads the module into Root, whose class must be the header's class or descend
    // from it; with no Root, creates the header's class (FindClass) owned by AOwner.
    // Returns the root.
    TComponent* ReadRootComponent(TComponent* Root, TComponent* AOwner = nullptr);

    TComponent* Root() const { return FRoot; }
    TParser& Parser() { return FParser; }

    // Asked for a class the registry does not know, before EClassNotFound is raised; the
    // handler may set ComponentClass (Root() is still null while the root's class is
    // being found).
    std::function<void(TReader& Reader, const String& ClassName, TClass& ComponentClass)>
        OnFindComponentClass;
    // Asked for an event handler the root does not publish, before EReadError is raised;
    // clearing Error leaves the event unassigned and reads on.
    std::function<void(TReader& Reader, const String& MethodName, bool& Error)> OnFindMethod;

    void DefineProperty(const String& Name, std::function<void(TReader&)> ReadData,
                        std::function<void(TWriter&)> WriteData, bool HasData) override;
    void DefineBinaryProperty(const String& Name, std::function<void(const TBytes&)> ReadData,
                              std::function<void(TBytes&)> WriteData, bool HasData) override;

    // Values, for the read procedures given to DefineProperty. Each reads the current
    // value and moves past it; a value of another kind raises EReadError "Invalid
    // property value" naming the property being read.
    TValueType NextValue() const;
    void ReadListBegin();
    void ReadListEnd();
    // True before the ')' closing a list; the end of the file is a syntax error.
    bool EndOfList() const;
    String ReadString(); // quoted parts and #nnn codes, pieces joined with '+'
    int ReadInteger();
    std::int64_t ReadInt64();
    bool ReadBoolean();
    double ReadFloat();
    String ReadIdent();
    [[noreturn]] void PropValueError(const String& Expected) const;

private:
    struct TRecord;
    struct TContext;
    struct TFixup;
    struct TPendingGlobal;
    class TLoadSink;
    using TPath = std::vector<TReferenceTarget::TStep>;

    void ReadHeader(String& Keyword, String& Name, String& ClassName);
    TClass FindClassAt(const String& ClassName, int Line);
    TComponent* CreateComponent(TClass Class, const String& ClassName, TComponent* AOwner, int Line);
    void ReadBody(TContext& Context);
    void ReadChild(TComponent* Enclosing);
    void ReadProperties(TContext& Context, bool InComponent);
    void ReadProperty(TContext& Context);
    void ReadPropValue(TContext& Context, TPersistent* Instance, TPath& Path, const TPropInfo& Prop,
                       const String& PropPath, int Line);
    std::int64_t ReadOrdinal(const TPropInfo& Prop);
    void ReadCollection(TContext& Context, TCollection* Collection, TPath Path, const String& PropPath);
    String ReadDottedName();
    void FixupReferences();
    TComponent* FindLocal(std::string_view Name);
    void CallLoaded();
    int Track(TComponent* Component, bool Created);
    void ReleaseSinks();
    void Abort(bool RootCreated);
    // Runs Fn; an exception of the object's own code becomes an EReadError at Line,
    // its message prefixed with What() (built only then).
    template <class W, class F> void Guarded(int Line, W&& What, F&& Fn);
    // One level deeper for the guard's lifetime; beyond MaxNestingDepth, EReadError.
    class TNestingGuard;

    TParser FParser;
    TComponent* FRoot = nullptr;
    std::vector<TRecord> FRecords; // components read after the root, in reading order
    std::vector<TLoadSink*> FSinks;
    std::vector<TFixup> FFixups;
    std::vector<TPendingGlobal> FGlobals;
    // ASCII-lowered names of the root's components, with their record (-1: not read here).
    std::unordered_map<String, std::pair<TComponent*, int>> FNameIndex;
    bool FNameIndexBuilt = false;
    // The property DefineProperties is asked about.
    String FPropName;
    String FPropPath;
    bool FPropHandled = false;
    int FDepth = 0;
};

void ReadRootComponent(TComponent* Root, std::string_view Text, const String& FileName = String());
TComponent* ReadComponent(std::string_view Text, const String& FileName = String(),
                          TComponent* Owner = nullptr);
// Reads a .dfm file into Instance, or creates the root (owned by Owner) when Instance
// is null. EFOpenError when the file cannot be opened.
TComponent* ReadComponentFromFile(const String& FileName, TComponent* Instance = nullptr,
                                  TComponent* Owner = nullptr);

} // namespace vcl
