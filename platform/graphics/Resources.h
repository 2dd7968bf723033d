// SPDX-License-Identifier: MIT
// Named resources compiled into the program.
//
// The CMake helper kiv_embed_resources (cmake/KivResources.cmake) turns files into byte
// arrays and a registration function; the library that owns the resources calls that
// function once before they are used:
//
//   kiv_embed_resources(kiv_demo_lib FUNCTION RegisterDemoResources FILES GLYPHS=res/glyphs.png)
//   void RegisterDemoResources(); ... RegisterDemoResources();
//
// A file's type comes from its extension: .bmp BITMAP, .png PNG, .kivstyle VCLSTYLE,
// anything else RCDATA.
// Names and types are compared without regard to case.
#pragma once

#include "platform/rtl/Persistent.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vcl {

inline constexpr const char* RT_BITMAP = "BITMAP";
inline constexpr const char* RT_PNG = "PNG";
inline constexpr const char* RT_RCDATA = "RCDATA";

// The bytes are not copied: they must live as long as the registration (static arrays).
// A later registration of the same name and type replaces the earlier one.
void RegisterResource(std::string_view Name, std::string_view Type, std::span<const std::uint8_t> Data);
// The registry keeps the bytes.
void RegisterResource(std::string_view Name, std::string_view Type, TBytes Data);
void UnregisterResource(std::string_view Name, std::string_view Type);

// Names of the registered resources of a type, upper-cased, in name order.
std::vector<String> ResourceNames(std::string_view Type);

// The bytes stay valid while the resource is registered.
std::optional<std::span<const std::uint8_t>> FindResourceData(std::string_view Name, std::string_view Type);

} // namespace vcl
