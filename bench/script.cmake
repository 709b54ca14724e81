# The script engine against Lua 5.4 on the same cases, in one run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA REQUIRED lua5.4)
add_executable(bench_script ${CMAKE_CURRENT_LIST_DIR}/bench_script.cpp)
target_link_libraries(bench_script PRIVATE kelto_script benchmark::benchmark ${LUA_LIBRARIES})
target_include_directories(bench_script PRIVATE ${LUA_INCLUDE_DIRS})
target_link_directories(bench_script PRIVATE ${LUA_LIBRARY_DIRS})
kelto_warnings(bench_script)
