# Kelto Creator: Open, Save, showing a location and Compile on a 10,000-location
# quest, each beside a plain read, write or copy of the same bytes.
if(TARGET kelto_creator)
  add_executable(bench_creator ${CMAKE_CURRENT_LIST_DIR}/bench_creator.cpp)
  target_link_libraries(bench_creator PRIVATE kelto_creator benchmark::benchmark)
  kelto_warnings(bench_creator)
endif()
# Texts of hostile size: a description of one megabyte without a space, an
# action caption of a megabyte and a one-line action script of a megabyte in the
# Creator, opened and typed into, beside a megabyte of words; a 60 MB
# description opened in the Engine and ktplayer, beside reading the file.
if(TARGET kelto_creator AND TARGET kelto_engine AND TARGET kelto_ktplayer)
  add_executable(bench_long_text ${CMAKE_CURRENT_LIST_DIR}/bench_long_text.cpp)
  target_link_libraries(bench_long_text PRIVATE kelto_creator kelto_engine kelto_ktplayer benchmark::benchmark)
  kelto_warnings(bench_long_text)
endif()
