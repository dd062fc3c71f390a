# Runs the layer check over a fixture tree with planted violations and expects it to fail, naming each
# offending file and include. Argument: -DKX_SOURCE=<framework source folder>.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DKX_ROOT=${KX_SOURCE}/tests/package/layer_fixture -P ${KX_SOURCE}/cmake/KxLayerCheck.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with planted violations:\n${report}")
endif()
foreach(expected
    "platform/graphics/planted.cpp: #include \"core/window.h\": platform/ may not include from core/"
    "core/internal.cpp: #include \"platform/graphics/gdi_internal.h\": the framework includes only the platform's public headers")
  string(FIND "${report}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check's report does not name: ${expected}\nreport:\n${report}")
  endif()
endforeach()
string(FIND "${report}" "events/allowed.h" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layer check refused an allowed include:\n${report}")
endif()
