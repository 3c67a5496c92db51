#!/usr/bin/env bash
# Builds the printable guide: pandoc turns guide.md into one HTML page holding its pictures and
# style, WeasyPrint lays it out on A4 pages.
# Usage: construire-pdf.sh SORTIE.pdf
set -euo pipefail
guide=$(cd "$(dirname "$0")" && pwd)
sortie=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
pandoc "$guide/guide.md" --from markdown --to html5 --standalone --self-contained \
    --resource-path="$guide" --css="$guide/impression.css" --toc --toc-depth=1 \
    --metadata toc-title="Sommaire" --output "$tmp/guide.html"
weasyprint "$tmp/guide.html" "$sortie"
