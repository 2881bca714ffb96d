#!/bin/sh
# Fuzzing (run by scripts/teste.sh): builds the fuzz targets with clang and the
# sanitizers, then runs each for 60 seconds from its corpus. Any crash, hang
# or sanitizer report fails.
set -eu
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
export KV_ALEA=20261227
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(pwd)/tests/lsan.supp}"
jobs=$(nproc 2>/dev/null || echo 4)
rm -f build/fuzz/CMakeCache.txt
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DKV_SANITIZE=ON -DKV_FUZZ=ON -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
cmake --build build/fuzz --target fuzz_texte_figure fuzz_figure_dos fuzz_aller_retour fuzz_decoupage \
  fuzz_formule fuzz_configuration fuzz_recherche fuzz_tests_valeur fuzz_dialogue -j "$jobs"
travail=build/fuzz/corpus_texte
mkdir -p "$travail"
cp fuzz/corpus_texte/* "$travail"/
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_texte_figure -max_total_time=60 -timeout=10 \
  -rss_limit_mb=4096 -max_len=60000 "$travail"
# Old binary figure files, from an empty corpus.
travail=build/fuzz/corpus_figure_dos
mkdir -p "$travail"
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_figure_dos -max_total_time=60 -timeout=10 \
  -rss_limit_mb=4096 "$travail"
# Figure texts written and read back, from the figure-text corpus.
travail=build/fuzz/corpus_aller_retour
mkdir -p "$travail"
cp fuzz/corpus_texte/* "$travail"/
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_aller_retour -max_total_time=60 -timeout=10 \
  -rss_limit_mb=4096 -max_len=60000 "$travail"
# The clippers and the graduation values, from an empty corpus.
travail=build/fuzz/corpus_decoupage
mkdir -p "$travail"
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_decoupage -max_total_time=30 -timeout=10 \
  -rss_limit_mb=4096 "$travail"
# Formulas, from the corpus of derivatives, within 2 GB.
travail=build/fuzz/corpus_formule
mkdir -p "$travail"
cp fuzz/corpus_formule/* "$travail"/
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_formule -max_total_time=60 -timeout=10 \
  -rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len=255 "$travail"
# Configuration files, from an empty corpus.
travail=build/fuzz/corpus_configuration
mkdir -p "$travail"
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_configuration -max_total_time=60 -timeout=10 \
  -rss_limit_mb=4096 -max_len=70000 "$travail"
# Search records on a fixed figure, from its corpus.
travail=build/fuzz/corpus_recherche
mkdir -p "$travail"
cp fuzz/corpus_recherche/* "$travail"/
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_recherche -max_total_time=60 -timeout=10 \
  -rss_limit_mb=4096 -max_len=1104 "$travail"

# The test engine on arbitrary test records, from its corpus.
travail=build/fuzz/corpus_tests
mkdir -p "$travail"
cp fuzz/corpus_tests/* "$travail"/
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_tests_valeur -max_total_time=30 -timeout=10 \
  -rss_limit_mb=4096 -max_len=2600 "$travail"
# Entry dialogs of every kind with arbitrary records, from an empty corpus.
travail=build/fuzz/corpus_dialogue
mkdir -p "$travail"
ASAN_OPTIONS=detect_leaks=1 build/fuzz/bin/fuzz_dialogue -max_total_time=30 -timeout=10 \
  -rss_limit_mb=4096 -max_len=3000 "$travail"
