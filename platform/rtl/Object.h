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
#include <new>
#include <vector>

namespace vcl {

class TObject;
class TComponent;
class TCollection;
class TPropInfo;
class TMethodCode;
struct TLifeBlock;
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

template <class T> inline LPARAM ObjectToLParam(T* object) {
    return reinterpret_cast<LPARAM>(static_cast<TObject*>(object));
}
inline TObject* LParamToObject(LPARAM value) {
    return reinterpret_cast<TObject*>(value);
}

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

#define VCL_CLASS(Self, Base)                                                                                \
public:                                                                                                      \
    using inherited = Base;                                                                                  \
    static ::vcl::TClass StaticClass();                                                                      \
    ::vcl::TClass ClassType() const override {                                                               \
        return StaticClass();                                                                                \
    }                                                                                                        \
                                                                                                             \
private:

// Lifetime. Every way C++ offers to end an object goes through the same two phases:
//
//   1. BeforeDestruction, while the object is whole: free notification, leaving its
//      parent, owner and lists. Its weak references (TWeakRef) expire here.
//   2. The destructors, and the memory.
//
// `delete`, `std::unique_ptr`, Free() and an owner's end all arrive at TObject's
// destroying operator delete, which runs phase 1 before any destructor. An object that
// is not on the heap (a stack object, a member) runs phase 1 from the top of the
// destructor of its own class (BeginDestroy); an owner or a handler that frees it runs
// phase 1 only, and its scope ends it later.
//
// While messages are being dispatched (any TDispatchScope is open, which the window
// procedures, Perform, timers and every loop of the framework open), a freed component,
// collection or collection item runs phase 1 at once and keeps its memory until the
// outermost scope closes. Sub-objects (fonts, canvases, bitmaps, links) go at once, in
// the order their owner lets go of them. So a handler may free anything, itself, its
// control or its form included, and the code that called it may go on touching the
// object: it only has to stop doing the object's work, which IsBeingFreed() tells.
// Library code never guards memory by hand.
class TObject {
public:
    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    // Objects made with new are known to be on the heap; that is how a Free of a stack
    // object ends only its first phase instead of corrupting memory.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    // For a constructor that throws; everything else reaches the destroying form.
    static void operator delete(void* memory) noexcept;
    static void operator delete(TObject* object, std::destroying_delete_t);

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    const String& ClassName() const { return ClassType()->Name; }
    bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }
    template <class T> bool Is() const { return InheritsFrom(T::StaticClass()); }

    // Message dispatch: a class handles its own message numbers and passes the rest
    // to its base; the root hands unknown messages to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // The same as delete: both phases, the memory deferred inside a dispatch.
    void Free() { delete this; }
    // True from the start of the first phase on.
    bool IsBeingFreed() const { return FFreeing; }

protected:
    virtual void BeforeDestruction() {}
    // Whether a free inside a dispatch keeps the memory until the dispatch has returned.
    virtual bool DefersRelease() const { return false; }
    // Runs the first phase unless it has run. The first statement of the destructor of
    // every class whose parts others know of, so that an object ended without delete is
    // still whole while its clients let go of it.
    void BeginDestroy();

private:
    friend class TWeakRefBase;
    friend class TDispatchScope;
    void Release();

    TLifeBlock* FLife = nullptr;
    bool FFreeing = false;
    bool FOnHeap = false;
    bool FDeferred = false;
};

// Open while messages are dispatched or handlers run: objects freed meanwhile keep their
// memory until the outermost scope closes. Cheap: a counter.
class TDispatchScope {
public:
    TDispatchScope() noexcept { ++FDepth; }
    ~TDispatchScope() {
        if (--FDepth == 0 && FHasDeferred) ReleaseDeferred();
    }
    TDispatchScope(const TDispatchScope&) = delete;
    TDispatchScope& operator=(const TDispatchScope&) = delete;

    static bool Active() noexcept { return FDepth > 0; }

private:
    friend class TObject;
    static void ReleaseDeferred();
    static inline thread_local int FDepth = 0;
    static inline thread_local bool FHasDeferred = false;
};

class TWeakRefBase {
protected:
    TWeakRefBase() = default;
    explicit TWeakRefBase(const TObject* object);
    TWeakRefBase(const TWeakRefBase& other) noexcept;
    TWeakRefBase& operator=(const TWeakRefBase& other) noexcept;
    ~TWeakRefBase();
    TObject* Target() const noexcept;

private:
    TLifeBlock* FBlock = nullptr;
};

// A reference that reads null once its object has begun to be freed.
template <class T> class TWeakRef : private TWeakRefBase {
public:
    TWeakRef() = default;
    TWeakRef(T* object) : TWeakRefBase(object), FObject(object) {}
    T* Get() const noexcept { return Target() ? FObject : nullptr; }
    T* operator->() const noexcept { return Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool Expired() const noexcept { return Get() == nullptr; }

private:
    T* FObject = nullptr;
};

// Null-safe Free, and Free-then-clear.
inline void FreeObject(TObject* object) {
    if (object) object->Free();
}
template <class T> void FreeAndNil(T*& object) {
    T* p = object;
    object = nullptr;
    FreeObject(p);
}

// unique_ptr that frees through Free, for components held outside the owner tree.
struct TFreeDeleter {
    void operator()(TObject* object) const { FreeObject(object); }
};
template <class T> using TOwnedPtr = std::unique_ptr<T, TFreeDeleter>;

// Checked cast: null stays null, an object of another class raises EInvalidCast.
template <class T> T* As(TObject* object) {
    if (!object) return nullptr;
    if (!object->Is<T>()) throw EInvalidCast(msg::SInvalidCast);
    return static_cast<T*>(object);
}
template <class T> const T* As(const TObject* object) {
    if (!object) return nullptr;
    if (!object->Is<T>()) throw EInvalidCast(msg::SInvalidCast);
    return static_cast<const T*>(object);
}
// Type test and cast in one: null when the object is of another class.
template <class T> T* TryAs(TObject* object) {
    return object && object->Is<T>() ? static_cast<T*>(object) : nullptr;
}

} // namespace vcl
