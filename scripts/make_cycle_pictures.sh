#!/usr/bin/env bash
# Regenerates the cycle pictures shipped in data/cycles (24-bit BMP):
# cycle_<n>_small.bmp for the live pages and cycle_<n>_small2.bmp for the
# download page, n being the cycle the cabinet runs (0..6), 50 when it cannot
# be read and 255 when the cabinet reports an unknown cycle.
# Needs ImageMagick (convert) and the DejaVu fonts; not run by the build.
set -euo pipefail
OUT="$(cd "$(dirname "$0")/.." && pwd)/data/cycles"
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$OUT"

picture() { # number, background, first line, second line
  local n=$1 bg=$2 l1=$3 l2=$4
  convert -size 64x48 "xc:$bg" -fill none -stroke '#404040' -draw 'rectangle 0,0 63,47' \
    -stroke none -fill black -font "$FONT" -pointsize 11 -gravity center \
    -annotate +0-8 "$l1" -annotate +0+9 "$l2" -type TrueColor "BMP3:$OUT/cycle_${n}_small.bmp"
  convert -size 120x40 "xc:$bg" -fill none -stroke '#404040' -draw 'rectangle 0,0 119,39' \
    -stroke none -fill black -font "$FONT" -pointsize 12 -gravity center \
    -annotate +0+0 "$l1 $l2" -type TrueColor "BMP3:$OUT/cycle_${n}_small2.bmp"
}

# The four device cycles in the colours a new configuration gives them.
picture 0 '#C0C0C0' 'Aucun' 'cycle'
picture 1 '#99B9E1' 'Cycle' '1'
picture 2 '#FDEA99' 'Cycle' '2'
picture 3 '#F39999' 'Cycle' '3'
picture 4 '#99D0A9' 'Cycle' '4'
picture 5 '#D8C8E8' 'Cycle' '5'
picture 6 '#E8D8C8' 'Cycle' '6'
picture 50 '#808080' 'Hors' 'ligne'
picture 255 '#FFFFFF' 'Cycle' 'inconnu'
