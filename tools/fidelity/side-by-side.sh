#!/bin/sh
# side-by-side.sh BUILD_DIR OUT_DIR — pictures of the career report and of a
# design of our own as our editor prints them (left) and as LibreOffice
# prints them (right), page 1 each, for checking by eye that documents look
# the same everywhere:
#   OUT_DIR/career-report-side-by-side.png
#   OUT_DIR/design-side-by-side.png
# Needs the built vbcareer, vbdesign and vbconvert, LibreOffice (soffice),
# pdftoppm and python3. Works in a private temporary data folder and
# LibreOffice profile; the user's own are never touched.
set -eu
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
bin=$(cd "$1" && pwd)/bin
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The two documents: the report of a sample career, and the sample design.
"$bin/vbcareer" import-json "$here/sample-resume.json" --data-dir "$work/data"
"$bin/vbcareer" report --data-dir "$work/data" > "$work/career-report.rtf"
"$bin/vbdesign" render --check --style "$source_dir/resources/document/dispatch-info.rtfss" \
    "$source_dir/tests/document/data/sample-design.rtfspec" > "$work/design.rtf"

for name in career-report design; do
    mkdir -p "$work/editor" "$work/libreoffice"
    QT_QPA_PLATFORM=offscreen "$bin/vbconvert" "$work/$name.rtf" "$work/editor/$name.pdf"
    timeout 300 soffice --headless "-env:UserInstallation=file://$work/profile" \
        --convert-to pdf --outdir "$work/libreoffice" "$work/$name.rtf" > /dev/null
    pdftoppm -r 80 -f 1 -l 1 -singlefile "$work/editor/$name.pdf" "$work/$name-editor"
    pdftoppm -r 80 -f 1 -l 1 -singlefile "$work/libreoffice/$name.pdf" "$work/$name-libreoffice"
    python3 "$here/side_by_side.py" "$work/$name-editor.ppm" "$work/$name-libreoffice.ppm" \
        "$out/$name-side-by-side.png"
    echo "$out/$name-side-by-side.png"
done
