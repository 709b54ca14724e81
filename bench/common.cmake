add_executable(bench_common ${CMAKE_CURRENT_LIST_DIR}/bench_common.cpp)
target_link_libraries(bench_common PRIVATE kelto_common benchmark::benchmark)
kelto_warnings(bench_common)
