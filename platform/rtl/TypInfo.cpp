// SPDX-License-Identifier: MIT
#include "platform/rtl/TypInfo.h"

#include <map>

namespace vcl {

// Describes properties at run time and moves their values to and from text. An enumeration's
// ordinal is the index of its name in Names, so names and numbers convert by position, and sets
// use the same index as a bit number. TPropInfo carries its getters and setters as callable
// members, and the code picks the one that fits Kind. GetPropText and SetPropText are the two
// directions of the text form; both consult the identifier tables filled by RegisterIntegerConsts,
// so a type must be registered before its integer values can appear as names.
std::optional<int> TEnumInfo::ValueOf(std::string_view name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name)) return static_cast<int>(i);
    return std::nullopt;
}

// Gives nullptr for an ordinal without a name, which GetPropText uses to fall back to the number.
// The pointer refers into Names and lasts only as long as that list is unchanged.
const String* TEnumInfo::NameOf(std::int64_t ordinal) const {
    if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(Names.size())) return nullptr;
    return &Names[static_cast<std::size_t>(ordinal)];
}

const TEnumInfo& BooleanEnumInfo() {
    // The order matters: "False" at index 0 and "True" at index 1 make the index equal to the
    // ordinal of the bool.
    static const TEnumInfo info{"Boolean", {"False", "True"}};
    return info;
}

// ---- Integer identifiers ------------------------------------------------------------------

namespace {
std::map<String, TIntegerIdents>& IdentTables() {
    // A local static is built on first use, so types can be registered from static initialisers in
    // any order.
    static std::map<String, TIntegerIdents> tables;
    return tables;
}
} // namespace

void RegisterIntegerConsts(const String& typeName, TIntegerIdents idents) {
    // Registering a type name again replaces its table. Map entries stay where they are when
    // others are added, so pointers handed out by FindIntegerIdents remain valid.
    IdentTables()[typeName] = std::move(idents);
}

const TIntegerIdents* FindIntegerIdents(std::string_view typeName) {
    auto it = IdentTables().find(String(typeName));
    return it == IdentTables().end() ? nullptr : &it->second;
}

// ---- TPropInfo ------------------------------------------------------------------------------

bool TPropInfo::IsOrdinal() const {
    switch (Kind) {
    case TPropKind::Integer:
    case TPropKind::Enumeration:
    case TPropKind::Set:
    case TPropKind::Boolean:
    case TPropKind::Color:
        return true;
    default:
        return false;
    }
}

bool TPropInfo::IsReadOnly() const {
    switch (Kind) {
    case TPropKind::String:
        // An empty setter is what marks a property as read-only; the default branch applies the
        // same test to the ordinal kinds through SetOrd.
        return !SetStr;
    case TPropKind::Float:
        return !SetFloat;
    case TPropKind::Class:
    case TPropKind::Collection:
        return false; // written into the existing object
    case TPropKind::Component:
        return !SetObj;
    case TPropKind::Method:
        return !SetMethod;
    default:
        return !SetOrd;
    }
}

bool TPropInfo::IsStored(const TObject* object) const {
    // Stored set to false settles the matter without asking StoredFn. With no StoredFn the
    // property counts as stored.
    if (!Stored) return false;
    return !StoredFn || StoredFn(object);
}

bool TPropInfo::IsDefaultValue(const TObject* object) const {
    switch (Kind) {
    case TPropKind::String:
        return GetStr(object).empty();
    case TPropKind::Float:
        return GetFloat(object) == 0.0;
    case TPropKind::Component:
        return GetObj(object) == nullptr;
    case TPropKind::Class:
    case TPropKind::Collection:
        return GetObj(object) == nullptr;
    case TPropKind::Method:
        return !GetMethod(object).Assigned();
    default:
        // An ordinal property without a declared Default is never at its default, not even when
        // its value is 0.
        return Default.has_value() && GetOrd(object) == *Default;
    }
}

// Copies the nearest inherited description into info and returns a builder on the copy, so later
// changes leave the parent's description as it was. The search starts at the parent, so a class
// without one, or a name unknown there, raises EAssertionFailed.
TPropBuilder RedeclareProperty(TClassInfo& info, std::string_view name) {
    const TPropInfo* inherited = info.Parent ? info.Parent->FindProperty(name) : nullptr;
    if (!inherited) throw EAssertionFailed(Format("Cannot redeclare unknown property %s", {name}));
    auto copy = std::make_unique<TPropInfo>(*inherited);
    info.DeclaredProps.push_back(std::move(copy));
    return TPropBuilder(*info.DeclaredProps.back());
}

// ---- Access by name ---------------------------------------------------------------------------

const TPropInfo* GetPropInfo(const TObject* object, std::string_view name) {
    return object ? object->ClassType()->FindProperty(name) : nullptr;
}

std::int64_t GetOrdProp(const TObject* object, const TPropInfo& prop) {
    return prop.GetOrd(object);
}

void SetOrdProp(TObject* object, const TPropInfo& prop, std::int64_t value) {
    if (!prop.SetOrd) throw EInvalidOperation(Format("Property %s is read-only", {prop.Name}));
    prop.SetOrd(object, value);
}

String SetToString(const TEnumInfo& elements, std::uint64_t bits, bool brackets) {
    String out;
    // Stops at 64 because bits has no more positions and a wider shift is undefined. Bits without
    // a name are left out; with names A, B and C, the value 5 gives "[A, C]".
    for (std::size_t i = 0; i < elements.Names.size() && i < 64; ++i) {
        if (!(bits & (std::uint64_t{1} << i))) continue;
        if (!out.empty()) out += ", ";
        out += elements.Names[i];
    }
    return brackets ? "[" + out + "]" : out;
}

// Accepts the text of SetToString with or without brackets, and names in any case. "[A, C]" over
// A, B and C sets bits 0 and 2, giving 5; naming an element twice has no further effect.
std::uint64_t StringToSet(const TEnumInfo& elements, std::string_view text) {
    String body = Trim(text);
    if (!body.empty() && body.front() == '[') {
        // A lone "[" fails here too, since its last character is not "]", so at least two
        // characters remain for the substr below.
        if (body.back() != ']') throw EConvertError(Format("Invalid set value '%s'", {text}));
        body = body.substr(1, body.size() - 2);
    }
    std::uint64_t bits = 0;
    std::size_t pos = 0;
    // Using <= lets an empty body through one pass, where the empty name without a comma is
    // accepted and the result is the empty set.
    while (pos <= body.size()) {
        std::size_t comma = body.find(',', pos);
        String name =
            Trim(std::string_view(body).substr(pos, comma == String::npos ? String::npos : comma - pos));
        if (!name.empty()) {
            auto v = elements.ValueOf(name);
            if (!v) throw EConvertError(Format("'%s' is not a valid %s value", {name, elements.TypeName}));
            bits |= std::uint64_t{1} << *v;
        } else if (comma != String::npos) {
            throw EConvertError(Format("Invalid set value '%s'", {text}));
        }
        if (comma == String::npos) break;
        pos = comma + 1;
    }
    return bits;
}

String GetPropText(const TObject* object, const TPropInfo& prop) {
    switch (prop.Kind) {
    case TPropKind::String:
        return prop.GetStr(object);
    case TPropKind::Float:
        return FloatToStr(prop.GetFloat(object));
    case TPropKind::Enumeration:
    case TPropKind::Boolean: {
        std::int64_t v = prop.GetOrd(object);
        if (const String* n = prop.EnumInfo ? prop.EnumInfo->NameOf(v) : nullptr) return *n;
        return IntToStr(v);
    }
    case TPropKind::Set:
        return SetToString(*prop.EnumInfo, static_cast<std::uint64_t>(prop.GetOrd(object)));
    case TPropKind::Integer:
    case TPropKind::Color: {
        std::int64_t v = prop.GetOrd(object);
        if (!prop.IdentsType.empty())
            if (const TIntegerIdents* t = FindIntegerIdents(prop.IdentsType)) {
                String ident;
                // An identifier is used only if the registered function knows this value;
                // otherwise the plain number is written.
                if (t->IntToIdent && t->IntToIdent(v, ident)) return ident;
            }
        return IntToStr(v);
    }
    default:
        throw EInvalidOperation(Format("Property %s has no text form", {prop.Name}));
    }
}

// Each branch converts the text before it calls the setter, so text that fails to convert leaves
// the property unchanged. A missing setter breaks out of the switch to the read-only error at the
// end, while success returns directly.
void SetPropText(TObject* object, const TPropInfo& prop, std::string_view text) {
    switch (prop.Kind) {
    case TPropKind::String:
        if (!prop.SetStr) break;
        prop.SetStr(object, String(text));
        return;
    case TPropKind::Float:
        if (!prop.SetFloat) break;
        prop.SetFloat(object, StrToFloat(text));
        return;
    case TPropKind::Enumeration:
    case TPropKind::Boolean: {
        if (!prop.SetOrd) break;
        if (auto v = prop.EnumInfo ? prop.EnumInfo->ValueOf(text) : std::nullopt) {
            prop.SetOrd(object, *v);
            return;
        }
        if (prop.Kind == TPropKind::Boolean) {
            // Text that is not an element name may still be a number, so "-1" or "1" sets the
            // property to 1.
            prop.SetOrd(object, StrToBool(text) ? 1 : 0);
            return;
        }
        throw EConvertError(Format("'%s' is not a valid %s value", {text, prop.EnumInfo->TypeName}));
    }
    case TPropKind::Set:
        if (!prop.SetOrd) break;
        prop.SetOrd(object, static_cast<std::int64_t>(StringToSet(*prop.EnumInfo, text)));
        return;
    case TPropKind::Integer:
    case TPropKind::Color: {
        if (!prop.SetOrd) break;
        std::int64_t v = 0;
        // Numbers are tried first, including the "$" hexadecimal form, and identifiers only when
        // that fails.
        if (TryStrToInt64(text, v)) {
            prop.SetOrd(object, v);
            return;
        }
        if (!prop.IdentsType.empty())
            if (const TIntegerIdents* t = FindIntegerIdents(prop.IdentsType))
                if (t->IdentToInt && t->IdentToInt(text, v)) {
                    prop.SetOrd(object, v);
                    return;
                }
        throw EConvertError(Format(msg::SInvalidInteger, {text}));
    }
    default:
        throw EInvalidOperation(Format("Property %s has no text form", {prop.Name}));
    }
    throw EInvalidOperation(Format("Property %s is read-only", {prop.Name}));
}

} // namespace vcl
