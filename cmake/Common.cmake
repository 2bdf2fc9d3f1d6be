# Shared build settings and helpers for every module.

# Adds each direct subfolder of DIR that has a CMakeLists.txt.
function(gribblet_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(sub ${child} DIRECTORY)
    add_subdirectory(${dir}/${sub})
  endforeach()
endfunction()

add_library(gribblet_warnings INTERFACE)
target_compile_options(gribblet_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)

if(GRIBBLET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# clang 14 cannot assemble some coroutines with its function-type check under coverage
# ("Cannot represent a difference across sections"); that one check stays off there.
if(GRIBBLET_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fno-sanitize=function)
endif()

if(EMSCRIPTEN)
  # clang 14 only has the experimental coroutine traits; they work, and the warning is noise.
  add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
  add_link_options(-fexceptions)
endif()

# gribblet_module(NAME SOURCES... DEPS ...): a static library of the engine or game.
function(gribblet_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE gribblet_warnings)
endfunction()

# gribblet_test(NAME SOURCES... DEPS ...): a GoogleTest program registered with CTest.
function(gribblet_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main gribblet_warnings)
  target_compile_definitions(${name} PRIVATE GRIBBLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "GRIBBLET_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
