#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The three tables a department keeps its register in, written as flat
OpenDocument spreadsheets (.fods) for LibreOffice to open and save in every
form make.sh asks for. The students and their f1 are the same in each."""
import sys
from xml.sax.saxutils import escape

# (surname, given name, patronymic, f1 as a number, f1 as a Russian spreadsheet shows it)
STUDENTS = [
    ("Абрамов", "Антон", "Андреевич", "300", "300"),
    ("Белова-Ёлкина", "Вера", "Викторовна", "450.5", "450,5"),
    ("Д'Артаньян", "Шарль", "", "1000", "1000"),
    ("Васильев, мл.", "Глеб", "", "1250.5", "1250,5"),
    ("Григорьева", "Дарья", "Дмитриевна", "3449", "3449"),
]

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:styles><style:default-style style:family="table-cell"><style:text-properties fo:language="ru" fo:country="RU"/></style:default-style></office:styles>
<office:body><office:spreadsheet>
<table:table table:name="Группа">
"""
TAIL = "</table:table>\n</office:spreadsheet></office:body></office:document>\n"


def text(value):
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(value)


def number(value, shown):
    return ('<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>'
            % (value, shown))


def row(cells):
    return "<table:table-row>" + "".join(cells) + "</table:table-row>\n"


def full(s):
    return " ".join(p for p in s[:3] if p)


def write(path, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write(HEAD + "".join(rows) + TAIL)


write("plain.fods", [row([text("ФИО"), text("f1")])] +
      [row([text(full(s)), number(s[3], s[4])]) for s in STUDENTS])
write("register.fods", [row([text("№"), text("ФИО"), text("Группа"), text("E-mail"), text("Частота f1, Гц")])] +
      [row([number(str(i + 1), str(i + 1)), text(full(s)), text("ИКТ-21"), text("student%d@example.org" % (i + 1)),
            number(s[3], s[4])]) for i, s in enumerate(STUDENTS)] +
      [row([number("6", "6"), text(""), text(""), text(""), text("")])])
write("parts.fods", [row([text("Фамилия"), text("Имя"), text("Отчество"), text("f1")])] +
      [row([text(s[0]), text(s[1]), text(s[2]), number(s[3], s[4])]) for s in STUDENTS])
