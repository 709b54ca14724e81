# The map of a 1,000-location quest: dot's layout beside building its graph and
# beside the whole-quest check of the same quest.
if(TARGET kelto_creator_layout)
  add_executable(bench_quest_map ${CMAKE_CURRENT_LIST_DIR}/bench_quest_map.cpp)
  target_link_libraries(bench_quest_map PRIVATE kelto_creator_layout kelto_common benchmark::benchmark)
  kelto_warnings(bench_quest_map)
endif()
