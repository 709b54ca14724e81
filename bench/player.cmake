# Player: a click to the next location (core, null view) against the same
# action written in Lua, and the start-up of the real player against a bare
# Qt window program.
# Only the padded player can carry a quest, and only a release build is worth timing.
if(TARGET kelto_player AND TARGET kelto-player AND KELTO_PAD_PLAYER)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LUA54 REQUIRED IMPORTED_TARGET lua5.4)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)

  add_executable(bench_player ${CMAKE_CURRENT_LIST_DIR}/bench_player.cpp)
  target_link_libraries(bench_player PRIVATE kelto_player PkgConfig::LUA54 benchmark::benchmark)
  target_compile_definitions(bench_player PRIVATE
    KELTO_PLAYER_PATH="$<TARGET_FILE:kelto-player>"
    KELTO_BARE_WINDOW_PATH="$<TARGET_FILE:bench_bare_window>")
  add_dependencies(bench_player kelto-player bench_bare_window)
  kelto_warnings(bench_player)
endif()
