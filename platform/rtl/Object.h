// SPDX-License-Identifier: MIT
// TObject, class information and the class registry, messages and checked casts.
//
// Every class of the framework declares itself with VCL_CLASS(Self, Base) inside its
// body and describes its published members once in its source file with
// VCL_CLASS_IMPL(Self) { ... } (see TypInfo.h). The description is built on first use.
// Classes that stored descriptions create by name are registered with RegisterClass.
#pragma once

#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

class TObject;
class TComponent;
class TCollection;
class TPropInfo;
class TMethodCode;
struct TClassInfo;
using TClass = const TClassInfo*;

// ---- Messages -------------------------------------------------------------------------

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct TMessage {
    std::uint32_t Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

template <class T>
inline LPARAM ObjectToLParam(T* object) { return reinterpret_cast<LPARAM>(static_cast<TObject*>(object)); }
inline TObject* LParamToObject(LPARAM value) { return reinterpret_cast<TObject*>(value); }

// ---- Class information -------------------------------------------------------------------

// A method a class publishes by name, so that stored descriptions can bind events to it.
struct TPublishedMethod {
    String Name;
    std::shared_ptr<const TMethodCode> Code;
};

struct TClassInfo {
    String Name;
    TClass Parent = nullptr;
    // Creates an instance for a stored description: the argument is the owner for
    // components and the collection for collection items. Null for abstract classes.
    std::function<TObject*(TObject*)> Factory;
    enum class Construction { None, Component, CollectionItem, Plain } ConstructedAs = Construction::None;

    std::vector<std::unique_ptr<TPropInfo>> DeclaredProps; // in declaration order
    std::vector<TPublishedMethod> Methods;

    bool InheritsFrom(TClass other) const;
    // All published properties, the ancestors' first; a redeclared property keeps the
    // ancestor's position and takes the descendant's settings.
    const std::vector<const TPropInfo*>& Properties() const;
    const TPropInfo* FindProperty(std::string_view name) const; // case-insensitive
    const TPublishedMethod* FindMethod(std::string_view name) const;
    const TPublishedMethod* FindMethodByCode(const TMethodCode* code) const;

    ~TClassInfo();

private:
    mutable std::vector<const TPropInfo*> FAllProps;
    mutable bool FAllPropsBuilt = false;
};

// Class registry used to create classes by name (case-insensitive).
void RegisterClass(TClass cls);
void UnRegisterClass(TClass cls);
TClass GetClass(std::string_view name);  // null when unknown
TClass FindClass(std::string_view name); // EClassNotFound when unknown

// ---- TObject --------------------------------------------------------------------------

#define VCL_CLASS(Self, Base)                                                                      \
public:                                                                                            \
    using inherited = Base;                                                                        \
    static ::vcl::TClass StaticClass();                                                            \
    ::vcl::TClass ClassType() const override { return StaticClass(); }                            \
                                                                                                   \
private:

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    const String& ClassName() const { return ClassType()->Name; }
    bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }
    template <class T>
    bool Is() const { return InheritsFrom(T::StaticClass()); }

    // Message dispatch: a class handles its own message numbers and passes the rest
    // to its base; the root hands unknown messages to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // Frees the object in two phases: BeforeDestruction runs while the object is whole
    // (free notifications, type tests still work), then the destructors run.
    void Free();
    bool IsBeingFreed() const { return FFreeing; }

protected:
    virtual void BeforeDestruction() {}

private:
    bool FFreeing = false;
};

// Null-safe Free, and Free-then-clear.
inline void FreeObject(TObject* object) {
    if (object) object->Free();
}
template <class T>
void FreeAndNil(T*& object) {
    T* p = object;
    object = nullptr;
    FreeObject(p);
}

// unique_ptr that frees through Free, for components held outside the owner tree.
struct TFreeDeleter {
    void operator()(TObject* object) const { FreeObject(object); }
};
template <class T>
using TOwnedPtr = std::unique_ptr<T, TFreeDeleter>;

// Checked cast: null stays null, an object of another class raises EInvalidCast.
template <class T>
T* As(TObject* object) {
    if (!object) return nullptr;
    if (!object->Is<T>()) throw EInvalidCast(msg::SInvalidCast);
    return static_cast<T*>(object);
}
template <class T>
const T* As(const TObject* object) {
    if (!object) return nullptr;
    if (!object->Is<T>()) throw EInvalidCast(msg::SInvalidCast);
    return static_cast<const T*>(object);
}
// Type test and cast in one: null when the object is of another class.
template <class T>
T* TryAs(TObject* object) {
    return object && object->Is<T>() ? static_cast<T*>(object) : nullptr;
}

} // namespace vcl
