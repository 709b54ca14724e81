# The whole-quest check of a 10,000-location quest beside compiling the same
# scripts one by one, and the live check of one 200-line script (clean, and
# unfinished) beside its compile.
if(TARGET kelto_creator_core)
  add_executable(bench_quest_check ${CMAKE_CURRENT_LIST_DIR}/bench_quest_check.cpp)
  target_link_libraries(bench_quest_check PRIVATE kelto_creator_core benchmark::benchmark)
  kelto_warnings(bench_quest_check)
endif()
