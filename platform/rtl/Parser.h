// SPDX-License-Identifier: MIT
// TParser: the tokens of the stored text form (.dfm).
//
// Tokens are symbols (identifiers), strings, integers, floats, binary blocks and single
// punctuation characters; Token() is one of the to* kinds or the punctuation character
// itself. A string token is every quoted part and #nnn code glued together, decoded to
// UTF-8; a binary token is a whole { hex } block. Every token knows its line, and every
// error is an EParserError "File.dfm(12): ')' expected but 'end' found".
#pragma once

#include "platform/rtl/Persistent.h"

#include <cstdint>
#include <string_view>

namespace vcl {

inline constexpr char toEOF = 0;
inline constexpr char toSymbol = 1;
inline constexpr char toString = 2;
inline constexpr char toInteger = 3;
inline constexpr char toFloat = 4;
inline constexpr char toBinary = 6;

class TParser {
public:
    // Text must outlive the parser. The file name only appears in messages.
    TParser(std::string_view Text, String FileName);

    char Token() const { return FToken; }
    // Moves to the next token and returns its kind.
    char NextToken();

    // A symbol's text, a string's decoded value, or a number as written.
    const String& TokenString() const { return FTokenString; }
    std::int64_t TokenInt() const { return FTokenInt; }
    double TokenFloat() const { return FTokenFloat; }
    const TBytes& TokenBinary() const { return FTokenBinary; }
    int SourceLine() const { return FTokenLine; }
    const String& FileName() const { return FFileName; }

    bool TokenSymbolIs(std::string_view Symbol) const;
    // EParserError unless the current token is T (or the symbol); does not advance.
    void CheckToken(char T) const;
    void CheckTokenSymbol(std::string_view Symbol) const;

    // The current token as messages name it: 'end', '=', string 'abc', end of file.
    String TokenDescription() const;
    // "File.dfm(12): Message" for the current token's line (or the given one).
    String Located(const String& Message) const { return Located(Message, FTokenLine); }
    String Located(const String& Message, int Line) const;
    [[noreturn]] void Error(const String& Message) const;
    // "<What> expected but <current token> found".
    [[noreturn]] void ErrorExpected(const String& What) const;

private:
    void SkipBlanks();
    void ScanSymbol();
    void ScanNumber();
    void ScanString();
    void ScanBinary();
    [[noreturn]] void ErrorAt(const String& Message, int Line) const;

    std::string_view FText;
    String FFileName;
    std::size_t FPos = 0;
    int FLine = 1;

    char FToken = toEOF;
    int FTokenLine = 1;
    String FTokenString;
    std::int64_t FTokenInt = 0;
    double FTokenFloat = 0.0;
    TBytes FTokenBinary;
};

} // namespace vcl
