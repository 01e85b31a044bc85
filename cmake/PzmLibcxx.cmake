# PZM_LIBCXX: build against LLVM's libc++ (with clang), the standard library
# Android's NDK ships, so what differs from GCC's libstdc++ (what throws, which
# header brings what, unordered iteration order) shows up here first.
#
# Debian's compiled C++ libraries are built against libstdc++ and cannot be
# linked into such a build: GoogleTest is built from Debian's own source
# (/usr/src/googletest, package googletest), and the benchmarks are left out.
option(PZM_LIBCXX "Build against LLVM's libc++ (clang only)" OFF)

if(PZM_LIBCXX)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PZM_LIBCXX needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
  add_link_options(-stdlib=libc++)
  if(PZM_BUILD_BENCH)
    message(STATUS "libc++ build: no benchmarks (Debian's Google Benchmark is built for libstdc++)")
    set(PZM_BUILD_BENCH OFF)
  endif()
endif()

# pzm_find_googletest(): GTest::gtest, GTest::gtest_main and the GMock targets.
macro(pzm_find_googletest)
  if(PZM_LIBCXX)
    set(PZM_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, for a libc++ build")
    if(NOT EXISTS ${PZM_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
      message(FATAL_ERROR "No GoogleTest sources in ${PZM_GOOGLETEST_SOURCE_DIR} (install googletest)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${PZM_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
  endif()
endmacro()
