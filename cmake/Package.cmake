# Installs the headers and the CMake package `Halvex`.

include(CMakePackageConfigHelpers)

foreach(folder common host satcomposer isffbridge hv)
    if(EXISTS "${PROJECT_SOURCE_DIR}/${folder}")
        install(DIRECTORY ${folder} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/halvex"
            FILES_MATCHING PATTERN "*.h" PATTERN "*.def")
    endif()
endforeach()

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Halvex")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/HalvexConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
install(EXPORT HalvexTargets NAMESPACE Halvex:: FILE HalvexConfig.cmake DESTINATION "${package_dir}")
install(FILES "${PROJECT_BINARY_DIR}/HalvexConfigVersion.cmake" DESTINATION "${package_dir}")
