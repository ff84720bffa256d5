#!/usr/bin/env bash
# Sets the machine up, builds, and starts Tavrolix from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd build/dist
exec ./Tavrolix
