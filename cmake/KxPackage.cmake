# The framework as an installable CMake package: `cmake --install` puts the libraries, the resource
# compiler, the headers (in the tree's folders) and a package configuration under the prefix, so that an
# outside project writes find_package(Kx) and links Kx::ZORazivVcKx (and the layers below it); its
# kx_resources() compiles resource scripts with the installed kxrc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Installed libraries find one another, and installed programs find the libraries, by relative paths.
set_target_properties(kxrc PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
get_property(kx_installed_targets GLOBAL PROPERTY KX_INSTALLED_TARGETS)
set_target_properties(${kx_installed_targets} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS ${kx_installed_targets} kxrc
  EXPORT KxTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT KxTargets NAMESPACE Kx:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kx)

foreach(folder platform base companions events graphics core editing controls dialogs menus frames)
  install(DIRECTORY ${folder}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder} FILES_MATCHING PATTERN "*.h")
endforeach()

configure_package_config_file(cmake/KxConfig.cmake.in ${CMAKE_BINARY_DIR}/KxConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kx)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/KxConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/KxConfig.cmake ${CMAKE_BINARY_DIR}/KxConfigVersion.cmake
              cmake/KxResources.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kx)
