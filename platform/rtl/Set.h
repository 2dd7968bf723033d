// SPDX-License-Identifier: MIT
// TSet<E>: the platform's "set of" an enumeration, as a bit mask over ordinals 0..63.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace vcl {

// Keeps one bit per element in a single 64-bit word, so adding an element twice or removing an
// absent one changes nothing. Single-element operations build their mask with Bit, while whole-set
// operators combine the two words directly.
template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items)
            FBits |= Bit(e);
    }
    // Takes the mask as it is: bits that match no enumerator stay, and count in Empty and ==.
    static constexpr TSet FromBits(std::uint64_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr std::uint64_t Bits() const { return FBits; }

    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        FBits &= ~Bit(e);
        return *this;
    }

    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    // Masking with the complement ignores elements found only in o: {0, 1} - {1, 2} is 3 & ~6 = 1,
    // that is {0}.
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    constexpr TSet operator+(E e) const { return FromBits(FBits | Bit(e)); }
    constexpr TSet operator-(E e) const { return FromBits(FBits & ~Bit(e)); }
    constexpr TSet& operator+=(TSet o) {
        FBits |= o.FBits;
        return *this;
    }
    constexpr TSet& operator-=(TSet o) {
        FBits &= ~o.FBits;
        return *this;
    }
    constexpr TSet& operator+=(E e) { return Include(e); }
    constexpr TSet& operator-=(E e) { return Exclude(e); }
    constexpr bool operator==(const TSet&) const = default;
    // True when every element of o is in this set (the platform's "o <= s").
    constexpr bool ContainsAll(TSet o) const { return (o.FBits & ~FBits) == 0; }
    // False when either set is empty, whereas ContainsAll accepts an empty o.
    constexpr bool ContainsAny(TSet o) const { return (o.FBits & FBits) != 0; }

private:
    // The 1 must be 64 bits wide before the shift to reach ordinals above 31; an ordinal outside
    // 0..63 makes the shift undefined.
    static constexpr std::uint64_t Bit(E e) { return std::uint64_t{1} << static_cast<unsigned>(e); }
    std::uint64_t FBits = 0;
};

} // namespace vcl
