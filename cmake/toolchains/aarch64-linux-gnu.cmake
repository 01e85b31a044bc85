# Cross build for 64-bit ARM Linux with Debian's cross toolchain
# (g++-aarch64-linux-gnu) against the arm64 multiarch packages
# (dpkg --add-architecture arm64; libsdl2-dev:arm64 and the rest), which live
# in /usr/lib/aarch64-linux-gnu beside the build machine's own libraries.
# scripts/cross-test.sh arm64 installs all of it and runs the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# pkg-config's arm64 flavour reads the .pc files of the arm64 packages only.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

# libpq-dev cannot be installed for two architectures at once (each ships its
# own pg_config), but libpq5:arm64 can, and libpq's headers (from the build
# machine's libpq-dev) are the same for both. The link and the pkg-config file
# that libpq-dev:arm64 would bring are made under build/deps/ instead: one
# place for every pass over this file (CMake's own compiler checks read it in
# scratch folders of their own).
if(EXISTS /usr/lib/aarch64-linux-gnu/libpq.so.5 AND NOT EXISTS /usr/lib/aarch64-linux-gnu/pkgconfig/libpq.pc)
  get_filename_component(_pzm_source ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
  set(_pzm_libpq_dir ${_pzm_source}/build/deps/arm64-libpq)
  file(MAKE_DIRECTORY ${_pzm_libpq_dir})
  file(CREATE_LINK /usr/lib/aarch64-linux-gnu/libpq.so.5 ${_pzm_libpq_dir}/libpq.so SYMBOLIC)
  file(WRITE ${_pzm_libpq_dir}/libpq.pc
    "Name: libpq\nDescription: PostgreSQL libpq library (arm64)\nVersion: 15\n"
    "Cflags: -I/usr/include/postgresql\nLibs: -L${_pzm_libpq_dir} -lpq\n")
  set(ENV{PKG_CONFIG_PATH} ${_pzm_libpq_dir})
endif()

# Programs (javac, the generators) come from the build machine; libraries,
# headers and CMake package files only from the arm64 side.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under user-mode emulation: ctest and GoogleTest's test
# discovery go through it; a test that starts another of our programs relies on
# the kernel handing arm64 executables to qemu (binfmt_misc).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
