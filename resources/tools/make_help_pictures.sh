#!/bin/bash
# Takes again the pictures of the help books (resources/help/img/*.png): the
# dialogs of the tutorial's recipe, filled as the tutorial fills them, on a
# virtual screen. A developer's step, not part of the build: it needs a built
# tree (scripts/build.sh) and ImageMagick (apt-get install imagemagick).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
command -v import > /dev/null || { echo "ImageMagick's import is missing: apt-get install imagemagick" >&2; exit 1; }
cmake --build "$build" --target help_pictures reference_data resource_files
out="$root/resources/help/img"
mkdir -p "$out"
TAVROLIX_HELP_PICTURES="$out" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/help/help_pictures" --gtest_filter='HelpPictures.*'
ls -l "$out"
