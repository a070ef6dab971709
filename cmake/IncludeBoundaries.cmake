# cmake -DSOURCE_DIR=... -P IncludeBoundaries.cmake
# The components include none of one another, and the host and the common headers include none of
# them: each folder may include only itself and the folders named after it.

cmake_policy(VERSION 3.25)

set(components satcomposer isffbridge hv)
set(allowed_host host common)
set(allowed_common host common)
set(allowed_satcomposer satcomposer host common)
set(allowed_isffbridge isffbridge host common)
set(allowed_hv hv host common)

set(crossings)
foreach(folder host common satcomposer isffbridge hv)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"<]*[\"<]([a-z]+)/.*$" "\\1" included "${line}")
            if(included IN_LIST components AND NOT included IN_LIST allowed_${folder})
                file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
                list(APPEND crossings "${name}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(crossings)
    list(JOIN crossings "\n" crossings)
    message(FATAL_ERROR "includes across the boundaries:\n${crossings}")
endif()
