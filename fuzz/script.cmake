# The script language's own test cases seed the fuzzer beside the demo's scripts.
set(fuzz_script_SEEDS ${PROJECT_SOURCE_DIR}/tests/script/cases)
kelto_fuzzer(fuzz_script ${CMAKE_CURRENT_LIST_DIR}/fuzz_script.cpp kelto_script)
