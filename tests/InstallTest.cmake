# An installation into a temporary prefix works on its own: the files are
# where they belong, and the installed program creates a database and runs a
# session script with the installed module, which registers its installed
# path.
#
#   cmake -DBUILD_DIR=build -DWORK=folder -P InstallTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix ${WORK}/prefix)
set(failures "")

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

# The installed folders, wherever GNUInstallDirs put the libraries.
file(GLOB_RECURSE modules ${prefix}/*/libSpecialDespatchToShop.so)
list(LENGTH modules count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one installed module library, found: ${modules}")
endif()
get_filename_component(libraries ${modules} DIRECTORY)
foreach(file
    bin/despatch
    share/despatch/ShopSetting.txt
    share/despatch/close.xpm
    share/despatch/tsql/schema.sql
    share/despatch/tsql/spUpdateGodownStockSpecial.sql
    share/man/man1/despatch.1
    share/applications/despatch.desktop
    share/icons/hicolor/scalable/apps/despatch.svg
    share/doc/despatch/README.md
    share/doc/despatch/ARCHITECTURE.md)
  if(NOT EXISTS ${prefix}/${file})
    string(APPEND failures "not installed: ${file}\n")
  endif()
endforeach()
if(NOT IS_DIRECTORY ${prefix}/share/despatch/reports)
  string(APPEND failures "not installed: the report folder share/despatch/reports\n")
endif()
if(NOT EXISTS ${libraries}/libdespatch-platform.so)
  string(APPEND failures "the platform library is not beside the module in ${libraries}\n")
endif()

# The default settings block negative stock.
file(STRINGS ${prefix}/share/despatch/ShopSetting.txt settings)
if(NOT "BlockNegativeStock :=1" IN_LIST settings)
  string(APPEND failures "the default settings do not block negative stock:\n${settings}\n")
endif()

# The manual page lists the options --help lists.
execute_process(COMMAND ${prefix}/bin/despatch --help RESULT_VARIABLE rc OUTPUT_VARIABLE help)
file(READ ${prefix}/share/man/man1/despatch.1 man)
foreach(option --db --odbc --company --godown --user --financial --process-date --script)
  string(REPLACE "-" "\\-" in_man "${option}")
  if(NOT help MATCHES "${option}")
    string(APPEND failures "--help lacks ${option}\n")
  endif()
  string(FIND "${man}" "${in_man}" at)
  if(at EQUAL -1)
    string(APPEND failures "the manual page lacks ${option}\n")
  endif()
endforeach()

# The installed program on its own: the user's folders inside the test's.
set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK}/home/config)
set(ENV{XDG_STATE_HOME} ${WORK}/home/state)
set(ENV{XDG_CACHE_HOME} ${WORK}/home/cache)
unset(ENV{DESPATCH_COMPONENT_REGISTRY})
unset(ENV{DESPATCH_ERROR_LOG})
unset(ENV{DESPATCH_SETTINGS})
unset(ENV{LD_LIBRARY_PATH})

execute_process(COMMAND ${prefix}/bin/despatch init --db ${WORK}/demo.db
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/demo.db)
  string(APPEND failures "despatch init: exit status ${rc}\n${out}${err}\n")
endif()

file(WRITE ${WORK}/close.txt "print FrmMaster\nclick FrmMaster.cmdClose\n")
execute_process(COMMAND ${prefix}/bin/despatch --db ${WORK}/demo.db --script ${WORK}/close.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Direct Despatch (Goods Issued Note - GIN)\tvisible\n")
  string(APPEND failures "despatch --script: exit status ${rc}\nstdout: ${out}\nstderr: ${err}\n")
endif()

set(registry ${WORK}/home/config/despatch/components.registry)
if(NOT EXISTS ${registry})
  string(APPEND failures "no component registry in the user's configuration folder\n")
else()
  file(READ ${registry} entries)
  if(NOT entries STREQUAL "SpecialDespatchToShop.clsspecialDespatch=${libraries}/libSpecialDespatchToShop.so\n")
    string(APPEND failures "the registry does not name the installed module:\n${entries}\n")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
