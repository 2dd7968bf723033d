// SPDX-License-Identifier: MIT
// Saturating integer arithmetic for geometry built from stored or user-set values: a sum,
// difference or product that leaves the range of int stops at its end instead of
// overflowing, so any int a description can hold yields a defined (if absurd) layout.
#pragma once

#include <climits>
#include <cstdint>
#include <initializer_list>

namespace vcl {

constexpr int ClampToInt(std::int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

constexpr int SatAdd(int a, int b) {
    int r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT_MAX : INT_MIN;
    return r;
}

constexpr int SatSub(int a, int b) {
    int r = 0;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT_MAX : INT_MIN;
    return r;
}

constexpr int SatMul(int a, int b) {
    int r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
    return r;
}

// The sum of all terms, saturated once at the end (terms of opposite signs cancel first).
constexpr int SatSum(std::initializer_list<int> terms) {
    std::int64_t sum = 0;
    for (int t : terms)
        sum += t;
    return ClampToInt(sum);
}

} // namespace vcl
