#!/usr/bin/env bash
# Installs what is missing, builds, and starts Brisowell on the bundled sample bulletin.
# The sample becomes the file to reopen through the settings file beside the program,
# written only when there is none yet, so your own settings are never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)" --target brisowell brisowell-decode
ini=build/bin/brisowell.ini
if [ ! -e "$ini" ]; then
  printf '[Local]\r\nFileToOpen=%s\r\nFileToOpenFlag=1\r\n' "$PWD/data/samples/big/24011512_syn.wmo" > "$ini"
fi
exec build/bin/brisowell "$@"
