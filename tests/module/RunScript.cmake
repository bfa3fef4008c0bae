# Runs one session script through the built program on a fresh demo database
# and compares what it prints with the script's .expected file.
#
#   cmake -DDESPATCH=path/to/despatch -DSCRIPT=scripts/NAME.txt -DWORK=folder -P RunScript.cmake
#
# Leading comment lines of the script may hold directives:
#   # args: --user 3 --godown 2     more command-line arguments for the session
#   # setup: SQL                     native SQLite run on the database before the session
#   # exit: 2                        the exit status expected (0 by default)
# Beside the script, NAME.check.sql (native SQLite, run with sqlite3 after the
# session) and NAME.check.expected check what the session left in the database;
# stock-invariant.sql (".read stock-invariant.sql") lists whatever breaks an
# invariant of the despatch tables (stock against arrivals and issues, details
# against lines).
cmake_minimum_required(VERSION 3.25)

foreach(var DESPATCH SCRIPT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunScript.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(name ${SCRIPT} NAME_WE)
get_filename_component(folder ${SCRIPT} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(database ${WORK}/demo.db)

# Each run registers the module afresh and keeps its error log to itself.
set(ENV{DESPATCH_COMPONENT_REGISTRY} ${WORK}/components.registry)
set(ENV{DESPATCH_ERROR_LOG} ${WORK}/errors.log)
# Printed notes and report files go to the session's own cache folder; the
# output names that folder WORK, so that it reads the same in any build.
set(ENV{XDG_CACHE_HOME} ${WORK}/cache)

set(args "")
set(setup "")
set(expected_exit 0)
file(STRINGS ${SCRIPT} lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND args ${more})
  elseif(line MATCHES "^# setup: (.*)$")
    string(APPEND setup "${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  endif()
endforeach()

find_program(SQLITE3 sqlite3 REQUIRED)

# The program opens only an existing suite database (it creates none but the default file).
execute_process(COMMAND ${DESPATCH} init --db ${database} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "despatch init failed (${rc})")
endif()

if(setup)
  file(WRITE ${WORK}/setup.sql "${setup}")
  execute_process(COMMAND ${SQLITE3} -bail ${database} INPUT_FILE ${WORK}/setup.sql RESULT_VARIABLE rc
                  ERROR_VARIABLE setup_errors)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "setup failed: ${setup_errors}")
  endif()
endif()

execute_process(COMMAND ${DESPATCH} --db ${database} ${args} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REPLACE "${WORK}" "WORK" output "${output}")
file(WRITE ${WORK}/output.txt "${output}")

set(failures "")
if(NOT rc EQUAL expected_exit)
  string(APPEND failures "exit status ${rc}, expected ${expected_exit}\nstderr:\n${errors}\n")
endif()

function(compare what actual expected_file)
  if(NOT EXISTS ${expected_file})
    set(failures "${failures}${expected_file} is missing; ${what} was:\n${actual}\n" PARENT_SCOPE)
    return()
  endif()
  file(READ ${expected_file} expected)
  if(NOT actual STREQUAL expected)
    set(failures "${failures}${what} differs from ${expected_file}\n--- got:\n${actual}--- expected:\n${expected}\n"
        PARENT_SCOPE)
  endif()
endfunction()

compare("the session's output" "${output}" ${folder}/${name}.expected)

if(EXISTS ${folder}/${name}.check.sql)
  # In the scripts' folder, so that a check can .read the shared ones there.
  execute_process(COMMAND ${SQLITE3} -bail -separator "|" ${database} INPUT_FILE ${folder}/${name}.check.sql
                  WORKING_DIRECTORY ${folder}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE check ERROR_VARIABLE check_errors)
  if(NOT rc EQUAL 0)
    string(APPEND failures "the database check failed: ${check_errors}\n")
  else()
    compare("the database check" "${check}" ${folder}/${name}.check.expected)
  endif()
endif()

if(failures)
  message(FATAL_ERROR "${name}:\n${failures}")
endif()
