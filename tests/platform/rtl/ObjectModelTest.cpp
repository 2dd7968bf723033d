// SPDX-License-Identifier: MIT
// Class information, the class registry, checked casts, message dispatch and events.
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Checks the run-time object model on a small family of classes: two message-handling classes, one
// derived from the other, and an unrelated one that serves as the wrong type in casts. The
// recording vectors are filled by the overridden handlers, so a test sends messages or fires an
// event and then compares what arrived where. The rest covers registry lookups, checked casts,
// comparison and conversion of events, and the two-phase Free.
class TAnimal : public TPersistent {
    VCL_CLASS(TAnimal, TPersistent)
public:
    std::vector<std::uint32_t> Handled;
    std::vector<std::uint32_t> Defaulted;
    // Number 100 ends here with Result set to 1; any other number goes up to the inherited
    // Dispatch, and the test expects an unclaimed one to come back through DefaultHandler.
    void Dispatch(TMessage& m) override {
        if (m.Msg == 100) {
            Handled.push_back(m.Msg);
            m.Result = 1;
            return;
        }
        TPersistent::Dispatch(m);
    }
    void DefaultHandler(TMessage& m) override { Defaulted.push_back(m.Msg); }
    void Speak(TObject* Sender) { Spoken.push_back(Sender); }
    std::vector<TObject*> Spoken;
};

class TDog : public TAnimal {
    VCL_CLASS(TDog, TAnimal)
public:
    void Dispatch(TMessage& m) override {
        if (m.Msg == 200) {
            Handled.push_back(m.Msg);
            return;
        }
        // Needed for inherited handling: 100 is not 200, so it is passed on and recorded by
        // TAnimal in the same Handled vector.
        TAnimal::Dispatch(m);
    }
};

class TStone : public TObject {
    VCL_CLASS(TStone, TObject)
};

VCL_CLASS_IMPL(TAnimal) {}
VCL_CLASS_IMPL(TDog) {}
VCL_CLASS_IMPL(TStone) {}

TEST(ClassInfo, NamesAndInheritance) {
    TDog dog;
    EXPECT_EQ(dog.ClassName(), "TDog");
    EXPECT_EQ(dog.ClassType()->Parent, TAnimal::StaticClass());
    EXPECT_TRUE(dog.InheritsFrom(TPersistent::StaticClass()));
    EXPECT_TRUE(dog.Is<TObject>());
    EXPECT_FALSE(TAnimal().Is<TDog>());
    EXPECT_EQ(TObject::StaticClass()->Parent, nullptr);
}

TEST(ClassRegistry, FindsRegisteredClassesCaseInsensitively) {
    RegisterClass(TDog::StaticClass());
    EXPECT_EQ(GetClass("tdog"), TDog::StaticClass());
    EXPECT_EQ(FindClass("TDOG"), TDog::StaticClass());
    // With the entry gone the two lookups differ: GetClass answers null, FindClass throws and
    // names the class as it was asked for.
    UnRegisterClass(TDog::StaticClass());
    EXPECT_EQ(GetClass("TDog"), nullptr);
    try {
        FindClass("TDog");
        FAIL() << "expected EClassNotFound";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TDog not found");
    }
}

TEST(CheckedCast, RejectsOtherClassesAndPassesNull) {
    TDog dog;
    TStone stone;
    EXPECT_EQ(As<TAnimal>(static_cast<TObject*>(&dog)), &dog);
    EXPECT_EQ(As<TAnimal>(static_cast<TObject*>(nullptr)), nullptr);
    // The argument is typed as TObject*, so the mismatch can show up only at run time: As throws,
    // while TryAs reports it as null.
    EXPECT_THROW(As<TAnimal>(static_cast<TObject*>(&stone)), EInvalidCast);
    EXPECT_EQ(TryAs<TAnimal>(&stone), nullptr);
    try {
        As<TDog>(static_cast<TObject*>(&stone));
    } catch (const EInvalidCast& e) {
        EXPECT_EQ(e.Message(), "Invalid class typecast");
    }
}

TEST(Dispatch, EachClassHandlesItsOwnNumbersAndTheRestReachesTheDefaultHandler) {
    TDog dog;
    TMessage a{100, 0, 0, 0}, b{200, 0, 0, 0}, c{300, 0, 0, 0};
    dog.Dispatch(a);
    dog.Dispatch(b);
    dog.Dispatch(c);
    EXPECT_EQ(dog.Handled, (std::vector<std::uint32_t>{100, 200}));
    EXPECT_EQ(dog.Defaulted, (std::vector<std::uint32_t>{300}));
    EXPECT_EQ(a.Result, 1);
}

TEST(Events, CodePartsOfTheSameMemberFunctionCompareEqualAcrossObjects) {
    TAnimal a, b;
    TNotifyEvent ea = Bind<&TAnimal::Speak>(&a);
    TNotifyEvent eb = Bind<&TAnimal::Speak>(&b);
    EXPECT_TRUE(ea.SameCode(eb));
    EXPECT_FALSE(ea == eb); // the data parts differ
    EXPECT_EQ(ea.Data(), &a);
    ea(&b);
    EXPECT_EQ(a.Spoken, std::vector<TObject*>{&b});
}

TEST(Events, LambdasHaveTheirOwnCodePartAndUnassignedEventsAreFalse) {
    int calls = 0;
    TNotifyEvent f([&](TObject*) { ++calls; });
    TNotifyEvent copy = f;
    // Same body as f, but each lambda expression has its own type and therefore its own code part.
    // A copy keeps the code part of its source.
    TNotifyEvent g([&](TObject*) { ++calls; });
    EXPECT_TRUE(f.SameCode(copy));
    EXPECT_FALSE(f.SameCode(g));
    copy(nullptr);
    EXPECT_EQ(calls, 1);
    TNotifyEvent none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.Assigned());
}

TEST(Events, UntypedMethodsConvertBackOnlyToTheirOwnSignature) {
    TAnimal a;
    TMethod m = Bind<&TAnimal::Speak>(&a).ToMethod();
    TNotifyEvent back;
    ASSERT_TRUE(TNotifyEvent::TryFromMethod(m, back));
    EXPECT_TRUE(back.SameCode(Bind<&TAnimal::Speak>(&a)));
    TEvent<void(TObject*, bool&)> other;
    EXPECT_FALSE((TEvent<void(TObject*, bool&)>::TryFromMethod(m, other)));
}

TEST(Free, ReentrantFreeDuringTheFirstPhaseIsIgnored) {
    struct TSelfFreeing : TObject {
        bool* destroyed;
        explicit TSelfFreeing(bool* d) : destroyed(d) {}
        // Calls Free again while the outer Free is still running. The nested call has to return
        // without deleting, otherwise the object would be destroyed twice.
        void BeforeDestruction() override { Free(); }
        ~TSelfFreeing() override { *destroyed = true; }
    };
    // Lives outside the object, because it is read after the object is gone.
    bool destroyed = false;
    (new TSelfFreeing(&destroyed))->Free();
    EXPECT_TRUE(destroyed);
}

} // namespace
