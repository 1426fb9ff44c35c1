# Compile options of the project's own targets. Third-party code keeps its own.
function(kubrin_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(KUBRIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# kubrin_library(name FOLDERS dir... [EXCLUDE file...] [LIBS lib...])
# A static library made of every .cpp under the given folders. Headers are
# reached from the source roots: "Core/...", "RakNet/..." (src-deps) and
# "util/...", "world/..." (src).
function(kubrin_library name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;LIBS" ${ARGN})
    set(sources)
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    foreach(file IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${file}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC
            "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/src-deps")
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
        kubrin_target_options(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE
            "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/src-deps")
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()
