#!/usr/bin/env bash
# The installed layout: the program installed into a scratch prefix, with its board program and
# the teacher's guide, finds all its pictures from a working directory that has none, and the
# program run from the build tree looks in the working directory (one diagnostic line per picture
# when it has no assets).
# Usage: tst_installation.sh BUILD_DIR
set -euo pipefail
construction=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/vide"

cmake --install "$construction" --prefix "$tmp/prefixe" >/dev/null
test -f "$tmp/prefixe/share/melvorin/melvorin.paquet"
test "$(ls "$tmp/prefixe/share/melvorin/assets" | wc -l)" -eq 15

# The board's program beside them (built for avrdude by this build), and the teacher's guide with
# every picture it shows.
test -f "$tmp/prefixe/share/melvorin/melvorin_carte/melvorin_carte.ino"
test -f "$tmp/prefixe/share/melvorin/melvorin_carte/melvorin_carte.hex"
guide="$tmp/prefixe/share/doc/melvorin/guide"
test -f "$guide/guide.md"
images=$(grep -o '](images/[^)]*)' "$guide/guide.md" | sed 's/^](//; s/)$//' | sort -u)
test -n "$images"
for image in $images; do
    test -f "$guide/$image" || { echo "image absente du guide installé : $image" >&2; exit 1; }
done

# Runs a program for 8 seconds (well past the splash screen, when the main window loads its
# icons) from the empty directory, and prints its diagnostic lines.
diagnostics() {
    (cd "$tmp/vide" && QT_QPA_PLATFORM=offscreen timeout 8 "$1" 2>/dev/null || true) |
        grep -c 'Erreur chargement' || true
}

installe=$(diagnostics "$tmp/prefixe/bin/melvorin")
depuis_construction=$(diagnostics "$construction/src/app/melvorin")
echo "installé : $installe ligne(s) ; arbre de construction : $depuis_construction ligne(s)"
test "$installe" -eq 0
# The splash picture and the seven icons of the main window.
test "$depuis_construction" -eq 8
