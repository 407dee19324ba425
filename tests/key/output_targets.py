#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where lorven-key's PDFs go, and what stays when it fails or is ended:
devices written in place or refused, never replaced; a FIFO or socket
refused; "-" streams the PDF; a full disk told in Russian; the two PDFs of
variants both old or both new whenever a run is killed, with no temporary
file left; a termination signal and an unusable XDG_RUNTIME_DIR leave no
folder behind.

    output_targets.py LORVEN_KEY
"""
import os
import re
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time
import unittest

from refusal import assert_refused

KEY = None


def run(*args, env=None, **kwargs):
    return subprocess.run([KEY, *args], capture_output=True, env=env, **kwargs)


def pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def scratch(test):
    tmp = tempfile.TemporaryDirectory()
    test.addCleanup(tmp.cleanup)
    return tmp.name


class Targets(unittest.TestCase):
    def test_a_character_device_is_written_in_place(self):
        tmp = scratch(self)
        # Through a link as well as by its name: either way /dev/null stays
        # the device it is (a run as root that renamed over it would replace it).
        link = os.path.join(tmp, "null")
        os.symlink("/dev/null", link)
        targets = [link] if os.geteuid() == 0 else [link, "/dev/null"]
        for target in targets:
            with self.subTest(target=target):
                result = run("report", "--f1", "1000", "--pdf", target)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertTrue(stat.S_ISCHR(os.stat("/dev/null").st_mode))
                self.assertEqual(os.stat("/dev/null").st_rdev, os.makedev(1, 3))
        self.assertTrue(os.path.islink(link))
        self.assertEqual(sorted(os.listdir(tmp)), ["null"])

    def test_a_full_device_says_the_disk_is_full(self):
        result = run("report", "--f1", "1000", "--pdf", "/dev/full")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(), "lorven-key: /dev/full: не удалось записать: диск переполнен\n")
        self.assertTrue(stat.S_ISCHR(os.stat("/dev/full").st_mode))

    def test_a_fifo_a_socket_or_a_folder_is_refused_and_stays(self):
        tmp = scratch(self)
        fifo = os.path.join(tmp, "канал")
        os.mkfifo(fifo)
        sock_path = os.path.join(tmp, "сокет")
        sock = socket.socket(socket.AF_UNIX)
        self.addCleanup(sock.close)
        sock.bind(sock_path)
        folder = os.path.join(tmp, "папка")
        os.mkdir(folder)
        cases = [
            (fifo, fifo + ": это канал (FIFO), а не файл; чтобы передать PDF другой программе, укажите --pdf -"),
            (sock_path, sock_path + ": это сокет, а не файл"),
            (folder, "report: --pdf — имя файла, а не папки"),
        ]
        for target, message in cases:
            with self.subTest(target=target):
                assert_refused(self, run("report", "--f1", "1000", "--pdf", target, timeout=60), message)
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))
        self.assertTrue(stat.S_ISSOCK(os.stat(sock_path).st_mode))
        self.assertEqual(sorted(os.listdir(tmp)), sorted(["канал", "сокет", "папка"]))
        # The same for the files a group's folder would get.
        out = os.path.join(tmp, "выдача")
        os.mkdir(out)
        os.mkfifo(os.path.join(out, "worksheets.pdf"))
        assert_refused(self, run("variants", "--count", "2", "-o", out, timeout=60),
                       os.path.join(out, "worksheets.pdf") +
                       ": это канал (FIFO), а не файл; чтобы передать PDF другой программе, укажите --pdf -")
        self.assertEqual(os.listdir(out), ["worksheets.pdf"])

    def test_a_fifo_as_the_group_file_is_refused_at_once(self):
        # With no writer, reading it would wait for ever.
        tmp = scratch(self)
        fifo = os.path.join(tmp, "группа.csv")
        os.mkfifo(fifo)
        out = os.path.join(tmp, "выдача")
        assert_refused(self, run("variants", fifo, "-o", out, timeout=60), fifo + ": это канал (FIFO), а не файл")
        self.assertFalse(os.path.exists(out))

    def test_dash_and_dev_stdout_stream_the_pdf(self):
        tmp = scratch(self)
        for target in ("-", "/dev/stdout"):
            with self.subTest(target=target):
                # Into a pipe, as "lorven-key report --pdf - | lpr" does.
                result = run("report", "--f1", "1000", "--pdf", target)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stderr, b"")
                self.assertTrue(result.stdout.startswith(b"%PDF-"))
                pdf = os.path.join(tmp, "streamed.pdf")
                with open(pdf, "wb") as f:
                    f.write(result.stdout)
                self.assertEqual(pages(pdf), 4)   # points 1–8 once, then six sets of 9–15

    def test_a_read_only_file_and_a_file_in_the_path_are_told_in_russian(self):
        tmp = scratch(self)
        plain = os.path.join(tmp, "файл")
        with open(plain, "w") as f:
            f.write("x")
        result = run("variants", "--count", "2", "-o", os.path.join(plain, "sub"))
        self.assertEqual(result.stderr.decode(),
                         "lorven-key: " + os.path.join(plain, "sub") +
                         ": не удалось создать папку: часть пути — не папка, а файл\n")
        if os.geteuid() != 0:
            kept = os.path.join(tmp, "old.pdf")
            with open(kept, "wb") as f:
                f.write(b"old")
            os.chmod(kept, 0o444)
            result = run("report", "--f1", "1000", "--pdf", kept)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr.decode(), "lorven-key: " + kept + ": не удалось записать: нет прав на запись\n")
            with open(kept, "rb") as f:
                self.assertEqual(f.read(), b"old")

    def test_a_full_disk_is_told_and_leaves_nothing(self):
        tmp = scratch(self)
        disk = os.path.join(tmp, "disk")
        os.mkdir(disk)
        if os.geteuid() != 0 or subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                                               capture_output=True).returncode != 0:
            self.skipTest("no small tmpfs to fill (needs root); /dev/full checks the message")
        self.addCleanup(subprocess.run, ["umount", disk])
        result = run("report", "--f1", "1000", "--pdf", os.path.join(disk, "r.pdf"))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         "lorven-key: " + os.path.join(disk, "r.pdf") + ": не удалось записать: диск переполнен\n")
        out = os.path.join(disk, "out")
        result = run("variants", "--count", "3", "-o", out)
        self.assertEqual(result.returncode, 1)
        self.assertIn(": не удалось записать: диск переполнен\n", result.stderr.decode())
        self.assertEqual(os.listdir(disk), ["out"])
        self.assertEqual(os.listdir(out), [])


class Pair(unittest.TestCase):
    """variants writes key.pdf and worksheets.pdf together."""

    @staticmethod
    def pair(out):
        return pages(os.path.join(out, "key.pdf")), pages(os.path.join(out, "worksheets.pdf"))

    def setUp(self):
        self.tmp = scratch(self)
        self.out = os.path.join(self.tmp, "выдача")
        # The old pair: 3 students (key 4 pages, worksheets 6); the new: 6 (7 and 12).
        result = run("variants", "--count", "3", "--seed", "1", "--points", "5", "-o", self.out)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.old = self.pair(self.out)
        self.new_args = ["variants", "--count", "6", "--seed", "2", "--points", "5", "-o", self.out]

    def assert_whole_pair(self):
        self.assertEqual(sorted(os.listdir(self.out)), ["key.pdf", "worksheets.pdf"])
        return self.pair(self.out)

    def test_killed_at_any_moment_leaves_both_old_or_both_new(self):
        started = time.monotonic()
        result = run(*self.new_args)
        took = time.monotonic() - started
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        new = self.pair(self.out)
        self.assertNotEqual(new, self.old)
        seen = set()
        for tenth in range(1, 16):
            # Back to the old pair, then a new run killed part of the way.
            run("variants", "--count", "3", "--seed", "1", "--points", "5", "-o", self.out, check=True)
            key = subprocess.Popen([KEY, *self.new_args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(took * tenth / 10)
            key.send_signal(signal.SIGKILL)
            key.wait()
            found = self.assert_whole_pair()
            self.assertIn(found, (self.old, new), f"killed after {tenth / 10:.1f} of a run")
            seen.add(found)
        self.assertIn(self.old, seen, "no kill came before the run's end")
        # What a killed run left beside the folder goes with the next run.
        self.assertEqual(run(*self.new_args).returncode, 0)
        self.assertEqual(self.assert_whole_pair(), new)
        self.assertEqual(os.listdir(self.tmp), ["выдача"])

    def test_a_termination_signal_leaves_the_old_pair_and_nothing_else(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig):
                key = subprocess.Popen([KEY, *self.new_args], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                time.sleep(0.15)
                key.send_signal(sig)
                _, err = key.communicate()
                self.assertIn(key.returncode, (-sig, 0), err.decode())
                self.assertIn(self.assert_whole_pair(), (self.old, (7, 12)))
                self.assertEqual(os.listdir(self.tmp), ["выдача"])

    def test_two_runs_into_one_folder_leave_one_run_s_pair(self):
        runs = [subprocess.Popen([KEY, *args], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                for args in (self.new_args, ["variants", "--count", "9", "--seed", "3", "--points", "5",
                                             "-o", self.out])]
        for key in runs:
            _, err = key.communicate()
            self.assertEqual(key.returncode, 0, err.decode())
        self.assertIn(self.assert_whole_pair(), ((7, 12), (10, 18)))
        self.assertEqual(os.listdir(self.tmp), ["выдача"])

    def test_a_folder_with_other_files_keeps_them(self):
        mine = os.path.join(self.out, "группа.csv")
        with open(mine, "w") as f:
            f.write("Иванов;1000\n")
        result = run(*self.new_args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(sorted(os.listdir(self.out)), ["key.pdf", "worksheets.pdf", "группа.csv"])
        self.assertEqual(self.pair(self.out), (7, 12))


class Runtime(unittest.TestCase):
    """Whatever XDG_RUNTIME_DIR is, the key leaves no folder of Qt's behind."""

    def test_no_runtime_folder_stays(self):
        tmp = scratch(self)
        scratch_tmp = os.path.join(tmp, "tmp")
        os.mkdir(scratch_tmp)
        plain = os.path.join(tmp, "файл")
        with open(plain, "w") as f:
            f.write("x")
        open_to_all = os.path.join(tmp, "открытая")
        os.mkdir(open_to_all, 0o777)
        os.chmod(open_to_all, 0o777)
        missing = os.path.join(tmp, "нет", "run")
        cases = {"unset": None, "a file": plain, "open to all": open_to_all, "missing": missing,
                 "another user's": "/" if os.geteuid() != 0 else None}
        for case, value in cases.items():
            if case == "another user's" and value is None:
                continue
            with self.subTest(XDG_RUNTIME_DIR=case):
                env = dict(os.environ, TMPDIR=scratch_tmp)
                env.pop("XDG_RUNTIME_DIR", None)
                if value is not None:
                    env["XDG_RUNTIME_DIR"] = value
                pdf = os.path.join(tmp, "r.pdf")
                result = run("report", "--f1", "1000", "--pdf", pdf, env=env)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stderr, b"")
                self.assertEqual(os.listdir(scratch_tmp), [])
                self.assertFalse(os.path.exists(os.path.dirname(missing)))
                self.assertEqual(os.stat(open_to_all).st_mode & 0o777, 0o777)
                # Ended by a signal while it draws.
                key = subprocess.Popen([KEY, "report", "--f1", "1000", "--pdf", pdf], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                time.sleep(0.2)
                key.send_signal(signal.SIGTERM)
                _, err = key.communicate()
                self.assertIn(key.returncode, (-signal.SIGTERM, 0), err.decode())
                self.assertEqual(os.listdir(scratch_tmp), [])
                self.assertEqual(sorted(os.listdir(tmp)), sorted(["tmp", "файл", "открытая", "r.pdf"]))


if __name__ == "__main__":
    KEY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
