# Word highlighting: colouring a 64 KB description with sixteen words, beside
# laying out the same text uncoloured.
if(TARGET kelto_widgets)
  add_executable(bench_highlight ${CMAKE_CURRENT_LIST_DIR}/bench_highlight.cpp)
  target_link_libraries(bench_highlight PRIVATE kelto_widgets benchmark::benchmark)
  kelto_warnings(bench_highlight)
endif()
