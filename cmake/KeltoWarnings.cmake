# kelto_warnings(target): the warning level every target of ours builds with.
function(kelto_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
