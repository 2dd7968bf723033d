// SPDX-License-Identifier: MIT
// Sections: bookkeeping types; module and object structure; properties and values;
// references and Loaded; failure; the values DefineProperty reads; file helpers.
#include "platform/rtl/Reader.h"

#include "platform/rtl/Collection.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace vcl {

// ---- Bookkeeping ----------------------------------------------------------------------------

struct TReader::TRecord {
    // Dangles once Alive is false, so Alive has to be checked before each use.
    TComponent* Component = nullptr;
    bool Alive = true;
    bool Created = true; // false for an "inherited" component found in the root
};

// One exists per component block and per collection item. An item's context keeps the Component
// and Record of the enclosing component, so its references are dropped if that component is freed.
struct TReader::TContext {
    TPersistent* Instance = nullptr;
    TComponent* Component = nullptr; // the component whose block holds the instance
    int Record = -1;                 // into FRecords; -1 for the root
    TPath Path;                      // from Component to Instance
    String NamePath;                 // for messages
};

// A component reference read by name, set aside until the whole text is read because the named
// component may come later. The target is kept as a component plus a path and is resolved again
// when the reference is set.
struct TReader::TFixup {
    TReferenceTarget Target;
    int Record = -1;
    const TPropInfo* Prop = nullptr;
    String Name;
    String PropPath;
    int Line = 0;
};

// A reference into another module. It waits here until the read has succeeded, so a failed read
// hands nothing to the global list.
struct TReader::TPendingGlobal {
    TGlobalReference Reference;
    int Record = -1;
};

// Tells the reader when a component it read is freed before the read ends (by a
// setter, by Loaded, or by the clean-up after an error). One sink watches a bounded
// number of components so that asking for free notification stays cheap.
class TReader::TLoadSink : public TComponent {
public:
    // With 64 per sink, 200 components need four sinks: three full ones and one watching 8.
    static constexpr std::size_t kCapacity = 64;
    explicit TLoadSink(TReader& Reader) : TComponent(nullptr), FReader(Reader) {}
    // Indices into FRecords rather than pointers, because the vector may move its elements as it
    // grows.
    std::vector<int> Tracked;

    // The loop does not stop at the first match: an inherited component named twice in the text
    // has two records, and both must be marked dead.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove)
            for (int i : Tracked) {
                TRecord& r = FReader.FRecords[static_cast<std::size_t>(i)];
                if (r.Component == AComponent) r.Alive = false;
            }
        TComponent::Notification(AComponent, Operation);
    }

private:
    TReader& FReader;
};

// Counts the nesting of child objects and collection items together in FDepth, which bounds the
// recursion that the text can cause.
class TReader::TNestingGuard {
public:
    TNestingGuard(TReader& Reader, int Line) : FReader(Reader) {
        // The check throws before the increment. The destructor does not run for a guard that
        // failed to construct, so the count stays balanced.
        if (FReader.FDepth >= MaxNestingDepth)
            throw EReadError(FReader.FParser.Located(
                Format("Objects and items nest more than %d levels deep", {MaxNestingDepth}), Line));
        ++FReader.FDepth;
    }
    ~TNestingGuard() { --FReader.FDepth; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

private:
    TReader& FReader;
};

namespace {

bool IsObjectKeyword(const TParser& p) {
    return p.TokenSymbolIs("object") || p.TokenSymbolIs("inherited") || p.TokenSymbolIs("inline");
}

// Makes the keys of FNameIndex. Only A to Z change, 'B' (66) becoming 'b' (98), so the bytes of
// UTF-8 sequences stay as they are.
String AsciiLower(std::string_view s) {
    String out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

String InvalidValue(const String& PropPath, const String& Detail) {
    return String(msg::SInvalidPropertyValue) + " for " + PropPath + ": " + Detail;
}

} // namespace

TReader::TReader(std::string_view Text, const String& FileName) : FParser(Text, FileName) {}

TReader::~TReader() {
    // The sinks hold a reference to this reader, so they must be gone before it is.
    ReleaseSinks();
}

// Runs code outside the reader, such as setters and factories, and gives its errors a place in the
// text. Parser and filer errors pass through unchanged; another Exception becomes an EReadError
// with the line. What is called just on failure, so the message costs nothing otherwise.
template <class W, class F> void TReader::Guarded(int Line, W&& What, F&& Fn) {
    try {
        Fn();
    } catch (const EParserError&) {
        throw;
    } catch (const EFilerError&) {
        throw;
    } catch (const Exception& e) {
        String what = What();
        throw EReadError(FParser.Located(what.empty() ? e.Message() : what + ": " + e.Message(), Line));
    }
}

// Adds the record and has a sink watch the component. The returned index, not a pointer, is what
// contexts and fixups keep, since it stays valid while FRecords grows.
int TReader::Track(TComponent* Component, bool Created) {
    int index = static_cast<int>(FRecords.size());
    FRecords.push_back(TRecord{Component, true, Created});
    if (FSinks.empty() || FSinks.back()->Tracked.size() == TLoadSink::kCapacity)
        FSinks.push_back(new TLoadSink(*this));
    TLoadSink* sink = FSinks.back();
    sink->Tracked.push_back(index);
    sink->FreeNotification(Component);
    return index;
}

// Needs FRecords intact, because the sinks store indices into it. Clearing FSinks at the end makes
// a second call, as from the destructor, do nothing.
void TReader::ReleaseSinks() {
    for (TLoadSink* sink : FSinks) {
        for (int i : sink->Tracked) {
            TRecord& r = FRecords[static_cast<std::size_t>(i)];
            // A dead record's pointer dangles, so only live components are told to drop the sink.
            if (r.Alive) sink->RemoveFreeNotification(r.Component);
        }
        sink->Free();
    }
    FSinks.clear();
}

// ---- Module and object structure --------------------------------------------------------------

TComponent* TReader::ReadRootComponent(TComponent* Root, TComponent* AOwner) {
    bool created = false;
    // Abort must find no root if the header or the creation fails.
    FRoot = nullptr;
    try {
        int line = FParser.SourceLine();
        String keyword, name, className;
        ReadHeader(keyword, name, className);
        if (Root) {
            bool matches = false;
            // The header may name the root's class or an ancestor: a root of class TB derived from
            // TA accepts both "object X: TB" and "object X: TA".
            for (TClass c = Root->ClassType(); c && !matches; c = c->Parent)
                matches = SameText(c->Name, className);
            if (!matches)
                throw EReadError(FParser.Located(
                    "Class " + className + " is not " + Root->ClassName() + " or an ancestor of it", line));
            FRoot = Root;
        } else {
            FRoot = CreateComponent(FindClassAt(className, line), className, AOwner, line);
            created = true;
        }
        // Set before the name and the properties, so that setters can tell they run during a load.
        FRoot->SetLoadingState(true);
        if (!name.empty())
            Guarded(
                line, [] { return String(); }, [&] { FRoot->SetName(name); });
        // Covers the body alone. The references set by FixupReferences and the Loaded calls come
        // after it has been cleared.
        FRoot->SetReadingState(true);
        // The root has no entry in FRecords. Its record of -1 makes the liveness checks pass it
        // by.
        TContext context{FRoot, FRoot, -1, {}, name.empty() ? className : name};
        ReadBody(context);
        FRoot->SetReadingState(false);
        if (FParser.Token() != toEOF) FParser.ErrorExpected("End of file");

        // References come before Loaded, so each Loaded finds those within reach already set. The
        // ones into other modules are marked by the fixups state instead.
        FixupReferences();
        for (const TPendingGlobal& g : FGlobals)
            g.Reference.Target.Component->SetFixupsState(true);
        CallLoaded();
    } catch (const EParserError&) {
        Abort(created);
        throw;
    } catch (const EFilerError&) {
        Abort(created);
        throw;
    } catch (const Exception& e) {
        // Reached by errors raised outside Guarded, such as one from Loaded. The line is that of
        // the current token, which after a complete read is the end of the text.
        String message = FParser.Located(e.Message());
        Abort(created);
        throw EReadError(message);
    } catch (...) {
        // Exceptions of foreign types get the same clean-up and go on unchanged.
        Abort(created);
        throw;
    }
    // Global references are handed over after the last step that can call Abort. Those whose
    // component was freed meanwhile, for instance by a Loaded, are left out.
    for (TPendingGlobal& g : FGlobals)
        if (g.Record < 0 || FRecords[static_cast<std::size_t>(g.Record)].Alive)
            AddGlobalReference(std::move(g.Reference));
    FGlobals.clear();
    ReleaseSinks();
    RegisterModule(FRoot);
    return FRoot;
}

// Name stays empty when the header has a class alone: "object TButton" gives ClassName TButton,
// while "object Ok: TButton" gives both. The token after the header is current on return.
void TReader::ReadHeader(String& Keyword, String& Name, String& ClassName) {
    if (!IsObjectKeyword(FParser)) FParser.ErrorExpected("'object'");
    Keyword = FParser.TokenString();
    FParser.NextToken();
    FParser.CheckToken(toSymbol);
    String first = FParser.TokenString();
    if (FParser.NextToken() == ':') {
        FParser.NextToken();
        FParser.CheckToken(toSymbol);
        Name = std::move(first);
        ClassName = FParser.TokenString();
        FParser.NextToken();
    } else {
        ClassName = std::move(first);
    }
    // "inherited Name: TClass [2]": the position among the ancestor's components.
    if (FParser.Token() == '[') {
        // The position is checked for form and then dropped; it does not reorder components.
        FParser.NextToken();
        FParser.CheckToken(toInteger);
        FParser.NextToken();
        FParser.CheckToken(']');
        FParser.NextToken();
    }
}

// The class registry is asked first, and the event gets a chance just when that finds nothing. The
// result is never null, as a missing class throws.
TClass TReader::FindClassAt(const String& ClassName, int Line) {
    TClass cls = GetClass(ClassName);
    if (!cls && OnFindComponentClass) OnFindComponentClass(*this, ClassName, cls);
    if (!cls) throw EClassNotFound(FParser.Located(Format(msg::SClassNotFound, {ClassName}), Line));
    return cls;
}

TComponent* TReader::CreateComponent(TClass Class, const String& ClassName, TComponent* AOwner, int Line) {
    // Both conditions matter later: Factory is called with an owner, and its result is cast to
    // TComponent without a further check.
    if (!Class->InheritsFrom(TComponent::StaticClass()) ||
        Class->ConstructedAs != TClassInfo::Construction::Component)
        throw EReadError(FParser.Located("Class " + ClassName + " cannot be created as a component", Line));
    TObject* object = nullptr;
    // A class that reads a description of its own while it is made reports errors located
    // in that description; they are put at this line of this file as well, keeping their class.
    const auto nested = [&](const Exception& e) {
        return FParser.Located("Cannot create " + ClassName + ": " + e.Message(), Line);
    };
    try {
        Guarded(
            Line, [&] { return "Cannot create " + ClassName; }, [&] { object = Class->Factory(AOwner); });
    } catch (const EParserError& e) {
        throw EParserError(nested(e));
    } catch (const EClassNotFound& e) {
        throw EClassNotFound(nested(e));
    } catch (const EFilerError& e) {
        throw EReadError(nested(e));
    }
    return static_cast<TComponent*>(object);
}

// Properties come first, then child objects. A property written after a child fails, because
// ReadChild expects an object keyword there.
void TReader::ReadBody(TContext& Context) {
    ReadProperties(Context, true);
    while (!FParser.TokenSymbolIs("end"))
        ReadChild(Context.Component);
    // Consumes the "end" that stopped the loop, so the caller continues after the block.
    FParser.NextToken();
}

void TReader::ReadChild(TComponent* Enclosing) {
    // Taken before the header is read, so errors about the class, name or parent point at the
    // object's first line.
    int line = FParser.SourceLine();
    TNestingGuard nesting(*this, line);
    String keyword, name, className;
    ReadHeader(keyword, name, className);
    TComponent* component = nullptr;
    // An inherited block updates the root's existing component if the class also matches. When
    // nothing fits, it is treated like a plain object and created.
    if (SameText(keyword, "inherited") && !name.empty()) {
        component = FRoot->FindComponent(name);
        bool matches = false;
        for (TClass c = component ? component->ClassType() : nullptr; c && !matches; c = c->Parent)
            matches = SameText(c->Name, className);
        if (!matches) component = nullptr;
    }
    bool created = component == nullptr;
    // The root owns the new component however deep its block lies; the enclosing component is
    // offered only as its parent.
    if (created) component = CreateComponent(FindClassAt(className, line), className, FRoot, line);
    // Recorded before the name, parent and properties are set, so that Abort can free it if one of
    // them fails.
    int record = Track(component, created);
    component->SetLoadingState(true);
    // A component found in the root already carries this name, so only a new one is named.
    if (created && !name.empty())
        Guarded(
            line, [] { return String(); }, [&] { component->SetName(name); });
    if (component->HasParent())
        Guarded(
            line, [&] { return "Cannot set the parent of " + name; },
            [&] { component->SetParentComponent(Enclosing); });
    component->SetReadingState(true);
    TContext context{component, component, record, {}, name.empty() ? className : name};
    // Recurses for the component's own children, with Track having kept the reading order that
    // CallLoaded relies on.
    ReadBody(context);
    component->SetReadingState(false);
}

// ---- Properties and values ----------------------------------------------------------------

void TReader::ReadProperties(TContext& Context, bool InComponent) {
    for (;;) {
        if (FParser.Token() != toSymbol) FParser.ErrorExpected("'end'");
        // The "end" is left as the current token. ReadBody and ReadCollection each consume it
        // themselves.
        if (FParser.TokenSymbolIs("end")) return;
        if (IsObjectKeyword(FParser)) {
            // An object keyword ends the properties of a component, but a collection item cannot
            // hold child objects, so there it is an error.
            if (InComponent) return;
            FParser.ErrorExpected("'end'");
        }
        ReadProperty(Context);
    }
}

// Walks a dotted name to the object that holds the last part. For Font.Style = [...], part starts
// as Font, instance moves to the font object, and part and path end as Style and Font.Style.
void TReader::ReadProperty(TContext& Context) {
    int line = FParser.SourceLine();
    String part = FParser.TokenString();
    String path = part;
    TPersistent* instance = Context.Instance;
    TPath steps;
    while (FParser.NextToken() == '.') {
        // Every part but the last names a sub-object: a persistent property, or a
        // reference to a subcomponent.
        const TPropInfo* sub = instance->ClassType()->FindProperty(part);
        if (!sub) throw EReadError(FParser.Located(Format(msg::SUnknownProperty, {path}), line));
        TPersistent* next = nullptr;
        // A property of another kind leaves next null and is refused just below.
        if (sub->Kind == TPropKind::Class || sub->Kind == TPropKind::Component)
            next = TryAs<TPersistent>(sub->GetObj(instance));
        if (!next) throw EReadError(FParser.Located("Property " + path + " has no sub-properties", line));
        // Each step keeps the class and property it went through. The -1 marks a property step,
        // whereas a collection item's step carries the item's ID.
        steps.push_back({instance->ClassType(), sub, -1});
        instance = next;
        FParser.NextToken();
        FParser.CheckToken(toSymbol);
        part = FParser.TokenString();
        path += "." + part;
    }
    FParser.CheckToken('=');
    FParser.NextToken();
    // A published property wins over one of the same name from DefineProperties.
    if (const TPropInfo* prop = instance->ClassType()->FindProperty(part)) {
        ReadPropValue(Context, instance, steps, *prop, path, line);
        return;
    }
    // Not published: the object's DefineProperties may know it.
    String savedName = std::move(FPropName), savedPath = std::move(FPropPath);
    // These fields tell DefineProperty which name is wanted and whether it was found. They are
    // saved because reading this value may lead to another property being read before it is done.
    bool savedHandled = FPropHandled;
    FPropName = part;
    FPropPath = path;
    FPropHandled = false;
    Guarded(
        line, [&] { return "Error reading " + Context.NamePath + "." + path; },
        [&] { instance->DefineProperties(this); });
    bool handled = FPropHandled;
    FPropName = std::move(savedName);
    FPropPath = std::move(savedPath);
    FPropHandled = savedHandled;
    // DefineProperties does not report names it has no use for, so an untouched flag is how an
    // unknown property shows.
    if (!handled) throw EReadError(FParser.Located(Format(msg::SUnknownProperty, {path}), line));
}

void TReader::ReadPropValue(TContext& Context, TPersistent* Instance, TPath& Path, const TPropInfo& Prop,
                            const String& PropPath, int Line) {
    // Refused before the value is looked at, so the message concerns the property and not its
    // text.
    if (Prop.IsReadOnly()) throw EReadError(FParser.Located("Property " + PropPath + " is read-only", Line));
    // PropValueError takes the property's name from here.
    FPropPath = PropPath;
    auto what = [&] { return "Error reading " + Context.NamePath + "." + PropPath; };
    switch (Prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Color:
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
    case TPropKind::Set: {
        // Reading stays outside Guarded because its errors already carry a line. The setter is
        // code of the component, so it runs inside.
        std::int64_t value = ReadOrdinal(Prop);
        Guarded(Line, what, [&] { Prop.SetOrd(Instance, value); });
        break;
    }
    case TPropKind::String: {
        String value = ReadString();
        Guarded(Line, what, [&] { Prop.SetStr(Instance, value); });
        break;
    }
    case TPropKind::Float: {
        double value = ReadFloat();
        Guarded(Line, what, [&] { Prop.SetFloat(Instance, value); });
        break;
    }
    case TPropKind::Class:
        // PropValueError throws, so this case does not run on into the next.
        PropValueError("nested properties (" + PropPath + ".Name = ...)");
    case TPropKind::Collection: {
        if (FParser.Token() != '<') PropValueError("collection");
        auto* collection = TryAs<TCollection>(Prop.GetObj(Instance));
        if (!collection)
            throw EReadError(FParser.Located("Property " + PropPath + " holds no collection", Line));
        // The full path leads from the component to the collection: the context's path, the steps
        // of this property's dotted name, then the collection property. Items extend it with their
        // own step.
        TPath full = Context.Path;
        full.insert(full.end(), Path.begin(), Path.end());
        full.push_back({Instance->ClassType(), &Prop, -1});
        ReadCollection(Context, collection, std::move(full), PropPath);
        break;
    }
    case TPropKind::Component: {
        // nil needs no lookup, so it is set at once instead of waiting with the named references.
        if (FParser.TokenSymbolIs("nil")) {
            FParser.NextToken();
            Guarded(Line, what, [&] { Prop.SetObj(Instance, nullptr); });
            break;
        }
        if (FParser.Token() != toSymbol) PropValueError("component name");
        // The name may belong to a component further down the text, so nothing is looked up yet.
        // Line and PropPath are kept because the parser will have moved on when an error is
        // reported.
        TFixup fixup;
        fixup.Target.Component = Context.Component;
        fixup.Target.Path = Context.Path;
        fixup.Target.Path.insert(fixup.Target.Path.end(), Path.begin(), Path.end());
        fixup.Target.InstanceClass = Instance->ClassType();
        fixup.Record = Context.Record;
        fixup.Prop = &Prop;
        fixup.Name = ReadDottedName();
        fixup.PropPath = Context.NamePath + "." + PropPath;
        fixup.Line = Line;
        FFixups.push_back(std::move(fixup));
        break;
    }
    case TPropKind::Method: {
        TMethod method;
        String name;
        if (FParser.TokenSymbolIs("nil")) {
            FParser.NextToken();
        } else {
            if (FParser.Token() != toSymbol) PropValueError("method name");
            name = FParser.TokenString();
            // Handlers are looked up in the root's class, whichever component the event belongs
            // to.
            const TPublishedMethod* published = FRoot->ClassType()->FindMethod(name);
            bool error = true;
            // If the event clears error, the missing handler is accepted: its name is consumed and
            // the property keeps the value it had.
            if (!published && OnFindMethod) OnFindMethod(*this, name, error);
            if (!published && error)
                throw EReadError(FParser.Located(
                    InvalidValue(PropPath, "method " + name + " not found in " + FRoot->ClassName()), Line));
            FParser.NextToken();
            if (!published) break;
            // The handler runs on the root. For nil, method stays as constructed and is assigned
            // in that state.
            method = TMethod{FRoot, published->Code};
        }
        // SetMethod answers false when the handler's type differs from the event's, which becomes
        // a located error here.
        bool fits = true;
        Guarded(Line, what, [&] { fits = Prop.SetMethod(Instance, method); });
        if (!fits)
            throw EReadError(FParser.Located(
                InvalidValue(PropPath, "method " + name + " does not fit the event type"), Line));
        break;
    }
    }
}

std::int64_t TReader::ReadOrdinal(const TPropInfo& Prop) {
    std::int64_t value = 0;
    switch (Prop.Kind) {
    case TPropKind::Enumeration:
    case TPropKind::Boolean: {
        std::optional<int> v;
        if (FParser.Token() == toSymbol && Prop.EnumInfo) v = Prop.EnumInfo->ValueOf(FParser.TokenString());
        if (!v)
            PropValueError(Prop.Kind == TPropKind::Boolean ? String("True or False")
                                                           : Prop.EnumInfo->TypeName + " identifier");
        value = *v;
        FParser.NextToken();
        break;
    }
    case TPropKind::Set: {
        if (FParser.Token() != '[') PropValueError("set");
        // Each element sets the bit of its ordinal: elements 0 and 2 give 1 | 4 = 5, and [] gives
        // 0. Order and repeats make no difference.
        std::uint64_t bits = 0;
        if (FParser.NextToken() != ']')
            for (;;) {
                std::optional<int> v;
                if (FParser.Token() == toSymbol) v = Prop.EnumInfo->ValueOf(FParser.TokenString());
                // The bits fill 64 places, so an ordinal from 64 up is refused. After a comma an
                // element must follow, which makes [a,] an error.
                if (!v || *v >= 64) PropValueError(Prop.EnumInfo->TypeName + " identifier");
                bits |= std::uint64_t{1} << *v;
                if (FParser.NextToken() == ']') break;
                if (FParser.Token() != ',') FParser.ErrorExpected("']'");
                FParser.NextToken();
            }
        FParser.NextToken();
        value = static_cast<std::int64_t>(bits);
        break;
    }
    default: {
        // Plain numbers come first; identifiers are tried just when the property names a type
        // whose identifiers are registered.
        if (FParser.Token() == toInteger) {
            value = FParser.TokenInt();
            FParser.NextToken();
            break;
        }
        const TIntegerIdents* idents = Prop.IdentsType.empty() ? nullptr : FindIntegerIdents(Prop.IdentsType);
        if (FParser.Token() == toSymbol && idents && idents->IdentToInt &&
            idents->IdentToInt(FParser.TokenString(), value)) {
            FParser.NextToken();
            break;
        }
        PropValueError(Prop.IdentsType.empty() ? String("integer")
                                               : "integer or " + Prop.IdentsType + " identifier");
    }
    }
    return value;
}

// Replaces the collection's items with those between '<' and '>'. Both brackets are consumed here,
// the opening one by the first line.
void TReader::ReadCollection(TContext& Context, TCollection* Collection, TPath Path, const String& PropPath) {
    FParser.NextToken();
    String namePath = Context.NamePath + "." + PropPath;
    int line = FParser.SourceLine();
    // Stands outside the try block, so EndUpdate is not called if BeginUpdate itself fails.
    Guarded(
        line, [&] { return "Error reading " + namePath; }, [&] { Collection->BeginUpdate(); });
    try {
        // Items present before, such as ones made by a constructor, are removed and not merged
        // with the stored ones.
        Guarded(
            line, [&] { return "Error reading " + namePath; }, [&] { Collection->Clear(); });
        for (int index = 0; FParser.Token() != '>'; ++index) {
            if (!FParser.TokenSymbolIs("item")) FParser.ErrorExpected("'item' or '>'");
            line = FParser.SourceLine();
            FParser.NextToken();
            // A position such as item [2] is accepted and ignored; items are added in the order of
            // the text.
            if (FParser.Token() == '[') {
                FParser.NextToken();
                FParser.CheckToken(toInteger);
                FParser.NextToken();
                FParser.CheckToken(']');
                FParser.NextToken();
            }
            // Lives until the item is finished, so each item adds one level for whatever is nested
            // in it.
            TNestingGuard nesting(*this, line);
            TCollectionItem* item = nullptr;
            Guarded(
                line, [&] { return "Error reading " + namePath; }, [&] { item = Collection->Add(); });
            // The index serves messages alone, as in Panels[0].
            TContext context{item, Context.Component, Context.Record, Path,
                             namePath + "[" + IntToStr(index) + "]"};
            // The step holds the item's ID instead of its position, so a reference does not depend
            // on where the item stands when it is set.
            context.Path.push_back({Collection->ClassType(), nullptr, item->ID()});
            // Returns with "end" as the current token, which the next line consumes.
            ReadProperties(context, false);
            FParser.NextToken();
        }
        FParser.NextToken();
    } catch (...) {
        // The update is closed even after an error. A second error from EndUpdate is swallowed so
        // that the first one, which names the cause, is reported.
        try {
            Collection->EndUpdate();
        } catch (...) {
        }
        throw;
    }
    Guarded(
        line, [&] { return "Error reading " + namePath; }, [&] { Collection->EndUpdate(); });
}

// Joins the parts without the blanks the text may have between them, and leaves the token after
// the name current.
String TReader::ReadDottedName() {
    FParser.CheckToken(toSymbol);
    String name = FParser.TokenString();
    while (FParser.NextToken() == '.') {
        FParser.NextToken();
        FParser.CheckToken(toSymbol);
        name += "." + FParser.TokenString();
    }
    return name;
}

// ---- References and Loaded ----------------------------------------------------------------

TComponent* TReader::FindLocal(std::string_view Name) {
    // The root is not among its own components, so its name is compared separately and first.
    if (SameText(Name, FRoot->Name())) return FRoot;
    // One index for all references (FindComponent is a linear search). Components this
    // read created keep their record, so one freed by a setter since is not handed out.
    if (!FNameIndexBuilt) {
        // Maps live components back to their records, so that the index can tell tracked
        // components from those the root already had.
        std::unordered_map<const TComponent*, int> records;
        for (std::size_t i = 0; i < FRecords.size(); ++i)
            if (FRecords[i].Alive) records.emplace(FRecords[i].Component, static_cast<int>(i));
        for (int i = 0; i < FRoot->ComponentCount(); ++i) {
            TComponent* c = FRoot->Components(i);
            if (c->Name().empty()) continue;
            auto r = records.find(c);
            // The first component with a given name is kept, as emplace ignores later ones. A
            // record of -1 means this read does not watch the component.
            FNameIndex.emplace(AsciiLower(c->Name()), std::make_pair(c, r == records.end() ? -1 : r->second));
        }
        // Built on the first reference, when the body has been read in full. Components added to
        // the root after that are not found here.
        FNameIndexBuilt = true;
    }
    auto it = FNameIndex.find(AsciiLower(Name));
    if (it == FNameIndex.end()) return nullptr;
    int record = it->second.second;
    // A setter run by an earlier reference may have freed the component, so its record is checked
    // at each lookup.
    return record < 0 || FRecords[static_cast<std::size_t>(record)].Alive ? it->second.first : nullptr;
}

// Sets the references collected while reading, in the order of the text. A setter may free
// components, so both the holder and the target are checked anew for each one.
void TReader::FixupReferences() {
    for (TFixup& f : FFixups) {
        if (f.Record >= 0 && !FRecords[static_cast<std::size_t>(f.Record)].Alive) continue;
        // The holding object may be gone although its component lives, for instance a removed
        // collection item; such a reference is dropped.
        TObject* instance = f.Target.Resolve();
        if (!instance) continue;
        // Without a dot, find gives npos and substr takes the whole name.
        std::size_t dot = f.Name.find('.');
        std::string_view first = std::string_view(f.Name).substr(0, dot);
        // The root, a component of the root, then (plain names) a loaded module; a dotted
        // name starting elsewhere belongs to another module.
        TComponent* found = FindLocal(first);
        // Only a plain name can mean another module itself.
        if (!found && dot == String::npos) found = FindGlobalComponent(first);
        // Form2.Button1 with no local Form2 becomes module Form2 and component Button1, to be
        // settled outside this read. It is therefore no error here.
        if (!found && dot != String::npos) {
            TPendingGlobal g;
            g.Reference.Target = std::move(f.Target);
            g.Reference.Prop = f.Prop;
            g.Reference.ModuleName = String(first);
            g.Reference.ComponentName = f.Name.substr(dot + 1);
            g.Record = f.Record;
            FGlobals.push_back(std::move(g));
            continue;
        }
        std::string_view rest =
            dot == String::npos ? std::string_view() : std::string_view(f.Name).substr(dot + 1);
        // Takes one part per round: for Frame1.Panel1.Edit1, found starts as Frame1, moves to its
        // component Panel1, then to Edit1. A missing part leaves found null and ends the walk.
        while (found && !rest.empty()) {
            std::size_t next = rest.find('.');
            found =
                found == FRoot ? FindLocal(rest.substr(0, next)) : found->FindComponent(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        if (!found)
            throw EReadError(
                FParser.Located("Component " + f.Name + " not found (" + f.PropPath + ")", f.Line));
        // The setter receives a bare object pointer, so the class has to be checked before it is
        // handed over.
        if (!found->InheritsFrom(f.Prop->PropClass()))
            throw EReadError(
                FParser.Located(InvalidValue(f.PropPath, f.Prop->PropClass()->Name + " expected but " +
                                                             f.Name + " is a " + found->ClassName()),
                                f.Line));
        Guarded(
            f.Line, [&] { return "Error reading " + f.PropPath; }, [&] { f.Prop->SetObj(instance, found); });
    }
    FFixups.clear();
}

// A Loaded may free components that come later, so Alive is tested just before each call and not
// once for the whole list.
void TReader::CallLoaded() {
    // Children in reading order, then the root: a root's Loaded can rely on loaded children.
    for (std::size_t i = 0; i < FRecords.size(); ++i)
        if (FRecords[i].Alive) FRecords[i].Component->Loaded();
    FRoot->Loaded();
}

// ---- Failure ------------------------------------------------------------------------------------

void TReader::Abort(bool RootCreated) {
    // Takes a component that outlives the failed read out of the loading states. The fixups state
    // stays on while global references are still counted for it.
    auto clearStates = [](TComponent* c) {
        c->SetReadingState(false);
        c->SetLoadingState(false);
        if (GlobalReferenceCount(c) == 0) c->SetFixupsState(false);
    };
    // Dropped first, so nothing refers to components that are about to be freed.
    FFixups.clear();
    FGlobals.clear();
    for (TRecord& r : FRecords)
        if (r.Alive && !r.Created) clearStates(r.Component);
    // A root made by this read is freed, along with the components it owns. The sinks mark those
    // as dead meanwhile, so the loop below does not free them again.
    if (FRoot && RootCreated) {
        TComponent* root = FRoot;
        FRoot = nullptr;
        root->Free();
    } else if (FRoot) {
        // A root passed in by the caller is kept, with the properties set so far.
        clearStates(FRoot);
    }
    // What the root did not take with it (or all, when the root stays), last first.
    for (auto it = FRecords.rbegin(); it != FRecords.rend(); ++it)
        if (it->Alive && it->Created) it->Component->Free();
    // The sinks have to last through the freeing above, which relies on their marks, and be
    // released before FRecords is cleared, since they index it.
    ReleaseSinks();
    FRecords.clear();
}

// ---- Values for DefineProperty ----------------------------------------------------------------

void TReader::DefineProperty(const String& Name, std::function<void(TReader&)> ReadData,
                             std::function<void(TWriter&)>, bool) {
    // An object's DefineProperties calls this for each extra property it knows; only the one
    // matching the name in the text gets to read. FPropHandled also keeps a second definition of
    // that name from reading again.
    if (FPropHandled || !ReadData || FPropName.empty() || !SameText(Name, FPropName)) return;
    FPropHandled = true;
    // ReadData must consume the whole value, because ReadProperties expects the next name or "end"
    // afterwards.
    ReadData(*this);
}

void TReader::DefineBinaryProperty(const String& Name, std::function<void(const TBytes&)> ReadData,
                                   std::function<void(TBytes&)>, bool) {
    if (FPropHandled || !ReadData || FPropName.empty() || !SameText(Name, FPropName)) return;
    FPropHandled = true;
    if (FParser.Token() != toBinary) PropValueError("binary data");
    // Copied before moving on, because a following binary token would overwrite the parser's
    // buffer.
    TBytes data = FParser.TokenBinary();
    FParser.NextToken();
    try {
        ReadData(data);
    } catch (const EFilerError& e) {
        // The object's own complaint about its data: a plain exception, so that the
        // property's reading locates it.
        throw Exception(e.Message());
    }
}

void TReader::PropValueError(const String& Expected) const {
    // Running out of text is a truncated file, not a wrong value.
    if (FParser.Token() == toEOF) {
        String what = Expected;
        // The text opens the message, so its first letter is raised: "integer" gives "Integer
        // expected but end of file found".
        if (!what.empty() && what[0] >= 'a' && what[0] <= 'z') what[0] = static_cast<char>(what[0] - 32);
        FParser.ErrorExpected(what);
    }
    throw EReadError(FParser.Located(
        InvalidValue(FPropPath, Expected + " expected but " + FParser.TokenDescription() + " found")));
}

// Classifies the current token without consuming it. Integers get the smallest type that holds
// them: 127 is vaInt8, 128 is vaInt16 and 40000 is vaInt32.
TValueType TReader::NextValue() const {
    switch (FParser.Token()) {
    case toInteger: {
        std::int64_t v = FParser.TokenInt();
        if (v >= -128 && v <= 127) return vaInt8;
        if (v >= -32768 && v <= 32767) return vaInt16;
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return vaInt32;
        return vaInt64;
    }
    case toFloat:
        return vaExtended;
    case toString:
        return vaString;
    case toBinary:
        return vaBinary;
    case '(':
        return vaList;
    case '[':
        return vaSet;
    case '<':
        return vaCollection;
    case toSymbol:
        if (FParser.TokenSymbolIs("True")) return vaTrue;
        if (FParser.TokenSymbolIs("False")) return vaFalse;
        if (FParser.TokenSymbolIs("nil")) return vaNil;
        return vaIdent;
    default:
        return vaNull;
    }
}

void TReader::ReadListBegin() {
    if (FParser.Token() != '(') PropValueError("list");
    FParser.NextToken();
}

void TReader::ReadListEnd() {
    FParser.CheckToken(')');
    FParser.NextToken();
}

bool TReader::EndOfList() const {
    // Without this error, a loop that reads until the list ends would not stop on truncated text.
    if (FParser.Token() == toEOF) FParser.ErrorExpected("')'");
    return FParser.Token() == ')';
}

String TReader::ReadString() {
    if (FParser.Token() != toString) PropValueError("string");
    String value = FParser.TokenString();
    // Long strings may be written in pieces: 'ab' + 'cd' gives abcd. After a plus, another string
    // must follow.
    while (FParser.NextToken() == '+') {
        FParser.NextToken();
        FParser.CheckToken(toString);
        value += FParser.TokenString();
    }
    return value;
}

std::int64_t TReader::ReadInt64() {
    if (FParser.Token() != toInteger) PropValueError("integer");
    std::int64_t value = FParser.TokenInt();
    FParser.NextToken();
    return value;
}

int TReader::ReadInteger() {
    // The range is checked before ReadInt64 consumes the token, so the message can still quote the
    // number: 3000000000 is refused here.
    if (FParser.Token() != toInteger || FParser.TokenInt() < std::numeric_limits<std::int32_t>::min() ||
        FParser.TokenInt() > std::numeric_limits<std::int32_t>::max())
        PropValueError("32-bit integer");
    return static_cast<int>(ReadInt64());
}

bool TReader::ReadBoolean() {
    bool value = FParser.TokenSymbolIs("True");
    if (!value && !FParser.TokenSymbolIs("False")) PropValueError("True or False");
    FParser.NextToken();
    return value;
}

double TReader::ReadFloat() {
    double value = 0.0;
    // The parser fills TokenFloat for integers too, so 3 is as good as 3.0.
    if (FParser.Token() == toFloat || FParser.Token() == toInteger) {
        value = FParser.TokenFloat();
        FParser.NextToken();
        return value;
    }
    // FloatToStr writes the values without digits as INF, -INF and NAN.
    bool negative = FParser.Token() == '-';
    // The parser ties a minus to digits or $ alone, so -INF arrives as two tokens and the sign is
    // applied at the end.
    if (negative) FParser.NextToken();
    if (FParser.Token() != toSymbol || !TryStrToFloat(FParser.TokenString(), value)) PropValueError("float");
    FParser.NextToken();
    return negative ? -value : value;
}

String TReader::ReadIdent() {
    if (FParser.Token() != toSymbol) PropValueError("identifier");
    String value = FParser.TokenString();
    FParser.NextToken();
    return value;
}

// ---- Entry points -----------------------------------------------------------------------------

void ReadRootComponent(TComponent* Root, std::string_view Text, const String& FileName) {
    // The parser keeps a view of Text, which is enough because the reader does not outlive this
    // call.
    TReader reader(Text, FileName);
    reader.ReadRootComponent(Root);
}

TComponent* ReadComponent(std::string_view Text, const String& FileName, TComponent* Owner) {
    TReader reader(Text, FileName);
    return reader.ReadRootComponent(nullptr, Owner);
}

TComponent* ReadComponentFromFile(const String& FileName, TComponent* Instance, TComponent* Owner) {
    // A directory opens as a stream on some systems and then reads as nothing.
    std::error_code ignored;
    // If the check itself fails, the result is false and the open below reports the problem.
    if (std::filesystem::is_directory(std::filesystem::path(FileName), ignored))
        throw EFOpenError(Format(msg::SFOpenError, {FileName, std::strerror(EISDIR)}));
    // Cleared so that the message does not show a code left by an earlier call.
    errno = 0;
    // Binary mode keeps the bytes as stored; the parser deals with CR LF itself.
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EFOpenError(Format(msg::SFOpenError, {FileName, std::strerror(errno)}));
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw EReadError(Format(msg::SFOpenError, {FileName, std::strerror(errno)}));
    // Must stay alive until the read is over, as the parser works on a view of it.
    String text = std::move(content).str();
    if (Instance) {
        ReadRootComponent(Instance, text, FileName);
        return Instance;
    }
    return ReadComponent(text, FileName, Owner);
}

} // namespace vcl
