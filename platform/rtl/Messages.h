// SPDX-License-Identifier: MIT
// Base message numbers shared by every layer; window messages live with the controls.
#pragma once

#include <cstdint>

namespace vcl {

inline constexpr std::uint32_t WM_USER = 0x0400;
inline constexpr std::uint32_t WM_APP = 0x8000;

} // namespace vcl
