# cmake -DNM=... -DOBJDUMP=... -DLIBRARIES=a.so;b.so -DHOST_LIBRARIES=c.so;d.so -P LibraryBoundaries.cmake
# No library of the host, and no component's library, needs a component's library. A component's
# allocation operators forward to the host and stay inside it: its library neither exports the global
# operators new and delete nor takes them from elsewhere.

cmake_policy(VERSION 3.25)

set(names)
foreach(library IN LISTS LIBRARIES)
    cmake_path(GET library FILENAME name)
    list(APPEND names "${name}")
endforeach()

function(read_tool library out)
    execute_process(COMMAND ${ARGN} "${library}" OUTPUT_VARIABLE text RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} cannot read ${library}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(crossings)
foreach(library IN LISTS LIBRARIES)
    cmake_path(GET library FILENAME name)
    read_tool("${library}" symbols "${NM}" -D)
    # The mangled global operators: new, new[], delete and delete[] in all their forms.
    string(REGEX MATCHALL "[TWUVi] _Z(nw|na|dl|da)[A-Za-z0-9_]*" found "${symbols}")
    foreach(symbol IN LISTS found)
        list(APPEND crossings "${name}: ${symbol}")
    endforeach()
endforeach()
foreach(library IN LISTS LIBRARIES HOST_LIBRARIES)
    cmake_path(GET library FILENAME name)
    read_tool("${library}" headers "${OBJDUMP}" -p)
    string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
    foreach(entry IN LISTS needed)
        string(REGEX REPLACE "NEEDED +" "" other "${entry}")
        if(other IN_LIST names)
            list(APPEND crossings "${name} needs ${other}")
        endif()
    endforeach()
endforeach()
if(crossings)
    list(JOIN crossings "\n" crossings)
    message(FATAL_ERROR "libraries across the boundaries:\n${crossings}")
endif()
