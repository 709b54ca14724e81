#!/usr/bin/env bash
# Set up, build (release) and run every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cmake --preset release >/dev/null
cmake --build --preset release -j2

# The C++-only layers again with Clang and no Qt at all, instrumented: the
# cores' tests under the sanitizers, and a few seconds of each fuzzer.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2
ctest --test-dir build/fuzz --output-on-failure -j2

ctest --preset release -j2
