# One function for each kind of target. A target takes every source in its folder.

# Adds those of the named folders that hold a CMakeLists.txt; without names, all such folders.
function(halvex_add_subdirectories)
    list(TRANSFORM ARGN APPEND /CMakeLists.txt OUTPUT_VARIABLE patterns)
    if(NOT patterns)
        set(patterns */CMakeLists.txt)
    endif()
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" ${patterns})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# halvex_add_library(<file name> ALIAS <name in Halvex::> [COMPONENT] [PUBLIC ...] [PRIVATE ...])
# A shared library of all sources below the current folder. A COMPONENT allocates through the host.
function(halvex_add_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg COMPONENT ALIAS "PUBLIC;PRIVATE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_library(${target} SHARED ${sources})
    add_library(Halvex::${arg_ALIAS} ALIAS ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${arg_ALIAS})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} PUBLIC
        "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>"
        "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/halvex>")
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})

    # Modules export the same entry points, so each library must call its own.
    target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
    if(NOT HALVEX_SANITIZE)
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
        if(arg_COMPONENT)
            target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/common/Allocation.cpp")
            target_link_options(${target} PRIVATE
                "LINKER:--version-script=${PROJECT_SOURCE_DIR}/common/Allocation.map")
        endif()
    endif()
    install(TARGETS ${target} EXPORT HalvexTargets)
endfunction()

# halvex_add_data(<target> <file>...)
# Makes files of the source tree findable through `findFile`, in the build tree and installed.
function(halvex_add_data target)
    set(copies)
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file FILENAME name)
        add_custom_command(OUTPUT "${HALVEX_DATA_DIR}/${name}" DEPENDS "${file}"
            COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${HALVEX_DATA_DIR}/${name}")
        list(APPEND copies "${HALVEX_DATA_DIR}/${name}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${copies})
    install(FILES ${copies} DESTINATION "${HALVEX_INSTALL_DATADIR}")
endfunction()

# Builds <target> from <sources>. DEPENDS names what it needs only at run time: modules and data.
function(halvex_add_program target sources)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINK;DEPENDS")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE Halvex::Root ${arg_LINK})
    if(arg_DEPENDS)
        add_dependencies(${target} ${arg_DEPENDS})
    endif()
endfunction()

# halvex_add_test(<name> [THREADS] [LINK ...] [DEPENDS ...])
# A GoogleTest program of all *Test.cpp in the current folder. THREADS also runs it under TSan in CI.
function(halvex_add_test target)
    cmake_parse_arguments(PARSE_ARGV 1 arg THREADS "" "")
    file(GLOB sources CONFIGURE_DEPENDS *Test.cpp)
    halvex_add_program(${target} "${sources}" ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${target} PRIVATE test_support GTest::gmock GTest::gtest_main)
    set(labels ${target})
    if(arg_THREADS)
        set(labels ${target}_threads)
        add_dependencies(thread_tests ${target})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${labels} TIMEOUT 600)
endfunction()

# halvex_add_example(<name> [LINK ...] [DEPENDS ...]): examples/<name>.cpp
function(halvex_add_example name)
    halvex_add_program(${name} ${name}.cpp ${ARGN})
    target_link_libraries(${name} PRIVATE CLI11::CLI11)
endfunction()

# halvex_add_benchmark(<name> [LINK ...] [DEPENDS ...]): bench/<name>.cpp, run by scripts/bench
function(halvex_add_benchmark name)
    halvex_add_program(bench_${name} ${name}.cpp ${ARGN})
    target_link_libraries(bench_${name} PRIVATE bench_support)
endfunction()

# halvex_add_fuzzer(<name> [LINK ...] [DEPENDS ...]): fuzz/<name>.cpp
# Without libFuzzer the program is a test that replays fuzz/inputs/<name>.
function(halvex_add_fuzzer name)
    halvex_add_program(fuzz_${name} ${name}.cpp ${ARGN})
    add_dependencies(fuzzers fuzz_${name})
    if(HALVEX_FUZZ)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(fuzz_${name} PRIVATE fuzz_replay)
        add_test(NAME replay.${name} COMMAND fuzz_${name} "${CMAKE_CURRENT_SOURCE_DIR}/inputs/${name}")
    endif()
endfunction()
