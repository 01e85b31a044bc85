# pzm_find_httplib(): the target pzm::httplib, cpp-httplib with its TLS,
# zlib and brotli support as Debian configures it.
#
# Normally that is Debian's libcpp-httplib-dev. A libc++ build cannot link
# Debian's compiled library (it is built for libstdc++), so it takes the single
# header of the same Debian source package, patches applied, unpacked once
# into build/deps/ by scripts/debian-source.sh.
function(pzm_find_httplib)
  if(TARGET pzm::httplib)
    return()
  endif()
  if(NOT PZM_LIBCXX)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(PZM_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
    add_library(pzm::httplib ALIAS PkgConfig::PZM_HTTPLIB)
    return()
  endif()

  set(source ${PROJECT_SOURCE_DIR}/build/deps/cpp-httplib)
  if(NOT EXISTS ${source}/httplib.h)
    execute_process(
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/debian-source.sh cpp-httplib ${source}
      RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0 OR NOT EXISTS ${source}/httplib.h)
      message(FATAL_ERROR "Could not unpack Debian's cpp-httplib source into ${source}")
    endif()
  endif()
  find_package(OpenSSL REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PZM_BROTLI REQUIRED IMPORTED_TARGET GLOBAL libbrotlidec libbrotlienc)
  find_package(Threads REQUIRED)
  add_library(pzm_httplib INTERFACE)
  target_include_directories(pzm_httplib SYSTEM INTERFACE ${source})
  target_compile_definitions(pzm_httplib INTERFACE
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)
  target_link_libraries(pzm_httplib INTERFACE
    OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB PkgConfig::PZM_BROTLI Threads::Threads)
  add_library(pzm::httplib ALIAS pzm_httplib)
endfunction()
