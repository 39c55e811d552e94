# Checks that a catalogue translates every text the code has today: lupdate brings a copy of it up
# to date with the window code, and any text left unfinished there is one a player would read in
# English. usage: cmake -DLUPDATE=... -DCATALOGUE=....ts -DSOURCES=folder -DWORK=folder -P ...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${CATALOGUE} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${CATALOGUE} ${copy})
file(GLOB_RECURSE sources ${SOURCES}/*.cpp ${SOURCES}/*.h)
execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -locations none -I ${SOURCES}/..
                        ${sources} -ts ${copy}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}")
endif()
file(READ ${copy} text)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" unfinished
       "${text}")
string(REGEX MATCHALL "<translation></translation>" empty "${text}")
list(LENGTH unfinished count)
list(LENGTH empty blank)
if(count GREATER 0 OR blank GREATER 0)
    string(REGEX REPLACE "<source>([^<]*)</source>[^;]*" "\\1" missing "${unfinished}")
    message(FATAL_ERROR "${name} does not translate ${count} text(s) of the code: ${missing}\n"
                        "Run the update_translations target and translate them.")
endif()
message(STATUS "${name} translates every text of the code")
