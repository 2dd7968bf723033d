# SPDX-License-Identifier: MIT
# Runs the layering check on a small tree with known faults and requires that it fails
# naming exactly those faults.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/fixture -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayering.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the layering:\n${report}")
endif()
set(expected
  "platform/rtl/Low.h: includes platform/graphics/High.h from platform/graphics, a layer above platform/rtl"
  "platform/rtl/Forwarded.h: includes platform/ui/Old.h from platform/ui/controls, a layer above platform/rtl"
  "html/Label.h: includes bar/Section.h from bar, a sibling of html"
  "platform/newroom/Stray.h: its folder has no layer"
  "core/ViaForwarder.h: includes platform/ui/Old.h through its forwarding header: include platform/ui/controls/Real.h"
  "tests/Probe.cpp: includes platform/ui/Old.h through its forwarding header"
  "platform/rtl/Forwarded.h: includes platform/ui/Old.h through its forwarding header"
  "7 include\\(s\\) break the layering")
foreach(line IN LISTS expected)
  if(NOT report MATCHES "${line}")
    message(FATAL_ERROR "expected \"${line}\" in:\n${report}")
  endif()
endforeach()
foreach(line "bar/KivBarLabel.h" "core/Fine.h" "bar/Section.h:" "platform/graphics/High.h:")
  string(FIND "${report}" "${line}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "\"${line}\" is within the layering but was reported:\n${report}")
  endif()
endforeach()
