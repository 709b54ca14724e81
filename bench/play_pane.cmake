# The Creator's play pane: a replay of the reader's moves after a stored
# change, beside compiling the scripts of the location it ends at once.
if(TARGET kelto_creator_core)
  add_executable(bench_play_pane ${CMAKE_CURRENT_LIST_DIR}/bench_play_pane.cpp)
  target_link_libraries(bench_play_pane PRIVATE kelto_creator_core benchmark::benchmark)
  target_compile_definitions(bench_play_pane PRIVATE KELTO_DEMO="${PROJECT_SOURCE_DIR}/examples/demo.kti")
  kelto_warnings(bench_play_pane)
endif()

# Typing in the code editor with the play pane open and closed: a keystroke
# and the repaint it causes.
if(TARGET kelto_creator)
  add_executable(bench_play_pane_typing ${CMAKE_CURRENT_LIST_DIR}/bench_play_pane_typing.cpp)
  target_link_libraries(bench_play_pane_typing PRIVATE kelto_creator benchmark::benchmark)
  target_compile_definitions(bench_play_pane_typing PRIVATE KELTO_DEMO="${PROJECT_SOURCE_DIR}/examples/demo.kti")
  kelto_warnings(bench_play_pane_typing)
endif()
