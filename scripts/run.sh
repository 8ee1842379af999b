#!/usr/bin/env bash
# Sets up, builds and starts Telorix; arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" --target telorix
exec "$root/build/bin/telorix" "$@"
