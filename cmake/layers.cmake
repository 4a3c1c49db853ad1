# Each layer is one folder tree. Sources are collected by glob so that adding a file needs no CMake
# edit: `*_test.cpp` files go to the layer's test program, `sdl_*.cpp` files to the layer's back-end
# library (the only code that links SDL), everything else to the layer's library. The back-end library
# depends on the layer's library and never the other way: the layer reaches its back ends only through
# what the program installs (see engine/platform/backends.h), so programs link both.

# Usage: glimmerfold_layer(name dir [BACKEND_DEPS libs...]); the back-end library always exists.
function(glimmerfold_layer name dir)
  cmake_parse_arguments(ARG "" "" "BACKEND_DEPS" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(core_sources)
  set(backend_sources)
  foreach(src IN LISTS all)
    get_filename_component(base ${src} NAME)
    if(base MATCHES "_test\\.cpp$")
      continue()
    elseif(base MATCHES "^sdl_")
      list(APPEND backend_sources ${src})
    else()
      list(APPEND core_sources ${src})
    endif()
  endforeach()
  if(NOT core_sources)
    # A layer with no code yet is still a real library, so others can link it the same way.
    set(placeholder ${CMAKE_BINARY_DIR}/placeholder_${name}.cpp)
    file(WRITE ${placeholder} "// ${name}: no sources yet\n")
    set(core_sources ${placeholder})
  endif()
  add_library(${name} STATIC ${core_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(backend_sources)
    add_library(${name}_backends STATIC ${backend_sources})
    target_include_directories(${name}_backends PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name}_backends PUBLIC ${name} PRIVATE ${ARG_BACKEND_DEPS})
  else()
    add_library(${name}_backends INTERFACE)
    target_link_libraries(${name}_backends INTERFACE ${name})
  endif()
endfunction()

# The layer's test program: every `*_test.cpp` below `dir`, linked against everything and the
# test-only helpers (testing/, which installs the SDL back ends), so a test may drive the real game
# headless.
function(glimmerfold_tests name dir)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name}_tests ${tests})
  target_link_libraries(${name}_tests PRIVATE glimmerfold_testing GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS ${name} TIMEOUT 300)
endfunction()
