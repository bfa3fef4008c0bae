# The host program's default mode from the outside: what it says and which
# exit status it gives when it cannot run a session, and how it finds the
# module through the component registry.
#
#   cmake -DDESPATCH=path/to/despatch -DWORK=folder -P HostCommandLine.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{DESPATCH_COMPONENT_REGISTRY} ${WORK}/components.registry)
set(ENV{DESPATCH_ERROR_LOG} ${WORK}/errors.log)
set(failures "")

# run(NAME EXPECTED_EXIT STDERR_REGEX ARGS...)
function(run name expected_exit stderr_regex)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} TIMEOUT 120
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL expected_exit)
    set(failures "${failures}${name}: exit status ${rc}, expected ${expected_exit}\nstdout: ${out}\nstderr: ${err}\n"
        PARENT_SCOPE)
  elseif(NOT err MATCHES "${stderr_regex}")
    set(failures "${failures}${name}: stderr does not match '${stderr_regex}':\n${err}\n" PARENT_SCOPE)
  endif()
  set(last_out "${out}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/close.txt "print FrmMaster\nclick FrmMaster.cmdClose\n")
execute_process(COMMAND ${DESPATCH} init --db ${WORK}/demo.db RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "despatch init failed (${rc})")
endif()

# Without a display the window cannot open: say so and point to --script,
# before anything is created.
run(no-display 1 "--script"
    ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
    ${DESPATCH} --db ${WORK}/nodisplay.db)
if(EXISTS ${WORK}/nodisplay.db)
  string(APPEND failures "no-display: the database was created all the same\n")
endif()

run(bad-process-date 1 "--process-date wants a date as yyyy-mm-dd"
    ${DESPATCH} --db ${WORK}/demo.db --process-date 11/12/2026 --script ${WORK}/close.txt)

run(missing-script 1 "cannot read the script"
    ${DESPATCH} --db ${WORK}/demo.db --script ${WORK}/no-such-script.txt)

# registry_replaced(NAME LEADING_LINES REGISTERED STDERR_REGEX): with a registry
# of LEADING_LINES and an entry naming REGISTERED, a session runs on the module
# built beside the program, which registers itself in REGISTERED's place and
# keeps the other lines.
function(registry_replaced name leading registered stderr_regex)
  file(WRITE ${WORK}/components.registry "${leading}SpecialDespatchToShop.clsspecialDespatch=${registered}\n")
  run(${name} 0 "${stderr_regex}" ${DESPATCH} --db ${WORK}/demo.db --script ${WORK}/close.txt)
  if(NOT last_out STREQUAL "Direct Despatch (Goods Issued Note - GIN)\tvisible\n")
    string(APPEND failures "${name}: unexpected output '${last_out}'\n")
  endif()
  file(READ ${WORK}/components.registry registry)
  string(FIND "${registry}" "${registered}" still_there)
  if(NOT registry MATCHES "^${leading}SpecialDespatchToShop.clsspecialDespatch=/[^\n]*libSpecialDespatchToShop.so\n$"
     OR NOT still_there EQUAL -1)
    string(APPEND failures "${name}: the registry now reads:\n${registry}\n")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# A library that is gone.
registry_replaced(stale-registry "# written by an older installation\n" ${WORK}/gone/libSpecialDespatchToShop.so "")

# A file that is there but cannot be loaded (not a library, or a module
# made against another platform library): the user is told which one was replaced.
file(WRITE ${WORK}/other/libSpecialDespatchToShop.so "not a shared library\n")
registry_replaced(unloadable-registered-module "" ${WORK}/other/libSpecialDespatchToShop.so
                  "the registered module [^\n]*/other/libSpecialDespatchToShop.so cannot be loaded")

# Another installation's module, which would load but lies beside a platform
# library other than the program's.
get_filename_component(libraries ${DESPATCH} DIRECTORY)
get_filename_component(libraries ${libraries}/../lib/despatch ABSOLUTE)
file(COPY ${libraries}/libSpecialDespatchToShop.so ${libraries}/libdespatch-platform.so
     DESTINATION ${WORK}/installed/lib/despatch)
registry_replaced(other-installation "" ${WORK}/installed/lib/despatch/libSpecialDespatchToShop.so
                  "the registered module [^\n]*/installed/lib/despatch/libSpecialDespatchToShop.so belongs to another installation")

# A script error stops the session with status 2 and names the line.
file(WRITE ${WORK}/error.txt "print FrmMaster\nclick FrmMaster.cmdNoSuchButton\n")
run(script-error 2 "error.txt:2: " ${DESPATCH} --db ${WORK}/demo.db --script ${WORK}/error.txt)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
