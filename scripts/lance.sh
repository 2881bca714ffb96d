#!/bin/sh
# Builds the release preset and starts the program with the given arguments.
set -eu
cd "$(dirname "$0")/.."
sh scripts/installe-dependances.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 4)"
exec build/release/bin/korvelin "$@"
