#!/usr/bin/env bash
# Set up, build (release) and run every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cmake --preset release >/dev/null
cmake --build --preset release -j2

# The C++-only layers again with Clang, instrumented, and a few seconds of
# each fuzzer: proves they build with Clang and survive random input.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2
ctest --test-dir build/fuzz --output-on-failure

ctest --preset release -j2
