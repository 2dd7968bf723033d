// SPDX-License-Identifier: MIT
// Scopes that put a piece of state in place and take it back when the scope ends, by
// return or by exception, in place of a try/catch that undoes the change twice.
#pragma once

#include <utility>

#include "platform/rtl/Set.h"

namespace vcl {

// Holds Value in Place for the scope; the value Place had before comes back at its end.
template <class T> class TValueScope {
public:
    TValueScope(T& Place, T Value) : FPlace(Place), FSaved(std::exchange(Place, std::move(Value))) {}
    ~TValueScope() { FPlace = std::move(FSaved); }
    TValueScope(const TValueScope&) = delete;
    TValueScope& operator=(const TValueScope&) = delete;

private:
    T& FPlace;
    T FSaved;
};

// Adds Member to Set for the scope. It leaves at the end only if this scope added it, so
// nested scopes of the same member keep it until the outermost one ends; the rest of the
// set is not touched, whatever the scope's body did to it.
template <class E> class TSetMemberScope {
public:
    TSetMemberScope(TSet<E>& Set, E Member) : FSet(Set), FMember(Member), FAdded(!Set.Contains(Member)) {
        FSet.Include(FMember);
    }
    ~TSetMemberScope() {
        if (FAdded) FSet.Exclude(FMember);
    }
    TSetMemberScope(const TSetMemberScope&) = delete;
    TSetMemberScope& operator=(const TSetMemberScope&) = delete;

private:
    TSet<E>& FSet;
    E FMember;
    bool FAdded;
};

} // namespace vcl
