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
