# SPDX-License-Identifier: MIT
# Fails when a source file includes a header of a layer above its own, or of a sibling
# layer beside it, or includes a header through its forwarding header in compat/ (those
# keep old include paths working for programs outside the tree; the tree itself uses
# the real paths). Run as: cmake -DROOT=<tree> -P CheckLayering.cmake
#
# Every folder that holds library code has a rank; a file may include headers of lower
# ranks and of its own folder. Folders of the same rank are siblings and stay apart,
# except for the pairs listed in kAllowedSideways.

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayering: pass -DROOT=<source tree>")
endif()

# Folder and rank, bottom-up. A file belongs to the longest folder that prefixes it.
set(kLayers
  "platform/rtl=0"
  "platform/graphics=1"
  "platform/ui/window=2"
  "platform/ui/accessibility=3"
  "platform/ui/controls=4"
  "platform/ui/themes=5"
  "platform/ui/styles=6"
  "platform/ui/stdctrls=7"
  "platform/ui=8"
  "platform/backend/headless=9"
  "platform/backend/sdl=9"
  "platform/backend/select=10"
  "core=11"
  "html=12"
  "bar=12"
  "demo=13"
  "tools=13")

# Sideways includes that are part of the design: "including file prefix=>included folder".
set(kAllowedSideways
  "bar/KivBarLabel=>html")

# Folders of layer code, checked for both rules; tests, benchmarks and examples are checked
# for real include paths only.
set(kScanned platform core html bar demo tools)
set(kRealPathsOnly tests bench examples)

function(layer_of path out_folder out_rank)
  set(best_folder "")
  set(best_rank "")
  set(best_length 0)
  foreach(entry IN LISTS kLayers)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 rank)
    string(LENGTH "${folder}" length)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best_folder "${folder}")
      set(best_rank "${rank}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out_folder} "${best_folder}" PARENT_SCOPE)
  set(${out_rank} "${best_rank}" PARENT_SCOPE)
endfunction()

function(sideways_allowed file folder out)
  set(allowed FALSE)
  foreach(entry IN LISTS kAllowedSideways)
    string(REPLACE "=>" ";" parts "${entry}")
    list(GET parts 0 prefix)
    list(GET parts 1 target)
    string(FIND "${file}" "${prefix}" at)
    if(at EQUAL 0 AND folder STREQUAL target)
      set(allowed TRUE)
    endif()
  endforeach()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# A header that only forwards an old include path counts as the header it forwards to;
# out_forwarded tells that the include went through one.
function(resolve include out out_forwarded)
  set(${out_forwarded} FALSE PARENT_SCOPE)
  if(EXISTS "${ROOT}/${include}")
    set(${out} "${include}" PARENT_SCOPE)
    return()
  endif()
  set(forwarder "${ROOT}/compat/${include}")
  if(EXISTS "${forwarder}")
    file(STRINGS "${forwarder}" targets REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    list(GET targets 0 target)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${target}")
    set(${out} "${target}" PARENT_SCOPE)
    set(${out_forwarded} TRUE PARENT_SCOPE)
    return()
  endif()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(violations "")
set(files "")
foreach(top IN LISTS kScanned)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  list(APPEND files ${found})
endforeach()

set(others "")
foreach(top IN LISTS kRealPathsOnly)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  list(FILTER found EXCLUDE REGEX "^tests/layering/fixture/")
  list(APPEND others ${found})
endforeach()

function(check_real_path file include forwarded header)
  if(forwarded)
    set(violations ${violations} "${file}: includes ${include} through its forwarding header: include ${header}" PARENT_SCOPE)
  endif()
endfunction()

foreach(file IN LISTS others)
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
    resolve("${include}" header forwarded)
    check_real_path("${file}" "${include}" ${forwarded} "${header}")
  endforeach()
endforeach()

foreach(file IN LISTS files)
  layer_of("${file}" folder rank)
  if(folder STREQUAL "")
    list(APPEND violations "${file}: its folder has no layer: give it a rank in tests/layering/CheckLayering.cmake")
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
    resolve("${include}" header forwarded)
    if(header STREQUAL "")
      continue() # generated or next to the including file
    endif()
    check_real_path("${file}" "${include}" ${forwarded} "${header}")
    layer_of("${header}" header_folder header_rank)
    if(header_folder STREQUAL "" OR header_folder STREQUAL folder)
      continue()
    endif()
    if(header_rank GREATER rank)
      list(APPEND violations "${file}: includes ${include} from ${header_folder}, a layer above ${folder}")
    elseif(header_rank EQUAL rank)
      sideways_allowed("${file}" "${header_folder}" allowed)
      if(NOT allowed)
        list(APPEND violations "${file}: includes ${include} from ${header_folder}, a sibling of ${folder}")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files scanned)
list(LENGTH others scanned_others)
math(EXPR scanned "${scanned} + ${scanned_others}")
if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " report)
  message(FATAL_ERROR "${count} include(s) break the layering:\n  ${report}")
endif()
message(STATUS "layering holds across ${scanned} files")
