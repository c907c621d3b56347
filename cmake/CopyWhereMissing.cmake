# cmake -D "FILES=a;b" -D DESTINATION=folder -P CopyWhereMissing.cmake
# Copies each file into the folder unless a file of that name is already there, whatever it
# holds: what is there may be the user's work.
foreach(file IN LISTS FILES)
    get_filename_component(name "${file}" NAME)
    if(NOT EXISTS "${DESTINATION}/${name}" AND NOT IS_SYMLINK "${DESTINATION}/${name}")
        file(COPY "${file}" DESTINATION "${DESTINATION}")
    endif()
endforeach()
