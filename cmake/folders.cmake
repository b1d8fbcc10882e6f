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
    # A double or float made smaller without a cast (double to float, a
    # floating figure to a whole number) is a warning: every such narrowing
    # in the program is written out, where a 32-bit field is written or a
    # calculation group's formula takes it (docs/cuts.md).
    target_compile_options(${target} PRIVATE -Wfloat-conversion)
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
  varnel_gtest(${exe} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNEL_TEST_DATA=${CMAKE_BINARY_DIR}/testdata")
  if(NOT exe IN_LIST VARNEL_RECORD_FREE_TESTS)
    varnel_open_per_operation_test(${exe} "VARNEL_TEST_DATA=${CMAKE_BINARY_DIR}/testdata")
  endif()
endfunction()

# varnel_open_per_operation_test(<exe> [ENV...])
# The same tests again with the record layer opening every file per operation
# (no open files kept), label "open-per-operation": both paths must agree.
# The suites VARNEL_OPEN_PER_OPERATION_LEAVES_<exe> names (a GoogleTest
# filter, "A.*:B.*") are left out of that run: tables of keys and focus,
# whose windows read the same files as the tables that stay.
function(varnel_open_per_operation_test exe)
  set(env "QT_QPA_PLATFORM=offscreen;VARNEL_TEST_OPEN_FILES=0;${ARGN}")
  if(DEFINED VARNEL_OPEN_PER_OPERATION_LEAVES_${exe})
    list(APPEND env "GTEST_FILTER=-${VARNEL_OPEN_PER_OPERATION_LEAVES_${exe}}")
  endif()
  varnel_gtest(${exe} NAME ${exe}_open_per_operation ENVIRONMENT "${env}" LABELS open-per-operation)
endfunction()

# varnel_gtest(<exe> [NAME <name>] [ENVIRONMENT <vars...>] [LABELS <labels...>])
# Registers the GoogleTest program <exe> with CTest, under <name> (default
# <exe>). A program that runs for minutes is run in parts, each a CTest entry
# of its own, so that CTest spreads the parts over the cores and each has its
# own time limit: with VARNEL_TEST_PARTS_<exe> set to n above 1 (in
# tests/CMakeLists.txt), the entries <name>_1of<n> to <name>_<n>of<n>, part k
# running the tests GoogleTest's own sharding gives shard k - 1 of n
# (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX). That sharding puts every test of
# the program, one added later too, in exactly one part: no list of suites
# to keep. A part whose tests all skipped exits 77, shown as skipped; a part
# that got no test passes (tests/support/skip_log.h). Each part has its own
# virtual X displays (VARNEL_DESKTOP_FIRST_DISPLAY, ten from
# VARNEL_DESKTOP_DISPLAYS + 10 (k - 1)) for the tests that start one.
function(varnel_gtest exe)
  cmake_parse_arguments(ARG "" "NAME" "ENVIRONMENT;LABELS" ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME ${exe})
  endif()
  set(parts 1)
  if(DEFINED VARNEL_TEST_PARTS_${exe})
    set(parts ${VARNEL_TEST_PARTS_${exe}})
  endif()
  foreach(k RANGE 1 ${parts})
    math(EXPR shard "${k} - 1")
    math(EXPR display "${VARNEL_DESKTOP_DISPLAYS} + 10 * ${shard}")
    set(env ${ARG_ENVIRONMENT} VARNEL_DESKTOP_FIRST_DISPLAY=${display})
    if(parts EQUAL 1)
      set(name ${ARG_NAME})
    else()
      set(name ${ARG_NAME}_${k}of${parts})
      list(APPEND env GTEST_TOTAL_SHARDS=${parts} GTEST_SHARD_INDEX=${shard})
    endif()
    add_test(NAME ${name} COMMAND ${exe})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${VARNEL_TEST_TIMEOUT} SKIP_RETURN_CODE 77)
    if(ARG_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    varnel_test_locale(${name} ${VARNEL_TEST_LOCALE})
    # The programs run again in the second locale: the same part, its own
    # virtual X displays (past those of every part in the first).
    if(ARG_NAME STREQUAL exe AND exe IN_LIST VARNEL_SECOND_LOCALE_TESTS)
      math(EXPR display "${VARNEL_DESKTOP_DISPLAYS} + 10 * (${parts} + ${shard})")
      set(second ${name}_${VARNEL_SECOND_LOCALE})
      list(FILTER env EXCLUDE REGEX "^VARNEL_DESKTOP_FIRST_DISPLAY=")
      add_test(NAME ${second} COMMAND ${exe})
      set_tests_properties(${second} PROPERTIES ENVIRONMENT "${env};VARNEL_DESKTOP_FIRST_DISPLAY=${display}"
                                                TIMEOUT ${VARNEL_TEST_TIMEOUT} SKIP_RETURN_CODE 77)
      if(ARG_LABELS)
        set_tests_properties(${second} PROPERTIES LABELS "${ARG_LABELS}")
      endif()
      varnel_test_locale(${second} ${VARNEL_SECOND_LOCALE})
    endif()
  endforeach()
endfunction()

# varnel_test_locale(<test> <locale>)
# Runs the CTest entry <test> in <locale>: LANG and LC_ALL set to it, and
# LANGUAGE unset so that no language of the caller's own session is left
# over. The entry is labelled with the locale, so that CTest's summary of
# labels at the end of a run counts the entries run in each.
function(varnel_test_locale test locale)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "LANG=${locale}" "LC_ALL=${locale}")
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "LANGUAGE=unset:")
  set_property(TEST ${test} APPEND PROPERTY LABELS "${locale}")
endfunction()

# varnel_tests_in_users_locale()
# Every CTest entry of the current folder that has no locale yet (a script's
# check, a benchmark's smoke run) runs in VARNEL_TEST_LOCALE. Called at the
# end of each CMakeLists.txt that adds tests, after the properties are set.
function(varnel_tests_in_users_locale)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_property(environment TEST ${test} PROPERTY ENVIRONMENT)
    if(NOT environment MATCHES "(^|;)LC_ALL=")
      varnel_test_locale(${test} ${VARNEL_TEST_LOCALE})
    endif()
  endforeach()
endfunction()
