# Compile options of the project's own targets. Third-party code keeps its own.
function(kubrin_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(KUBRIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# kubrin_library(name FOLDERS dir... [EXCLUDE file...] [LIBS lib...])
# A static library made of every .cpp under the given folders.
#
# Headers are reached from the source roots: "Core/..." for src-deps/Core,
# "world/..." for src/world. Each library sees only its own folders and those
# of the libraries it links: its include root is a folder of links in the
# build tree (include/<name>/world -> src/world), so an include of a layer
# above fails to compile.
function(kubrin_library name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;LIBS" ${ARGN})
    set(sources)
    set(root "${CMAKE_BINARY_DIR}/include/${name}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}")
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
        list(APPEND sources ${found})
        # src/world -> world, src-deps/Core -> Core
        string(REGEX REPLACE "^(src|src-deps)/" "" linkName "${folder}")
        get_filename_component(linkParent "${root}/${linkName}" DIRECTORY)
        file(MAKE_DIRECTORY "${linkParent}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${linkName}" SYMBOLIC)
    endforeach()
    foreach(file IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${file}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${root}")
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
        kubrin_target_options(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${root}")
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()
