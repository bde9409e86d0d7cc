#!/usr/bin/env bash
# Builds the program and writes every page form twice into DIR (default shots/forms): as designed
# (NAME.pdf) and with long texts in every slot (NAME-long.pdf), each page also as a 100 dpi
# picture (NAME-1.png, NAME-long-1.png, ...). Prints one line when done.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-shots/forms}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! bash scripts/build.sh >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
mkdir -p "$dir"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
pictures=0
for name in $(build/kvr-tool form --list); do
    for variant in "" "-long"; do
        out="$dir/$name$variant"
        # Pictures of an earlier run that had more pages would stay behind.
        rm -f "$out"-[0-9]*.png
        build/kvr-tool form "$name" ${variant:+--long} --pdf "$out.pdf"
        pdftoppm -r 100 -png "$out.pdf" "$out"
        pictures=$((pictures + $(pdfinfo "$out.pdf" | awk '/^Pages:/ { print $2 }')))
    done
done
echo "forms.sh: $pictures pictures of $(build/kvr-tool form --list | wc -l) forms in $dir"
