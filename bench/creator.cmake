# Kelto Creator: Open, Save, showing a location and Compile on a 10,000-location
# quest, each beside a plain read, write or copy of the same bytes.
if(TARGET kelto_creator)
  add_executable(bench_creator ${CMAKE_CURRENT_LIST_DIR}/bench_creator.cpp)
  target_link_libraries(bench_creator PRIVATE kelto_creator benchmark::benchmark)
  kelto_warnings(bench_creator)
endif()
