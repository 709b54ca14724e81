# Writes OUT = BARE + PLAYER + one zero byte. The player must already be padded
# to the stub size: the Creator finds it by counting back from its own end.
file(SIZE "${PLAYER}" player_size)
if(NOT player_size EQUAL STUB_SIZE)
  message(FATAL_ERROR "${PLAYER} is ${player_size} bytes, not the stub size ${STUB_SIZE}")
endif()
set(tmp "${OUT}.tmp")
execute_process(COMMAND sh -c "cat \"$0\" \"$1\" && head -c 1 /dev/zero" "${BARE}" "${PLAYER}"
                OUTPUT_FILE "${tmp}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not write ${tmp}")
endif()
file(CHMOD "${tmp}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
file(RENAME "${tmp}" "${OUT}")
