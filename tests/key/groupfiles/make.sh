#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the group files a department really has, each saved by a spreadsheet
# program (LibreOffice, headless) from the tables of tables.py, in the forms
# Russian Excel and LibreOffice save. The files are committed; the tests need
# neither LibreOffice nor this script. Run it from this folder to remake them
# (Debian: apt-get install libreoffice-calc-nogui).
#
# LibreOffice's CSV options: separator, quote, encoding, first line (ASCII
# codes; 34 is Windows-1251, 76 UTF-8, 65535 UTF-16 with a byte-order mark).
set -eu
cd "$(dirname "$0")"
python3 tables.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own, so that a running LibreOffice or the user's settings do not interfere.
calc() {
    LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 soffice -env:UserInstallation="file://$work/profile" --headless \
        --convert-to "$1" --outdir "$work" "$2" > /dev/null 2>&1
}
save() {   # save TABLE FILTER NAME
    calc "$2" "$1.fods"
    mv "$work/$1.${2%%:*}" "$3"
}
# Russian Excel's «CSV (разделители - запятые)»: Windows-1251, ";".
save plain 'csv:Text - txt - csv (StarCalc):59,34,34,1' excel-1251.csv
# Excel's «Юникод-текст»: UTF-16 with a byte-order mark, tabs.
save plain 'txt:Text - txt - csv (StarCalc):9,34,65535,1' excel-unicode.txt
# LibreOffice's own CSV: UTF-8, ",", the decimal comma in quotes.
save plain 'csv:Text - txt - csv (StarCalc):44,34,76,1' libreoffice-comma.csv
# A register: №, ФИО, группа, e-mail, f1, an unfilled row.
save register 'csv:Text - txt - csv (StarCalc):59,34,76,1' register.csv
# Фамилия, Имя, Отчество in columns of their own, Windows-1251.
save parts 'csv:Text - txt - csv (StarCalc):59,34,34,1' parts-1251.csv
# The spreadsheets themselves.
save plain 'xlsx:Calc MS Excel 2007 XML' plain.xlsx
save register 'ods:calc8' register.ods
save parts 'xlsx:Calc MS Excel 2007 XML' parts.xlsx
# Old Mac line ends (CR alone) and UTF-8 with a byte-order mark, which Excel's
# «CSV UTF-8» writes: LibreOffice writes neither, so they are made from its UTF-8 file.
tr '\n' '\r' < libreoffice-comma.csv > mac-cr.csv
{ printf '\357\273\277'; cat register.csv; } > register-bom.csv
rm -f plain.fods register.fods parts.fods
