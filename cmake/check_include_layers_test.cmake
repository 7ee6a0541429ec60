# cmake -DZUV_WORK_DIR=<scratch folder> -P check_include_layers_test.cmake
# Runs the include check over small trees laid out on the real table of layers: it must
# name the file and line of each upward include and pass every allowed one.
cmake_minimum_required(VERSION 3.25)

set(check ${CMAKE_CURRENT_LIST_DIR}/check_include_layers.cmake)
set(table ${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# Each case: a file, its lines ("|" between them), and the report expected for it (empty:
# the file follows the layers).
set(cases
  "model/upward.h"       "#pragma once|// the model, below the objectbase|#include \"objectbase/objectbase.h\"|#include <vector>|#include \"objectbase/objectbase.h\""
                         "model/upward.h:3: includes objectbase/ (zuv_objectbase)|model/upward.h:5: includes objectbase/"
  "model/widget.cpp"     "#include <queue>|#include <QString>"
                         "model/widget.cpp:2: includes Qt (<QString>)"
  "generator/sibling.cpp" "#include \"generator/sibling.h\"|#include \"importer/import_driver.h\""
                         "generator/sibling.cpp:2: includes importer/ (zuv_importer), which is not below zuv_generator"
  "frame/wiring.cpp"     "#include \"frame/main_window.h\"|#include \"app/gui_application.h\""
                         "frame/wiring.cpp:2: includes app/"
  "print/ui/beside.h"    "#include \"dialogs/modal_dialog_base.h\""
                         "print/ui/beside.h:1: includes dialogs/ (zuv_dialogs), which is not below zuv_print_ui"
  "platform/qt/down.cpp" "#include \"model/model_class.h\"|#include \"foundation/ui/list_box_widget.h\""
                         "platform/qt/down.cpp:2: includes foundation/ui/"
  "objectbase/tests.cpp" "#include \"support/temp_dir.h\""
                         "objectbase/tests.cpp:1: includes support/, which is in no layer"
  "model/angled.cpp"     "#include <sys/stat.h>|#include <objectbase/objectbase.h>|#include <model/slot.h>"
                         "model/angled.cpp:2: includes objectbase/ (zuv_objectbase)"
  "scanner/computed.cpp" "#define WHERE \"objectbase/objectbase.h\"|#include WHERE"
                         "scanner/computed.cpp:2: includes through the macro WHERE"
  # Allowed: the own layer's folders, every layer below, Qt above the core.
  "model/modules/module.cpp" "#include \"model/modules/module.h\"|#include \"model/slot.h\"|#include \"scanner/token.h\"" ""
  "dialogs/fine.cpp"     "#include <QDialog>|#include <QtWidgets/QLabel>|#include \"frame/dialog_controls.h\"|#include \"windows/ui/class_window.h\"|#include \"editor/ui/source_edit_control.h\"|#include \"objectbase/objectbase.h\"|#include \"moc_fine.cpp\"" ""
  "app/wiring.cpp"       "#include \"app/startup.h\"|#include \"dialogs/login_dialog.h\"|#include \"print/ui/qt_printer.h\"" ""
)

set(tree ${ZUV_WORK_DIR}/tree)
set(tree_clean ${ZUV_WORK_DIR}/clean)
file(REMOVE_RECURSE ${tree} ${tree_clean})
set(expected)
set(clean)
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET cases ${i} path)
  list(GET cases ${j} lines)
  list(GET cases ${k} reports)
  string(REPLACE "|" "\n" text "${lines}")
  file(WRITE ${tree}/${path} "${text}\n")
  if(reports)
    string(REPLACE "|" ";" reports "${reports}")
    list(APPEND expected ${reports})
  else()
    list(APPEND clean ${path})
    file(WRITE ${tree_clean}/${path} "${text}\n")
  endif()
endforeach()

function(run_check root result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DZUV_SOURCE_DIR=${root} -DZUV_LAYER_TABLE=${table}
                          -P ${check}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures)
run_check(${tree} code output)
if(code EQUAL 0)
  list(APPEND failures "the check passed a tree with upward includes")
endif()
foreach(report IN LISTS expected)
  string(FIND "${output}" "${report}" at)
  if(at EQUAL -1)
    list(APPEND failures "missing report: ${report}")
  endif()
endforeach()
foreach(path IN LISTS clean)
  string(FIND "${output}" "${path}:" at)
  if(NOT at EQUAL -1)
    list(APPEND failures "an allowed include was reported: ${path}")
  endif()
endforeach()
# One report an upward include, no more.
list(LENGTH expected upward)
if(NOT output MATCHES "[^0-9]${upward} include\\(s\\) run upward")
  list(APPEND failures "wrong count of upward includes")
endif()

# The allowed files alone pass.
run_check(${tree_clean} clean_code clean_output)
if(NOT clean_code EQUAL 0)
  list(APPEND failures "the check failed a tree that follows the layers:\n${clean_output}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}\nthe check said:\n${output}")
endif()
message(STATUS "the include check names every upward include and passes the others")
