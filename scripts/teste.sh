#!/bin/sh
# Builds everything (release, then debug with the sanitizers) and runs every test.
set -eu
cd "$(dirname "$0")/.."
sh scripts/installe-dependances.sh
export QT_QPA_PLATFORM=offscreen
export KV_ALEA=20261227
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp"
jobs=$(nproc 2>/dev/null || echo 4)
for preset in release debug; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# The checking interface's benchmarks and the test engine's, briefly (release build).
build/release/bin/bench_verification --benchmark_min_time=0.05
build/release/bin/bench_tests --benchmark_min_time=0.05
if [ -f scripts/fuzz.sh ]; then
  sh scripts/fuzz.sh
fi
