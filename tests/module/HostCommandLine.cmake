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

# A registry entry naming a library that is gone: the built library registers itself again.
file(WRITE ${WORK}/components.registry
     "# written by an older installation\nSpecialDespatchToShop.clsspecialDespatch=${WORK}/gone/libSpecialDespatchToShop.so\n")
run(stale-registry 0 "" ${DESPATCH} --db ${WORK}/demo.db --script ${WORK}/close.txt)
if(NOT last_out STREQUAL "Direct Despatch (Goods Issued Note - GIN)\tvisible\n")
  string(APPEND failures "stale-registry: unexpected output '${last_out}'\n")
endif()
file(READ ${WORK}/components.registry registry)
if(NOT registry MATCHES "^# written by an older installation\nSpecialDespatchToShop.clsspecialDespatch=/[^\n]*libSpecialDespatchToShop.so\n$"
   OR registry MATCHES "/gone/")
  string(APPEND failures "stale-registry: the registry now reads:\n${registry}\n")
endif()

# A registry entry naming a library that is there but cannot be loaded
# (another build's module, or not a library at all): the built library takes
# its place, and the user is told which one was replaced.
file(WRITE ${WORK}/other/libSpecialDespatchToShop.so "not a shared library\n")
file(WRITE ${WORK}/components.registry
     "SpecialDespatchToShop.clsspecialDespatch=${WORK}/other/libSpecialDespatchToShop.so\n")
run(unloadable-registered-module 0 "the registered module [^\n]*/other/libSpecialDespatchToShop.so cannot be loaded"
    ${DESPATCH} --db ${WORK}/demo.db --script ${WORK}/close.txt)
if(NOT last_out STREQUAL "Direct Despatch (Goods Issued Note - GIN)\tvisible\n")
  string(APPEND failures "unloadable-registered-module: unexpected output '${last_out}'\n")
endif()
file(READ ${WORK}/components.registry registry)
if(NOT registry MATCHES "^SpecialDespatchToShop.clsspecialDespatch=/[^\n]*libSpecialDespatchToShop.so\n$"
   OR registry MATCHES "/other/")
  string(APPEND failures "unloadable-registered-module: the registry now reads:\n${registry}\n")
endif()

# A registry entry naming another installation's module, which loads but lies
# beside a platform library other than the program's: the module beside the
# program takes its place.
get_filename_component(libraries ${DESPATCH} DIRECTORY)
get_filename_component(libraries ${libraries}/../lib/despatch ABSOLUTE)
file(COPY ${libraries}/libSpecialDespatchToShop.so ${libraries}/libdespatch-platform.so
     DESTINATION ${WORK}/installed/lib/despatch)
file(WRITE ${WORK}/components.registry
     "SpecialDespatchToShop.clsspecialDespatch=${WORK}/installed/lib/despatch/libSpecialDespatchToShop.so\n")
run(other-installation 0 "the registered module [^\n]*/installed/lib/despatch/libSpecialDespatchToShop.so belongs to another installation"
    ${DESPATCH} --db ${WORK}/demo.db --script ${WORK}/close.txt)
file(READ ${WORK}/components.registry registry)
if(NOT registry MATCHES "^SpecialDespatchToShop.clsspecialDespatch=/[^\n]*libSpecialDespatchToShop.so\n$"
   OR registry MATCHES "/installed/")
  string(APPEND failures "other-installation: the registry now reads:\n${registry}\n")
endif()

# A script error stops the session with status 2 and names the line.
file(WRITE ${WORK}/error.txt "print FrmMaster\nclick FrmMaster.cmdNoSuchButton\n")
run(script-error 2 "error.txt:2: " ${DESPATCH} --db ${WORK}/demo.db --script ${WORK}/error.txt)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
