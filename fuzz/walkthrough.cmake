# Walkthroughs over a small quest, through the terminal player's own reader.
if(TARGET kelto_tools)
  kelto_fuzzer(fuzz_walkthrough ${CMAKE_CURRENT_LIST_DIR}/fuzz_walkthrough.cpp kelto_tools)
endif()
