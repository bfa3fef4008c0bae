# The layering rules of the sources, checked on every #include:
#   - a folder includes only the folders below it (the table below);
#   - Qt headers only in the Qt front end and the host, SQLite's only in the
#     SQLite backend and the schema, ODBC's only in the ODBC backend: the
#     module never sees Qt or SQLite.
# Fails naming every offending file, line and include.
#
#   cmake -DSOURCE_DIR=<project root> -P IncludeRules.cmake
cmake_minimum_required(VERSION 3.25)

# folder: the folders it may include (its own always), or single headers of
# a folder it may not include otherwise. The longest folder that a path
# starts with is the path's folder.
# (Folder lists in the table are separated by blanks.)
set(platform_low "platform/vb platform/db platform/forms")
set(module_base "${platform_low} platform/report suite SpecialDespatchToShop/components")
# The module's folders from the bottom up: module_X is X and every folder below it.
set(module_data "SpecialDespatchToShop/data")
set(module_common "${module_data} SpecialDespatchToShop/common")
set(module_quantity "${module_common} SpecialDespatchToShop/quantity")
set(module_entryform "${module_quantity} SpecialDespatchToShop/entryform")
set(module_dialogs "${module_entryform} SpecialDespatchToShop/dialogs")
set(module_register "${module_dialogs} SpecialDespatchToShop/register")
set(rules
  "platform/vb:"
  "platform/db:platform/vb"
  "platform/db/sqlite:platform/vb platform/db"
  "platform/db/odbc:platform/vb platform/db"
  "platform/forms:platform/vb"
  "platform/forms/headless:platform/vb platform/forms platform/report"
  "platform/qt:platform/vb platform/forms"
  "platform/report:platform/vb platform/db"
  "platform/report/qt:platform/vb platform/db platform/forms platform/report platform/qt"
  "schema:platform/vb platform/db platform/db/sqlite"
  "suite:${platform_low}"
  "host:${platform_low} platform/forms/headless platform/db/sqlite platform/db/odbc platform/qt platform/report platform/report/qt schema SpecialDespatchToShop/entry"
  # Inside the module, lowest first; each folder may include the ones
  # before it: the statements, the shared routines with the session context,
  # the quantity dialog with its side dialogs, the entry form that opens it,
  # the pending list that opens the entry form, the register, and the
  # module's public class. A window reaches shared state and the windows
  # that opened it through the session context and small interfaces (the
  # register's in common/, the entry form's lines in quantity/), never by
  # including a window above it.
  "SpecialDespatchToShop/components:${platform_low} suite"
  "SpecialDespatchToShop/data:${platform_low}"
  "SpecialDespatchToShop/common:${module_base} ${module_data}"
  "SpecialDespatchToShop/quantity:${module_base} ${module_common}"
  "SpecialDespatchToShop/entryform:${module_base} ${module_quantity}"
  "SpecialDespatchToShop/dialogs:${module_base} ${module_entryform}"
  "SpecialDespatchToShop/register:${module_base} ${module_dialogs}"
  "SpecialDespatchToShop/entry:${module_base} ${module_register}"
)

# System headers that belong to one layer: pattern and the folders allowed it.
set(qt_pattern "^(Q[A-Za-z]*|Qt[A-Za-z]*/.*)$")
set(qt_folders platform/qt platform/report/qt host)
set(sqlite_pattern "^sqlite3(ext)?\\.h$")
set(sqlite_folders platform/db/sqlite schema)
set(odbc_pattern "^(sql|sqlext|sqltypes|sqlucode)\\.h$")
set(odbc_folders platform/db/odbc)

set(folders "")
foreach(rule ${rules})
  string(FIND "${rule}" ":" colon)
  string(SUBSTRING "${rule}" 0 ${colon} folder)
  math(EXPR start "${colon} + 1")
  string(SUBSTRING "${rule}" ${start} -1 allowed)
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  list(APPEND folders ${folder})
  set(allowed_${folder} ${folder} ${allowed})
endforeach()

# The rule folder a path lies in: the longest one it starts with.
function(folder_of path result)
  set(best "")
  string(LENGTH "" best_length)
  foreach(folder ${folders})
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}/" 0 ${length} head)
    if(head STREQUAL folder AND "${path}/" MATCHES "^${folder}/" AND length GREATER best_length)
      set(best ${folder})
      set(best_length ${length})
    endif()
  endforeach()
  set(${result} "${best}" PARENT_SCOPE)
endfunction()

set(failures "")
set(checked 0)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
     ${SOURCE_DIR}/schema/*.h ${SOURCE_DIR}/schema/*.cpp
     ${SOURCE_DIR}/suite/*.h ${SOURCE_DIR}/suite/*.cpp
     ${SOURCE_DIR}/SpecialDespatchToShop/*.h ${SOURCE_DIR}/SpecialDespatchToShop/*.cpp
     ${SOURCE_DIR}/host/*.h ${SOURCE_DIR}/host/*.cpp)
foreach(source ${sources})
  folder_of("${source}" source_folder)
  if(source_folder STREQUAL "")
    string(APPEND failures "${source}: in no folder of the layering table\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    math(EXPR checked "${checked} + 1")
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      get_filename_component(header_dir ${header} DIRECTORY)
      if(NOT header_dir)
        string(APPEND failures "${source}: \"${header}\" is not written from the project's root\n")
        continue()
      endif()
      folder_of("${header}" header_folder)
      if(header_folder STREQUAL "" OR NOT (header_folder IN_LIST allowed_${source_folder}
                                           OR header IN_LIST allowed_${source_folder}))
        string(APPEND failures "${source}: ${source_folder} may not include \"${header}\"\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header ${CMAKE_MATCH_1})
      foreach(kind qt sqlite odbc)
        if(header MATCHES "${${kind}_pattern}" AND NOT source_folder IN_LIST ${kind}_folders)
          string(APPEND failures "${source}: ${source_folder} may not include <${header}>\n")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no #include found under ${SOURCE_DIR}")
endif()
if(failures)
  message(FATAL_ERROR "Includes that break the layering:\n${failures}")
endif()
message(STATUS "${checked} includes follow the layering")
