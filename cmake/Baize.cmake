# Warnings as errors for our own code only.
function(baize_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  # GCC before 13 at -O3 takes "literal" + std::string for an overlapping copy (a false positive).
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# Clang 14 cannot emit coverage counters for coroutine bodies ("Cannot represent a difference
# across sections"): in fuzz builds, files that hold coroutines are left without coverage (they
# are still checked by the sanitizers).
function(baize_fuzz_coroutine_files)
  if(NOT BAIZE_FUZZ)
    return()
  endif()
  foreach(source ${ARGN})
    file(STRINGS ${source} hits REGEX "co_(await|return|yield)")
    if(hits)
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# baize_library(<folder> DEPS <targets...>)
# One library per top folder of src/, built from every source under it.
function(baize_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(target baize_${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  # Sub-folders that hold a library of their own (table/match) are not part of this one.
  if(folder STREQUAL "table")
    list(FILTER sources EXCLUDE REGEX "/table/(match|notices|pocket|opponent|chat)/")
  endif()
  if(sources)
    baize_fuzz_coroutine_files(${sources})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    baize_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# baize_test_dir(<dir> DEPS <targets...> [LABELS <labels...>])
# Every folder under tests/ that holds sources becomes one GoogleTest executable,
# named after its path (tests/engine/scene -> test_engine_scene).
function(baize_test_dir dir)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${dir})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} baize_testsupport GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BAIZE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BAIZE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  baize_warnings(${name})
  # Some tests run the whole executable several times; sanitizer builds on a loaded machine are slow.
  set(properties TIMEOUT 300)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
