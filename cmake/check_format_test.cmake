# cmake -DZUV_SOURCE_DIR=<repository> -DZUV_WORK_DIR=<scratch folder> -P check_format_test.cmake
# Runs the format check over a small tree with the repository's .clang-format: it must name
# the file clang-format would change, and only it, with its cache filled and read, and pass
# once the file is formatted.
cmake_minimum_required(VERSION 3.25)

set(tree ${ZUV_WORK_DIR}/tree)
set(cache ${ZUV_WORK_DIR}/cache)
file(REMOVE_RECURSE ${ZUV_WORK_DIR})
file(MAKE_DIRECTORY ${tree}/sub)
file(COPY ${ZUV_SOURCE_DIR}/.clang-format DESTINATION ${tree})
file(WRITE ${tree}/formatted.cpp "int Twice(int v) {\n  return 2 * v;\n}\n")
file(WRITE ${tree}/sub/bad.h "#pragma once\nint   Twice( int v );\n")

function(run_check expected_code expected_output)
  execute_process(COMMAND bash ${ZUV_SOURCE_DIR}/scripts/check_format.sh ${ARGN} ${tree}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "exit ${code}, not ${expected_code}: ${out}${err}")
  endif()
  if(NOT out MATCHES "${expected_output}")
    message(FATAL_ERROR "the check said \"${out}\", expected \"${expected_output}\"")
  endif()
  if(out MATCHES "formatted.cpp")
    message(FATAL_ERROR "the check named a formatted file: ${out}")
  endif()
endfunction()

# The first run fills the cache, the second takes the formatted file from it.
run_check(1 "Not formatted as .clang-format says: sub/bad.h\n1 file" --cache ${cache})
run_check(1 "sub/bad.h" --cache ${cache})
file(WRITE ${tree}/sub/bad.h "#pragma once\nint Twice(int v);\n")
run_check(0 "^$" --cache ${cache})
