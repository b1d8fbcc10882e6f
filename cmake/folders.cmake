# varnel_folder(<target> <folder> [PUBLIC <libs...>] [PRIVATE <libs...>] [DEPS <libs...>])
# Builds every .cpp directly in <folder> into one static library.  PUBLIC
# lists the libraries whose types the folder's own headers show; everything
# else the folder uses is PRIVATE, so its include paths (Qt's above all) do
# not leak to the folders above.  DEPS is the older spelling of PUBLIC, kept
# for folders that have no sources yet.  A folder without sources yet becomes
# an interface library, so the dependency graph stays the same while the
# folders fill up.  scripts/check_includes.sh reads these lines as the graph
# of allowed includes.
function(varnel_folder target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC} ${ARG_PRIVATE})
  endif()
  set_property(GLOBAL APPEND PROPERTY VARNEL_FOLDERS ${target})
  set_property(GLOBAL PROPERTY VARNEL_FOLDER_DIR_${target} ${folder})
endfunction()

# varnel_tests(<target> <folder> [<libs...>])
# One test executable per tests/ folder: every .cpp in it, linked with the
# library under test and the further libraries named (a feature folder's
# tests link its window library too).  The test main creates a QApplication
# on the offscreen platform.
function(varnel_tests lib folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe test_${lib})
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARGN} test_support GTest::gtest GTest::gmock)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # A test source spends most of its compile time reading the standard, Qt
  # and GoogleTest headers; compiled a batch at a time, they are read once
  # per batch.
  if(VARNEL_UNITY_TESTS)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VARNEL_UNITY_BATCH})
  endif()
  add_test(NAME ${exe} COMMAND ${exe})
  # A run in which every test skipped exits 77 (tests/support/skip_log.h).
  set_tests_properties(${exe} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNEL_TEST_DATA=${CMAKE_BINARY_DIR}/testdata"
    TIMEOUT 900 SKIP_RETURN_CODE 77)
  varnel_open_per_operation_test(${exe} "VARNEL_TEST_DATA=${CMAKE_BINARY_DIR}/testdata")
endfunction()

# varnel_open_per_operation_test(<exe> [ENV...])
# The same tests again with the record layer opening every file per operation
# (no open files kept), label "open-per-operation": both paths must agree.
function(varnel_open_per_operation_test exe)
  add_test(NAME ${exe}_open_per_operation COMMAND ${exe})
  set_tests_properties(${exe}_open_per_operation PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNEL_TEST_OPEN_FILES=0;${ARGN}"
    LABELS open-per-operation
    TIMEOUT 900 SKIP_RETURN_CODE 77)
endfunction()
