// SPDX-License-Identifier: MIT
// Sections: Format, code points, case, conversions, trimming and searching.
#include "platform/rtl/SysUtils.h"

#include <utf8proc.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vcl {

namespace {

// Formats, decodes, case-maps, converts and trims UTF-8 text held in byte strings, keeping no
// state between calls. Work on non-ASCII characters goes through NextCodePoint, which takes a byte
// position and moves it on, and AppendCodePoint, which writes the bytes back; case mapping and
// case-insensitive comparison sit on top of that pair. Integer parsing runs through one parser
// that yields sign and magnitude, and the Try functions turn these into signed values. The
// throwing and Def variants wrap the Try functions, and the throwing ones build their messages
// with Format.
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    // Continuation bytes have the form 10xxxxxx, so the top two bits alone decide.
    return (b & 0xC0) == 0x80;
}

// minDigits pads with zeros on the left and never cuts: 255 in base 16 with minDigits 4 gives
// "00FF", with 1 it gives "FF". The buffer is large enough for 64-bit values in bases 10 and 16,
// the two that callers here pass; base 2 would need 64 characters.
void AppendUnsigned(String& out, std::uint64_t value, int base, int minDigits = 1) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value, base);
    int digits = static_cast<int>(r.ptr - buf);
    if (digits < minDigits) out.append(static_cast<std::size_t>(minDigits - digits), '0');
    for (char* p = buf; p != r.ptr; ++p)
        out.push_back(base == 16 && *p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p);
}

// The platform formats unsigned and hexadecimal values of a 32-bit Integer from its bit
// pattern; FormatArg no longer knows the width, so negatives of that range take 32 bits.
std::uint64_t UnsignedPattern(std::int64_t v) {
    // -1 becomes 4294967295 ("FFFFFFFF" in hex), while -2147483649 lies below the 32-bit range and
    // keeps its full 64-bit pattern.
    if (v < 0 && v >= std::numeric_limits<std::int32_t>::min())
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    return static_cast<std::uint64_t>(v);
}

} // namespace

// ---- Format ---------------------------------------------------------------------------

String Format(const char* pattern, std::initializer_list<FormatArg> args) {
    String out;
    if (!pattern) return out;
    const FormatArg* next = args.begin();
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%') {
            out.push_back(*p);
            continue;
        }
        // Reading p[1] is valid even when '%' ends the pattern: it is then the terminating zero,
        // which counts as no directive, so the '%' is written and the loop ends.
        char d = p[1];
        if (d == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        if (d != 's' && d != 'd' && d != 'u' && d != 'x') {
            out.push_back('%'); // not a directive: written as given
            continue;
        }
        ++p;
        // Each directive takes the next argument, so a mismatch does not shift the rest.
        const FormatArg* arg = next != args.end() ? next++ : nullptr;
        // The argument has already been consumed here, so "%d %s" with two strings "a" and "b"
        // gives "%d b".
        if (!arg || arg->IsText() != (d == 's')) {
            out.push_back('%');
            out.push_back(d);
            continue;
        }
        switch (d) {
        case 's':
            out.append(arg->Text());
            break;
        case 'd':
            out += IntToStr(arg->Number());
            break;
        case 'u':
            AppendUnsigned(out, UnsignedPattern(arg->Number()), 10);
            break;
        case 'x':
            AppendUnsigned(out, UnsignedPattern(arg->Number()), 16);
            break;
        }
    }
    return out;
}

// ---- Code points ------------------------------------------------------------------------

char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    // At the end the result is 0 and pos stays put. A zero byte in the text also decodes to 0, so
    // loops have to test pos against the size rather than the result.
    if (pos >= s.size()) return 0;
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = at(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int length;
    char32_t cp;
    char32_t minimum;
    // The lead byte fixes the length and supplies the top bits. C0 and C1 could only begin
    // overlong forms and F5 to FF only values past U+10FFFF, so they fall to the last branch
    // together with stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // A sequence cut off by the end of the text advances one byte only, so the bytes after the
    // lead are examined again on the next call.
    if (pos + length > s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char b = at(pos + i);
        if (!IsContinuation(b)) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts with cp = 3 and ends with (3 << 6) |
        // 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

std::size_t PrevCodePointStart(std::string_view s, std::size_t pos) {
    if (pos == 0) return 0;
    if (pos > s.size()) pos = s.size();
    // A lead byte within three bytes back starts the code point only if it decodes to
    // exactly pos; otherwise the last byte was decoded alone as U+FFFD.
    std::size_t start = pos - 1;
    // A code point has at most four bytes, so the search back stops at pos - 4 even in a long run
    // of continuation bytes.
    std::size_t limit = pos >= 4 ? pos - 4 : 0;
    while (start > limit && IsContinuation(static_cast<unsigned char>(s[start])))
        --start;
    std::size_t end = start;
    // Decoding forward again keeps both directions in step. For E2 82 AC and pos 3, start moves
    // back to 0 and the decode ends at 3, so 0 is returned; for 41 82 and pos 2, the decode from 0
    // ends at 1, so the stray byte at 1 is its own character.
    NextCodePoint(s, end);
    return end == pos ? start : pos - 1;
}

void AppendCodePoint(String& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no valid UTF-8 form, so replacing them first means
    // the branches below write well-formed sequences only.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch: the top four bits give E2, the middle six 82 and the low six
        // AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Counts by decoding, so the cost grows with the length of the text, and each malformed byte
// counts as one character.
std::size_t CodePointCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < s.size(); ++count)
        NextCodePoint(s, pos);
    return count;
}

// An index past the last character yields s.size(), because the loop also stops at the end of the
// text.
std::size_t CodePointOffset(std::string_view s, std::size_t index) {
    std::size_t pos = 0;
    for (; index > 0 && pos < s.size(); --index)
        NextCodePoint(s, pos);
    return pos;
}

std::u32string ToUtf32(std::string_view s) {
    std::u32string out;
    // Every code point takes at least one byte, so the byte count is an upper bound and the string
    // does not grow again.
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();)
        out.push_back(NextCodePoint(s, pos));
    return out;
}

String FromUtf32(std::u32string_view s) {
    String out;
    out.reserve(s.size());
    for (char32_t cp : s)
        AppendCodePoint(out, cp);
    return out;
}

// ---- Case ------------------------------------------------------------------------------
// Mapping is per code point (the platform's simple case mapping): no context rules such
// as the Greek final sigma, and no expansions such as U+00DF to "SS".

char32_t LowerCodePoint(char32_t cp) {
    // ASCII is mapped by arithmetic, which spares a library call for the commonest input.
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp)));
}

char32_t UpperCodePoint(char32_t cp) {
    if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
    // utf8proc maps U+00DF to U+1E9E on its own account; the Unicode data, and the
    // platform, give it no upper case.
    if (cp == 0xDF) return cp;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp)));
}

namespace {

// The result may differ in byte length from s: a mapping can move a character to a shorter or
// longer encoding, and a malformed byte comes out as the three bytes of U+FFFD. The map must send
// ASCII to ASCII, since the fast path stores its result in a single char.
template <class Map> String MapCase(std::string_view s, Map map) {
    String out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[pos]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(map(b)));
            ++pos;
        } else {
            AppendCodePoint(out, map(NextCodePoint(s, pos)));
        }
    }
    return out;
}

// Next code point of s, lower-cased, with an ASCII fast path.
char32_t NextLower(std::string_view s, std::size_t& pos) {
    // Reads s[pos] without a check, so the caller must make sure that pos < s.size().
    unsigned char b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
        ++pos;
        return b >= 'A' && b <= 'Z' ? b + 32 : b;
    }
    return LowerCodePoint(NextCodePoint(s, pos));
}

} // namespace

String LowerCase(std::string_view s) {
    return MapCase(s, LowerCodePoint);
}
String UpperCase(std::string_view s) {
    return MapCase(s, UpperCodePoint);
}

// Folds both texts one character at a time and stops at the first difference, so nothing is
// allocated. Each side has its own position because equal characters may differ in byte length:
// the Kelvin sign U+212A takes three bytes and matches the single byte of "k".
int CompareText(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca = NextLower(a, i);
        char32_t cb = NextLower(b, j);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // All shared characters were equal, so the text with something left over is the greater one:
    // "ab" sorts before "abc".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool SameText(std::string_view a, std::string_view b) {
    return CompareText(a, b) == 0;
}

int CompareStr(std::string_view a, std::string_view b) {
    // Bytes compare as unsigned values here, which puts non-ASCII text after ASCII even where char
    // is signed. The result is reduced to -1, 0 or 1.
    int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// "&Save && E&xit" becomes "Save & Exit", and a single '&' at the end is dropped. Working on bytes
// is enough, because the byte of '&' does not occur inside a multi-byte UTF-8 sequence.
String StripHotkey(std::string_view s) {
    String out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out.push_back(s[i]);
        } else if (i + 1 < s.size() && s[i + 1] == '&') {
            out.push_back('&');
            ++i;
        }
    }
    return out;
}

bool AnsiSameCaption(std::string_view a, std::string_view b) {
    return SameText(StripHotkey(a), StripHotkey(b));
}

// Compares only as far as the prefix reaches, with separate positions for the reason given by
// CompareText's folding. An empty prefix matches every text.
bool StartsText(std::string_view prefix, std::string_view s) {
    std::size_t i = 0, j = 0;
    while (i < prefix.size()) {
        if (j >= s.size()) return false;
        if (NextLower(prefix, i) != NextLower(s, j)) return false;
    }
    return true;
}

// ---- Conversions -------------------------------------------------------------------------

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses [sign] (digits | '$' hex | "0x" hex). Decimal values must fit in
// [-(maxPositive + 1), maxPositive]; hexadecimal ones are bit patterns of up to
// hexBits bits, reinterpreted as signed by the caller (the platform reads "$FFFFFFFF"
// as -1 for a 32-bit integer).
bool ParseInteger(std::string_view s, std::uint64_t maxPositive, int hexBits, bool& negative, bool& hex,
                  std::uint64_t& magnitude) {
    std::size_t i = 0;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Rejects empty input as well as a lone sign, "$" or "0x", none of which has a digit.
    if (i == s.size()) return false;
    std::uint64_t value = 0;
    if (hex) {
        // Shifting a 64-bit value by 64 is undefined, so the full width needs its own case.
        std::uint64_t limit = hexBits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << hexBits) - 1;
        for (; i < s.size(); ++i) {
            int d = HexDigit(s[i]);
            // Tested before the shift so that no bits are lost: with 32 bits limit >> 4 is
            // 0x0FFFFFFF, which lets the eighth F of "$FFFFFFFF" in and refuses a ninth. Leading
            // zeros cost nothing, since the value is tested and not the digit count.
            if (d < 0 || value > (limit >> 4)) return false;
            value = (value << 4) | static_cast<unsigned>(d);
        }
    } else {
        std::uint64_t limit = negative ? maxPositive + 1 : maxPositive;
        for (; i < s.size(); ++i) {
            char c = s[i];
            if (c < '0' || c > '9') return false;
            unsigned d = static_cast<unsigned>(c - '0');
            // Rearranged from value * 10 + d > limit, which could itself overflow. For
            // "2147483648" the last step has value 214748364 and d = 8: the positive limit
            // 2147483647 gives 214748363 and fails, while the negative limit 2147483648 gives
            // 214748364 and passes.
            if (value > (limit - d) / 10) return false;
            value = value * 10 + d;
        }
    }
    magnitude = value;
    return true;
}

} // namespace

bool TryStrToInt64(std::string_view s, std::int64_t& value) {
    bool negative, hex;
    std::uint64_t magnitude;
    if (!ParseInteger(s, std::numeric_limits<std::int64_t>::max(), 64, negative, hex, magnitude))
        return false;
    // Negation modulo 2^64 gives both -N for decimals and the platform's wrap for hex.
    std::uint64_t bits = negative ? ~magnitude + 1 : magnitude;
    // For "-9223372036854775808" the magnitude is 2^63, whose negation modulo 2^64 is the same
    // pattern, and that reads as the lowest int64.
    value = static_cast<std::int64_t>(bits);
    return true;
}

bool TryStrToInt(std::string_view s, int& value) {
    bool negative, hex;
    std::uint64_t magnitude;
    if (!ParseInteger(s, std::numeric_limits<std::int32_t>::max(), 32, negative, hex, magnitude))
        return false;
    // The parser has kept the magnitude within 32 bits, so this cast loses nothing. "$80000000"
    // then reads as -2147483648 and "-$1" as -1.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = ~bits + 1;
    value = static_cast<std::int32_t>(bits);
    return true;
}

int StrToInt(std::string_view s) {
    int value;
    if (!TryStrToInt(s, value)) throw EConvertError(Format(msg::SInvalidInteger, {s}));
    return value;
}

// The fallback covers malformed and out-of-range text alike, so a caller cannot tell either from a
// genuine value equal to the fallback.
int StrToIntDef(std::string_view s, int fallback) {
    int value;
    return TryStrToInt(s, value) ? value : fallback;
}

std::int64_t StrToInt64(std::string_view s) {
    std::int64_t value;
    if (!TryStrToInt64(s, value)) throw EConvertError(Format(msg::SInvalidInteger, {s}));
    return value;
}

String IntToStr(std::int64_t value) {
    // The longest result, the lowest int64, has 20 characters with its sign, so the conversion
    // cannot run out of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return String(buf, r.ptr);
}

// digits is a minimum, and longer values are written in full. A negative int passed here is
// widened to 64 bits first and gives 16 digits, unlike %x in Format, which keeps such values to 32
// bits.
String IntToHex(std::uint64_t value, int digits) {
    String out;
    AppendUnsigned(out, value, 16, digits);
    return out;
}

bool TryStrToBool(std::string_view s, bool& value) {
    if (SameText(s, "True")) {
        value = true;
        return true;
    }
    if (SameText(s, "False")) {
        value = false;
        return true;
    }
    std::int64_t number;
    // Anything the integer parser accepts counts, so "-1" and "$1" are true and "$0" is false.
    // value is left untouched on failure.
    if (!TryStrToInt64(s, number)) return false;
    value = number != 0;
    return true;
}

bool StrToBool(std::string_view s) {
    bool value;
    if (!TryStrToBool(s, value)) throw EConvertError(Format(msg::SInvalidBoolean, {s}));
    return value;
}

bool StrToBoolDef(std::string_view s, bool fallback) {
    bool value;
    return TryStrToBool(s, value) ? value : fallback;
}

// Both forms read back through TryStrToBool to the same value.
String BoolToStr(bool value, bool useBoolStrs) {
    if (useBoolStrs) return value ? "True" : "False";
    return value ? "-1" : "0";
}

bool TryStrToFloat(std::string_view s, double& value) {
    std::string_view body = s;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        // The sign is taken off by hand because from_chars does not accept a leading '+'.
        body.remove_prefix(1);
    }
    if (SameText(body, "INF")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (SameText(body, "NAN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // from_chars would also take "infinity", "nan(...)" and a second sign; the platform
    // reads only digits, one decimal point and an exponent.
    if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return false;
    double parsed;
    auto r = std::from_chars(body.data(), body.data() + body.size(), parsed, std::chars_format::general);
    // The whole text must be consumed, so trailing blanks, "1.5x" and an exponent without digits
    // are refused.
    if (r.ptr != body.data() + body.size()) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to represent reads as zero; too large is invalid.
        std::size_t e = body.find_first_of("eE");
        // The sign of the exponent tells the two cases apart: "1E-400" becomes 0 and "1E400" is
        // refused. from_chars leaves parsed unset when out of range, hence the assignment that
        // follows.
        if (e == std::string_view::npos || e + 1 >= body.size() || body[e + 1] != '-') return false;
        parsed = 0.0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

double StrToFloat(std::string_view s) {
    double value;
    if (!TryStrToFloat(s, value)) throw EConvertError(Format(msg::SInvalidFloat, {s}));
    return value;
}

// The shortest digits that read back to the same double, laid out as the platform's
// general format: plain notation for decimal exponents -5 < e < 15, else "d.dddE[-]x".
String FloatToStr(double value) {
    // NaN and the infinities are handled first because their text has no exponent for the code
    // below to find.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t epos = sci.find('e');
    int exponent = 0;
    // from_chars does not accept '+', so parsing starts after it in "1e+15", but at the '-' in
    // "1e-05".
    std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    bool negative = sci[0] == '-';
    String digits;
    for (char c : sci.substr(0, epos))
        if (c >= '0' && c <= '9') digits.push_back(c);

    String out;
    if (negative) out.push_back('-');
    int count = static_cast<int>(digits.size());
    // From here on the value is its digits with the point after the first one, times ten to the
    // exponent. 1E15 has the single digit "1" and exponent 15, so it is written as "1E15".
    if (exponent < -4 || exponent >= 15) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out += std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0.";
        // 0.0001 has exponent -4 and digit "1", which needs three zeros after the point.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        int intDigits = exponent + 1;
        // 1500 has digits "15" and exponent 3, so four integer digits are due and two zeros are
        // added. 1234.5 has five digits for the same four places and is split into "1234" and "5".
        if (count <= intDigits) {
            out += digits;
            out.append(static_cast<std::size_t>(intDigits - count), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(intDigits));
            out.push_back('.');
            out.append(digits, static_cast<std::size_t>(intDigits));
        }
    }
    return out;
}

// ---- Trimming and searching -----------------------------------------------------------------
// The platform trims spaces and control characters (everything up to ' ').

namespace {
bool IsBlank(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, compare
    // below ' ', and be trimmed off the end of UTF-8 text.
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

String Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    // The bound b keeps the two scans from crossing, so text made only of blanks gives an empty
    // string.
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return String(s.substr(b, e - b));
}

String TrimLeft(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    return String(s.substr(b));
}

String TrimRight(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1]))
        --e;
    return String(s.substr(0, e));
}

String StringReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position without moving start forward, so the loop would
    // not end.
    if (from.empty()) return String(s);
    String out;
    out.reserve(s.size());
    std::size_t start = 0;
    // The search resumes after the match in the source, so matches do not overlap and inserted
    // text is not searched again: replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t hit; (hit = s.find(from, start)) != std::string_view::npos; start = hit + from.size()) {
        out.append(s.substr(start, hit - start));
        out.append(to);
    }
    out.append(s.substr(start));
    return out;
}

} // namespace vcl
