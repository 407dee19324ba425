#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# How the help files in this folder were made, by hand, with the word
# processors a department uses (LibreOffice 7.4, AbiWord 3.0.5; Debian's
# libreoffice-writer and abiword, which the tests do not need): a Russian
# document with headings, lists, a table, sub- and superscripts, Greek, a
# footnote and a link (source.html), and the shipped help, saved as RTF.
#   sh tests/rtf/wordprocessors/make.sh ASSETS-HELP-FILE
set -eu
help=${1:?usage: make.sh ASSETS-HELP-FILE}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work"   # the word processors' profiles go with the scratch folder
cd "$work"
cp "$here/source.html" source.html
cp "$help" help.rtf
soffice --headless --convert-to odt:writer8 source.html
mkdir odt html shipped
soffice --headless --convert-to "rtf:Rich Text Format" --outdir odt source.odt
soffice --headless --infilter="HTML (StarWriter)" --convert-to rtf --outdir html source.html
soffice --headless --convert-to rtf --outdir shipped help.rtf
abiword --to=rtf -o "$here/abiword-from-odt.rtf" source.odt
abiword --to=rtf -o "$here/abiword-from-html.rtf" source.html
cp odt/source.rtf "$here/libreoffice-from-odt.rtf"
cp html/source.rtf "$here/libreoffice-from-html.rtf"
cp shipped/help.rtf "$here/libreoffice-shipped-help.rtf"
