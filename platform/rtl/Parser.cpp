// SPDX-License-Identifier: MIT
#include "platform/rtl/Parser.h"

namespace vcl {

namespace {

// Cuts text into tokens in one forward pass, holding just the current one. NextToken skips blanks,
// notes the line where the token starts and picks a scanner by the first character; the scanner
// moves FPos past the token, decodes its value and sets FToken. The checks and error helpers
// inspect that token without advancing. Scanners report FLine, which moves on inside a multi-line
// binary block, while Error reports FTokenLine, the token's first line. Callers must copy a
// token's text before calling NextToken, which clears it.
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// Expects a character that IsDigit or IsHexDigit accepted. Setting bit 0x20 folds upper case to
// lower, so 'F' and 'f' both give 102 - 97 + 10 = 15.
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Messages quote at most this much of a token, so a huge token cannot flood them.
constexpr std::size_t kQuoteLimit = 32;

// Counts code points, not bytes, so the cut does not split a UTF-8 sequence. Exactly 32 get no
// dots; a 33rd is replaced by them.
String Shortened(std::string_view s) {
    String out;
    std::size_t pos = 0, count = 0;
    while (pos < s.size()) {
        if (count == kQuoteLimit) return out + "...";
        std::size_t start = pos;
        char32_t cp = NextCodePoint(s, pos);
        // Control characters are spelled as codes: a line feed shows as #10 and does not break the
        // message.
        if (cp < 32) {
            out.push_back('#');
            out += IntToStr(cp);
        } else {
            out.append(s.substr(start, pos - start));
        }
        ++count;
    }
    return out;
}

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

TParser::TParser(std::string_view Text, String FileName) : FText(Text), FFileName(std::move(FileName)) {
    // A UTF-8 byte order mark must be skipped here, because SkipBlanks stops at it and NextToken
    // would reject it.
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
    // The first token is read at once, so Token() is valid after construction and a bad first
    // token throws from the constructor.
    NextToken();
}

bool TParser::TokenSymbolIs(std::string_view Symbol) const {
    // Symbols are ASCII, so a different length can never match.
    return FToken == toSymbol && FTokenString.size() == Symbol.size() && SameText(FTokenString, Symbol);
}

void TParser::CheckToken(char T) const {
    if (FToken == T) return;
    // ErrorExpected throws, so no case runs on into the next.
    switch (T) {
    case toSymbol:
        ErrorExpected("Identifier");
    case toString:
        ErrorExpected("String");
    case toInteger:
    case toFloat:
        ErrorExpected("Number");
    case toBinary:
        ErrorExpected("Binary value");
    case toEOF:
        ErrorExpected("End of file");
    default:
        ErrorExpected(String("'") + T + "'");
    }
}

void TParser::CheckTokenSymbol(std::string_view Symbol) const {
    if (!TokenSymbolIs(Symbol)) ErrorExpected("'" + String(Symbol) + "'");
}

String TParser::TokenDescription() const {
    // Built by appending: "'" + String trips a false -Wrestrict of g++ 12 in release builds.
    String out;
    switch (FToken) {
    case toEOF:
        return "end of file";
    case toBinary:
        return "binary data";
    case toString:
        out = "string ";
        break;
    case toInteger:
    case toFloat:
        out = "number ";
        out += Shortened(FTokenString);
        return out;
    default:
        break;
    }
    out.push_back('\'');
    if (FToken == toSymbol || FToken == toString)
        out += Shortened(FTokenString);
    else
        out.push_back(FToken);
    out.push_back('\'');
    return out;
}

String TParser::Located(const String& Message, int Line) const {
    if (FFileName.empty()) return "Line " + IntToStr(Line) + ": " + Message;
    return FFileName + "(" + IntToStr(Line) + "): " + Message;
}

void TParser::ErrorAt(const String& Message, int Line) const {
    throw EParserError(Located(Message, Line));
}

void TParser::Error(const String& Message) const {
    ErrorAt(Message, FTokenLine);
}

void TParser::ErrorExpected(const String& What) const {
    Error(What + " expected but " + TokenDescription() + " found");
}

void TParser::SkipBlanks() {
    // Every control character counts as a blank, as on the platform; only NUL is stray.
    while (FPos < FText.size()) {
        char c = FText[FPos];
        // Line feeds alone advance FLine, so a CR LF pair counts as one line. The cast below keeps
        // bytes from 0x80 up from turning negative where char is signed and passing for blanks.
        if (c == '\n')
            ++FLine;
        else if (static_cast<unsigned char>(c) > ' ' || c == '\0')
            return;
        ++FPos;
    }
}

char TParser::NextToken() {
    SkipBlanks();
    FTokenLine = FLine;
    FTokenString.clear();
    if (FPos >= FText.size()) return FToken = toEOF;
    char c = FText[FPos];
    if (IsIdentStart(c)) {
        ScanSymbol();
    } else if (IsDigit(c) || c == '$' ||
               (c == '-' && FPos + 1 < FText.size() &&
                (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '$'))) {
        // A minus joins the number just when a digit or $ follows directly: -5 is one token, while
        // -INF gives '-' and then a symbol.
        ScanNumber();
    } else if (c == '\'' || c == '#') {
        ScanString();
    } else if (c == '{') {
        ScanBinary();
    } else if (c > ' ' && c < 127) {
        // These kinds lie between 33 and 126, clear of the to* constants, which end at 6.
        ++FPos;
        FToken = c;
        FTokenString.assign(1, c);
    } else {
        // A replacement character that the text does not itself spell as EF BF BD means a
        // malformed byte, reported in hex. NUL also ends up here, so it cannot be mistaken for
        // toEOF.
        std::size_t pos = FPos;
        char32_t cp = NextCodePoint(FText, pos);
        if (cp == kReplacement && FText.substr(FPos, 3) != "\xEF\xBF\xBD")
            ErrorAt("Invalid byte $" + IntToHex(static_cast<unsigned char>(c), 2), FLine);
        ErrorAt("Invalid character #" + IntToStr(cp), FLine);
    }
    return FToken;
}

void TParser::ScanSymbol() {
    std::size_t start = FPos;
    while (FPos < FText.size() && IsIdentChar(FText[FPos]))
        ++FPos;
    FTokenString.assign(FText.substr(start, FPos - start));
    FToken = toSymbol;
}

// Moves FPos over the longest valid number, then converts that slice. An incomplete fraction is
// left for the next tokens: 1.x gives 1, '.' and x.
void TParser::ScanNumber() {
    std::size_t start = FPos;
    if (FText[FPos] == '-') ++FPos;
    bool isFloat = false;
    if (FText[FPos] == '$') {
        ++FPos;
        std::size_t digits = FPos;
        while (FPos < FText.size() && IsHexDigit(FText[FPos]))
            ++FPos;
        if (FPos == digits) ErrorAt("Invalid hexadecimal number", FLine);
    } else {
        while (FPos < FText.size() && IsDigit(FText[FPos]))
            ++FPos;
        if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
            isFloat = true;
            ++FPos;
            while (FPos < FText.size() && IsDigit(FText[FPos]))
                ++FPos;
        }
        if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
            // The exponent is probed through e, and FPos follows once a digit is seen: 2e+5 is a
            // float, while 2em is the integer 2 and the symbol em.
            std::size_t e = FPos + 1;
            if (e < FText.size() && (FText[e] == '+' || FText[e] == '-')) ++e;
            if (e < FText.size() && IsDigit(FText[e])) {
                isFloat = true;
                FPos = e;
                while (FPos < FText.size() && IsDigit(FText[FPos]))
                    ++FPos;
            }
        }
    }
    FTokenString.assign(FText.substr(start, FPos - start));
    if (isFloat) {
        if (!TryStrToFloat(FTokenString, FTokenFloat))
            ErrorAt("Number " + Shortened(FTokenString) + " is out of range", FLine);
        FToken = toFloat;
    } else {
        if (!TryStrToInt64(FTokenString, FTokenInt))
            ErrorAt("Number " + Shortened(FTokenString) + " is out of range", FLine);
        // Integers fill the float value too, so a reader wanting a float can take 3 as well as
        // 3.0.
        FTokenFloat = static_cast<double>(FTokenInt);
        FToken = toInteger;
    }
}

void TParser::ScanString() {
    // Stored descriptions of the platform hold UTF-16 code units, so characters outside
    // the basic plane arrive as surrogate pairs (#55357#56832); they are joined here.
    char32_t high = 0;
    // A high surrogate without its low half becomes one replacement character.
    auto flushHigh = [&] {
        if (high) AppendCodePoint(FTokenString, kReplacement);
        high = 0;
    };
    // Parts must touch to form one token: 'a'#13'b' is a single string of three characters, while
    // a blank ends it.
    while (FPos < FText.size()) {
        char c = FText[FPos];
        if (c == '\'') {
            flushHigh();
            ++FPos;
            for (;;) {
                std::size_t stop = FText.find_first_of("'\n\r", FPos);
                // A line break before the closing quote is an error, so a quoted part cannot span
                // lines.
                if (stop == std::string_view::npos || FText[stop] != '\'')
                    ErrorAt("Unterminated string", FLine);
                FTokenString.append(FText.substr(FPos, stop - FPos));
                FPos = stop + 1;
                // A doubled quote stands for one literal quote: 'it''s' yields it's.
                if (FPos < FText.size() && FText[FPos] == '\'') {
                    FTokenString.push_back('\'');
                    ++FPos;
                    continue;
                }
                break;
            }
        } else if (c == '#') {
            ++FPos;
            bool hex = FPos < FText.size() && FText[FPos] == '$';
            if (hex) ++FPos;
            std::size_t digits = FPos;
            std::uint32_t code = 0;
            bool tooBig = false;
            while (FPos < FText.size() && (hex ? IsHexDigit(FText[FPos]) : IsDigit(FText[FPos]))) {
                code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(HexValue(FText[FPos]));
                // Clamping just past the last code point keeps the next multiplication within 32
                // bits, however many digits follow.
                if (code > 0x10FFFF) {
                    tooBig = true;
                    code = 0x110000;
                }
                ++FPos;
            }
            if (FPos == digits) ErrorAt("Invalid character code", FLine);
            if (tooBig)
                ErrorAt("Invalid character code #" + Shortened(FText.substr(digits, FPos - digits)), FLine);
            char32_t cp = code;
            // For #55357#56832, high - 0xD800 is 0x3D and cp - 0xDC00 is 0x200, giving 0x10000 +
            // 0xF400 + 0x200 = 0x1F600.
            if (cp >= 0xDC00 && cp <= 0xDFFF && high) {
                AppendCodePoint(FTokenString, 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00));
                high = 0;
            } else {
                flushHigh();
                if (cp >= 0xD800 && cp <= 0xDBFF)
                    high = cp;
                else
                    AppendCodePoint(FTokenString, cp >= 0xDC00 && cp <= 0xDFFF ? kReplacement : cp);
            }
        } else {
            break;
        }
    }
    flushHigh();
    FToken = toString;
}

void TParser::ScanBinary() {
    ++FPos;
    FTokenBinary.clear();
    // Holds the first digit of a byte, or -1 between bytes. It survives blanks and line breaks, so
    // 4 and A on separate lines still make 0x4A.
    int pending = -1;
    for (;;) {
        if (FPos >= FText.size()) ErrorAt("'}' expected but end of file found", FLine);
        char c = FText[FPos++];
        if (c == '}') break;
        if (c == '\n') {
            ++FLine;
        } else if (IsHexDigit(c)) {
            if (pending < 0) {
                pending = HexValue(c);
            } else {
                FTokenBinary.push_back(static_cast<std::uint8_t>(pending << 4 | HexValue(c)));
                pending = -1;
            }
        } else if (static_cast<unsigned char>(c) > ' ') {
            ErrorAt("Invalid binary value", FLine);
        }
    }
    if (pending >= 0) ErrorAt("Invalid binary value: odd number of hexadecimal digits", FLine);
    FTokenString.clear();
    FToken = toBinary;
}

} // namespace vcl
