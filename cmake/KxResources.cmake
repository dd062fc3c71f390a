# Compiled resources: resource scripts turned into bundles by kxrc, the compiler in tools/. Inside the tree
# the compiler is the target kxrc; an installed package sets KX_RC_TARGET to its imported Kx::kxrc.
if(NOT KX_RC_TARGET)
  set(KX_RC_TARGET kxrc)
endif()

# kx_resources(<target> <script.rc> [INCLUDE_DIRS dir ...])
# Compiles the script at build time and embeds the bundle in <target> (a library or an executable): the
# generated source registers it as that module's resources when the module loads.
function(kx_resources target script)
  cmake_parse_arguments(ARG "" "" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(script_path "${script}" ABSOLUTE)
  get_filename_component(script_name "${script}" NAME_WE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_${script_name}_resources.cpp")
  set(include_args "")
  foreach(dir IN LISTS ARG_INCLUDE_DIRS)
    get_filename_component(dir_path "${dir}" ABSOLUTE)
    list(APPEND include_args -I "${dir_path}")
  endforeach()
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${KX_RC_TARGET} ${include_args} --depfile "${out}.d" --embed "${out}" "${script_path}"
    DEPENDS ${KX_RC_TARGET} "${script_path}"
    DEPFILE "${out}.d"
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()

# kx_resource_bundle(<name> <script.rc> <output file> [INCLUDE_DIRS dir ...])
# Compiles the script into a standalone bundle file (a resource-only module that LoadLibrary reads), built
# by the target <name>.
function(kx_resource_bundle name script output)
  cmake_parse_arguments(ARG "" "" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(script_path "${script}" ABSOLUTE)
  if(IS_ABSOLUTE "${output}")
    set(out "${output}")
  else()
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${output}")
  endif()
  set(include_args "")
  foreach(dir IN LISTS ARG_INCLUDE_DIRS)
    get_filename_component(dir_path "${dir}" ABSOLUTE)
    list(APPEND include_args -I "${dir_path}")
  endforeach()
  # The dependency list stays in the build folder of the caller, not beside the bundle (which may be bin/).
  set(depfile "${CMAKE_CURRENT_BINARY_DIR}/${name}.kxrc.d")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${KX_RC_TARGET} ${include_args} --depfile "${depfile}" -o "${out}" "${script_path}"
    DEPENDS ${KX_RC_TARGET} "${script_path}"
    DEPFILE "${depfile}"
    COMMENT "Compiling resource bundle ${output}"
    VERBATIM)
  add_custom_target(${name} DEPENDS "${out}")
endfunction()
