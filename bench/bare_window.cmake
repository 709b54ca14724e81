# The reference for the start-up of every Qt program: one bare window.
if(KELTO_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(bench_bare_window ${CMAKE_CURRENT_LIST_DIR}/bench_bare_window.cpp)
  target_link_libraries(bench_bare_window PRIVATE kelto_platform Qt6::Widgets)
  kelto_warnings(bench_bare_window)
endif()
