# Each library's headers are reached as "<folder>/Header.h" through an include root of its own
# that holds only that folder. A library thus sees its own headers and, through what it links,
# those of the layers below it; an include that points up or sideways does not compile.
function(map_utility_layer target)
    set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${target})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${target} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
