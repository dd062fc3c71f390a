# Installs the built framework into a fresh prefix, builds tests/package/app against it as an outside
# project would, and runs the program headless. Arguments: -DKX_BUILD=<framework build folder>
# -DKX_SOURCE=<framework source folder> -DKX_WORK=<scratch folder> -DKX_GENERATOR=<generator>.
file(REMOVE_RECURSE "${KX_WORK}")
set(prefix "${KX_WORK}/prefix")
set(app_build "${KX_WORK}/app")

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "package test: ${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

run_step("install" ${CMAKE_COMMAND} --install "${KX_BUILD}" --prefix "${prefix}")
# The installed tree alone: nothing of the source or build folders may be needed.
run_step("configure" ${CMAKE_COMMAND} -S "${KX_SOURCE}/tests/package/app" -B "${app_build}" -G "${KX_GENERATOR}"
         -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Debug)
run_step("build" ${CMAKE_COMMAND} --build "${app_build}")
run_step("run" "${app_build}/package_app")
message(STATUS "${step_output}")
if(NOT step_output MATCHES "package app: ok")
  message(FATAL_ERROR "package test: the application did not report ok:\n${step_output}")
endif()
