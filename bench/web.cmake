# The web player against references, in one run of bench/web_bench.py: the
# engine in WebAssembly (node) against the native build, the page's first
# frame against a static page in headless Chromium, and the player's size.
if(NOT TARGET kelto-publish)
  return()
endif()
add_executable(bench_web_engine_native ${CMAKE_CURRENT_LIST_DIR}/web_engine_speed.cpp)
target_link_libraries(bench_web_engine_native PRIVATE kelto_player_core)
kelto_warnings(bench_web_engine_native)
find_program(KELTO_BENCH_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_custom_target(bench_web
  COMMAND ${KELTO_BENCH_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/web_bench.py
    --native $<TARGET_FILE:bench_web_engine_native>
    --wasm ${CMAKE_BINARY_DIR}/web/wasm/web/kelto-web-bench.js
    --wasm-plain ${CMAKE_BINARY_DIR}/web/wasm/web/kelto-web-bench-plain.js
    --publish $<TARGET_FILE:kelto-publish> --source ${PROJECT_SOURCE_DIR}
  DEPENDS bench_web_engine_native kelto-publish
  USES_TERMINAL)
