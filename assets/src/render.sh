#!/usr/bin/env bash
# Renders the program's pictures from their SVG sources into assets/. The rendered files are
# committed, so building the program needs none of these tools; run this after changing a source.
# Needs: librsvg2-bin (rsvg-convert) and imagemagick (convert).
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$src")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Each icon is rendered at the largest size at which it is shown, so that it is drawn for that
# grid rather than scaled down from a bigger picture.
rendre() { rsvg-convert -w "$3" -h "$3" "$src/$1.svg" -o "$out/$2"; }
rendre icone_etalon icone_etalon.png 64
rendre icone_conduct icone_conduct.png 64
rendre icone_ph icone_ph.png 64
rendre measure measure.png 64
rendre icone_apropos icone_apropos.png 64
rendre exit icone_quitter.png 64
rendre refresh refresh.png 30
rendre exit exit.png 48
rendre add add.png 48
rendre delete delete.png 48
rendre regression regression.png 48
rendre interpolation interpolation.png 48
rendre save save.png 48

# The window icon holds every size a desktop asks for, 16 to 256 px.
tailles=(16 20 24 32 40 48 64 128 256)
for taille in "${tailles[@]}"; do
    rsvg-convert -w "$taille" -h "$taille" "$src/Melvorin.svg" -o "$tmp/icone-$taille.png"
done
images=()
for taille in "${tailles[@]}"; do images+=("$tmp/icone-$taille.png"); done
convert "${images[@]}" "$out/Melvorin.ico"

rsvg-convert -w 600 -h 380 -b '#0c4a6e' "$src/Splashscreen.svg" -o "$tmp/splash.png"
convert "$tmp/splash.png" -strip -quality 92 -sampling-factor 4:4:4 "$out/Splashscreen.jpg"

# The desktop's application icon for the Linux package (hicolor theme sizes).
paquet="$(dirname "$out")/packaging/icones"
for taille in 48 128 256; do
    rsvg-convert -w "$taille" -h "$taille" "$src/Melvorin.svg" -o "$paquet/melvorin-$taille.png"
done
