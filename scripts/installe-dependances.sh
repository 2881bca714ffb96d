#!/bin/sh
# Installs, with apt-get, whatever the build and the tests need and is missing.
# Non-interactive and idempotent.
set -eu
paquets="cmake g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev"
manquants=""
for p in $paquets; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants="$manquants $p"
  fi
done
if [ -n "$manquants" ]; then
  echo "Installation de :$manquants"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -qq --no-install-recommends $manquants
fi
