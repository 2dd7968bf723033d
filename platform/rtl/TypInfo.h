// SPDX-License-Identifier: MIT
// Run-time type information of published properties, and the class description
// builder behind VCL_CLASS_IMPL.
//
//   VCL_CLASS_IMPL(TMyControl) {
//       c.Integer("Left", &TMyControl::Left, &TMyControl::SetLeft).NoDefault();
//       c.Enum("Align", &TMyControl::Align, &TMyControl::SetAlign, AlignInfo()).Default(alNone);
//       c.Event("OnClick", &TMyControl::OnClick, &TMyControl::SetOnClick);
//   }
//
// Getters and setters are member functions or callables taking the object pointer.
#pragma once

#include "platform/rtl/Events.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Set.h"

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace vcl {

class TPersistent;

// Checked conversions of a factory's argument (defined with the classes).
TComponent* ComponentArg(TObject* owner);
TCollection* CollectionArg(TObject* collection);

enum class TPropKind {
    Integer,     // 32-bit integer (Int64 values are kept in the same slot)
    Enumeration, // ordinal with names
    Set,         // bit mask over an enumeration
    Boolean,
    String,
    Float,
    Color,      // integer written through the colour identifiers
    Class,      // owned persistent sub-object, written as nested properties
    Collection, // owned collection, written as < item ... end >
    Component,  // reference to a component, written by name
    Method,     // event, written by method name
};

// Names of an enumeration's values, in ordinal order from 0.
struct TEnumInfo {
    String TypeName;
    std::vector<String> Names;
    // Ordinal of a name (case-insensitive), or nullopt.
    std::optional<int> ValueOf(std::string_view name) const;
    const String* NameOf(std::int64_t ordinal) const;
};

// Identifier tables for integer types such as colours and cursors ("clRed" <-> 255).
struct TIntegerIdents {
    std::function<bool(std::string_view ident, std::int64_t& value)> IdentToInt;
    std::function<bool(std::int64_t value, String& ident)> IntToIdent;
};
void RegisterIntegerConsts(const String& typeName, TIntegerIdents idents);
const TIntegerIdents* FindIntegerIdents(std::string_view typeName);

class TPropInfo {
public:
    String Name;
    TPropKind Kind = TPropKind::Integer;
    const TEnumInfo* EnumInfo = nullptr; // enumeration names, or a set's element names
    String IdentsType;                   // integer identifier table (colours: "TColor")
    std::function<TClass()> PropClass;   // for Class, Collection and Component
    const std::type_info* MethodSignature = nullptr;

    // Default of an ordinal; nullopt is the platform's "nodefault" (always stored).
    std::optional<std::int64_t> Default;
    // Stored rule: evaluated per object; empty means "stored".
    std::function<bool(const TObject*)> StoredFn;
    bool Stored = true;

    std::function<std::int64_t(const TObject*)> GetOrd;
    std::function<void(TObject*, std::int64_t)> SetOrd;
    std::function<String(const TObject*)> GetStr;
    std::function<void(TObject*, const String&)> SetStr;
    std::function<double(const TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<TObject*(const TObject*)> GetObj;
    std::function<void(TObject*, TObject*)> SetObj;
    std::function<TMethod(const TObject*)> GetMethod;
    // Returns false when the method's signature does not fit the event type.
    std::function<bool(TObject*, const TMethod&)> SetMethod;

    bool IsOrdinal() const;
    bool IsReadOnly() const;
    // The stored rule alone (stored False / a predicate).
    bool IsStored(const TObject* object) const;
    // True when the value equals the property's default and so is not written:
    // ordinals equal to a declared default, empty strings, zero floats, nil
    // references and unassigned events.
    bool IsDefaultValue(const TObject* object) const;
};

// ---- Builder ------------------------------------------------------------------------------

// Chained settings of one property.
class TPropBuilder {
public:
    explicit TPropBuilder(TPropInfo& info) : FInfo(info) {}
    TPropBuilder& Default(std::int64_t value) {
        FInfo.Default = value;
        return *this;
    }
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>> TPropBuilder& Default(E value) {
        FInfo.Default = static_cast<std::int64_t>(value);
        return *this;
    }
    template <class E> TPropBuilder& Default(TSet<E> value) {
        FInfo.Default = static_cast<std::int64_t>(value.Bits());
        return *this;
    }
    TPropBuilder& NoDefault() {
        FInfo.Default.reset();
        return *this;
    }
    TPropBuilder& Stored(bool value) {
        FInfo.Stored = value;
        FInfo.StoredFn = nullptr;
        return *this;
    }
    template <class T> TPropBuilder& Stored(bool (T::*pred)() const) {
        FInfo.StoredFn = [pred](const TObject* o) { return (static_cast<const T*>(o)->*pred)(); };
        return *this;
    }
    TPropBuilder& StoredIf(std::function<bool(const TObject*)> pred) {
        FInfo.StoredFn = std::move(pred);
        return *this;
    }
    TPropBuilder& Idents(String typeName) {
        FInfo.IdentsType = std::move(typeName);
        return *this;
    }

private:
    TPropInfo& FInfo;
};

namespace detail {

template <class T, class G> auto CallGet(const G& getter, const TObject* o) {
    return std::invoke(getter, const_cast<T*>(static_cast<const T*>(o)));
}
template <class T, class S, class V> void CallSet(const S& setter, TObject* o, V&& v) {
    std::invoke(setter, static_cast<T*>(o), std::forward<V>(v));
}

template <class E> struct SetTraits;
template <class E> struct SetTraits<TSet<E>> { using Element = E; };

} // namespace detail

template <class T> class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo& info) : FInfo(info) {}

    template <class G, class S> TPropBuilder Integer(String name, G get, S set) {
        auto& p = Add(std::move(name), TPropKind::Integer);
        p.GetOrd = [get](const TObject* o) { return static_cast<std::int64_t>(detail::CallGet<T>(get, o)); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetOrd = [set](TObject* o, std::int64_t v) { SetNumber(set, o, v); };
        return TPropBuilder(p);
    }

    template <class G, class S> TPropBuilder Boolean(String name, G get, S set) {
        auto& p = Add(std::move(name), TPropKind::Boolean);
        p.EnumInfo = &BooleanInfo();
        p.GetOrd = [get](const TObject* o) { return detail::CallGet<T>(get, o) ? std::int64_t{1} : 0; };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetOrd = [set](TObject* o, std::int64_t v) { detail::CallSet<T>(set, o, v != 0); };
        return TPropBuilder(p);
    }

    template <class G, class S> TPropBuilder Enum(String name, G get, S set, const TEnumInfo& names) {
        auto& p = Add(std::move(name), TPropKind::Enumeration);
        p.EnumInfo = &names;
        p.GetOrd = [get](const TObject* o) { return static_cast<std::int64_t>(detail::CallGet<T>(get, o)); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetOrd = [set](TObject* o, std::int64_t v) { SetEnum(set, o, v); };
        return TPropBuilder(p);
    }

    // Sets: the getter returns a TSet<E>, the setter takes one.
    template <class G, class S> TPropBuilder Set(String name, G get, S set, const TEnumInfo& elementNames) {
        auto& p = Add(std::move(name), TPropKind::Set);
        p.EnumInfo = &elementNames;
        p.GetOrd = [get](const TObject* o) {
            return static_cast<std::int64_t>(detail::CallGet<T>(get, o).Bits());
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetOrd = [set](TObject* o, std::int64_t v) {
                using SetType = std::decay_t<decltype(detail::CallGet<T>(get, o))>;
                detail::CallSet<T>(set, o, SetType::FromBits(static_cast<std::uint64_t>(v)));
            };
        return TPropBuilder(p);
    }

    template <class G, class S> TPropBuilder Str(String name, G get, S set) {
        auto& p = Add(std::move(name), TPropKind::String);
        p.GetStr = [get](const TObject* o) { return String(detail::CallGet<T>(get, o)); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetStr = [set](TObject* o, const String& v) { detail::CallSet<T>(set, o, v); };
        return TPropBuilder(p);
    }

    template <class G, class S> TPropBuilder Float(String name, G get, S set) {
        auto& p = Add(std::move(name), TPropKind::Float);
        p.GetFloat = [get](const TObject* o) { return static_cast<double>(detail::CallGet<T>(get, o)); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetFloat = [set](TObject* o, double v) { SetNumber(set, o, v); };
        return TPropBuilder(p);
    }

    // A colour: an integer written with the colour identifiers ("clRed").
    template <class G, class S> TPropBuilder Color(String name, G get, S set) {
        TPropBuilder b = Integer(std::move(name), get, set);
        FInfo.DeclaredProps.back()->Kind = TPropKind::Color;
        b.Idents("TColor");
        return b;
    }

    // An owned sub-object (font, bitmap, string list): written as nested properties,
    // read into the existing object. The setter, if any, copies (Assign).
    template <class G, class S> TPropBuilder Object(String name, G get, S set) {
        return AddObject(std::move(name), TPropKind::Class, get, set);
    }
    template <class G, class S> TPropBuilder Collection(String name, G get, S set) {
        return AddObject(std::move(name), TPropKind::Collection, get, set);
    }
    // A reference to a component elsewhere, written by name.
    template <class G, class S> TPropBuilder Component(String name, G get, S set) {
        return AddObject(std::move(name), TPropKind::Component, get, set);
    }

    template <class G, class S> TPropBuilder Event(String name, G get, S set) {
        auto& p = Add(std::move(name), TPropKind::Method);
        using EventType =
            std::decay_t<decltype(detail::CallGet<T>(get, static_cast<const TObject*>(nullptr)))>;
        p.MethodSignature = &typeid(typename EventType::Signature);
        p.GetMethod = [get](const TObject* o) { return detail::CallGet<T>(get, o).ToMethod(); };
        p.SetMethod = [set](TObject* o, const TMethod& m) {
            EventType e;
            if (!EventType::TryFromMethod(m, e)) return false;
            detail::CallSet<T>(set, o, e);
            return true;
        };
        return TPropBuilder(p);
    }

    // Publishes a handler method by name for stored descriptions.
    template <auto PM> void Method(String name) {
        FInfo.Methods.push_back(TPublishedMethod{std::move(name), MethodCodeOf<PM>()});
    }

    // Redeclares an inherited property with other settings (default, stored rule).
    TPropBuilder Redeclare(std::string_view name);

    // Builds the class information once; called by VCL_CLASS_IMPL.
    static TClass Build(const char* name, TClass parent, void (*describe)(TClassBuilder<T>&)) {
        auto* info = new TClassInfo; // lives for the whole program, like the platform's class data
        info->Name = name;
        info->Parent = parent;
        SetFactory(*info);
        TClassBuilder<T> builder(*info);
        describe(builder);
        return info;
    }

private:
    TPropInfo& Add(String name, TPropKind kind) {
        auto p = std::make_unique<TPropInfo>();
        p->Name = std::move(name);
        p->Kind = kind;
        FInfo.DeclaredProps.push_back(std::move(p));
        return *FInfo.DeclaredProps.back();
    }

    template <class G, class S> TPropBuilder AddObject(String name, TPropKind kind, G get, S set) {
        auto& p = Add(std::move(name), kind);
        using Ptr = decltype(detail::CallGet<T>(get, static_cast<const TObject*>(nullptr)));
        using Pointee = std::remove_cv_t<std::remove_pointer_t<Ptr>>;
        p.PropClass = [] { return Pointee::StaticClass(); };
        p.GetObj = [get](const TObject* o) -> TObject* {
            return const_cast<Pointee*>(detail::CallGet<T>(get, o));
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetObj = [set](TObject* o, TObject* v) {
                detail::CallSet<T>(set, o, v ? As<Pointee>(v) : static_cast<Pointee*>(nullptr));
            };
        return TPropBuilder(p);
    }

    template <class S, class V> static void SetNumber(const S& set, TObject* o, V v) {
        using Arg = typename SetterArg<S>::type;
        detail::CallSet<T>(set, o, static_cast<Arg>(v));
    }
    template <class S> static void SetEnum(const S& set, TObject* o, std::int64_t v) {
        using Arg = typename SetterArg<S>::type;
        detail::CallSet<T>(set, o, static_cast<Arg>(v));
    }

    template <class S> struct SetterArg;
    template <class C, class R, class V> struct SetterArg<R (C::*)(V)> { using type = std::decay_t<V>; };
    template <class F> struct SetterArg : SetterArg<decltype(&F::operator())> {};
    template <class L, class R, class O, class V> struct SetterArg<R (L::*)(O, V) const> {
        using type = std::decay_t<V>;
    };

    static void SetFactory(TClassInfo& info) {
        if constexpr (std::is_abstract_v<T>) {
            info.ConstructedAs = TClassInfo::Construction::None;
        } else if constexpr (std::is_constructible_v<T, TComponent*> && std::is_base_of_v<TComponent, T>) {
            info.ConstructedAs = TClassInfo::Construction::Component;
            info.Factory = [](TObject* owner) -> TObject* { return new T(ComponentArg(owner)); };
        } else if constexpr (std::is_constructible_v<T, TCollection*> &&
                             !std::is_constructible_v<T, TComponent*>) {
            info.ConstructedAs = TClassInfo::Construction::CollectionItem;
            info.Factory = [](TObject* collection) -> TObject* { return new T(CollectionArg(collection)); };
        } else if constexpr (std::is_default_constructible_v<T>) {
            info.ConstructedAs = TClassInfo::Construction::Plain;
            info.Factory = [](TObject*) -> TObject* { return new T(); };
        }
    }

    static const TEnumInfo& BooleanInfo();

    TClassInfo& FInfo;
};

const TEnumInfo& BooleanEnumInfo();
template <class T> const TEnumInfo& TClassBuilder<T>::BooleanInfo() {
    return BooleanEnumInfo();
}

TPropBuilder RedeclareProperty(TClassInfo& info, std::string_view name);
template <class T> TPropBuilder TClassBuilder<T>::Redeclare(std::string_view name) {
    return RedeclareProperty(FInfo, name);
}

#define VCL_CLASS_IMPL(Self)                                                                                 \
    static void vcl_describe_##Self(::vcl::TClassBuilder<Self>& c);                                          \
    ::vcl::TClass Self::StaticClass() {                                                                      \
        static const ::vcl::TClass info =                                                                    \
            ::vcl::TClassBuilder<Self>::Build(#Self, Self::inherited::StaticClass(), &vcl_describe_##Self);  \
        return info;                                                                                         \
    }                                                                                                        \
    static void vcl_describe_##Self([[maybe_unused]] ::vcl::TClassBuilder<Self>& c)

// ---- Generic property access (by name) -------------------------------------------------------

const TPropInfo* GetPropInfo(const TObject* object, std::string_view name);
std::int64_t GetOrdProp(const TObject* object, const TPropInfo& prop);
void SetOrdProp(TObject* object, const TPropInfo& prop, std::int64_t value);
// The value as the stored text form writes it: identifiers for enumerations, Booleans
// and colours with names, [a, b] for sets, numbers otherwise.
String GetPropText(const TObject* object, const TPropInfo& prop);
// Sets an ordinal, string or float property from text; EConvertError on a bad value.
void SetPropText(TObject* object, const TPropInfo& prop, std::string_view text);
String SetToString(const TEnumInfo& elements, std::uint64_t bits, bool brackets = true);
std::uint64_t StringToSet(const TEnumInfo& elements, std::string_view text); // EConvertError

} // namespace vcl
