#!/usr/bin/env bash
# Regenerates the raster resources from their SVG sources:
#   resources/meat.jpg            from resources/meat.svg, and meat@2x.jpg at twice its size
#   resources/icons/icon-N.png    from resources/icon.svg (and the page's sizes, maskable among them)
#   resources/icons/icon-tab-32.png  the page's tab icon, from icon-32.png
#   resources/project1.ico        from those PNGs
# The outputs are committed, so the build never runs this.
# Needs: rsvg-convert (librsvg2-bin), convert (imagemagick),
#        cjpeg (libjpeg-turbo-progs), python3.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
res=$root/resources

for tool in rsvg-convert convert cjpeg python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Decoration picture. Quality 64 with optimised Huffman tables keeps it
# near 7 KB; cjpeg writes plain baseline JFIF with no other metadata.
# The one at twice the size is what the Linux window draws the picture from on a screen of a higher
# pixel density (the Qt backend), so that it is as sharp as the text there.
render_picture() {
    rsvg-convert -w "$1" -h "$2" "$res/meat.svg" -o "$tmp/meat.png"
    convert "$tmp/meat.png" -background white -alpha remove -alpha off "ppm:$tmp/meat.ppm"
    cjpeg -quality 64 -optimize -outfile "$res/$3" "$tmp/meat.ppm"
}
render_picture 276 183 meat.jpg
render_picture 552 366 meat@2x.jpg

# The icon's sizes as the build lists them (cmake/IconSizes.cmake), largest first: the order inside the .ico.
read -ra listed < <(sed -n 's/^set(KUCHTIKLO_ICON_SIZES \(.*\))$/\1/p' "$root/cmake/IconSizes.cmake")
((${#listed[@]})) || { echo "cmake/IconSizes.cmake lists no sizes" >&2; exit 1; }
sizes=()
for ((i = ${#listed[@]} - 1; i >= 0; i--)); do sizes+=("${listed[i]}"); done
mkdir -p "$res/icons"
pngs=()
for n in "${sizes[@]}"; do
    rsvg-convert -w "$n" -h "$n" "$res/icon.svg" -o "$res/icons/icon-$n.png"
    pngs+=("$res/icons/icon-$n.png")
done

python3 "$root/tools/make-ico.py" "$res/project1.ico" "${pngs[@]}"

# For the page: the sizes phones and browsers ask for (the home screen icon of 180 px, the web app
# manifest's 192 and 512 px), and a maskable one, whose disc lies inside the middle 80 % that any
# mask shape keeps, on the window's green to the edges.
for n in 180 192 512; do
    rsvg-convert -w "$n" -h "$n" "$res/icon.svg" -o "$res/icons/icon-$n.png"
done
rsvg-convert -w 400 -h 400 "$res/icon.svg" -o "$tmp/inner.png"
convert -size 512x512 xc:'#c0dcc0' "$tmp/inner.png" -gravity center -composite -strip -depth 8 \
    -define png:exclude-chunks=date,time "$res/icons/icon-maskable-512.png"
# The page's tab icon, which every first visit downloads: the 32 px one with a palette of 255
# colours and their transparency, which looks the same at less than half the size.
convert "$res/icons/icon-32.png" -strip -colors 255 -define png:compression-level=9 \
    -define png:exclude-chunks=date,time "$res/icons/icon-tab-32.png"

echo "meat.jpg: $(stat -c %s "$res/meat.jpg") bytes"
echo "project1.ico: $(stat -c %s "$res/project1.ico") bytes"
