# One static library per folder: every *.cpp beside the CMakeLists.txt builds the
# library, every tests/*.cpp builds one GoogleTest program registered with CTest.
# New files are picked up without editing any CMakeLists.txt.
#
# SUBDIRS names subfolders whose sources join the same library (two parts of one
# layer that call each other); each subfolder's tests/ builds its own test program
# named <name>_<subfolder>_test.

function(cashbook_add_tests target dir qt)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${target} ${tests})
  # Every test program links the test-support libraries (only tests and benchmarks do).
  target_link_libraries(${target} PRIVATE ${ARGN} export_test_support test_support
    GTest::gtest_main GTest::gmock)
  if(qt)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CASHBOOK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

function(cashbook_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS;TEST_DEPS;SUBDIRS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub ${ARG_SUBDIRS})
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  set(sources)
  set(headers)
  foreach(dir ${dirs})
    file(GLOB s CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB h CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND sources ${s})
    list(APPEND headers ${h})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC cashbook_options ${ARG_DEPS})
    if(ARG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE cashbook_options ${ARG_DEPS})
  endif()

  cashbook_add_tests(${name}_test ${CMAKE_CURRENT_SOURCE_DIR} "${ARG_QT}" ${name} ${ARG_TEST_DEPS})
  foreach(sub ${ARG_SUBDIRS})
    cashbook_add_tests(${name}_${sub}_test ${CMAKE_CURRENT_SOURCE_DIR}/${sub} "${ARG_QT}"
      ${name} ${ARG_TEST_DEPS})
  endforeach()
endfunction()
