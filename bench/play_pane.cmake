# The Creator's play pane: a replay of the reader's moves after a stored
# change, beside compiling the scripts of the location it ends at once; and
# typing in the code editor with the pane open and closed, a keystroke and the
# repaint it causes. Each: its target, then the library it needs.
foreach(bench IN ITEMS "bench_play_pane;kelto_creator_core" "bench_play_pane_typing;kelto_creator")
  list(GET bench 0 name)
  list(GET bench 1 library)
  if(TARGET ${library})
    add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${library} benchmark::benchmark)
    target_compile_definitions(${name} PRIVATE KELTO_DEMO="${PROJECT_SOURCE_DIR}/examples/demo.kti")
    kelto_warnings(${name})
  endif()
endforeach()
