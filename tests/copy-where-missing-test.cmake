# cmake -D SCRIPT=CopyWhereMissing.cmake -D WORK=<empty folder> -P copy-where-missing-test.cmake
# The build's copy of the sample maps: a missing map is copied, and a map already beside the
# program, which the user may have calibrated, is left as it is, even when it is older.
function(fail message)
    message(FATAL_ERROR "FAIL: ${message}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/maps" "${WORK}/program")
file(WRITE "${WORK}/maps/World.cfg" "LongitudeZeroInPixel    =317\n")
file(WRITE "${WORK}/maps/World.jpg" "sample image")
file(WRITE "${WORK}/maps/Europe.cfg" "LongitudeZeroInPixel    =226\n")
set(maps "${WORK}/maps/World.cfg;${WORK}/maps/World.jpg;${WORK}/maps/Europe.cfg")
macro(copy)
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "FILES=${maps}" -D "DESTINATION=${WORK}/program"
                            -P "${SCRIPT}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        fail("the copy step failed: ${result}")
    endif()
endmacro()

copy()
foreach(name World.cfg World.jpg Europe.cfg)
    if(NOT EXISTS "${WORK}/program/${name}")
        fail("${name} was not put beside the program")
    endif()
endforeach()

# The user writes a calibration and removes a map; the sample is then changed and made newer.
file(WRITE "${WORK}/program/World.cfg" "LongitudeZeroInPixel    =318\n")
file(REMOVE "${WORK}/program/Europe.cfg")
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
file(WRITE "${WORK}/maps/World.cfg" "LongitudeZeroInPixel    =317\n")
copy()
file(READ "${WORK}/program/World.cfg" world)
if(NOT world STREQUAL "LongitudeZeroInPixel    =318\n")
    fail("a rebuild overwrote the user's World.cfg with: ${world}")
endif()
if(NOT EXISTS "${WORK}/program/Europe.cfg")
    fail("a removed sample map was not put back")
endif()
file(REMOVE_RECURSE "${WORK}")
