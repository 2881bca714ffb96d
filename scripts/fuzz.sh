#!/bin/sh
# Fuzzing (run by scripts/teste.sh): builds the fuzz targets with clang and the
# sanitizers, then runs each from its corpus for KV_FUZZ_SECONDES seconds
# (40 by default; the clippers take half). Any crash, hang or sanitizer report fails.
set -eu
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
export KV_ALEA=20261227
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(pwd)/tests/lsan.supp}"
export ASAN_OPTIONS=detect_leaks=1
jobs=$(nproc 2>/dev/null || echo 4)
secondes=${KV_FUZZ_SECONDES:-40}
cibles="fuzz_texte_figure fuzz_figure_dos fuzz_aller_retour fuzz_decoupage fuzz_formule
  fuzz_configuration fuzz_recherche fuzz_tests_valeur fuzz_dialogue"
rm -f build/fuzz/CMakeCache.txt
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DKV_SANITIZE=ON -DKV_FUZZ=ON -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build build/fuzz --target $cibles -j "$jobs"

# lance CIBLE CORPUS DUREE [OPTION...]: runs build/fuzz/bin/CIBLE for DUREE seconds
# in its own working corpus, seeded from fuzz/CORPUS when CORPUS is not "-".
lance() {
  cible=$1 corpus=$2 duree=$3
  shift 3
  travail=build/fuzz/corpus_${cible#fuzz_}
  mkdir -p "$travail"
  if [ "$corpus" != - ]; then cp "fuzz/$corpus"/* "$travail"/; fi
  "build/fuzz/bin/$cible" -max_total_time="$duree" -timeout=10 -rss_limit_mb=4096 "$@" "$travail"
}

# Figure texts read, painted, and written then read back.
lance fuzz_texte_figure corpus_texte "$secondes" -max_len=60000
lance fuzz_aller_retour corpus_texte "$secondes" -max_len=60000
# Old binary figure files.
lance fuzz_figure_dos - "$secondes"
# The clippers and the graduation values.
lance fuzz_decoupage - $((secondes / 2))
# Formulas, from the corpus of derivatives, within 2 GB.
lance fuzz_formule corpus_formule "$secondes" -rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len=255
# Configuration files.
lance fuzz_configuration - "$secondes" -max_len=70000
# Search records on a fixed figure.
lance fuzz_recherche corpus_recherche "$secondes" -max_len=1104
# The test engine on arbitrary test records.
lance fuzz_tests_valeur corpus_tests "$secondes" -max_len=2600
# Entry dialogs of every kind with arbitrary records.
lance fuzz_dialogue - "$secondes" -max_len=3000
