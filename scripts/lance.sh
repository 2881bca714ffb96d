#!/bin/sh
# Builds the release preset and starts the program with the given arguments;
# without any, on the example triangle, whose vertices can be dragged.
set -eu
cd "$(dirname "$0")/.."
sh scripts/installe-dependances.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 4)"
if [ $# -eq 0 ]; then set -- exemples/triangle.kvf; fi
exec build/release/bin/korvelin "$@"
