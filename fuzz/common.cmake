kelto_fuzzer(fuzz_payload ${CMAKE_CURRENT_LIST_DIR}/fuzz_payload.cpp kelto_common)
kelto_fuzzer(fuzz_project ${CMAKE_CURRENT_LIST_DIR}/fuzz_project.cpp kelto_common)
kelto_fuzzer(fuzz_kt2 ${CMAKE_CURRENT_LIST_DIR}/fuzz_kt2.cpp kelto_common)
