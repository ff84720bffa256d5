#!/usr/bin/env bash
# Draws the program's pictures with ImageMagick: the main window logo
# (img/logo.xpm), the start-up picture (img/logo.bmp) and the two icons
# (icons/tavrolix/A.xpm, icons/dedez/A.xpm). Run by hand after a change; the
# build uses the files as they are. Each picture is drawn at twice its size (or
# more) and scaled down, which smooths the edges, then reduced to a few colours
# so that the XPM files stay small.
set -euo pipefail
cd "$(dirname "$0")/.."

serif_bold=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
sans_italic=/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf
sans_bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
cream='#FFF8E7'
brown='#6B4314'

# The head of the glass: the shapes are drawn once with their outline and once
# without, so only the outline of the whole head remains.
foam_shapes() {
    echo "circle 24,24 38,24"
    echo "circle 50,17 66,17"
    echo "circle 77,24 91,24"
    echo "rectangle 7,24 93,42"
}

# A pint glass of amber beer with its head, in a 100 x 180 box at the origin;
# the argument is the width of its outline.
glass_mvg() {
    local outline=${1:-3.5}
    echo "stroke none fill #E9A21D"
    echo "polygon 6,34 94,34 84,176 16,176"
    echo "fill #F6CE6A"
    echo "polygon 16,46 25,46 23,166 19,166"
    echo "fill #FCE7A6"
    echo "circle 60,140 63,140"
    echo "circle 70,110 72.5,110"
    echo "circle 52,90 54.5,90"
    echo "circle 66,70 68,70"
    echo "circle 45,125 47,125"
    echo "fill #FFFDF7 stroke #CDBB98 stroke-width 3"
    foam_shapes
    echo "stroke none"
    foam_shapes
    echo "fill none stroke $brown stroke-width $outline"
    echo "polygon 4,30 96,30 85,178 15,178"
}

# One bract of a hop cone: rounded above, pointed below, centred on x,y.
bract() {
    local x=$1 y=$2 fill=$3
    echo "fill $fill"
    echo "path 'M $((x - 11)),$((y - 3)) C $((x - 11)),$((y - 14)) $((x + 11)),$((y - 14)) $((x + 11)),$((y - 3)) C $((x + 11)),$((y + 5)) $((x + 4)),$((y + 10)) $x,$((y + 15)) C $((x - 4)),$((y + 10)) $((x - 11)),$((y + 5)) $((x - 11)),$((y - 3)) Z'"
}

# A hop cone with its stalk and a leaf, in an 80 x 140 box at the origin; the
# argument is the width of its outlines. The bracts are drawn from the tip
# upwards, so each row lies over the one below.
hop_mvg() {
    local light='#A5D46A' dark='#7DB343' outline=${1:-1.8}
    echo "stroke #2F5A17 stroke-width $outline"
    echo "fill none stroke-width 3.5"
    echo "path 'M 40,2 C 42,12 40,22 40,34'"
    echo "stroke-width $outline fill #6FA83A"
    echo "path 'M 42,16 C 56,-2 80,2 78,18 C 70,30 52,28 42,16 Z'"
    echo "fill none"
    echo "path 'M 44,16 C 56,13 66,13 76,12'"
    bract 40 118 "$dark"
    bract 30 104 "$dark"; bract 50 104 "$dark"
    bract 22 88 "$dark"; bract 58 88 "$dark"; bract 40 90 "$light"
    bract 20 71 "$dark"; bract 60 71 "$dark"; bract 40 73 "$light"
    bract 24 54 "$dark"; bract 56 54 "$dark"; bract 40 56 "$light"
    bract 31 39 "$dark"; bract 49 39 "$light"
}

in_box() { # x y scale drawing...
    local x=$1 y=$2 s=$3
    shift 3
    echo "push graphic-context"
    echo "translate $x,$y"
    echo "scale $s,$s"
    "$@"
    echo "pop graphic-context"
}

# Main window logo, 420 x 250, drawn at 840 x 500.
logo=$(
    echo "scale 2,2"
    echo "fill $cream stroke #C98A1B stroke-width 3"
    echo "roundrectangle 4,4 416,246 18,18"
    in_box 34 40 1 glass_mvg
    in_box 122 86 1 hop_mvg
)
convert -size 840x500 xc:"$cream" -draw "$logo" \
    -font "$serif_bold" -pointsize 80 -fill "$brown" -annotate +412+256 'Tavrolix' \
    -font "$sans_italic" -pointsize 30 -fill '#8A6A3A' -annotate +418+316 'ricette di birra' \
    -resize 420x250 +dither -colors 40 -depth 8 img/logo.xpm

# Start-up picture, 380 x 160, a 24-bit BMP, drawn at 760 x 320.
splash=$(
    echo "scale 2,2"
    in_box 40 8 0.8 glass_mvg
    in_box 112 42 0.8 hop_mvg
    echo "stroke #C98A1B stroke-width 2"
    echo "line 196,104 350,104"
)
convert -size 760x320 xc:"$cream" -draw "$splash" \
    -font "$serif_bold" -pointsize 72 -fill "$brown" -annotate +392+184 'Tavrolix' \
    -resize 380x160 -alpha off -type TrueColor BMP3:img/logo.bmp

# The icons, 32 x 32, drawn at 256 x 256 on a transparent ground. XPM keeps
# only full transparency, so the smoothed edge is cut at half opacity.
make_icon() { # output drawing
    convert -size 256x256 xc:none -draw "$2" -resize 32x32 \
        -channel A -threshold 50% +channel +dither -colors 32 -depth 8 "$1"
    sed -i 's/^static const char \*A\[\]/static const char* A_xpm[]/' "$1"
}

# Tavrolix: the pint glass.
tavrolix_icon=$(in_box 56 2 1.4 glass_mvg 9)
make_icon icons/tavrolix/A.xpm "$tavrolix_icon"

# Dedez, the style file editor: a sheet of rows with a small hop cone.
dedez_icon=$(
    echo "fill #FFFFFF stroke #3C5A78 stroke-width 10"
    echo "roundrectangle 18,22 210,238 18,18"
    echo "fill #6C8EB0 stroke none"
    echo "rectangle 23,27 205,70"
    echo "stroke #9DB3C8 stroke-width 8"
    for y in 110 150 190; do echo "line 30,$y 198,$y"; done
    echo "line 92,74 92,232"
    in_box 100 76 1.2 hop_mvg 4
)
make_icon icons/dedez/A.xpm "$dedez_icon"
