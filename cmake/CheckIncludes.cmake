# Refuses an include that reaches a layer its file may not see: every quoted include of the
# layers' sources must name "<folder>/Header.h" of the file's own layer or one below it. A
# path with "./" or "../" is refused outright: it would compile, from the including file's
# folder, past the include roots that keep the layers apart.
#   cmake -D ROOT=<source folder> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)

set(sees_mapdata mapdata)
set(sees_geometry geometry mapdata)
set(sees_resources resources geometry mapdata)
set(sees_controller controller geometry mapdata resources)
set(sees_gazetteer gazetteer controller geometry mapdata resources)
set(sees_view view controller geometry mapdata resources)
set(sees_shell shell view gazetteer controller geometry mapdata resources)

set(refused "")
foreach(layer mapdata geometry resources controller gazetteer view shell)
    file(GLOB_RECURSE sources ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.h)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
            string(REGEX MATCH "^[^/]*" folder "${header}")
            if(header MATCHES "(^|/)\\.\\.?/" OR NOT header MATCHES "/")
                list(APPEND refused "${source}: \"${header}\" is not a layer's path")
            elseif(NOT folder IN_LIST sees_${layer})
                list(APPEND refused "${source}: ${layer}/ may not see \"${header}\"")
            endif()
        endforeach()
    endforeach()
endforeach()
if(refused)
    # One line each, as NOTICE leaves them: an error's text would be wrapped.
    foreach(line IN LISTS refused)
        message(NOTICE "${line}")
    endforeach()
    message(FATAL_ERROR "Includes that cross the layers: see above")
endif()
