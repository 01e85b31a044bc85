# pzm_target_warnings(<target>): the project's warning level on one target.
function(pzm_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(PZM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
