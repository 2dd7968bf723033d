// SPDX-License-Identifier: MIT
#include "platform/rtl/Object.h"

#include "platform/rtl/Events.h"
#include "platform/rtl/TypInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace vcl {

// ---- TClassInfo -----------------------------------------------------------------------

TClassInfo::~TClassInfo() = default;

bool TClassInfo::InheritsFrom(TClass other) const {
    for (TClass c = this; c; c = c->Parent)
        if (c == other) return true;
    return false;
}

const std::vector<const TPropInfo*>& TClassInfo::Properties() const {
    if (FAllPropsBuilt) return FAllProps;
    std::vector<const TPropInfo*> all;
    if (Parent) all = Parent->Properties();
    for (const auto& p : DeclaredProps) {
        auto same = std::find_if(all.begin(), all.end(),
                                 [&](const TPropInfo* q) { return SameText(q->Name, p->Name); });
        if (same != all.end())
            *same = p.get();
        else
            all.push_back(p.get());
    }
    FAllProps = std::move(all);
    FAllPropsBuilt = true;
    return FAllProps;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TPropInfo* p : Properties())
        if (SameText(p->Name, name)) return p;
    return nullptr;
}

// Starts at the class itself, so a method hides an ancestor's method of the same name.
const TPublishedMethod* TClassInfo::FindMethod(std::string_view name) const {
    for (TClass c = this; c; c = c->Parent)
        for (const auto& m : c->Methods)
            if (SameText(m.Name, name)) return &m;
    return nullptr;
}

// Compares the identity of the code object, not its name, to lead from a bound method back to its
// published entry.
const TPublishedMethod* TClassInfo::FindMethodByCode(const TMethodCode* code) const {
    if (!code) return nullptr;
    for (TClass c = this; c; c = c->Parent)
        for (const auto& m : c->Methods)
            if (m.Code.get() == code) return &m;
    return nullptr;
}

// ---- Registry -------------------------------------------------------------------------

namespace {

struct CaseInsensitiveLess {
    bool operator()(const String& a, const String& b) const { return CompareText(a, b) < 0; }
};

std::map<String, TClass, CaseInsensitiveLess>& Registry() {
    static std::map<String, TClass, CaseInsensitiveLess> registry;
    return registry;
}

} // namespace

void RegisterClass(TClass cls) {
    // A later class with the same name, ignoring case, replaces the earlier one.
    if (cls) Registry()[cls->Name] = cls;
}

void UnRegisterClass(TClass cls) {
    if (!cls) return;
    auto it = Registry().find(cls->Name);
    // The name may have been taken over by another class since; that entry must stay.
    if (it != Registry().end() && it->second == cls) Registry().erase(it);
}

TClass GetClass(std::string_view name) {
    auto it = Registry().find(String(name));
    return it == Registry().end() ? nullptr : it->second;
}

TClass FindClass(std::string_view name) {
    TClass cls = GetClass(name);
    if (!cls) throw EClassNotFound(Format(msg::SClassNotFound, {name}));
    return cls;
}

// ---- Lifetime -------------------------------------------------------------------------

struct TLifeBlock {
    TObject* Object;
    std::uint32_t Refs; // the object's own reference and every TWeakRef's
};

namespace {

// Allocations made by TObject::operator new whose constructor has not reached TObject
// yet; a short stack, since constructor arguments may make objects of their own.
struct TPendingAllocation {
    const char* Begin;
    std::size_t Size;
};
thread_local std::vector<TPendingAllocation> tPending;
thread_local std::vector<TObject*> tDeferred;

void DropBlockRef(TLifeBlock* block) noexcept {
    if (--block->Refs == 0) delete block;
}

void ExpireLife(TLifeBlock*& life) noexcept {
    if (!life) return;
    life->Object = nullptr;
    DropBlockRef(life);
    life = nullptr;
}

} // namespace

void* TObject::operator new(std::size_t size) {
    void* memory = ::operator new(size);
    tPending.push_back({static_cast<const char*>(memory), size});
    return memory;
}

void TObject::operator delete(void* memory) noexcept {
    for (auto it = tPending.rbegin(); it != tPending.rend(); ++it)
        if (it->Begin == memory) {
            tPending.erase(std::next(it).base());
            break;
        }
    ::operator delete(memory);
}

void TObject::operator delete(TObject* object, std::destroying_delete_t) {
    // A request that arrives while the object is already on its way (a callback of its
    // own notifications, a second owner) is the same request: the first one finishes it.
    if (object->FFreeing) return;
    object->BeginDestroy();
    object->Release();
}

TObject::TObject() {
    const char* self = reinterpret_cast<const char*>(this);
    for (auto it = tPending.rbegin(); it != tPending.rend(); ++it)
        if (self >= it->Begin && self < it->Begin + it->Size) {
            FOnHeap = true;
            tPending.erase(std::next(it).base());
            break;
        }
}

TObject::~TObject() {
    if (FDeferred) {
        // Only the release of deferred objects may end them.
        std::fputs("vcl: an object awaiting release was destroyed directly\n", stderr);
        std::abort();
    }
    ExpireLife(FLife);
}

void TObject::BeginDestroy() {
    if (FFreeing) return;
    FFreeing = true;
    ExpireLife(FLife);
    BeforeDestruction();
}

void TObject::Release() {
    // Not made by new: the scope that holds it runs the destructor.
    if (!FOnHeap || FDeferred) return;
    if (TDispatchScope::Active() && DefersRelease()) {
        FDeferred = true;
        tDeferred.push_back(this);
        TDispatchScope::FHasDeferred = true;
        return;
    }
    void* memory = dynamic_cast<void*>(this);
    this->~TObject();
    ::operator delete(memory);
}

void TDispatchScope::ReleaseDeferred() {
    // Destructors may free more (owned parts are freed in the first phase already, but a
    // destructor may still let go of something); a scope keeps those for this loop.
    ++FDepth;
    while (!tDeferred.empty()) {
        std::vector<TObject*> batch;
        batch.swap(tDeferred);
        for (TObject* object : batch) {
            object->FDeferred = false;
            void* memory = dynamic_cast<void*>(object);
            object->~TObject();
            ::operator delete(memory);
        }
    }
    FHasDeferred = false;
    --FDepth;
}

TWeakRefBase::TWeakRefBase(const TObject* object) {
    if (!object || object->FFreeing) return;
    auto* self = const_cast<TObject*>(object);
    if (!self->FLife) self->FLife = new TLifeBlock{self, 1};
    FBlock = self->FLife;
    ++FBlock->Refs;
}

TWeakRefBase::TWeakRefBase(const TWeakRefBase& other) noexcept : FBlock(other.FBlock) {
    if (FBlock) ++FBlock->Refs;
}

TWeakRefBase& TWeakRefBase::operator=(const TWeakRefBase& other) noexcept {
    if (other.FBlock) ++other.FBlock->Refs;
    if (FBlock) DropBlockRef(FBlock);
    FBlock = other.FBlock;
    return *this;
}

TWeakRefBase::~TWeakRefBase() {
    if (FBlock) DropBlockRef(FBlock);
}

TObject* TWeakRefBase::Target() const noexcept {
    return FBlock ? FBlock->Object : nullptr;
}

// ---- TObject --------------------------------------------------------------------------

TClass TObject::StaticClass() {
    static const TClassInfo* info = [] {
        auto* c = new TClassInfo;
        c->Name = "TObject";
        return c;
    }();
    return info;
}

void TObject::Dispatch(TMessage& message) {
    DefaultHandler(message);
}

void TObject::DefaultHandler(TMessage&) {}

} // namespace vcl
