# Sanitizers apply to everything built here, libraries and tests alike.
if(PZM_SANITIZE)
  string(REPLACE ";" "," _pzm_san "${PZM_SANITIZE}")
  add_compile_options(-fsanitize=${_pzm_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_pzm_san})
endif()
