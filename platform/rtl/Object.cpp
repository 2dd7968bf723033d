// SPDX-License-Identifier: MIT
#include "platform/rtl/Object.h"

#include "platform/rtl/Events.h"
#include "platform/rtl/TypInfo.h"

#include <algorithm>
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
        auto same = std::find_if(all.begin(), all.end(), [&](const TPropInfo* q) { return SameText(q->Name, p->Name); });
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

const TPublishedMethod* TClassInfo::FindMethod(std::string_view name) const {
    for (TClass c = this; c; c = c->Parent)
        for (const auto& m : c->Methods)
            if (SameText(m.Name, name)) return &m;
    return nullptr;
}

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
    if (cls) Registry()[cls->Name] = cls;
}

void UnRegisterClass(TClass cls) {
    if (!cls) return;
    auto it = Registry().find(cls->Name);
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

// ---- TObject --------------------------------------------------------------------------

TObject::~TObject() = default;

TClass TObject::StaticClass() {
    static const TClassInfo* info = [] {
        auto* c = new TClassInfo;
        c->Name = "TObject";
        return c;
    }();
    return info;
}

void TObject::Dispatch(TMessage& message) { DefaultHandler(message); }

void TObject::DefaultHandler(TMessage&) {}

void TObject::Free() {
    // A Free that arrives while the object is already being freed (a callback of its
    // own notifications) is the same request: the outer call finishes it.
    if (FFreeing) return;
    FFreeing = true;
    BeforeDestruction();
    delete this;
}

} // namespace vcl
