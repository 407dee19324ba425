#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version's page in headless Chromium, driven through WebDriver
by keyboard as a student would: the introduction, the quiz failed (and not
scored twice) and, on a new visit, passed, the help and the About box; an f1
refused and one accepted, each line, all fifteen test points, the scales, a
measurement for each line and timing; the messages and readings as the
desktop words them; a name and a role for every control; and a start with
the network off after a first visit.

Usage: page.py SITE DESKTOP_KEY [SCREENSHOTS]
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
from selenium.webdriver.common.action_chains import ActionChains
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


def active_id(driver):
    return driver.switch_to.active_element.get_attribute("id")


def start(driver, address):
    driver.get(address)
    wait(driver, lambda d: d.execute_script("return document.body.dataset.ready === '1'"))


def to_quiz(driver):
    press(driver, by_id(driver, "bbRun"), Keys.ENTER)
    wait(driver, lambda d: by_id(d, "fmExample1").is_displayed())


def pass_quiz(driver):
    """From the introduction, the right answers by keyboard, on to the oscilloscope."""
    to_quiz(driver)
    # Keys to whatever has the focus, as a student types them.
    keys = lambda *typed: ActionChains(driver).send_keys(*typed).perform()
    keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)       # 8000 Гц
    keys(Keys.TAB, Keys.SPACE)                    # ФНЧ
    keys(Keys.TAB, Keys.TAB, Keys.SPACE)          # ПФ
    keys(Keys.TAB, Keys.TAB, Keys.SPACE)          # Линейные искажения
    keys(Keys.TAB, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN)   # 132300 Гц
    keys(Keys.TAB, Keys.ARROW_DOWN)               # ФИМ
    keys(Keys.TAB)
    check("Tab leads through the answers to Готово", active_id(driver) == "Button1", active_id(driver))
    keys(Keys.ENTER)
    wait(driver, lambda d: by_id(d, "fmExample2").is_displayed())
    # The oscilloscope opens with the desktop's word on what to do first.
    wait(driver, message_shown)
    text = by_id(driver, "messageText").get_attribute("textContent")
    check("the oscilloscope opens with the desktop's message", text == "Для просмотра осциллограмм введите частоту "
          "сигнала для канала №1, а затем выберите тип линии передачи!", repr(text))
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    wait(driver, lambda d: not message_shown(d))


def message_after(driver, key):
    driver.switch_to.active_element.send_keys(key)
    wait(driver, message_shown)
    text = by_id(driver, "messageText").get_attribute("textContent")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    wait(driver, lambda d: not message_shown(d))
    return text


def menu_item(driver, steps):
    """F10 to the menu bar, then ArrowRight steps times, and Enter."""
    ActionChains(driver).send_keys(Keys.F10).perform()
    for _ in range(steps):
        driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT)
    driver.switch_to.active_element.send_keys(Keys.ENTER)


def shell(driver, address, version):
    start(driver, address)
    check("the page opens at the introduction with Далее focused",
          by_id(driver, "fmExample").is_displayed() and active_id(driver) == "bbRun", active_id(driver))
    intro = by_id(driver, "mm1").get_attribute("value").split("\n")
    check("the introduction's description is the desktop's 27 lines",
          len(intro) == 27 and intro[0] == '       КРАТКОЕ ОПИСАНИЕ ЛАБОРАТОРНОЙ РАБОТЫ "Лорвен"'
          and intro[10] == "     2.1 Получить допуск к работе, ответив на несколько вопросов.", intro[:2])
    to_quiz(driver)
    check("Далее opens the quiz with the focus on the first answer",
          driver.execute_script("return document.activeElement.name") == "otv1")
    done = by_id(driver, "Button1")
    driver.execute_script("arguments[0].focus()", done)
    failed = message_after(driver, Keys.ENTER)
    check("Готово with nothing chosen: the desktop's score message", failed ==
          "Вы не набрали нужного количества баллов, только -2 из 10 возможных !", repr(failed))
    check("the focus returns to Готово after the message", active_id(driver) == "Button1", active_id(driver))
    again = message_after(driver, Keys.SPACE)
    check("a second Готово in the same visit is refused",
          again == "Для повторного ввода ответов перезапустите программу", repr(again))
    names = driver.execute_script("""
        return [...document.querySelectorAll('#ScrollBox1Sheet .answers')].map(e => e.getAttribute('aria-label'));""")
    check("each question's answers are named by the whole question", len(names) == 5 and names[3] ==
          "Если частота дискретизации индивидуального тракта, в трехканальной системе передач, равна 44100 Гц, "
          "то тактовая частота в групповом тракте будет ...", names)

    # The help, by the menu: the help file as the desktop's viewer shows it.
    menu_item(driver, 1)
    wait(driver, lambda d: by_id(d, "helpLayer").is_displayed())
    check("Справка opens the help with the focus on its Выход", active_id(driver) == "bbCloseHelp", active_id(driver))
    driver.switch_to.frame(by_id(driver, "edOutput4"))
    wait(driver, lambda d: "Лабораторная работа «Лорвен»" in d.find_element(By.TAG_NAME, "body").text)
    check("the help shows the help file's text", "1. Цель работы" in driver.find_element(By.TAG_NAME, "body").text)
    driver.switch_to.default_content()
    driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    check("Escape closes the help", not by_id(driver, "helpLayer").is_displayed())

    # About, by the menu: the desktop's lines around the build's credits.
    menu_item(driver, 2)
    wait(driver, lambda d: by_id(d, "aboutLayer").is_displayed())
    lines = [by_id(driver, n).get_attribute("textContent") for n in ("ProductName", "Copyright", "Comments", "Version")]
    number = version.split()[-1]
    check("About shows the desktop's lines and this build's version",
          lines[:2] == ['Лабораторная работа "Лорвен"', "Проект выполнил:"]
          and lines[2].startswith("Заказчик: кафедра ") and lines[2].endswith(". Руководитель проекта:")
          and lines[3] == f"Версия {'.'.join(number.split('.')[:2])} ({number})", lines)
    check("About is a dialog with the focus on OK",
          by_id(driver, "AboutBox").get_attribute("role") == "dialog" and active_id(driver) == "OKButton")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    check("OK closes About", not by_id(driver, "aboutLayer").is_displayed())

    tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    seen, nameless = {}, []
    for node in tree:
        role = node.get("role", {}).get("value", "")
        if node.get("ignored") or role not in ("button", "radio", "checkbox", "radiogroup", "group", "textbox"):
            continue
        seen[role] = seen.get(role, 0) + 1
        if not node.get("name", {}).get("value", "").strip():
            nameless.append(role)
    check("Chromium's accessibility tree names every control of the quiz",
          not nameless and seen.get("radio") == 13 and seen.get("checkbox") == 4 and seen.get("radiogroup") == 4,
          f"nameless {nameless}, roles {seen}")
    print(f"     accessibility tree, quiz: {dict(sorted(seen.items()))}", flush=True)

    # A new visit scores afresh, and the right answers pass.
    start(driver, address)
    pass_quiz(driver)
    check("the right answers open the oscilloscope", by_id(driver, "fmExample2").is_displayed())


def walk(driver, screenshots):
    active = lambda: active_id(driver)
    check("the default button has the focus on the oscilloscope", active() == "bbRun02", active())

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
        # Tab passes the test points (one stop for the group) to the line list.
        entry.send_keys(Keys.TAB)
        driver.switch_to.active_element.send_keys(Keys.TAB)
        check("Tab goes from the entry over the test points to the line list", active() == "bLiniy", active())
        driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)   # the next line: the run starts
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
    # Ten more runs by the timing box, each the page's own timing of the run
    # in its worker; the median is reported, not held to a limit here (a busy
    # machine stretches it).
    # On the line with linear distortions, the longest run.
    before = runs(driver)
    driver.execute_script("arguments[0].focus()", line)
    driver.switch_to.active_element.send_keys("Л")
    wait(driver, lambda d: runs(d) > before)
    box = by_id(driver, "cbox1")
    for _ in range(10):
        before = runs(driver)
        driver.execute_script("arguments[0].focus()", box)
        driver.switch_to.active_element.send_keys(Keys.SPACE)
        wait(driver, lambda d: runs(d) > before)
        timings.append(float(driver.execute_script("return document.body.dataset.lastRunMs")))
    ten = sorted(timings[-10:])
    print(f"     oscilloscope run in the worker, linear distortions: median of 10 {(ten[4] + ten[5]) / 2:.0f} ms "
          f"(from {ten[0]:.0f} to {ten[-1]:.0f})", flush=True)
    check("the timing box's caption follows it", by_id(driver, "cbox1").is_selected() and
          by_id(driver, "cbox1label").text == "Синфазно")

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

    # What a screen reader gets: Chromium's own accessibility tree, through the
    # DevTools protocol; every control there has a role and a name.
    tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    controls = {"button", "textbox", "combobox", "radio", "checkbox", "slider", "radiogroup", "image",
                "alertdialog", "progressbar"}
    seen, nameless = {}, []
    for node in tree:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value", "")
        if role not in controls:
            continue
        name = node.get("name", {}).get("value", "")
        seen[role] = seen.get(role, 0) + 1
        if not name.strip() and role != "progressbar":
            nameless.append(role)
    check("Chromium's accessibility tree names every control", not nameless and seen.get("radio") == 15
          and seen.get("image") == 1
          and seen.get("radiogroup") == 1, f"nameless {nameless}, roles {seen}")
    print(f"     accessibility tree, oscilloscope: {dict(sorted(seen.items()))}", flush=True)


def measurements(driver):
    return int(driver.execute_script("return Number(document.body.dataset.measurements || 0)"))


def press(driver, element, key):
    driver.execute_script("arguments[0].focus()", element)
    driver.switch_to.active_element.send_keys(key)


def meter(driver, desktop_levels):
    """Every reading of the desktop's level table, taken on the page's meter."""
    press(driver, by_id(driver, "bbRun02"), Keys.ENTER)
    wait(driver, lambda d: by_id(d, "fmExample3").is_displayed())
    check("Далее > opens the level meter with the blank line and the switches off",
          driver.execute_script("return document.getElementById('bLiniy3').selectedIndex") == 3 and
          not any(by_id(driver, c).is_selected() for c in ("cb1", "cb2", "cb3")))
    table = [line.split(",") for line in desktop_levels.decode().splitlines()]
    lines = (("И", 0), ("Л", 1), ("Н", 2))
    switches = ((False, True, False, 2), (True, False, False, 3), (False, False, True, 4), (True, True, True, 5))
    agree = total = 0
    for key, index in lines:
        for timing, in_phase in (("in", True), ("out", False)):
            for setting in (("cbox3", in_phase),):
                box = by_id(driver, setting[0])
                if box.is_selected() != setting[1]:
                    before = measurements(driver)
                    press(driver, box, Keys.SPACE)
                    wait(driver, lambda d: measurements(d) > before)
            if driver.execute_script("return document.getElementById('bLiniy3').selectedIndex") != index:
                before = measurements(driver)
                press(driver, by_id(driver, "bLiniy3"), key)
                wait(driver, lambda d: measurements(d) > before)
            row = table[1 + 2 * index + (0 if in_phase else 1)]
            for c1, c2, c3, column in switches:
                for name, on in (("cb1", c1), ("cb2", c2), ("cb3", c3)):
                    if by_id(driver, name).is_selected() != on:
                        press(driver, by_id(driver, name), Keys.SPACE)
                before = measurements(driver)
                press(driver, by_id(driver, "bbStart3"), Keys.SPACE)
                wait(driver, lambda d: measurements(d) > before)
                shown = by_id(driver, "edOutput").get_attribute("textContent")
                expected = "Сигнала нет" if row[column] == "" else row[column].replace(".", ",") + " dB"
                total += 1
                if shown == expected:
                    agree += 1
                else:
                    check(f"line {index}, timing {timing}, switches {c1:d}{c2:d}{c3:d}", False,
                          f"{shown!r} against the desktop's {expected!r}")
    check(f"the meter's readings equal the desktop's key ({agree} of {total})", agree == total == 24)
    press(driver, by_id(driver, "bbBack03"), Keys.ENTER)
    wait(driver, lambda d: by_id(d, "fmExample2").is_displayed())
    check("< Назад returns to the oscilloscope", True)


def offline(driver, address, server):
    # The service worker has taken the page over on the first visit; the
    # next start goes without the server and without a network.
    wait(driver, lambda d: d.execute_script("return !!navigator.serviceWorker.controller"))
    server.terminate()
    server.wait()
    driver.set_network_conditions(offline=True, latency=0, download_throughput=0, upload_throughput=0)
    driver.get(address)
    wait(driver, lambda d: d.execute_script("return document.body.dataset.ready === '1'"))
    check("the page starts offline after a first visit", True)


def pictures(site_address, folder, scale):
    """Every window at a device pixel ratio: the introduction, the quiz, the help, About, the
    oscilloscope (test point 13 of f1 = 1000 Гц on the ideal line) and the level meter."""
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile, scale)
        try:
            start(driver, site_address)
            driver.save_screenshot(os.path.join(folder, f"introduction-{scale}x.png"))
            to_quiz(driver)
            driver.save_screenshot(os.path.join(folder, f"quiz-{scale}x.png"))
            menu_item(driver, 1)
            wait(driver, lambda d: by_id(d, "helpLayer").is_displayed())
            time.sleep(0.5)
            driver.save_screenshot(os.path.join(folder, f"help-{scale}x.png"))
            driver.switch_to.active_element.send_keys(Keys.ESCAPE)
            menu_item(driver, 2)
            wait(driver, lambda d: by_id(d, "aboutLayer").is_displayed())
            driver.save_screenshot(os.path.join(folder, f"about-{scale}x.png"))
            driver.switch_to.active_element.send_keys(Keys.ENTER)
            start(driver, site_address)
            pass_quiz(driver)
            by_id(driver, "edInput02").send_keys("1000")
            press(driver, by_id(driver, "bLiniy"), "И")
            wait(driver, lambda d: runs(d) > 0)
            press(driver, driver.find_element(By.ID, "rb16"), Keys.SPACE)
            wait(driver, lambda d: by_id(d, "traceText").get_attribute("textContent").startswith("КТ 13:"))
            driver.save_screenshot(os.path.join(folder, f"oscilloscope-{scale}x.png"))
            press(driver, by_id(driver, "bbRun02"), Keys.ENTER)
            wait(driver, lambda d: by_id(d, "fmExample3").is_displayed())
            press(driver, by_id(driver, "cb2"), Keys.SPACE)
            press(driver, by_id(driver, "bLiniy3"), "И")
            wait(driver, lambda d: measurements(d) > 0)
            driver.save_screenshot(os.path.join(folder, f"levelmeter-{scale}x.png"))
        finally:
            driver.quit()


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    desktop_levels = subprocess.run([sys.argv[2], "levels", "--csv"], stdout=subprocess.PIPE, check=True).stdout
    version = subprocess.run([sys.argv[2], "--version"], stdout=subprocess.PIPE, check=True, text=True).stdout.strip()
    screenshots = sys.argv[3] if len(sys.argv) == 4 else None
    if screenshots:
        os.makedirs(screenshots, exist_ok=True)
    server, address = serve(sys.argv[1])
    driver = None
    try:
        with tempfile.TemporaryDirectory() as profile:
            driver = browser(profile)
            shell(driver, address, version)
            walk(driver, screenshots)
            meter(driver, desktop_levels)
            driver.get(address)
            offline(driver, address, server)
            driver.quit()
            driver = None
        if screenshots:
            server, address = serve(sys.argv[1])
            for scale in (1, 2):
                pictures(address, screenshots, scale)
    finally:
        if driver:
            driver.quit()
        if server.poll() is None:
            server.terminate()
        server.wait()
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
