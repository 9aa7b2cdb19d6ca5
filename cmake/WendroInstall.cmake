# Installs the libraries, the public headers, a CMake package
# (find_package(wendro) gives wendro::wendro_static and wendro::wendro_shared)
# and a pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS wendro_static wendro_shared EXPORT wendroTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/wendro DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/include/wendro/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/wendro)
install(EXPORT wendroTargets NAMESPACE wendro::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/wendro)

configure_package_config_file(cmake/wendroConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/wendroConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/wendro)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/wendroConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/wendroConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/wendroConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/wendro)

configure_file(cmake/wendro.pc.in ${CMAKE_CURRENT_BINARY_DIR}/wendro.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/wendro.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
