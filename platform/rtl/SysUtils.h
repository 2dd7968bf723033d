// SPDX-License-Identifier: MIT
// Strings, conversions and the platform's exception classes.
//
// String is UTF-8 in a std::string. Algorithms that speak of characters step by
// code point; ordinal comparison is byte order, which for UTF-8 is code-point order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vcl {

using String = std::string;

// ---- Exceptions -------------------------------------------------------------------
// The platform's exception tree. Messages use the platform's texts where they exist.

class Exception : public std::exception {
public:
    explicit Exception(String message) : FMessage(std::move(message)) {}
    const String& Message() const noexcept { return FMessage; }
    void SetMessage(String message) { FMessage = std::move(message); }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    String FMessage;
};

#define VCL_DECLARE_EXCEPTION(Name, Base)                                                                    \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
    }

VCL_DECLARE_EXCEPTION(EAbort, Exception);
VCL_DECLARE_EXCEPTION(EConvertError, Exception);
VCL_DECLARE_EXCEPTION(EListError, Exception);
VCL_DECLARE_EXCEPTION(EStringListError, EListError);
VCL_DECLARE_EXCEPTION(EInvalidCast, Exception);
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception);
VCL_DECLARE_EXCEPTION(EInvalidPointer, Exception);
VCL_DECLARE_EXCEPTION(EAssertionFailed, Exception);
VCL_DECLARE_EXCEPTION(EComponentError, Exception);
VCL_DECLARE_EXCEPTION(EOutOfResources, Exception);
VCL_DECLARE_EXCEPTION(EResNotFound, Exception);
VCL_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
VCL_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);
VCL_DECLARE_EXCEPTION(EFOpenError, Exception);
VCL_DECLARE_EXCEPTION(EFCreateError, Exception);
VCL_DECLARE_EXCEPTION(EFilerError, Exception);
VCL_DECLARE_EXCEPTION(EReadError, EFilerError);
VCL_DECLARE_EXCEPTION(EWriteError, EFilerError);
VCL_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
VCL_DECLARE_EXCEPTION(EParserError, Exception);

// The platform's message texts (resource strings); %s / %d are filled by Format.
namespace msg {
inline constexpr const char* SAssignError = "Cannot assign a %s to a %s";
inline constexpr const char* SInvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* SInvalidBoolean = "'%s' is not a valid boolean value";
inline constexpr const char* SInvalidFloat = "'%s' is not a valid floating point value";
inline constexpr const char* SInvalidCast = "Invalid class typecast";
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SListCountError = "List count out of bounds (%d)";
inline constexpr const char* SListCapacityError = "List capacity out of bounds (%d)";
inline constexpr const char* SDuplicateString = "String list does not allow duplicates";
inline constexpr const char* SSortedListError = "Operation not allowed on sorted list";
inline constexpr const char* SDuplicateName = "A component named %s already exists";
inline constexpr const char* SInvalidName = "'%s' is not a valid component name";
inline constexpr const char* SClassNotFound = "Class %s not found";
inline constexpr const char* SUnknownProperty = "Property %s does not exist";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
inline constexpr const char* SResNotFound = "Resource %s not found";
inline constexpr const char* SAssertionFailed = "Assertion failed";
inline constexpr const char* SFOpenError = "Cannot open file \"%s\". %s";
inline constexpr const char* SFCreateError = "Cannot create file \"%s\". %s";
} // namespace msg

// One argument of Format: a string or an integer.
class FormatArg {
public:
    FormatArg(std::string_view s) : FText(s), FIsText(true) {}
    FormatArg(const char* s) : FText(s), FIsText(true) {}
    FormatArg(const String& s) : FText(s), FIsText(true) {}
    template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
    FormatArg(I v) : FNumber(static_cast<std::int64_t>(v)) {}
    bool IsText() const { return FIsText; }
    std::string_view Text() const { return FText; }
    std::int64_t Number() const { return FNumber; }

private:
    std::string_view FText;
    std::int64_t FNumber = 0;
    bool FIsText = false;
};

// Fills the platform's message templates: %s, %d, %u, %x, %% (no widths).
// A directive whose argument is missing or of the other kind is written as given.
String Format(const char* pattern, std::initializer_list<FormatArg> args);

// ---- Code points --------------------------------------------------------------------

// Decodes the code point at s[pos] and advances pos past it. Malformed bytes decode
// as U+FFFD one byte at a time, so stepping always terminates.
char32_t NextCodePoint(std::string_view s, std::size_t& pos);
// Moves pos back to the start of the code point that ends at pos.
std::size_t PrevCodePointStart(std::string_view s, std::size_t pos);
void AppendCodePoint(String& out, char32_t cp);
std::size_t CodePointCount(std::string_view s);
// Byte offset of the code point with the given index (count clamps to the end).
std::size_t CodePointOffset(std::string_view s, std::size_t index);
std::u32string ToUtf32(std::string_view s);
String FromUtf32(std::u32string_view s);

// ---- Case ---------------------------------------------------------------------------

// Simple (one to one) Unicode case mapping of one code point.
char32_t LowerCodePoint(char32_t cp);
char32_t UpperCodePoint(char32_t cp);
String LowerCase(std::string_view s);                    // full Unicode lower-casing
String UpperCase(std::string_view s);                    // full Unicode upper-casing
bool SameText(std::string_view a, std::string_view b);   // case-insensitive equality
int CompareText(std::string_view a, std::string_view b); // case-insensitive, <0 / 0 / >0
int CompareStr(std::string_view a, std::string_view b);  // ordinal, <0 / 0 / >0
// Case-insensitive equality that also ignores '&' accelerator marks ("&File" == "file").
bool AnsiSameCaption(std::string_view a, std::string_view b);
String StripHotkey(std::string_view s);

// ---- Conversions ----------------------------------------------------------------------
// Integers: optional sign, decimal digits, or '$' / "0x" followed by hexadecimal digits;
// surrounding blanks are not allowed. Out-of-range decimals are invalid; hexadecimal
// is a bit pattern of the type's width, so "$FFFFFFFF" reads as -1 for StrToInt.

bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, std::int64_t& value);
int StrToInt(std::string_view s); // EConvertError on bad input
int StrToIntDef(std::string_view s, int fallback);
std::int64_t StrToInt64(std::string_view s);
String IntToStr(std::int64_t value);
String IntToHex(std::uint64_t value, int digits);

// Booleans: "True" / "False" in any case, or an integer (0 is false, any other true).
bool TryStrToBool(std::string_view s, bool& value);
bool StrToBool(std::string_view s); // EConvertError on bad input
bool StrToBoolDef(std::string_view s, bool fallback);
String BoolToStr(bool value, bool useBoolStrs = true); // "True"/"False", or "-1"/"0"

// Floats with '.' as the decimal point, whatever the locale.
bool TryStrToFloat(std::string_view s, double& value);
double StrToFloat(std::string_view s);
// The shortest digits that read back equal, in the platform's general layout:
// "0.0001", "1E-5", "123456789012345", "1E15"; "NAN", "INF" and "-INF" read back too.
String FloatToStr(double value);

String Trim(std::string_view s);
String TrimLeft(std::string_view s);
String TrimRight(std::string_view s);
bool StartsText(std::string_view prefix, std::string_view s);
String StringReplaceAll(std::string_view s, std::string_view from, std::string_view to);

} // namespace vcl
