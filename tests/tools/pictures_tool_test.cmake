# Runs tarnivel-pictures as a user would: into a missing directory, which it must create and
# fill, and into a directory it cannot create, which it must refuse with one line and status 1.
# Usage: cmake -DTOOL=path -DWORK=scratch-dir -P pictures_tool_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${TOOL}" "${WORK}/out" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tool failed with ${status}: ${errors}")
endif()
file(GLOB tiles "${WORK}/out/tile-[0-2][0-9][0-9].png")
file(GLOB written "${WORK}/out/*")
list(LENGTH tiles tile_count)
list(LENGTH written file_count)
if(NOT tile_count EQUAL 272 OR NOT file_count EQUAL 276)
    message(FATAL_ERROR "wrote ${tile_count} tile pictures and ${file_count} files")
endif()
foreach(name tile-000.png tile-271.png block.png logo.png icon.png sheet.png)
    if(NOT EXISTS "${WORK}/out/${name}")
        message(FATAL_ERROR "missing ${name}")
    endif()
endforeach()

file(WRITE "${WORK}/blocker" "")
execute_process(COMMAND "${TOOL}" "${WORK}/blocker/out" RESULT_VARIABLE status
                ERROR_VARIABLE errors)
string(STRIP "${errors}" errors)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "unwritable directory gave status ${status}")
endif()
if(errors STREQUAL "" OR errors MATCHES "\n")
    message(FATAL_ERROR "unwritable directory should give one line of error, gave: ${errors}")
endif()

execute_process(COMMAND "${TOOL}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "^usage: ")
    message(FATAL_ERROR "no directory gave status ${status}: ${errors}")
endif()
file(REMOVE_RECURSE "${WORK}")
