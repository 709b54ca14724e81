# Writes OUT = BARE + PLAYER + one zero byte, BARE stripped first when STRIP
# names a strip program: nothing may strip the joined file, which would cut the
# player off. The player must already be stripped and padded to the stub
# size: the Creator finds it by counting back from its own end.
file(SIZE "${PLAYER}" player_size)
if(NOT player_size EQUAL STUB_SIZE)
  message(FATAL_ERROR "${PLAYER} is ${player_size} bytes, not the stub size ${STUB_SIZE}")
endif()
set(tmp "${OUT}.tmp")
set(program "${BARE}")
if(STRIP)
  set(program "${OUT}.stripped")
  execute_process(COMMAND ${STRIP} --strip-all --remove-section=.comment --remove-section=.note
                          -o "${program}" "${BARE}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip failed on ${BARE}")
  endif()
endif()
execute_process(COMMAND sh -c "cat \"$0\" \"$1\" && head -c 1 /dev/zero" "${program}" "${PLAYER}"
                OUTPUT_FILE "${tmp}" RESULT_VARIABLE rc)
if(STRIP)
  file(REMOVE "${program}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not write ${tmp}")
endif()
file(CHMOD "${tmp}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
file(RENAME "${tmp}" "${OUT}")
