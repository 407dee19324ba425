#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows installer as a lab's administrator uses it, under Wine: silent
installs and removals that finish on their own (every step under a timeout,
each timeout a failure: a box waiting for a click would stop the step), an
install over a deleted folder with a stale entry, the department's help kept
through an update and a removal with the shipped help beside it, the
administrator's options (/D=, /NOSHORTCUT, /HELP=, /LOG=), refusals with their
exit status and log line, a wizard cancelled halfway, and a removal that takes
only the program's own files.

Usage: installer_checks.py INSTALLER.exe WINEPREFIX OUT_DIR [OLDER_INSTALLER.exe]
With OLDER_INSTALLER (a build that ships another help file), the update is a
real one from the older version, and an unedited help is checked to be
replaced by the new one. gui_smoke.py runs the same checks (run()) on the
real installer, with the program walked through its windows in their midst.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from winelab import STEP_TIMEOUT, UNINSTALL_KEY, WINE, session  # noqa: E402

# A department's help, in Windows-1251 as a word processor of the lab saves it.
EDITED_HELP = "{\\rtf1\\ansi\\ansicpg1251 Справка кафедры: АИМ-ВР.\\par}".encode("cp1251")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def log_text(path):
    data = read(path)
    return data.decode("utf-16") if data else ""


def tree(folder):
    """The files under folder, as relative paths."""
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)


def run(installer, wine, check, out, older=None, display=None, program=None):
    """Every check on INSTALLER; check(name, ok, detail) records each.
    program(FOLDER, DATA) starts the installed program as its shortcut does
    and says whether it worked; by default it runs LORVEN.exe (the stand-in's)
    in DATA and asks for exit status 0."""
    default = wine.host(r"C:\Program Files\Lorven")
    data = wine.host(r"C:\ProgramData\Lorven")
    lab = wine.host(r"C:\Lab")
    shortcut = wine.host(r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Лорвен.lnk")
    logs = wine.host(r"C:\lorven-logs")
    for folder in (default, data, lab, logs):
        shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(logs)
    wine.run("reg", "delete", UNINSTALL_KEY, "/f", timeout=60)

    def setup(exe, *options, name="setup.log"):
        return wine.run(exe, "/S", "/LOG=C:\\lorven-logs\\" + name, *options)

    def uninstall(folder, *options):
        """The uninstaller returns at once and works on from a copy of itself:
        done when its log says so, or when the time is up."""
        log = os.path.join(logs, "uninstall.log")
        if os.path.exists(log):
            os.remove(log)
        status = wine.run(os.path.join(folder, "Uninstall.exe"), "/S", "/LOG=C:\\lorven-logs\\uninstall.log",
                          *options)
        end = time.time() + STEP_TIMEOUT
        while time.time() < end and not log_text(log).rstrip().endswith(("Удаление завершено.", "повторите удаление.")):
            time.sleep(0.5)
        time.sleep(1)
        return status == 0 and "Удаление завершено." in log_text(log)

    # A fresh install, from the older version when there is one.
    first = older or installer
    check("a silent install finishes by itself", setup(first) == 0, log_text(os.path.join(logs, "setup.log")))
    shipped_first = read(os.path.join(default, "LORVEN.dac"))
    check("it writes the program, the shipped help in ProgramData, the shortcut and the entry",
          os.path.isfile(os.path.join(default, "LORVEN.exe")) and shipped_first
          and read(os.path.join(data, "LORVEN.dac")) == shipped_first and os.path.isfile(shortcut)
          and wine.value("InstallLocation") == r"C:\Program Files\Lorven",
          f"{tree(default)} {os.listdir(data) if os.path.isdir(data) else 'no ProgramData'}")

    if older:
        check("an update replaces an unedited help with the new shipped one", setup(installer) == 0
              and read(os.path.join(data, "LORVEN.dac")) == read(os.path.join(default, "LORVEN.dac"))
              and read(os.path.join(data, "LORVEN.dac")) != shipped_first
              and not os.path.exists(os.path.join(data, "LORVEN.dac.dist")), str(os.listdir(data)))
        setup(first)  # back to the older version for the update below

    # The folder deleted by hand, its entry left: the install goes on.
    shutil.rmtree(default)
    status = setup(installer, name="stale.log")
    check("a silent install over a deleted folder with a stale entry finishes", status == 0,
          f"exit {status}: {log_text(os.path.join(logs, 'stale.log'))}")
    check("it is registered there again", wine.value("InstallLocation") == r"C:\Program Files\Lorven")
    if program is None:
        def program(folder, cwd):
            return wine.run(os.path.join(folder, "LORVEN.exe"), cwd=cwd) == 0
    check("the program it installed runs in the help's folder, as its shortcut starts it",
          os.path.isfile(os.path.join(default, "LORVEN.exe")) and program(default, data))
    shipped = read(os.path.join(default, "LORVEN.dac"))

    # A department's edited help through an update (from the older version
    # when there is one) and a removal without the remove option.
    if older:
        setup(older)
    with open(os.path.join(data, "LORVEN.dac"), "wb") as f:
        f.write(EDITED_HELP)
    status = setup(installer, name="update.log")
    check("an update keeps the department's edited help", status == 0
          and read(os.path.join(data, "LORVEN.dac")) == EDITED_HELP, f"exit {status}")
    check("the new shipped help lands beside it as LORVEN.dac.dist",
          read(os.path.join(data, "LORVEN.dac.dist")) == shipped, str(os.listdir(data)))
    check("a silent removal finishes by itself", uninstall(default),
          log_text(os.path.join(logs, "uninstall.log")))
    check("it removes the folder, the shortcut and the entry", not os.path.exists(default)
          and not os.path.exists(shortcut) and not wine.has_key(UNINSTALL_KEY),
          str(tree(default)) if os.path.exists(default) else "")
    check("without the remove option it keeps the department's help",
          read(os.path.join(data, "LORVEN.dac")) == EDITED_HELP)

    # Refusals: a silent run says why in the log and in its exit status.
    status = setup(installer, r"/HELP=C:\нет\LORVEN.dac", name="refused.log")
    check("a /HELP= file that is not there: exit 2, the log says so, nothing installed",
          status == 2 and "не найден" in log_text(os.path.join(logs, "refused.log"))
          and not os.path.exists(default) and not wine.has_key(UNINSTALL_KEY), f"exit {status}")
    blocked = wine.host(r"C:\Blocked")
    shutil.rmtree(blocked, ignore_errors=True)
    os.makedirs(os.path.join(blocked, "LORVEN.exe"))  # a folder where the program goes
    status = setup(installer, r"/D=C:\Blocked", name="blocked.log")
    check("files that cannot be written: exit 3, the log says so, no entry",
          status == 3 and "Не удалось записать" in log_text(os.path.join(logs, "blocked.log"))
          and not wine.has_key(UNINSTALL_KEY), f"exit {status}: {log_text(os.path.join(logs, 'blocked.log'))}")
    shutil.rmtree(blocked, ignore_errors=True)

    # An administrator's options, into a folder that holds other files.
    os.makedirs(os.path.join(lab, "other"))
    for name, content in (("grades.xlsx", b"PK grades"), (os.path.join("other", "prog.exe"), b"MZ other")):
        with open(os.path.join(lab, name), "wb") as f:
            f.write(content)
    # A blank in the path: Wine quotes the whole option, as many launchers do.
    given = wine.host(r"C:\lorven-logs\кафедра 1\kafedra.dac")
    os.makedirs(os.path.dirname(given))
    with open(given, "wb") as f:
        f.write(EDITED_HELP + b" ")
    status = setup(installer, "/NOSHORTCUT", r"/HELP=C:\lorven-logs\кафедра 1\kafedra.dac", r"/D=C:\Lab",
                   name="lab.log")
    check("/D=, /NOSHORTCUT and /HELP= are followed", status == 0
          and os.path.isfile(os.path.join(lab, "LORVEN.exe")) and not os.path.exists(shortcut)
          and read(os.path.join(data, "LORVEN.dac")) == EDITED_HELP + b" "
          and read(os.path.join(data, "LORVEN.dac.dist")) == shipped, f"exit {status}")

    if display:
        cancelled_wizard(installer, wine, display, check, out, lab)

    check("a silent removal with /PURGE finishes by itself", uninstall(lab, "/PURGE"),
          log_text(os.path.join(logs, "uninstall.log")))
    check("it removes only the program's own files", tree(lab) == ["grades.xlsx", os.path.join("other", "prog.exe")],
          str(tree(lab)))
    check("and leaves no help, shortcut or registry entry of the program", not os.path.exists(data)
          and not os.path.exists(shortcut) and not wine.has_key(UNINSTALL_KEY)
          and not wine.has_key(r"HKLM\Software\Lorven"))
    for folder in (lab, logs):
        shutil.rmtree(folder, ignore_errors=True)


def cancelled_wizard(installer, wine, display, check, out, lab):
    """The wizard over an installation in C:\\Lab, taken to the folder page by
    Enter and cancelled there: the installation stays whole."""
    before = tree(lab)
    wizard = subprocess.Popen([WINE, installer], env=wine.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = display.window("Лорвен .*: установка", 60)
        if check("the wizard opens", window):
            time.sleep(2)
            display.screenshot(os.path.join(out, "installer-welcome.png"), window)
            for _ in range(3):  # welcome, licence, components
                display.xdo("windowactivate", "--sync", window)
                display.xdo("key", "Return")
                time.sleep(1.5)
            display.screenshot(os.path.join(out, "installer-folder.png"), window)
            display.xdo("key", "Escape")
            time.sleep(1.5)
            display.xdo("key", "Return")  # «Да» in the question whether to leave
        try:
            wizard.wait(30)
        except subprocess.TimeoutExpired:
            pass
        check("a wizard cancelled halfway ends and leaves the earlier installation whole",
              wizard.poll() is not None and tree(lab) == before and wine.has_key(UNINSTALL_KEY),
              "still running" if wizard.poll() is None else str(sorted(set(before) ^ set(tree(lab)))))
    finally:
        if wizard.poll() is None:
            wizard.kill()
            wizard.wait()


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    installer, prefix, out = (os.path.abspath(a) for a in sys.argv[1:4])
    older = os.path.abspath(sys.argv[4]) if len(sys.argv) == 5 else None
    os.makedirs(out, exist_ok=True)
    return session(prefix, lambda wine, display, check: run(installer, wine, check, out, older, display))


if __name__ == "__main__":
    sys.exit(main())
