# Compiler settings and the layout of the build tree.

include(GNUInstallDirs)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

find_program(HALVEX_CCACHE ccache)
if(HALVEX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 ${HALVEX_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Woverloaded-virtual -fno-semantic-interposition)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-restrict) # g++ 12 reports it falsely inside std::string
endif()
if(HALVEX_WERROR)
    add_compile_options(-Werror)
endif()
if(HALVEX_SANITIZE)
    add_compile_options(-fsanitize=${HALVEX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${HALVEX_SANITIZE})
endif()
if(HALVEX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The build tree has the shape of an installation, so that the runtime finds modules and data
# relative to itself in both.
set(HALVEX_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/halvex")
set(HALVEX_DATA_DIR "${PROJECT_BINARY_DIR}/${HALVEX_INSTALL_DATADIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR}")
set(CMAKE_INSTALL_RPATH "$ORIGIN")
file(MAKE_DIRECTORY "${HALVEX_DATA_DIR}")

find_package(Threads REQUIRED)
