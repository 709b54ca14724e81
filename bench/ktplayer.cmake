# ktplayer: start-up to the first shown window against a bare Qt window program.
if(TARGET ktplayer AND TARGET bench_bare_window)
  add_executable(bench_ktplayer ${CMAKE_CURRENT_LIST_DIR}/bench_ktplayer.cpp)
  target_link_libraries(bench_ktplayer PRIVATE kelto_common benchmark::benchmark)
  target_compile_definitions(bench_ktplayer PRIVATE
    KTPLAYER_PATH="$<TARGET_FILE:ktplayer>"
    KELTO_BARE_WINDOW_PATH="$<TARGET_FILE:bench_bare_window>")
  add_dependencies(bench_ktplayer ktplayer bench_bare_window)
  kelto_warnings(bench_ktplayer)
endif()
