// SPDX-License-Identifier: MIT
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace vcl;

// ---- Format ---------------------------------------------------------------------------------

TEST(FormatTest, FillsDirectivesInOrder) {
    EXPECT_EQ(Format(msg::SAssignError, {"TFont", "TPen"}), "Cannot assign a TFont to a TPen");
    EXPECT_EQ(Format(msg::SListIndexError, {-3}), "List index out of bounds (-3)");
    // "%%" yields one percent sign and uses up no argument, so two arguments are enough for this
    // pattern.
    EXPECT_EQ(Format("%s=%d%%", {String("x"), 42}), "x=42%");
    // Hex digits come out in upper case and without padding: 255 gives FF.
    EXPECT_EQ(Format("%x %x %u", {255, 0x1234abcd, 7u}), "FF 1234ABCD 7");
}

// The width of the argument decides the pattern. A 32-bit -1 prints as 2^32 - 1 and -2 as eight
// hex digits.
TEST(FormatTest, NegativeIntegerUnsignedAndHexUseItsBitPattern) {
    EXPECT_EQ(Format("%u %x", {-1, -2}), "4294967295 FFFFFFFE");
    // The explicit 64-bit type matters: -2^32 has its low 32 bits clear, so all sixteen digits
    // must appear.
    EXPECT_EQ(Format("%x", {std::int64_t{-0x100000000}}), "FFFFFFFF00000000");
}

TEST(FormatTest, MissingOrMismatchedArgumentsAreWrittenAsGiven) {
    EXPECT_EQ(Format("%s and %s", {"one"}), "one and %s");
    // The mismatched argument is still consumed, so later directives keep their own.
    EXPECT_EQ(Format("%d %s %d", {"text", "b", 3}), "%d b 3");
    // An integer is not converted for "%s"; the directive stays in the output, just as when the
    // argument is missing.
    EXPECT_EQ(Format("%s", {5}), "%s");
    // A percent sign before a space, before an unknown letter or at the very end is plain text and
    // is copied through.
    EXPECT_EQ(Format("100% %z end%", {}), "100% %z end%");
}

// ---- Code points ------------------------------------------------------------------------------

TEST(CodePointTest, DecodesWellFormedSequences) {
    // The four characters take 1, 2, 3 and 4 bytes, so decoding covers every UTF-8 length and pos
    // should move through 1, 3, 6 and 10.
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // a é € 😀
    std::size_t pos = 0;
    EXPECT_EQ(NextCodePoint(s, pos), U'a');
    EXPECT_EQ(NextCodePoint(s, pos), U'\u00E9');
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(NextCodePoint(s, pos), U'\u20AC');
    EXPECT_EQ(NextCodePoint(s, pos), U'\U0001F600');
    EXPECT_EQ(pos, s.size());
    EXPECT_EQ(CodePointCount(s), 4u);
    // The second argument counts code points and the result is in bytes: skipping "a" (1 byte) and
    // "é" (2 bytes) gives 3. An index past the end clamps to the size of the string.
    EXPECT_EQ(CodePointOffset(s, 2), 3u);
    EXPECT_EQ(CodePointOffset(s, 99), s.size());
    EXPECT_EQ(FromUtf32(ToUtf32(s)), s);
}

TEST(CodePointTest, MalformedBytesDecodeOneAtATime) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // A bad sequence is not collapsed into one replacement: each of its bytes yields its own
    // U+FFFD, so "\xE2\x82" gives two. Decoding then resumes at the very next byte, which keeps
    // the "(" after a lone lead. When adding rows, remember that a hex escape swallows following
    // hex digits, so the letter after one must not be 0-9 or a-f.
    const Case cases[] = {
        {"lone continuation", "\x80x", U"\uFFFDx"},
        {"truncated at end", "\xE2\x82", U"\uFFFD\uFFFD"},
        {"lead then ASCII", "\xC3(", U"\uFFFD("},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF\xFEz", U"\uFFFD\uFFFDz"},
        {"good after bad", "\x80\xC3\xA9", U"\uFFFD\u00E9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf32(c.bytes), c.expected) << c.name;
}

// Walking back from the end must visit exactly the offsets that decoding forward visits, even in
// malformed text. For the second sample these are 0, 3, 4 and 5: the two stray continuations are
// separate steps and must not be attached to the valid three-byte sequence before them.
TEST(CodePointTest, StepsBackToTheSameBoundariesAsForward) {
    const std::string samples[] = {
        "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z",
        "\xE2\x82\xAC\x82\x80",     // a valid sequence followed by stray continuations
        "\xF0\x9F\x98",             // truncated four-byte sequence
        "\x80\x80\x80\x80\x80\xC3", // continuations only, then a lone lead
        "\xED\xA0\x80\xC3\xA9",
    };
    for (const std::string& s : samples) {
        std::vector<std::size_t> forward{0};
        // The loop ends only because NextCodePoint advances pos by at least one byte even on
        // malformed input.
        for (std::size_t pos = 0; pos < s.size();) {
            NextCodePoint(s, pos);
            forward.push_back(pos);
        }
        std::vector<std::size_t> backward{s.size()};
        // Likewise, PrevCodePointStart must return an offset smaller than the one it is given, or
        // this loop would not end.
        for (std::size_t pos = s.size(); pos > 0;) {
            pos = PrevCodePointStart(s, pos);
            // Inserting at the front leaves the offsets ascending, so the two lists can be
            // compared directly.
            backward.insert(backward.begin(), pos);
        }
        EXPECT_EQ(backward, forward) << testing::PrintToString(s);
    }
}

// 0xD800 is a surrogate and 0x110000 is one past the last code point, so both are written as
// U+FFFD (EF BF BD). 0x10FFFF is the highest legal value and keeps its own four-byte encoding.
TEST(CodePointTest, AppendReplacesValuesThatAreNotScalars) {
    String out;
    AppendCodePoint(out, 0xD800);
    AppendCodePoint(out, 0x110000);
    AppendCodePoint(out, 0x10FFFF);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD\xF4\x8F\xBF\xBF");
}

// ---- Case -------------------------------------------------------------------------------------

TEST(CaseTest, MapsEveryScriptPerCodePoint) {
    EXPECT_EQ(LowerCase("ÄÖÜ Straße ABC"), "äöü straße abc");
    EXPECT_EQ(UpperCase("äöü straße abc"), "ÄÖÜ STRAßE ABC"); // no expansion of ß
    EXPECT_EQ(LowerCase("ΟΔΟΣ"), "οδοσ");                     // no final-sigma rule
    EXPECT_EQ(UpperCase("οδος"), "ΟΔΟΣ");
    // The result is a bare "i" with no combining dot, and it is one byte shorter than the input,
    // so a caller can't assume that case mapping keeps the byte length.
    EXPECT_EQ(LowerCase("İ"), "i");
    EXPECT_EQ(UpperCase("ı"), "I");
    EXPECT_EQ(UpperCase("ǆ"), "Ǆ");
    EXPECT_EQ(UpperCase("\xFFx"), "\xEF\xBF\xBDX"); // malformed bytes become U+FFFD
}

TEST(CaseTest, CompareTextIgnoresCaseByCodePoint) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},     {"ÄÖÜ", "äöü", 0}, {"İ", "i", 0},
        {"\u212A", "k", 0}, // Kelvin sign lower-cases to k: same text, different byte lengths
        {"σ", "ς", 1},      // final sigma is its own letter
        {"ı", "I", 1},      // dotless i does not lower-case to i
        {"a", "B", -1},        {"_", "a", -1}, // after lower-casing '_' (0x5F) sorts before letters
        {"ab", "a", 1},        {"", "", 0},       {"", "a", -1},
        {"Zebra", "apple", 1}, {"é", "z", 1}, // code point order, not collation
    };
    for (const Case& c : cases) {
        // The result is compared exactly, so CompareText must return -1, 0 or 1 and not just a
        // value of the right sign. Swapping the arguments must negate it, and SameText must agree
        // with a result of 0.
        EXPECT_EQ(CompareText(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareText(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
        EXPECT_EQ(SameText(c.a, c.b), c.expected == 0) << c.a << " vs " << c.b;
    }
}

TEST(CaseTest, CompareStrIsByteOrder) {
    EXPECT_EQ(CompareStr("B", "a"), -1);
    EXPECT_EQ(CompareStr("a", "A"), 1);
    EXPECT_EQ(CompareStr("abc", "abc"), 0);
    EXPECT_EQ(CompareStr("ab", "abc"), -1);
    // Bytes compare as unsigned values: 0xC3 is above "z" (0x7A). With signed chars it would be
    // negative and sort first.
    EXPECT_EQ(CompareStr("\xC3\xA9", "z"), 1);
}

TEST(CaseTest, CaptionsIgnoreCaseAndAcceleratorMarks) {
    EXPECT_EQ(StripHotkey("A&bc&&d"), "Abc&d");
    // Read from the left, the first two ampersands form an escaped "&", the third marks "x", and
    // the last one marks nothing and is dropped.
    EXPECT_EQ(StripHotkey("&&&x&"), "&x");
    EXPECT_EQ(StripHotkey("plain"), "plain");
    EXPECT_TRUE(AnsiSameCaption("&File", "file"));
    EXPECT_TRUE(AnsiSameCaption("Save && E&xit", "SAVE && EXIT"));
    EXPECT_TRUE(AnsiSameCaption("&Über", "über"));
    // The right side strips to "Save  Exit" with two spaces, while the left keeps its "&".
    EXPECT_FALSE(AnsiSameCaption("Save && Exit", "Save & Exit")); // a lone '&' is a mark
    EXPECT_FALSE(AnsiSameCaption("Save && Exit", "Save  Exit"));
    EXPECT_FALSE(AnsiSameCaption("&Open", "Opens"));
}

// The first argument is the prefix and the second the text. An empty prefix matches, and a prefix
// longer than the text does not.
TEST(CaseTest, StartsTextIsCaseInsensitive) {
    EXPECT_TRUE(StartsText("ÄB", "äbc"));
    EXPECT_TRUE(StartsText("", "x"));
    EXPECT_FALSE(StartsText("abcd", "abc"));
    EXPECT_FALSE(StartsText("b", "abc"));
}

// ---- Integers ---------------------------------------------------------------------------------

TEST(IntegerTest, StrToIntFollowsThePlatformsRules) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Decimal text is checked against the signed range, while hexadecimal may fill all 32 bits:
    // $80000000 is accepted as the lowest int, but 2147483648 is rejected. A minus sign applies to
    // the hexadecimal value, so -$10 is -16. The lowest int is spelled -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1}, // hexadecimal is a 32-bit pattern
        {"$FFFFFFFF", -1},
        {"0xff", 255},
        {"0XfF", 255},
        {"$0000000000FF", 255}, // leading zeros do not overflow
        {"-$10", -16},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"$G", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"x10", std::nullopt},
    };
    for (const Case& c : cases) {
        // No row expects 12345, so a call that reports success without storing a result is caught.
        int value = 12345;
        bool ok = TryStrToInt(c.text, value);
        EXPECT_EQ(ok, c.expected.has_value()) << "'" << c.text << "'";
        if (c.expected && ok) {
            EXPECT_EQ(value, *c.expected) << "'" << c.text << "'";
        }
        // One comparison covers both outcomes: -777 is no row's expected value, so it can only
        // stand for the fallback.
        EXPECT_EQ(StrToIntDef(c.text, -777), c.expected.value_or(-777)) << "'" << c.text << "'";
    }
}

TEST(IntegerTest, StrToInt64Boundaries) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    // The same rules hold at 64 bits, so $FFFFFFFF is now the positive 4294967295 and only sixteen
    // F digits give -1. $10000000000000000 needs a 65th bit and is refused.
    const Case cases[] = {
        {"2147483648", 2147483648LL},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$FFFFFFFF", 0xFFFFFFFFLL},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"$10000000000000000", std::nullopt},
    };
    for (const Case& c : cases) {
        std::int64_t value = 0;
        EXPECT_EQ(TryStrToInt64(c.text, value), c.expected.has_value()) << c.text;
        if (c.expected) {
            EXPECT_EQ(value, *c.expected) << c.text;
        }
    }
}

TEST(IntegerTest, InvalidTextRaisesConvertErrorQuotingIt) {
    try {
        StrToInt("12x");
        // Reached only if StrToInt returns normally; without it, a missing exception would let the
        // test pass.
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToInt("-$1"), -1);
}

TEST(IntegerTest, ToText) {
    EXPECT_EQ(IntToStr(0), "0");
    // The magnitude of this value does not fit in a signed 64-bit integer, so simply negating it
    // before printing would overflow.
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    // The second argument is a minimum width: short values are padded with zeros, longer ones are
    // never cut, and zero still prints one digit.
    EXPECT_EQ(IntToHex(0xBEEF, 8), "0000BEEF");
    EXPECT_EQ(IntToHex(0x12345, 2), "12345");
    EXPECT_EQ(IntToHex(0, 0), "0");
}

// ---- Booleans ---------------------------------------------------------------------------------

TEST(BooleanTest, AcceptsNamesAndIntegers) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // Names match in any case. Other text has to be an integer, where zero is false and any other
    // value is true, so $10 (16) is true.
    const Case cases[] = {
        {"True", true},
        {"TRUE", true},
        {"false", false},
        {"False", false},
        {"0", false},
        {"1", true},
        {"-1", true},
        {"$10", true},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"Truex", std::nullopt},
        {" True", std::nullopt},
    };
    for (const Case& c : cases) {
        bool value = false;
        EXPECT_EQ(TryStrToBool(c.text, value), c.expected.has_value()) << c.text;
        if (c.expected) {
            EXPECT_EQ(value, *c.expected) << c.text;
        }
    }
    try {
        StrToBool("maybe");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'maybe' is not a valid boolean value");
    }
    EXPECT_TRUE(StrToBoolDef("maybe", true));
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(false, false), "0");
    // Numeric true is written as -1, which the table above shows is read back as true.
    EXPECT_EQ(BoolToStr(true, false), "-1");
}

// ---- Floats ----------------------------------------------------------------------------------

TEST(FloatTest, ReadsDecimalPointTextOnly) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // The two range errors differ: 1e-400 underflows to 0 and succeeds, while 1e400 overflows and
    // fails. The decimal separator is a point, so "1,5" is refused.
    const Case cases[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"+2", 2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E3", 1000.0},
        {"1e-3", 0.001},
        {"1e-400", 0.0},
        {"1,5", std::nullopt},
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 1", std::nullopt},
        {"1.5x", std::nullopt},
        {"--1", std::nullopt},
        {"infinity", std::nullopt},
        {"0x1p3", std::nullopt},
        {"e5", std::nullopt},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(TryStrToFloat(c.text, value), c.expected.has_value()) << c.text;
        if (c.expected) {
            EXPECT_EQ(value, *c.expected) << c.text;
        }
    }
    EXPECT_THROW(StrToFloat("1,5"), EConvertError);
}

TEST(FloatTest, FloatToStrIsShortestAndReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain notation runs from 0.0001 up to below 1E15; outside that, an exponent is written with
    // no plus sign or padding. 0.1 + 0.2 needs all 17 digits, because anything shorter would read
    // back as a different double.
    const Case cases[] = {
        {0.0, "0"},
        {1.5, "1.5"},
        {-2.0, "-2"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100.0, "100"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1.25e20, "1.25E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
        {123.456, "123.456"},
        {5e-324, "5E-324"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.text);
        // Exact equality is intended, since the text must identify the very same double.
        EXPECT_EQ(StrToFloat(FloatToStr(c.value)), c.value) << c.text;
    }
    EXPECT_EQ(FloatToStr(INFINITY), "INF");
    EXPECT_EQ(StrToFloat(FloatToStr(-INFINITY)), -INFINITY);
    // NaN is unequal to itself, so this round trip can't be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(StrToFloat(FloatToStr(NAN))));
}

// ---- Trimming and replacing -------------------------------------------------------------------

TEST(TextTest, TrimRemovesBlanksAndControls) {
    // Control characters such as \x01 are trimmed like blanks, but the space between x and y
    // stays.
    EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x \n"), "  x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(" é "), "é"); // bytes of multi-byte sequences are not blanks
}

TEST(TextTest, StringReplaceAllReplacesEveryOccurrence) {
    EXPECT_EQ(StringReplaceAll("a.b.c", ".", "::"), "a::b::c");
    // The search goes on after the replaced text and does not look at it again: two pairs become
    // "a" each. Rescanning would shrink the result to "a".
    EXPECT_EQ(StringReplaceAll("aaaa", "aa", "a"), "aa");
    // An empty search text matches nothing, so the input comes back unchanged.
    EXPECT_EQ(StringReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(StringReplaceAll("abc", "abc", ""), "");
}
