# The layer check: every source folder may include only from the folders its layer allows, so that the
# tree keeps the shape docs/architecture.md draws. Run as a script at build time:
#   cmake -DKX_ROOT=<source tree> -DKX_STAMP=<file to touch on success> -P cmake/KxLayerCheck.cmake
# It reads each .h, .cpp and .c file below the checked folders, takes every #include "folder/..." and
# fails, naming the file, the line and the include, when the include's folder is not allowed there.

# What each folder may include (its own folder always).
set(allowed_platform "")
set(allowed_base platform)
set(allowed_companions platform)
set(allowed_events platform base)
set(allowed_graphics platform base events)
set(allowed_core platform base events graphics companions)
# The framework's upper folders build on the core and on one another (a value control shows tooltips,
# a slider holds a value control): they form one tier above the core.
set(upper_tier editing controls dialogs frames menus documents help trees)
foreach(folder IN LISTS upper_tier)
  set(allowed_${folder} platform base events graphics core companions ${upper_tier})
endforeach()
set(allowed_tools platform tools)
set(framework_folders events graphics core ${upper_tier})

if(NOT KX_ROOT)
  message(FATAL_ERROR "layer check: KX_ROOT is not set")
endif()

# The platform's public headers: platform/win32.h and what it includes. The framework includes only these.
set(public_platform "platform/win32.h")
if(EXISTS "${KX_ROOT}/platform/win32.h")
  file(STRINGS "${KX_ROOT}/platform/win32.h" umbrella REGEX "^#include \"platform/")
  foreach(line IN LISTS umbrella)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    list(APPEND public_platform "${header}")
  endforeach()
endif()

set(violations "")
foreach(folder platform base companions events graphics core tools ${upper_tier})
  if(NOT IS_DIRECTORY "${KX_ROOT}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${KX_ROOT}" "${KX_ROOT}/${folder}/*.h" "${KX_ROOT}/${folder}/*.cpp"
       "${KX_ROOT}/${folder}/*.c")
  list(FIND framework_folders ${folder} framework_index)
  foreach(source IN LISTS sources)
    file(STRINGS "${KX_ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" target "${header}")
      if(target STREQUAL folder)
        continue()
      endif()
      list(FIND allowed_${folder} ${target} allowed_index)
      if(allowed_index EQUAL -1)
        list(APPEND violations "${source}: #include \"${header}\": ${folder}/ may not include from ${target}/")
      elseif(target STREQUAL "platform" AND NOT framework_index EQUAL -1)
        list(FIND public_platform ${header} public_index)
        if(public_index EQUAL -1)
          list(APPEND violations
            "${source}: #include \"${header}\": the framework includes only the platform's public headers")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " report)
  message(FATAL_ERROR "layer check failed:\n  ${report}")
endif()
if(KX_STAMP)
  file(TOUCH "${KX_STAMP}")
endif()
