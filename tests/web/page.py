#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version's page in headless Chromium, driven through WebDriver
by keyboard as a student would: an f1 refused and one accepted, each line,
all fifteen test points, the scales; the messages as the desktop words them;
a name and a role for every control; and a start with the network off after
a first visit.

Usage: page.py SITE [SCREENSHOTS]
Serves SITE on a free local port for the test's length (tools/serve_web.py),
ends that server by its process id, and exits 1 when any check fails.
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent

failures = []


def check(name, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else f": {detail}"), flush=True)
    if not ok:
        failures.append(name)


def serve(site):
    server = subprocess.Popen([sys.executable, str(ROOT / "tools" / "serve_web.py"), site, "0"],
                              stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().split()[-1]
    return server, address


def browser(profile, scale=1):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", "--window-size=1280,1024", f"--force-device-scale-factor={scale}",
                 "--lang=ru"):
        options.add_argument(flag)
    service = webdriver.ChromeService("/usr/bin/chromedriver") if hasattr(webdriver, "ChromeService") \
        else webdriver.chrome.service.Service("/usr/bin/chromedriver")
    return webdriver.Chrome(service=service, options=options)


def run_finished(driver):
    return driver.execute_script("return document.getElementById('pBar').hidden && "
                                 "document.getElementById('bbClear').textContent === 'Сменить частоту f1'")


def wait(driver, condition, seconds=20):
    return WebDriverWait(driver, seconds, poll_frequency=0.05).until(lambda d: condition(d))


def by_id(driver, name):
    return driver.find_element(By.ID, name)


def message_shown(driver):
    return by_id(driver, "messageLayer").is_displayed()


def runs(driver):
    return int(driver.execute_script("return Number(document.body.dataset.runs || 0)"))


def walk(driver, address, screenshots):
    driver.get(address)
    wait(driver, lambda d: d.execute_script("return document.body.dataset.ready === '1'"))
    active = lambda: driver.switch_to.active_element.get_attribute("id")
    check("the default button has the focus at the start", active() == "bbRun02", active())

    # Keyboard order: Далее, Выход, Сменить частоту, the f1 entry.
    for _ in range(3):
        driver.switch_to.active_element.send_keys(Keys.TAB)
    check("Tab reaches the f1 entry after the three buttons", active() == "edInput02", active())

    entry = by_id(driver, "edInput02")
    line = by_id(driver, "bLiniy")
    for typed, message in (("3450", "Частота сигнала выходит за пределы диапазона КТЧ "),
                           ("abc", "Некорректное значение частоты сигнала канала №1 : abc")):
        entry.send_keys(typed)
        check(f"typing {typed} enables the line list", line.is_enabled())
        entry.send_keys(Keys.TAB)
        driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)   # the first line: the run starts
        wait(driver, message_shown)
        text = by_id(driver, "messageText").get_attribute("textContent")
        check(f"f1 {typed} is refused with the desktop's message", text == message, repr(text))
        check("the message box is an alert dialog with the focus on OK",
              by_id(driver, "messageBox").get_attribute("role") == "alertdialog" and active() == "messageOk")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait(driver, lambda d: not message_shown(d))
        check(f"after {typed}: the entry is empty and focused, the list disabled",
              entry.get_attribute("value") == "" and active() == "edInput02" and not line.is_enabled())

    entry.send_keys("1000")
    timings = []
    # Each line by the key a student would press on the list: its first
    # letter, or End for the blank one; each choice starts a run.
    for key, index in (("Н", 2), ("И", 0), ("Л", 1), (Keys.END, 3)):
        before = runs(driver)
        driver.execute_script("arguments[0].focus()", line)
        driver.switch_to.active_element.send_keys(key)
        wait(driver, lambda d: d.execute_script("return arguments[0].selectedIndex", line) == index)
        wait(driver, lambda d: runs(d) > before)
        check(f"line {index}: the progress bar is hidden and the button says so after the run",
              run_finished(driver))
        timings.append(float(driver.execute_script("return document.body.dataset.lastRunMs")))
        check(f"line {index}: the entry is locked after the run", not entry.is_enabled())
        for point in range(1, 16):
            radio = driver.find_element(By.CSS_SELECTOR, f'input[name="testPoint"][value="{point}"]')
            driver.execute_script("arguments[0].focus()", radio)
            driver.switch_to.active_element.send_keys(Keys.SPACE)
            wait(driver, lambda d: by_id(d, "traceText").get_attribute("textContent").startswith(f"КТ {point}:"))
        if screenshots:
            driver.save_screenshot(os.path.join(screenshots, f"oscilloscope-line{index}.png"))
    check("each run took a time the page measured", all(t > 0 for t in timings), timings)
    print(f"     runs in the worker: {', '.join(f'{t:.0f}' for t in timings)} ms", flush=True)

    # Every control has a name.
    unnamed = driver.execute_script("""
        const out = [];
        for (const e of document.querySelectorAll('button, input, select, [role=radiogroup], canvas')) {
            const name = e.getAttribute('aria-label') || (e.labels && e.labels.length && e.labels[0].textContent.trim())
                         || e.textContent.trim() || e.title;
            if (!name) out.push(e.id || e.outerHTML.slice(0, 60));
        }
        return out;""")
    check("every control has a name", not unnamed, unnamed)


def offline(driver, address):
    # The service worker has taken the page over on the first visit; the
    # next start goes without the server.
    wait(driver, lambda d: d.execute_script("return !!navigator.serviceWorker.controller"))
    driver.set_network_conditions(offline=True, latency=0, download_throughput=0, upload_throughput=0)
    driver.get(address)
    wait(driver, lambda d: d.execute_script("return document.body.dataset.ready === '1'"))
    check("the page starts offline after a first visit", True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    screenshots = sys.argv[2] if len(sys.argv) == 3 else None
    if screenshots:
        os.makedirs(screenshots, exist_ok=True)
    server, address = serve(sys.argv[1])
    driver = None
    try:
        with tempfile.TemporaryDirectory() as profile:
            driver = browser(profile)
            walk(driver, address, screenshots)
            driver.get(address)
            offline(driver, address)
            driver.quit()
            driver = None
    finally:
        if driver:
            driver.quit()
        server.terminate()
        server.wait()
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
