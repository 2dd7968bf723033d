// SPDX-License-Identifier: MIT
#include "platform/rtl/Scopes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace vcl;

namespace {
// Checks the scope objects that change a variable or add a set member for the length of a block
// and undo it in their destructor, whether the block ends normally or by an exception.
enum class TFlag { Painting, Recreating, Loading };
using TFlags = TSet<TFlag>;
} // namespace

TEST(ValueScopeTest, PreviousValueReturnsOnReturnAndOnThrow) {
    std::string place = "outer";
    {
        TValueScope<std::string> scope(place, "inner");
        EXPECT_EQ(place, "inner");
    }
    EXPECT_EQ(place, "outer");
    EXPECT_THROW(
        {
            TValueScope<std::string> scope(place, "thrown");
            throw std::runtime_error("handler failed");
        },
        std::runtime_error);
    EXPECT_EQ(place, "outer");
}

TEST(SetMemberScopeTest, NestedScopesKeepTheMemberUntilTheOutermostEnds) {
    TFlags flags;
    {
        TSetMemberScope<TFlag> outer(flags, TFlag::Painting);
        { TSetMemberScope<TFlag> inner(flags, TFlag::Painting); }
        // The inner scope found the member already present, so its end must leave it in place for
        // the outer one.
        EXPECT_TRUE(flags.Contains(TFlag::Painting));
    }
    EXPECT_FALSE(flags.Contains(TFlag::Painting));
}

TEST(SetMemberScopeTest, OnlyItsMemberLeavesAndOnThrowToo) {
    TFlags flags{TFlag::Loading};
    EXPECT_THROW(
        {
            TSetMemberScope<TFlag> scope(flags, TFlag::Painting);
            flags.Include(TFlag::Recreating);
            flags.Exclude(TFlag::Loading);
            throw std::runtime_error("paint failed");
        },
        std::runtime_error);
    // Only Painting is taken out again. Restoring the whole earlier set would bring Loading back
    // and lose Recreating, both changed inside the scope.
    EXPECT_EQ(flags, (TFlags{TFlag::Recreating}));
}
