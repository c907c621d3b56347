# Fails when a text the window shows has no finished translation: lupdate brings a copy of each
# committed translation up to date with the sources, and any text it then marks unfinished
# (new, changed, or never translated) is reported. A text of resources/ToolTexts.h that is not
# marked for lupdate is refused too, as it would never reach a translation.
#   cmake -D LUPDATE=<lupdate> -D INCLUDE=<shell's include root> -D "SOURCES=<files>"
#         -D "TRANSLATIONS=<.ts files>" -D TEXTS=<ToolTexts.h> -D WORK=<folder> -P this
cmake_minimum_required(VERSION 3.25)

set(problems "")
file(READ ${TEXTS} texts)
string(REGEX MATCHALL "std::string_view [A-Za-z0-9_]+ =[ \n]*\"" unmarked "${texts}")
foreach(text IN LISTS unmarked)
    list(APPEND problems "not marked for translation in ToolTexts.h: ${text}")
endforeach()

file(MAKE_DIRECTORY ${WORK})
foreach(ts IN LISTS TRANSLATIONS)
    get_filename_component(name ${ts} NAME)
    file(COPY_FILE ${ts} ${WORK}/${name})
    execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete -I${INCLUDE}
                            ${SOURCES} -ts ${WORK}/${name}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "lupdate failed on ${name}")
    endif()
    file(READ ${WORK}/${name} updated)
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\""
           unfinished "${updated}")
    foreach(message IN LISTS unfinished)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*$" "\\1" source "${message}")
        list(APPEND problems "${name}: no translation of \"${source}\"")
    endforeach()
endforeach()
if(problems)
    list(JOIN problems "\n" report)
    message(FATAL_ERROR "Texts without a translation:\n${report}")
endif()
