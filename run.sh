#!/usr/bin/env bash
# Set up, build (release) and start Kelto Creator with the demo quest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release -j2
creator=build/release/creator/kelto-creator
if [ -x "$creator" ]; then
  exec "$creator" "$PWD/examples/demo.kti"
fi
echo "Built:"
find build/release -maxdepth 3 -type f -perm -u+x -name 'kelto-*' | sort
