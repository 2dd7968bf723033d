// SPDX-License-Identifier: MIT
#include "platform/rtl/Parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vcl;

namespace {

// Feeds short texts to the parser and checks the tokens, decoded values and error messages that
// come out. One helper collects the tokens of a text up to its end into comparable records,
// another runs through a text only to catch the message of the first error. Tests that need
// decoded numbers, binary data or token descriptions drive a parser directly, reading the current
// token before they move to the next.
struct TTok {
    char Kind;
    String Text; // symbol text, decoded string, number as written, or punctuation
    int Line;
    // Compares all three fields, so one comparison of two token vectors checks kinds, texts and
    // lines together.
    bool operator==(const TTok&) const = default;
};

// Lets the test framework print tokens when a comparison fails. The kind goes out as a number,
// since a char need not be printable.
std::ostream& operator<<(std::ostream& os, const TTok& t) {
    return os << "{" << int(t.Kind) << ", \"" << t.Text << "\", " << t.Line << "}";
}

std::vector<TTok> Tokens(std::string_view text) {
    TParser p(text, "t.dfm");
    std::vector<TTok> out;
    // The parser stands on its first token right after construction, so the loop takes the current
    // token before it advances. The end token itself is not collected.
    for (; p.Token() != toEOF; p.NextToken())
        out.push_back({p.Token(), p.TokenString(), p.SourceLine()});
    return out;
}

String ErrorOf(std::string_view text, const String& fileName = "t.dfm") {
    try {
        // Constructed inside the try block because the first token is read here already: a text
        // such as "#" fails before NextToken is called.
        TParser p(text, fileName);
        while (p.NextToken() != toEOF) {
        }
    } catch (const EParserError& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(StreamingParserTest, TokensCarryKindTextAndLine) {
    auto toks =
        Tokens("object Form1: TForm1\r\n  Left = -254\n  Font.Style = [fsBold]\n\n  X = $1F + 1.5e3 <>");
    std::vector<TTok> expected = {
        {toSymbol, "object", 1}, {toSymbol, "Form1", 1}, {':', ":", 1},          {toSymbol, "TForm1", 1},
        {toSymbol, "Left", 2},   {'=', "=", 2},          {toInteger, "-254", 2}, {toSymbol, "Font", 3},
        {'.', ".", 3},           {toSymbol, "Style", 3}, {'=', "=", 3},          {'[', "[", 3},
        {toSymbol, "fsBold", 3}, {']', "]", 3},          {toSymbol, "X", 5},     {'=', "=", 5},
        {toInteger, "$1F", 5},   {'+', "+", 5},          {toFloat, "1.5e3", 5},  {'<', "<", 5},
        {'>', ">", 5},
    };
    EXPECT_EQ(toks, expected);
}

TEST(StreamingParserTest, NumbersDecodeToTheirValues) {
    struct Case {
        const char* text;
        char kind;
        std::int64_t integer;
        double real;
    };
    const Case cases[] = {
        {"0", toInteger, 0, 0},
        {"-2147483648", toInteger, -2147483648LL, -2147483648.0},
        {"9223372036854775807", toInteger, INT64_MAX, 9223372036854775807.0},
        {"$FF", toInteger, 255, 255},
        {"-$10", toInteger, -16, -16},
        {"$FFFFFFFFFFFFFFFF", toInteger, -1, -1}, // a 64-bit pattern, as the platform reads hex
        {"0.25", toFloat, 0, 0.25},
        {"-1.5E-7", toFloat, 0, -1.5e-7},
        {"2e3", toFloat, 0, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TParser p(c.text, "n.dfm");
        ASSERT_EQ(p.Token(), c.kind);
        // Rows with a float carry 0 in the integer column, which is not compared. TokenFloat is
        // checked for both kinds, so an integer token must also be readable as a real number.
        if (c.kind == toInteger) {
            EXPECT_EQ(p.TokenInt(), c.integer);
        }
        EXPECT_DOUBLE_EQ(p.TokenFloat(), c.real);
        EXPECT_EQ(p.NextToken(), toEOF);
    }
    // "1." is an integer followed by a dot: floats need a digit after the point.
    auto toks = Tokens("1.x");
    ASSERT_EQ(toks.size(), 3u);
    EXPECT_EQ(toks[0].Kind, toInteger);
    EXPECT_EQ(toks[1].Kind, '.');
}

TEST(StreamingParserTest, StringsJoinQuotedPartsAndCodes) {
    struct Case {
        const char* text;
        String value;
    };
    // The surrogate pair is joined into one character: 55357 is $D83D and 56832 is $DE00, which
    // gives $10000 + $3D * $400 + $200 = $1F600, four bytes in UTF-8. A half without its partner
    // becomes the replacement character U+FFFD. The row with #0 needs an explicit length, since
    // its value begins with a zero byte.
    const Case cases[] = {
        {"''", ""},
        {"'it''s'", "it's"},
        {"'a'#13#10'b'", "a\r\nb"},
        {"#931#966", "\xCE\xA3\xCF\x86"},
        {"#$41'b'#$3a9", "Ab\xCE\xA9"},
        {"#0'x'", String("\0x", 2)},
        {"#55357#56832", "\xF0\x9F\x98\x80"},         // a surrogate pair of the platform's files
        {"#55357'x'", "\xEF\xBF\xBDx"},               // a lone high surrogate
        {"#56832", "\xEF\xBF\xBD"},                   // a lone low surrogate
        {"'\xC3\xA9t\xC3\xA9'", "\xC3\xA9t\xC3\xA9"}, // UTF-8 inside quotes is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TParser p(c.text, "s.dfm");
        ASSERT_EQ(p.Token(), toString);
        EXPECT_EQ(p.TokenString(), c.value);
        EXPECT_EQ(p.NextToken(), toEOF);
    }
    // Parts must touch: a blank ends the string token.
    auto toks = Tokens("'a' #66");
    // Two tokens instead of the joined "aB"; code 66 is the letter B.
    ASSERT_EQ(toks.size(), 2u);
    EXPECT_EQ(toks[1].Text, "B");
}

TEST(StreamingParserTest, BinaryBlocksSpanLines) {
    TParser p("{0A0b\n  FF\n  00} x", "b.dfm");
    ASSERT_EQ(p.Token(), toBinary);
    // Blanks and line ends between the digit pairs are skipped, and the case of the digits does
    // not matter.
    EXPECT_EQ(p.TokenBinary(), (TBytes{0x0A, 0x0B, 0xFF, 0x00}));
    EXPECT_EQ(p.SourceLine(), 1);
    p.NextToken();
    EXPECT_EQ(p.SourceLine(), 3);
    p.NextToken();
    ASSERT_EQ(p.Token(), toEOF);
    TParser empty("{}", "b.dfm");
    EXPECT_TRUE(empty.TokenBinary().empty());
}

TEST(StreamingParserTest, BadInputRaisesLocatedErrors) {
    const std::string huge(5000, '9');
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"x\n'abc", "t.dfm(2): Unterminated string"},
        {"'abc\n'", "t.dfm(1): Unterminated string"},
        {"#", "t.dfm(1): Invalid character code"},
        {"#1114112", "t.dfm(1): Invalid character code #1114112"},
        {"\n\n" + huge, "t.dfm(3): Number 99999999999999999999999999999999... is out of range"},
        {"1e999", "t.dfm(1): Number 1e999 is out of range"},
        {"$", "t.dfm(1): Invalid hexadecimal number"},
        {"{0A\n0}", "t.dfm(2): Invalid binary value: odd number of hexadecimal digits"},
        {"{0A 0G}", "t.dfm(1): Invalid binary value"},
        {"{0A0B\n", "t.dfm(2): '}' expected but end of file found"},
        {"a\n\x80", "t.dfm(2): Invalid byte $80"},
        {"a \xC3\xA9", "t.dfm(1): Invalid character #233"},
        {std::string("a\0b", 3), "t.dfm(1): Invalid character #0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
    // Without a file name the message starts with the line alone.
    EXPECT_EQ(ErrorOf("'x", ""), "Line 1: Unterminated string");
}

TEST(StreamingParserTest, ExpectationsNameWhatWasFound) {
    TParser p("\n\nend 'some text that is longer than the limit of messages' 12", "Form1.dfm");
    try {
        // A failed check does not move the parser on; "end" is still the current token afterwards
        // and has to be passed explicitly.
        p.CheckToken(')');
        FAIL();
    } catch (const EParserError& e) {
        EXPECT_STREQ(e.what(), "Form1.dfm(3): ')' expected but 'end' found");
    }
    p.NextToken();
    // Long text is cut after 32 characters and marked with dots, which keeps messages short.
    EXPECT_EQ(p.TokenDescription(), "string 'some text that is longer than th...'");
    p.NextToken();
    EXPECT_EQ(p.TokenDescription(), "number 12");
    EXPECT_THROW(p.CheckToken(toSymbol), EParserError);
    p.NextToken();
    EXPECT_EQ(p.TokenDescription(), "end of file");
    EXPECT_NO_THROW(p.CheckToken(toEOF));
    // At the end the parser stays at the end.
    EXPECT_EQ(p.NextToken(), toEOF);
    EXPECT_EQ(p.SourceLine(), 3);
}

TEST(StreamingParserTest, ByteOrderMarkAndControlCharactersAreBlanks) {
    // The literal is split because a hexadecimal escape takes every hex digit that follows:
    // "\x1FB" would be read as one escape and swallow the B.
    auto toks = Tokens("\xEF\xBB\xBF\tA\x01\x1F"
                       "B\r\n");
    ASSERT_EQ(toks.size(), 2u);
    EXPECT_EQ(toks[0].Text, "A");
    EXPECT_EQ(toks[1].Text, "B");
}
