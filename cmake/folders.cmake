# varnel_reaches_widgets(<out> <libs...>)
# Sets <out> to TRUE when linking <libs...> brings Qt Widgets' headers into
# reach: one of them is a Qt window module, or a library of ours whose own
# headers show Qt Widgets' types (its PUBLIC links reach them).
function(varnel_reaches_widgets out)
  set(result FALSE)
  foreach(lib ${ARGN})
    if(lib MATCHES "^Qt6::(Widgets|PrintSupport|Test)$")
      set(result TRUE)
    else()
      get_property(shows GLOBAL PROPERTY VARNEL_SHOWS_WIDGETS_${lib})
      if(shows)
        set(result TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# varnel_precompile(<target> std|widgets|tests)
# Precompiles one of the headers of cmake/pch for <target>: the standard
# headers, those and the Qt window headers, or those and GoogleTest. A target
# of one or two sources parses the header no more often without it, so it
# goes without.
option(VARNEL_PCH "Precompile the standard, Qt and GoogleTest headers per target" ON)
function(varnel_precompile target kind)
  if(NOT VARNEL_PCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 3)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.h)
endfunction()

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
  varnel_reaches_widgets(shows ${ARG_DEPS} ${ARG_PUBLIC})
  set_property(GLOBAL PROPERTY VARNEL_SHOWS_WIDGETS_${target} ${shows})
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    varnel_reaches_widgets(uses ${ARG_DEPS} ${ARG_PUBLIC} ${ARG_PRIVATE})
    if(uses)
      varnel_precompile(${target} widgets)
    else()
      varnel_precompile(${target} std)
    endif()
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
  varnel_precompile(${exe} tests)
  add_test(NAME ${exe} COMMAND ${exe})
  set_tests_properties(${exe} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNEL_TEST_DATA=${CMAKE_BINARY_DIR}/testdata"
    TIMEOUT 900)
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
    TIMEOUT 900)
endfunction()
