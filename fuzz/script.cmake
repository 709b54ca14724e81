kelto_fuzzer(fuzz_script ${CMAKE_CURRENT_LIST_DIR}/fuzz_script.cpp kelto_script)
