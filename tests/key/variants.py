#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""lorven-key variants and report --pdf, read back as the instructor reads
them: the PDFs' pages through pdfinfo and pdftotext (each student's name and
f1 on their own pages, the levels table once, no reading on a worksheet), and
the group files it must refuse, by their line, without touching the folder.

    variants.py LORVEN_KEY
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

from refusal import assert_refused

KEY = None

NAMES = ["Абрамов Антон Андреевич", "Белова Вера Викторовна", "Васильев, Глеб", "Григорьева Дарья",
         "Дмитриев Егор Евгеньевич", "Егорова Жанна", "Жуков Зиновий", "Зайцева Инна Ильинична",
         "Иванов Кирилл", "Козлова Лариса", "Лебедев Максим", "Морозова Нина", "Никитин Олег",
         "Орлова Полина", "Павлов Роман", "Романова Светлана", "Смирнов Тимур", "Тихонова Ульяна",
         "Ульянов Фёдор", "Фёдорова Христина", "Харитонов Цезарь", "Цветкова Чеслава", "Чернов Шамиль",
         "Шубина Щедра", "Щукин Эдуард"]
# f1 as typed (a Russian spreadsheet's decimal comma) and the f1 each run uses.
F1 = [("300", "300"), ("450,5", "450,5"), ("1000", "1000"), ("2249", "2200"), ("3449", "3400")] * 5


def run(*args, cwd=None):
    return subprocess.run([KEY, *args], capture_output=True, cwd=cwd)


def pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def text_of_pages(pdf):
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], capture_output=True,
                          text=True, check=True).stdout
    return text.split("\f")[:pages(pdf)]


def readings():
    """Every number the key's levels table lists, as a page writes it."""
    rows = subprocess.run([KEY, "levels", "--csv"], capture_output=True, text=True, check=True).stdout
    values = set()
    for row in rows.splitlines()[1:]:
        for cell in row.split(",")[2:8]:
            if re.fullmatch(r"-?\d+(\.\d+)?", cell):
                values.add(cell.lstrip("-").replace(".", ","))
    return values


class Group(unittest.TestCase):
    """A 25-student group file as a spreadsheet saves it."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        group = cls.group = os.path.join(cls.dir.name, "группа.csv")
        with open(group, "w", encoding="utf-8-sig", newline="") as f:
            f.write("ФИО;f1\r\n")
            for name, (typed, _) in zip(NAMES, F1):
                f.write(('"%s"' % name if "," in name else name) + ";" + typed + "\r\n")
            f.write("\r\n")
        cls.out = os.path.join(cls.dir.name, "выдача")
        cls.result = run("variants", group, "-o", cls.out)
        cls.key = os.path.join(cls.out, "key.pdf")
        cls.sheets = os.path.join(cls.out, "worksheets.pdf")

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_writes_both_documents_and_says_so(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr.decode())
        self.assertEqual(self.result.stderr, b"")
        self.assertEqual(self.result.stdout.decode(),
                         "%s: UTF-8 с меткой BOM, разделитель «;», заголовок в строке 1: имя — «ФИО», f1 — «f1»; "
                         "25 студентов\nkey.pdf: %d стр.\nworksheets.pdf: %d стр.\nвариантов: 25\n"
                         % (self.group, pages(self.key), pages(self.sheets)))
        self.assertEqual(sorted(os.listdir(self.out)), ["key.pdf", "worksheets.pdf"])

    def test_key_has_cover_levels_once_and_a_page_per_student(self):
        text = text_of_pages(self.key)
        # The cover and the levels table, then one page a student.
        front = len(text) - 25
        self.assertIn(front, (1, 2))
        whole = "\n".join(text)
        self.assertEqual(whole.count("Уровни сигнала и переходных помех"), 1)
        self.assertEqual(whole.count("не зависят"), 1)
        self.assertIn("−20,41", "\n".join(text[:front]))
        for i, (name, (typed, used)) in enumerate(zip(NAMES, F1)):
            with self.subTest(student=name):
                page = text[front + i]
                self.assertIn(f"{i + 1}. {name}", page)
                caption = f"f1 = {used} Гц" + (f" (введено {typed})" if typed != used else "")
                self.assertIn(caption, page)
                # The fifteen captioned pictures of the ideal line in phase.
                self.assertEqual(len(re.findall(r"идеальная, синфазный", page)), 15)
                self.assertIn("15. канал 3: выход ФНЧ", page)
                # The cover lists the f1 typed and the f1 the run uses.
                cover = " ".join(" ".join(text[:front]).split())
                self.assertRegex(cover, re.escape(name.split(",")[0]) + r".*?" + re.escape(typed) + r"\s+" +
                                 re.escape(used))

    def test_worksheets_have_each_student_and_no_reading(self):
        students = by_student(text_of_pages(self.sheets))
        self.assertEqual(len(students), 25)
        numbers = readings()
        for i, (name, (_, used)) in enumerate(zip(NAMES, F1)):
            with self.subTest(student=name):
                pages = students[i]
                self.assertIn("Студент: " + name, pages)
                self.assertIn(f"f1 = {used} Гц", pages)
                self.assertIn("Aз = pс − pп", pages)
                # A labelled grid for each of the key's fifteen pictures, then the conclusions.
                self.assertEqual(pages.count("идеальная, синфазный"), 15)
                self.assertEqual(pages.count("1 дел = ______ В; ______ мкс"), 15)
                self.assertEqual(pages.count("4. Выводы"), 1)
                self.assertEqual(no_readings(pages, numbers), set())


def by_student(pages):
    """The worksheets' pages joined student by student: each starts with the name line."""
    students = []
    for page in pages:
        if "Студент: " in page:
            students.append(page)
        else:
            students[-1] += "\n" + page
    return students


def no_readings(text, numbers):
    """The lab's readings that text gives away."""
    return {n for n in numbers if re.search(r"(?<![\d,])" + re.escape(n) + r"(?![\d,])", text)}


class Worksheets(unittest.TestCase):
    """Worksheets that follow the key: a labelled grid for each picture the key
    holds for the student, and the points before the line (1–8), the same for
    every line and timing, once per student in both."""

    SETS = ["любая линия и приём"] + [f"{line}, {timing}" for line in
                                       ("идеальная", "линейные искажения", "нелинейные искажения")
                                       for timing in ("синфазный", "несинфазный")]
    # (--points, pictures per student before the line, after it on each of the six runs)
    CASES = [("2,5", 2, 0), ("2,5,14", 2, 1), ("1-15", 8, 7)]

    def test_one_labelled_grid_per_key_picture(self):
        numbers = readings()
        for points, before, after in self.CASES:
            with self.subTest(points=points), tempfile.TemporaryDirectory() as tmp:
                group = os.path.join(tmp, "g.csv")
                with open(group, "w", encoding="utf-8") as f:
                    f.write("Иванов Иван;1000\nПетрова Анна;2249\n")
                out = os.path.join(tmp, "out")
                result = run("variants", group, "--points", points, "--line", "all", "--timing", "both", "-o", out)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                key = "\n".join(text_of_pages(os.path.join(out, "key.pdf")))
                sheets = by_student(text_of_pages(os.path.join(out, "worksheets.pdf")))
                self.assertEqual(len(sheets), 2)
                self.assertEqual(key.count("1 дел: "), 2 * (before + 6 * after))
                self.assertEqual(key.count("2. канал 2: источник 500 Гц"), 2)   # once a student
                for label in self.SETS:
                    # «линейные искажения» stands inside «нелинейные искажения» too.
                    def count(text):
                        return len(re.findall(r"(?<!не)" + re.escape(label), text))
                    expected = 2 * (before if label == self.SETS[0] else after)
                    self.assertEqual(count(key), expected, label)
                    self.assertEqual(sum(count(page) for page in sheets), expected, label)
                for page in sheets:
                    self.assertEqual(page.count("1 дел = ______ В; ______ мкс"), before + 6 * after)
                    self.assertEqual(page.count("4. Выводы"), 1)
                    self.assertEqual(no_readings(page, numbers), set())


class Forms(unittest.TestCase):
    """The group files a department has, each saved by a spreadsheet program
    (groupfiles/make.sh): every form gives the same students and f1."""

    HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "groupfiles")
    # (file, how the run says it read it)
    FILES = [
        ("excel-1251.csv", "Windows-1251, разделитель «;», заголовок в строке 1: имя — «ФИО», f1 — «f1»"),
        ("excel-unicode.txt", "UTF-16LE, разделитель «табуляция», заголовок в строке 1: имя — «ФИО», f1 — «f1»"),
        ("libreoffice-comma.csv", "UTF-8, разделитель «,», заголовок в строке 1: имя — «ФИО», f1 — «f1»"),
        ("mac-cr.csv", "UTF-8, разделитель «,», заголовок в строке 1: имя — «ФИО», f1 — «f1»"),
        ("register.csv", "UTF-8, разделитель «;», заголовок в строке 1: имя — «ФИО», f1 — «Частота f1, Гц»"),
        ("register-bom.csv",
         "UTF-8 с меткой BOM, разделитель «;», заголовок в строке 1: имя — «ФИО», f1 — «Частота f1, Гц»"),
        ("parts-1251.csv",
         "Windows-1251, разделитель «;», заголовок в строке 1: имя — «Фамилия», «Имя», «Отчество», f1 — «f1»"),
        ("plain.xlsx", "таблица Excel (.xlsx), лист «Группа», заголовок в строке 1: имя — «ФИО», f1 — «f1»"),
        ("parts.xlsx", "таблица Excel (.xlsx), лист «Группа», заголовок в строке 1: имя — «Фамилия», «Имя», "
                       "«Отчество», f1 — «f1»"),
        ("register.ods", "таблица OpenDocument (.ods), лист «Группа», заголовок в строке 1: имя — «ФИО», "
                         "f1 — «Частота f1, Гц»"),
    ]
    # The cover's rows: number, student, f1 typed, f1 the run uses.
    COVER = [("1", "Абрамов Антон Андреевич", "300", "300"),
             ("2", "Белова-Ёлкина Вера Викторовна", "450,5", "450,5"),
             ("3", "Д'Артаньян Шарль", "1000", "1000"),
             ("4", "Васильев, мл. Глеб", "1250,5", "1250,5"),
             ("5", "Григорьева Дарья Дмитриевна", "3449", "3400")]

    def test_every_form_reads_the_same_students(self):
        for name, form in self.FILES:
            with self.subTest(file=name), tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(self.HERE, name)
                result = run("variants", path, "--points", "14", "-o", tmp)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stderr, b"")
                self.assertTrue(result.stdout.decode().startswith(f"{path}: {form}; 5 студентов\n"),
                                result.stdout.decode())
                cover = text_of_pages(os.path.join(tmp, "key.pdf"))[0]
                rows = [tuple(re.split(r"\s{2,}", line.strip())) for line in cover.splitlines()
                        if re.match(r"\s*\d+\s{2,}", line)]
                self.assertEqual(rows, self.COVER)

    def test_encoding_given_overrides_what_the_bytes_suggest(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(self.HERE, "excel-1251.csv")
            result = run("variants", path, "--encoding", "utf-8", "--points", "14", "-o", tmp)
            assert_refused(self, result, path + ", строка 1, столбец 2: байт не из UTF-8; сохраните таблицу как "
                           "«CSV UTF-8» или «Текст Юникод» либо укажите кодировку: --encoding utf-8, utf-16 или "
                           "windows-1251")
            result = run("variants", path, "--encoding", "cp1251", "--points", "14", "-o", tmp)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertIn(": Windows-1251, разделитель", result.stdout.decode())

    def test_the_same_name_twice_is_kept_twice_with_a_warning(self):
        with tempfile.TemporaryDirectory() as tmp:
            group = os.path.join(tmp, "g.csv")
            with open(group, "w", encoding="utf-8") as f:
                f.write("Иванов Иван;1000\nПетров Пётр;1200\nИванов  Иван;1500\n")
            out = os.path.join(tmp, "out")
            result = run("variants", group, "--points", "14", "-o", out)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(result.stderr.decode(), f"lorven-key: предупреждение: {group}: «Иванов Иван» в строках "
                             "1, 3; в ключе все, на обложке — с номером строки\n")
            self.assertIn("3 студента", result.stdout.decode())
            cover = " ".join(text_of_pages(os.path.join(out, "key.pdf"))[0].split())
            self.assertIn("для группы (3 варианта)", cover)
            self.assertIn("Иванов Иван (строка 1) 1000", cover)
            self.assertIn("Иванов Иван (строка 3) 1500", cover)


class Refusals(unittest.TestCase):
    """Bad group files and arguments: status 2, the line named, nothing written."""

    BAD = "; нужно число герц от 300 до 3400, без единиц, дробная часть через запятую или точку"
    CASES = [
        ("Иванов;1000\nПетров;abc\n",
         ", строка 2, столбец 2: Некорректное значение частоты сигнала канала №1 : abc" + BAD),
        ("ФИО,f1\nИванов,1000\nПетров,5000\n",
         ", строка 3, столбец 2: Частота сигнала выходит за пределы диапазона КТЧ 5000; "
         "нужна частота от 300 до 3400 Гц"),
        ("Иванов;1000\n;1000\n", ", строка 2, столбец 1: не указано имя студента"),
        ("Иванов;1000;лишнее\n", ", строка 1, столбец 3: нужны два столбца, имя и f1, а их 3; если столбцов "
         "больше, первой строкой дайте заголовок: «ФИО» и «f1»"),
        ("Иванов\n", ", строка 1, столбец 2: не указана частота f1 студента «Иванов»; нужно число от 300 до 3400 Гц"),
        ('"Иванов;1000\n', ", строка 1, столбец 1: кавычки не закрыты или после закрывающей кавычки есть текст"),
        ("Иванов;1000\n\udcff;1000\n", ", строка 2, столбец 1: байт не из UTF-8; сохраните таблицу как «CSV UTF-8» "
         "или «Текст Юникод» либо укажите кодировку: --encoding utf-8, utf-16 или windows-1251"),
        ("Иван\x1bов;1000\n", ", строка 1, столбец 1: в имени студента есть управляющий символ"),
        ("ФИО;f1\n\n", ": в файле нет ни одного студента: нужны строки «имя;f1», по строке на студента"),
        # A first line is a header by its words alone: a bad f1 there is a student's, refused by its line.
        ("Петров;1000 Гц\nИванов;1000\n",
         ", строка 1, столбец 2: Некорректное значение частоты сигнала канала №1 : 1000 Гц" + BAD),
        ("Петров;\nИванов;1000\n",
         ", строка 1, столбец 2: не указана частота f1 студента «Петров»; нужно число от 300 до 3400 Гц"),
        ("Петров;1ОО0\n", ", строка 1, столбец 2: Некорректное значение частоты сигнала канала №1 : 1ОО0" + BAD),
        ("Иванов;1.000,5\n", ", строка 1, столбец 2: Некорректное значение частоты сигнала канала №1 : 1.000,5" + BAD),
        ("ФИО;Группа\nИванов;ИКТ-21\n", ", строка 1, столбец 1: заголовок без столбца имени или частоты: нужны "
         "столбцы «ФИО» (или «Фамилия», «Имя», «Отчество», или «Студент») и «f1» (или «Частота»)"),
        # An f1 heading beside an accepted f1 is a student's line, read as a file without a header.
        ("Частота;1000\n;1000\n", ", строка 2, столбец 1: не указано имя студента"),
        ("№;ФИО;f1\n1;Иванов;1000\n2;;\n3;Петров;\n",
         ", строка 4, столбец 3: не указана частота f1 студента «Петров»; нужно число от 300 до 3400 Гц"),
    ]

    def test_bad_lines_are_named_and_change_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "out")
            os.mkdir(out)
            kept = os.path.join(out, "key.pdf")
            with open(kept, "wb") as f:
                f.write(b"last year's key")
            for body, message in self.CASES:
                with self.subTest(body=body):
                    group = os.path.join(tmp, "g.csv")
                    with open(group, "wb") as f:
                        f.write(body.encode("utf-8", "surrogateescape"))
                    assert_refused(self, run("variants", group, "-o", out), group + message)
                    self.assertEqual(os.listdir(out), ["key.pdf"])
                    with open(kept, "rb") as f:
                        self.assertEqual(f.read(), b"last year's key")

    def test_bad_arguments(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "new")
            cases = [
                (["variants", "--count", "5"], "variants: не задан -o"),
                (["variants", "-o", out], "variants: нужен файл группы или --count N, одно из двух"),
                (["variants", "--count", "0", "-o", out], "variants: --count 1..300"),
                (["variants", "--count", "40", "--from", "3000", "-o", out],
                 "variants: в диапазоне только 5 разных f1 из 300..3400 Гц, а нужно 40"),
                (["variants", "--seed", "1", "-o", out, "g.csv"], "variants: --seed только вместе с --count"),
                (["variants", "--count", "3", "--points", "0-3", "-o", out],
                 "variants: --points: номера точек 1..15 через запятую, диапазон через дефис (1-15, 2,5,13-15)"),
                (["variants", "--count", "3", "--line", "bent", "-o", out],
                 "variants: --line: ideal, linear, nonlinear, none или all, через запятую"),
                (["variants", os.path.join(tmp, "нет.csv"), "-o", out],
                 os.path.join(tmp, "нет.csv") + ": не удалось прочитать: нет такого файла"),
                (["variants", tmp, "-o", out], tmp + ": не удалось прочитать: это папка, а не файл"),
                (["variants", "g.csv", "--encoding", "koi8-r", "-o", out],
                 "variants: --encoding: utf-8, utf-16 или windows-1251"),
                (["variants", "--count", "3", "--encoding", "utf-8", "-o", out],
                 "variants: --encoding только вместе с файлом группы"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    assert_refused(self, run(*args), message)
                    self.assertFalse(os.path.exists(out))


class Dealt(unittest.TestCase):
    def deal(self, *args):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        result = run("variants", *args, "--points", "14", "-o", tmp.name)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        cover = " ".join(text_of_pages(os.path.join(tmp.name, "key.pdf"))[0].split())
        # A dealt variant has no name yet: its worksheet has a blank for it.
        self.assertIn("Вариант 1 · Студент: ____", text_of_pages(os.path.join(tmp.name, "worksheets.pdf"))[0])
        return result.stdout.decode(), re.findall(r"Вариант \d+ [\d,]+ ([\d,]+)", cover)

    def test_distinct_values_the_same_for_the_same_seed(self):
        out, f1 = self.deal("--count", "25", "--seed", "7")
        self.assertIn("--count 25 --from 300 --to 3400 --step 100 --seed 7", out)
        self.assertEqual(len(f1), 25)
        self.assertEqual(len(set(f1)), 25)
        self.assertTrue(all(300 <= int(v) <= 3400 and int(v) % 100 == 0 for v in f1))
        self.assertEqual(self.deal("--count", "25", "--seed", "7")[1], f1)
        self.assertNotEqual(self.deal("--count", "25", "--seed", "8")[1], f1)

    def test_a_range_rounded_by_the_run_deals_distinct_runs(self):
        # From 2200 Hz the run rounds to hundreds: 2200..2400 in steps of 50 is three runs.
        _, f1 = self.deal("--count", "3", "--from", "2200", "--to", "2400", "--step", "50", "--seed", "1")
        self.assertEqual(sorted(int(v) for v in f1), [2200, 2300, 2400])


class PageBreaks(unittest.TestCase):
    """Where a document runs on to another page, its reader still knows what
    they read: a table's heading repeats, a student's pictures name the student."""

    def variants(self, *args):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        result = run("variants", *args, "-o", tmp.name)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        text = text_of_pages(os.path.join(tmp.name, "key.pdf"))
        first = next(i for i, page in enumerate(text) if re.search(r"^\s*1\. Вариант 1 —", page, re.M))
        return text[:first], text[first:]

    def test_the_cover_table_repeats_its_heading_on_every_page(self):
        front, _ = self.variants("--count", "120", "--from", "300", "--to", "3400", "--step", "1", "--seed", "5",
                                 "--points", "14")
        cover = [page for page in front if re.search(r"^\s*\d+\s+Вариант \d+\s", page, re.M)]
        self.assertGreater(len(cover), 1)
        for number, page in enumerate(cover, 1):
            with self.subTest(page=number):
                heading = next(line for line in page.splitlines() if line.strip())
                if number == 1:   # after the line that says how the variants were dealt
                    heading = page.split("--seed 5", 1)[1]
                self.assertRegex(heading, r"№\s+Студент")

    def test_a_set_continued_on_a_new_page_names_its_student(self):
        _, students = self.variants("--count", "3", "--seed", "2", "--line", "all", "--timing", "both")
        self.assertGreater(len(students), 3)
        seen = []
        for number, page in enumerate(students):
            with self.subTest(page=number):
                top = next(line for line in page.splitlines() if line.strip())
                match = re.match(r"\s*(\d+)\. Вариант (\d+) — f1 = [\d,]+ Гц( \(продолжение\))?$", top)
                self.assertIsNotNone(match, top)
                self.assertEqual(match.group(1), match.group(2))
                student = int(match.group(1))
                # A student's first page has the title, the pages after it the title continued.
                self.assertEqual(match.group(3) is None, student not in seen)
                seen.append(student)
        self.assertEqual(sorted(set(seen)), [1, 2, 3])
        self.assertEqual(seen, sorted(seen))


class Subscripts(unittest.TestCase):
    def test_level_and_protection_symbols_have_subscripts(self):
        # pс, pп1, pп3 and Aз as the lab's description writes them: the index smaller and lower.
        with tempfile.TemporaryDirectory() as tmp:
            group = os.path.join(tmp, "g.csv")
            with open(group, "w", encoding="utf-8") as f:
                f.write("Иванов;1000\n")
            out = os.path.join(tmp, "out")
            self.assertEqual(run("variants", group, "--points", "14", "-o", out).returncode, 0)
            boxes = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", os.path.join(out, "worksheets.pdf"),
                                    "-"], capture_output=True, text=True, check=True).stdout
            words = [(float(y0), float(y1), w) for y0, y1, w in
                     re.findall(r'<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>',
                                boxes)]
            found = set()
            for (y0, y1, symbol), (z0, z1, index) in zip(words, words[1:]):
                if symbol in ("p", "A") and index in ("с", "п", "п1", "п3", "з"):
                    self.assertLess(z1 - z0, 0.8 * (y1 - y0), symbol + index)
                    self.assertGreater(z0, y0, symbol + index)
                    found.add(symbol + index)
            self.assertEqual(found, {"pс", "pп", "pп1", "pп3", "Aз"})


class Layout(unittest.TestCase):
    """Nothing on paper reads wrong: no table left with a lone row on a page,
    the levels table and its note whole, a long name never cut."""

    def key_pages(self, count):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        group = os.path.join(tmp.name, "g.csv")
        with open(group, "w", encoding="utf-8") as f:
            for i in range(count):
                f.write("Студент %d;%d\n" % (i + 1, 300 + i))
        out = os.path.join(tmp.name, "out")
        result = run("variants", group, "--points", "14", "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return text_of_pages(os.path.join(out, "key.pdf"))

    def test_no_lone_row_and_the_levels_table_whole(self):
        for count in (30, 31, 32, 200):
            with self.subTest(students=count):
                text = self.key_pages(count)
                levels = next(i for i, page in enumerate(text) if "Уровни сигнала и переходных помех" in page)
                for page in text[:levels + 1]:
                    rows = re.findall(r"^\s*\d+\s{2,}Студент \d+", page, re.M)
                    self.assertNotEqual(len(rows), 1, page)
                page = text[levels]
                self.assertEqual(len(re.findall(r"(?<!не)линейные\s+(несинфазный|синфазный)", page)), 2, page)
                self.assertEqual(len(re.findall(r"нелинейные\s+(несинфазный|синфазный)", page)), 2, page)
                self.assertIn("Защищённость = уровень сигнала − уровень помехи", page)

    def test_a_long_name_without_blanks_stays_in_its_column(self):
        # Wrapped inside its cell of the cover, not run on under the f1 column (and cut there).
        name = "Мухаммадалиибнабдуррахманибнхаттабальмуттакиальхашимиальхусейниалькурайши"
        with tempfile.TemporaryDirectory() as tmp:
            group = os.path.join(tmp, "g.csv")
            with open(group, "w", encoding="utf-8") as f:
                f.write(name + ";1000\nИванов;1200\n")
            out = os.path.join(tmp, "out")
            self.assertEqual(run("variants", group, "--points", "14", "-o", out).returncode, 0)
            boxes = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", os.path.join(out, "key.pdf"), "-"],
                                   capture_output=True, text=True, check=True).stdout
            words = [(float(x0), float(x1), w) for x0, x1, w in
                     re.findall(r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>',
                                boxes)]
            column = next(x0 for x0, _, w in words if w == "введено,")
            parts = [(x1, w) for _, x1, w in words if len(w) > 4 and w in name]
            self.assertEqual("".join(w for _, w in parts), name)
            self.assertTrue(all(x1 < column for x1, _ in parts), parts)


class Report(unittest.TestCase):
    def test_report_pdf_holds_every_set(self):
        with tempfile.TemporaryDirectory() as tmp:
            pdf = os.path.join(tmp, "ключ.pdf")
            result = run("report", "--f1", "3449", "--pdf", pdf)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            text = text_of_pages(pdf)
            self.assertEqual(result.stdout.decode(), f"ключ.pdf: {len(text)} стр.\n")
            whole = "\n".join(text)
            self.assertEqual(whole.count("Уровни сигнала и переходных помех"), 1)
            for line in ("идеальная", "линейные искажения", "нелинейные искажения"):
                for timing in ("синфазный", "несинфазный"):
                    self.assertEqual(whole.count(f"Линия — {line}, приём {timing};"), 1)
            self.assertIn("f1 = 3400 Гц (введено 3449)", whole)
            # One f1: its table is not said to be shared by variants, and the
            # pictures' title stands on the page of its first pictures.
            self.assertIn("Таблица не зависит от f1", whole)
            self.assertNotIn("для всех вариантов", whole)
            titled = next(page for page in text if "Осциллограммы: f1 = 3400 Гц" in page)
            self.assertIn("1. канал 1: источник f1", titled)
            self.assertEqual(os.listdir(tmp), ["ключ.pdf"])


if __name__ == "__main__":
    KEY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
