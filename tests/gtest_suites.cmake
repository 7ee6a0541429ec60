# Run by CTest before the tests (a test include file): lists a test program's suites and adds
# one CTest test per suite, so a program starts once per suite rather than once per case while
# a failure still names its suite (and gtest's output, shown on failure, the case).
# Variables: ZUV_PROGRAM (the program's name), ZUV_EXE, ZUV_LIST (the file of tests written),
# ZUV_WORKDIR, ZUV_ENV, ZUV_TIMEOUT.

function(zuv_write_suite_tests)
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${ZUV_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${ZUV_WORKDIR}"
                  TIMEOUT 120
                  RESULT_VARIABLE result
                  OUTPUT_VARIABLE listing
                  ERROR_VARIABLE errors)
  set(suites)
  if(result EQUAL 0)
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line ${lines})
      # Suite lines start in the first column: "Suite." or "Suite.  # TypeParam = ...".
      if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
        list(APPEND suites "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
  set(content "")
  if(NOT suites)
    # The listing failed: one test runs the whole program, so that its failure shows.
    string(APPEND content "add_test([==[${ZUV_PROGRAM}]==] [==[${ZUV_EXE}]==])\n")
    set(names "${ZUV_PROGRAM}")
  else()
    set(names)
    foreach(suite ${suites})
      set(name "${ZUV_PROGRAM}.${suite}")
      string(APPEND content
             "add_test([==[${name}]==] [==[${ZUV_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
      list(APPEND names "${name}")
    endforeach()
  endif()
  foreach(name ${names})
    string(APPEND content
           "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${ZUV_WORKDIR}]==]"
           " ENVIRONMENT [==[${ZUV_ENV}]==] TIMEOUT ${ZUV_TIMEOUT})\n")
  endforeach()
  file(WRITE "${ZUV_LIST}" "${content}")
endfunction()

if(NOT EXISTS "${ZUV_EXE}")
  # Not built: the one test then fails with "could not find executable".
  file(WRITE "${ZUV_LIST}" "add_test([==[${ZUV_PROGRAM}]==] [==[${ZUV_EXE}]==])\n")
elseif(NOT EXISTS "${ZUV_LIST}" OR "${ZUV_EXE}" IS_NEWER_THAN "${ZUV_LIST}")
  zuv_write_suite_tests()
endif()
include("${ZUV_LIST}")
