# cmake -DPLAYER=<file> -DSTRIP=<strip> -DSTUB_SIZE=<bytes> -P PadPlayer.cmake
# Strips the player (its symbols, and the sections a program never reads, as
# dh_strip does) and fills it with zero bytes up to exactly the stub size,
# the offset where every compiled quest keeps its payload.
execute_process(COMMAND ${STRIP} --strip-all --remove-section=.comment --remove-section=.note ${PLAYER}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "strip failed on ${PLAYER}")
endif()
file(SIZE ${PLAYER} size)
message(STATUS "kelto-player: ${size} bytes stripped, stub size ${STUB_SIZE}")
if(size GREATER STUB_SIZE)
  math(EXPR over "${size} - ${STUB_SIZE}")
  file(REMOVE ${PLAYER})
  message(FATAL_ERROR "kelto-player is ${over} bytes larger than the stub size ${STUB_SIZE} (${size} bytes)")
endif()
execute_process(COMMAND truncate -s ${STUB_SIZE} ${PLAYER} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "padding ${PLAYER} to ${STUB_SIZE} bytes failed")
endif()
