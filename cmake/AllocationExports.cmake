# cmake -DNM=... -DLIBRARIES=a.so;b.so -P AllocationExports.cmake
# A component's allocation operators forward to the host and stay inside it: its shared library
# neither exports the global operators new and delete nor takes them from elsewhere.

cmake_policy(VERSION 3.25)

set(leaks)
foreach(library IN LISTS LIBRARIES)
    execute_process(COMMAND "${NM}" -D "${library}" OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${NM} cannot read ${library}")
    endif()
    # The mangled global operators: new, new[], delete and delete[] in all their forms.
    string(REGEX MATCHALL "[TWUVi] _Z(nw|na|dl|da)[A-Za-z0-9_]*" found "${symbols}")
    foreach(symbol IN LISTS found)
        cmake_path(GET library FILENAME name)
        list(APPEND leaks "${name}: ${symbol}")
    endforeach()
endforeach()
if(leaks)
    list(JOIN leaks "\n" leaks)
    message(FATAL_ERROR "global allocation operators that cross a component's boundary:\n${leaks}")
endif()
