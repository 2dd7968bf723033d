// SPDX-License-Identifier: MIT
// Method pointers: an object (the data part) and a code part that can be compared.
//
// TEvent<R(A...)> is the platform's "procedure(...) of object". Its code part is a
// TMethodCode: one shared instance per member function, so two events bound to the
// same member function on different objects have equal code parts, as the platform
// compares them. Lambdas get a code part of their own per binding.
//
//   TNotifyEvent e = Bind<&TForm1::ItemClicked>(form);
//   TNotifyEvent f([&](TObject* sender) { ... });
#pragma once

#include "platform/rtl/Object.h"

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace vcl {

class TMethodCode {
public:
    virtual ~TMethodCode() = default;
    virtual const std::type_info& Signature() const = 0;
};

template <class Sig> class TTypedMethodCode;

template <class R, class... A> class TTypedMethodCode<R(A...)> : public TMethodCode {
public:
    virtual R Invoke(TObject* data, A... args) const = 0;
    const std::type_info& Signature() const override { return typeid(R(A...)); }
};

namespace detail {

template <class PM> struct MemberTraits;
template <class C, class R, class... A> struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
};

template <auto PM, class Sig> class MemberCode;
template <auto PM, class R, class... A>
class MemberCode<PM, R(A...)> final : public TTypedMethodCode<R(A...)> {
public:
    using Class = typename MemberTraits<decltype(PM)>::Class;
    R Invoke(TObject* data, A... args) const override {
        return (static_cast<Class*>(data)->*PM)(std::forward<A>(args)...);
    }
    static std::shared_ptr<const TTypedMethodCode<R(A...)>> Instance() {
        static const MemberCode code;
        // Non-owning: the code part of a member function lives for the whole program.
        return std::shared_ptr<const TTypedMethodCode<R(A...)>>(std::shared_ptr<void>(), &code);
    }
};

template <class F, class Sig> class LambdaCode;
template <class F, class R, class... A>
class LambdaCode<F, R(A...)> final : public TTypedMethodCode<R(A...)> {
public:
    explicit LambdaCode(F fn) : FFn(std::move(fn)) {}
    R Invoke(TObject*, A... args) const override { return FFn(std::forward<A>(args)...); }

private:
    F FFn;
};

} // namespace detail

// Untyped method pointer, as run-time type information and stored descriptions see it.
struct TMethod {
    TObject* Data = nullptr;
    std::shared_ptr<const TMethodCode> Code;
    bool Assigned() const { return Code != nullptr; }
};

template <class Sig> class TEvent;

template <class R, class... A> class TEvent<R(A...)> {
public:
    using Signature = R(A...);
    using Code = TTypedMethodCode<R(A...)>;

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    TEvent(TObject* data, std::shared_ptr<const Code> code) : FData(data), FCode(std::move(code)) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    TEvent(F fn, TObject* data = nullptr)
        : FData(data), FCode(std::make_shared<detail::LambdaCode<std::decay_t<F>, R(A...)>>(std::move(fn))) {}

    bool Assigned() const { return FCode != nullptr; }
    explicit operator bool() const { return Assigned(); }
    R operator()(A... args) const { return FCode->Invoke(FData, std::forward<A>(args)...); }

    TObject* Data() const { return FData; }
    const TMethodCode* CodePart() const { return FCode.get(); }
    bool SameCode(const TEvent& other) const { return FCode == other.FCode; }
    bool operator==(const TEvent& other) const { return FCode == other.FCode && FData == other.FData; }

    TMethod ToMethod() const { return TMethod{FData, FCode}; }
    // Null when the method's code has another signature.
    static bool TryFromMethod(const TMethod& m, TEvent& out) {
        if (!m.Code) {
            out = TEvent();
            return true;
        }
        auto typed = std::dynamic_pointer_cast<const Code>(m.Code);
        if (!typed) return false;
        out = TEvent(m.Data, std::move(typed));
        return true;
    }

private:
    TObject* FData = nullptr;
    std::shared_ptr<const Code> FCode;
};

// Binds an event to a member function of an object.
template <auto PM, class C> auto Bind(C* object) {
    using Traits = detail::MemberTraits<decltype(PM)>;
    using Sig = typename Traits::Signature;
    return TEvent<Sig>(static_cast<TObject*>(object), detail::MemberCode<PM, Sig>::Instance());
}

// The code part shared by every binding of a member function (what Bind uses).
template <auto PM> std::shared_ptr<const TMethodCode> MethodCodeOf() {
    using Sig = typename detail::MemberTraits<decltype(PM)>::Signature;
    return detail::MemberCode<PM, Sig>::Instance();
}

using TNotifyEvent = TEvent<void(TObject* Sender)>;

} // namespace vcl
