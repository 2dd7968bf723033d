// SPDX-License-Identifier: MIT
// Private: the values markup attributes carry, shared by the parser and its tag effects.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <string_view>

namespace kiv {

// One surrounding pair of quotes goes: the leading one, and the last character when it
// is the same quote.
std::string_view Unquote(std::string_view v);
// Control characters and the space.
bool IsBlank(char c);
// LowerCase(Text): Text itself when it is lower case already (markup mostly is), else
// the lower-cased text in Store.
std::string_view Lowered(std::string_view Text, vcl::String& Store);
int Sign(int Value);
int ClampToInt(std::int64_t Value);
std::int64_t Magnitude(int Value);
// "#rrggbb" (hexadecimal; anything else after the '#' gives Fallback), or a colour name
// with or without its "cl" (unknown names leave Current).
vcl::TColor ParseColour(std::string_view Text, vcl::TColor Fallback, vcl::TColor Current);

} // namespace kiv
