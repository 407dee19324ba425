// SPDX-License-Identifier: GPL-3.0-or-later
// The oscilloscope and level meter windows in the browser, and what every
// window shares (the worker, messages, menus, which window shows); shell.js
// adds the introduction, the quiz, the help and the About box. The page
// presents: every check, run, refusal, trace position and description comes
// from the engine, which runs in a worker (worker.js) so that the page never
// freezes.
"use strict";

// --- the engine in its worker ---

const worker = new Worker("worker.js");
let nextRequest = 1;
const pending = new Map();

worker.onmessage = ({ data }) => {
    const request = pending.get(data.id);
    if (!request)
        return;
    if (data.kind === "done") {
        pending.delete(data.id);
        request.resolve(data);
    } else if (request.report) {
        request.report(data.kind, data.value);
    }
};

// Sends one request; report(kind, value) hears the run's reports on the way.
function ask(message, report) {
    return new Promise((resolve) => {
        const id = nextRequest++;
        pending.set(id, { resolve, report });
        worker.postMessage({ ...message, id });
    });
}

const $ = (id) => document.getElementById(id);

// --- the screen: the desktop's raster, pixel for pixel ---

const Width = 598, Height = 487;
const White = 0xffffffff, Silver = 0xffc0c0c0, Black = 0xff000000;   // ABGR in memory
const pixels = new Uint32Array(Width * Height);
let pen = Black;
let penX = 0, penY = 0;
let baseline = 250;

// n / d rounded to nearest, halves toward +∞; d > 0 (integers).
function roundDiv(n, d) {
    const num = 2 * n + d, den = 2 * d;
    let q = Math.trunc(num / den);
    if (num % den !== 0 && num < 0)
        --q;
    return q;
}

function plot(x, y) {
    if (x >= 0 && x < Width && y >= 0 && y < Height)
        pixels[y * Width + x] = pen;
}

// One pixel per step along the longer axis, from a up to but not including b.
function segment(ax, ay, bx, by) {
    const dx = bx - ax, dy = by - ay;
    const steps = Math.max(Math.abs(dx), Math.abs(dy));
    if (steps === 0)
        return;
    const alongX = Math.abs(dx) >= Math.abs(dy);
    const sign = (alongX ? dx : dy) > 0 ? 1 : -1;
    const from = alongX ? ax : ay, size = alongX ? Width : Height;
    let lo = 0, hi = steps - 1;
    if (sign > 0) {
        lo = Math.max(lo, -from);
        hi = Math.min(hi, size - 1 - from);
    } else {
        lo = Math.max(lo, from - (size - 1));
        hi = Math.min(hi, from);
    }
    for (let k = lo; k <= hi; ++k) {
        const major = from + sign * k;
        const minor = alongX ? ay + roundDiv(dy * k, steps) : ax + roundDiv(dx * k, steps);
        if (alongX)
            plot(major, minor);
        else
            plot(minor, major);
    }
}

function lineTo(x, y) {
    segment(penX, penY, x, y);
    penX = x;
    penY = y;
}

function setka() {
    pixels.fill(White);
    // The fill's outline in the last pen; only its top and left edges fall on the screen.
    const corners = [[0, 0], [Width, 0], [Width, Height], [0, Height], [0, 0]];
    for (let i = 0; i + 1 < corners.length; ++i)
        segment(corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]);
    pen = Silver;
    for (let i = 1; i <= 30; ++i) {
        penX = 20 * i; penY = 0; lineTo(20 * i, 600);
        if (i <= 23) {
            penX = 0; penY = 20 * i; lineTo(600, 20 * i);
        }
    }
    present();
}

// points: the engine's x, y pairs, from the zero line at x = 0.
function drawTrace(points) {
    setka();
    pen = Black;
    penX = points[0];
    penY = points[1];
    for (let i = 2; i + 1 < points.length; i += 2)
        lineTo(points[i], points[i + 1]);
    present();
}

// The raster at the device's pixels: every screen pixel a whole block of
// device pixels, as the desktop shows its screen at 2×.
function present() {
    const canvas = $("pb1");
    const ratio = Math.max(1, Math.round(window.devicePixelRatio || 1));
    if (canvas.width !== Width * ratio) {
        canvas.width = Width * ratio;
        canvas.height = Height * ratio;
    }
    const image = new ImageData(new Uint8ClampedArray(pixels.buffer.slice(0)), Width, Height);
    const context = canvas.getContext("2d");
    if (ratio === 1) {
        context.putImageData(image, 0, 0);
        return;
    }
    const source = new OffscreenCanvas(Width, Height);
    source.getContext("2d").putImageData(image, 0, 0);
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, 0, Width * ratio, Height * ratio);
}

// --- messages ---

let messageReturn = null;
function showMessage(text) {
    return new Promise((resolve) => {
        messageReturn = { focus: document.activeElement, resolve };
        $("messageText").textContent = text;
        $("messageLayer").hidden = false;
        for (const w of document.querySelectorAll(".window"))
            w.inert = true;
        $("messageOk").focus();
    });
}

function closeMessage() {
    $("messageLayer").hidden = true;
    for (const w of document.querySelectorAll(".window"))
        w.inert = false;
    const done = messageReturn;
    messageReturn = null;
    if (done) {
        if (done.focus)
            done.focus.focus();
        done.resolve();
    }
}

$("messageOk").addEventListener("click", closeMessage);
$("messageBox").addEventListener("keydown", (event) => {
    if (event.key === "Escape" || event.key === "Enter") {
        event.preventDefault();
        closeMessage();
    }
});

// --- the oscilloscope window ---

// Test point, its button's name, position and size on the diagram, caption, hint.
const TestPoints = [
    [1, "rb1", 76, 12, 22, 15, "1", ""],
    [2, "rb2", 76, 51, 24, 15, "2", "f2 = 500 Гц"],
    [3, "rb4", 76, 88, 24, 15, "3", "Прямоугольные импульсы"],
    [4, "rb5", 122, 108, 24, 12, "4", "Синхроимпульсы"],
    [5, "rb6", 250, 12, 24, 15, "5", ""],
    [6, "rb7", 250, 51, 24, 15, "6", ""],
    [7, "rb9", 250, 88, 24, 15, "7", ""],
    [8, "rb10", 329, 52, 12, 12, "", ""],
    [9, "rb11", 431, 50, 12, 12, "", ""],
    [10, "rb12", 624, 10, 30, 12, "10", ""],
    [11, "rb13", 624, 49, 30, 12, "11", ""],
    [12, "rb15", 624, 90, 30, 12, "12", ""],
    [13, "rb16", 736, 10, 30, 12, "13", ""],
    [14, "rb17", 736, 48, 30, 12, "14", ""],
    [15, "rb19", 736, 92, 30, 12, "15", ""],
];

for (const [point, name, left, top, width, height, caption, hint] of TestPoints) {
    const label = document.createElement("label");
    label.className = "point";
    Object.assign(label.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    if (hint)
        label.title = hint;
    const input = document.createElement("input");
    input.type = "radio";
    input.name = "testPoint";
    input.id = name;
    input.value = point;
    // Points 8 and 9 show only their circle; their names say which they are.
    input.setAttribute("aria-label", `Контрольная точка ${point}`);
    label.append(input);
    if (caption)
        label.append(caption);
    $("points").append(label);
}

const lineList = $("bLiniy");
const BlankLine = 3;
lineList.selectedIndex = -1;
const f1Entry = $("edInput02");
let running = false;

function selectedPoint() {
    const chosen = document.querySelector('input[name="testPoint"]:checked');
    return chosen ? Number(chosen.value) : 0;
}

function syncOffset() {
    return $("cbox1").checked ? 0 : 3;
}

function refreshPoint() {
    for (const input of document.querySelectorAll('input[name="testPoint"]'))
        input.checked = false;
}

// Draws the selected test point; with none selected the screen stays as it is.
async function bbStartClick() {
    const point = selectedPoint();
    if (!point || running)
        return;
    const { result } = await ask({
        op: "trace", point, p: Number($("tbAmpl").value), q: Number($("tbTime").value),
        line: lineList.selectedIndex, sync: syncOffset(), baseline,
    });
    drawTrace(result.points);
    $("traceText").textContent = result.description;
}

// The run for the typed f1, the chosen line and the timing (the desktop's bLiniyChange).
async function bLiniyChange() {
    if (running)
        return;
    running = true;
    const bar = $("pBar");
    let refusal = null;
    const reply = await ask({ op: "run", f1: f1Entry.value, line: lineList.selectedIndex, sync: syncOffset() },
        (kind, value) => {
            if (kind === "rejected") {
                refusal = value;
            } else if (kind === "started") {
                refreshPoint();
                setka();
                $("traceText").textContent = "";
                $("bbClear").textContent = "Подождите...";
                f1Entry.disabled = true;
                bar.value = 0;
                bar.hidden = false;
            } else if (kind === "progress") {
                bar.value = value;
            } else if (kind === "finished") {
                bar.hidden = true;
                $("bbClear").textContent = "Сменить частоту f1";
            }
        });
    running = false;
    // For the page's own timing and its tests: how long the run took in the worker.
    document.body.dataset.lastRunMs = reply.milliseconds.toFixed(1);
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
    if (refusal !== null) {
        await showMessage(refusal);
        f1Entry.value = "";
        lineList.disabled = true;
        f1Entry.focus();
    }
}

async function bbClearClick() {
    setka();
    $("traceText").textContent = "";
    f1Entry.value = "";
    f1Entry.disabled = false;
    lineList.selectedIndex = BlankLine;
    lineList.disabled = true;
    refreshPoint();
    await ask({ op: "clear" });
    f1Entry.focus();
}

f1Entry.addEventListener("input", () => { lineList.disabled = false; });
lineList.addEventListener("change", bLiniyChange);
$("cbox1").addEventListener("change", () => {
    $("cbox1").nextElementSibling.textContent = $("cbox1").checked ? "Синфазно" : "Несинфазно";
    bLiniyChange();
});
$("points").addEventListener("change", bbStartClick);
$("tbAmpl").addEventListener("input", bbStartClick);
$("tbTime").addEventListener("input", bbStartClick);
$("bbClear").addEventListener("click", bbClearClick);

// Enter presses the default button wherever the focused control does not use it.
document.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || !$("messageLayer").hidden || $("fmExample2").hidden)
        return;
    const target = event.target;
    if (target.tagName === "BUTTON" || target.tagName === "SELECT")
        return;
    event.preventDefault();
    $("bbRun02").click();
});

// --- the level meter window ---

const meterLine = $("bLiniy3");
let measuring = false;

// The measurement (the desktop's cb4Click), whichever control started it.
async function cb4Click() {
    if (measuring)
        return;
    measuring = true;
    $("edOutput").textContent = "";
    const inPhase = $("cbox3").checked;
    $("cbox3").nextElementSibling.textContent = inPhase ? "Синфазно" : "Несинфазно";
    const bar = $("PBar3");
    const reply = await ask({
        op: "level", ch1: $("cb1").checked, ch2: $("cb2").checked, ch3: $("cb3").checked,
        line: meterLine.selectedIndex, sync: inPhase ? 0 : 3,
    }, (kind, value) => {
        if (kind === "started") {
            bar.hidden = false;
            document.body.style.cursor = "wait";
        } else if (kind === "progress") {
            bar.value = value;
        } else if (kind === "finished") {
            bar.value = 0;
            bar.hidden = true;
            document.body.style.cursor = "";
        }
    });
    $("edOutput").textContent = reply.result;
    measuring = false;
    document.body.dataset.measurements = String(Number(document.body.dataset.measurements || 0) + 1);
}

$("bbStart3").addEventListener("click", cb4Click);
meterLine.addEventListener("change", cb4Click);
$("cbox3").addEventListener("change", cb4Click);

// The meter's FormShow: layout, the blank line, the three switches off.
function meterShow() {
    const w = document.documentElement.clientWidth;
    $("Panel5m").style.left = `${Math.trunc((w - 300) * 0.5)}px`;
    $("Panel6").style.left = `${w > 794 ? Math.trunc((w - 794) * 0.5) : 0}px`;
    $("bbClose03").style.left = `${w - 100}px`;
    $("bbBack03").style.left = `${w - 300}px`;
    meterLine.selectedIndex = BlankLine;
    for (const id of ["cb1", "cb2", "cb3"])
        $(id).checked = false;
}

// --- the menu and the way out ---

// F10 or Alt alone goes to the menu bar, as on the desktop; arrows move along
// it, Escape goes back.
let beforeMenu = null;
document.addEventListener("keyup", (event) => {
    if ((event.key === "F10" || event.key === "Alt") && $("messageLayer").hidden) {
        const bar = document.querySelector(".window:not([hidden]) .menubar");
        const first = bar && bar.querySelector("button:not([hidden])");
        if (first) {
            event.preventDefault();
            beforeMenu = document.activeElement;
            first.focus();
        }
    }
});
for (const bar of document.querySelectorAll(".menubar")) {
    bar.addEventListener("keydown", (event) => {
        const items = [...bar.querySelectorAll("button:not([hidden])")];
        const at = items.indexOf(document.activeElement);
        if (event.key === "ArrowRight" || event.key === "ArrowLeft") {
            event.preventDefault();
            items[(at + (event.key === "ArrowRight" ? 1 : items.length - 1)) % items.length].focus();
        } else if (event.key === "Escape" && beforeMenu) {
            beforeMenu.focus();
            beforeMenu = null;
        }
    });
}

// The program ends: a page can close only a window it was started in (the
// installed app's); otherwise the tab stays, as the browser decides.
function exitProgram() {
    window.close();
}
for (const id of ["mnuClose", "mnuClose3", "bbClose02", "bbClose03"])
    $(id).addEventListener("click", exitProgram);

// --- which window shows ---

function showWindow(id) {
    for (const w of document.querySelectorAll(".window"))
        w.hidden = w.id !== id;
    document.title = $(id).getAttribute("aria-label");
    if (id === "fmExample3") {
        meterShow();
        $("bbClose03").focus();
    } else if (id !== "fmExample2") {
        shellWindowShown(id);
    } else {
        formResize();
        setka();
        refreshPoint();
        $("traceText").textContent = "";
        $("bbRun02").focus();
    }
}

// The windows as the lab's flow numbers them.
const Windows = ["fmExample", "fmExample1", "fmExample2", "fmExample3"];

// A window's request, on or back, answered by the window the lab's flow
// names, with the message that window opens with.
async function follow(from, request) {
    const { result } = await ask({ op: "follow", from: Windows.indexOf(from), request: request === "back" ? 1 : 0 });
    const to = Windows[result.window];
    if (to === from)
        return;
    showWindow(to);
    if (result.message)
        await showMessage(result.message);
}

$("bbRun02").addEventListener("click", () => follow("fmExample2", "on"));
$("bbBack03").addEventListener("click", () => follow("fmExample3", "back"));

// Layout on the page's width, as the desktop on its window's.
function formResize() {
    const w = document.documentElement.clientWidth;
    $("bbClose02").style.left = `${w - 100}px`;
    $("bbRun02").style.left = `${w - 200}px`;
    $("bbClear").style.left = `${w - 375}px`;
    $("Panel7").style.left = `${w <= 794 ? 0 : Math.trunc((w - 794) * 0.5)}px`;
    const area = $("Panel3");
    const pw = area.clientWidth, ph = area.clientHeight;
    const left = Math.trunc((pw - 602 - 180) * 0.5) + 602;
    Object.assign($("GroupBox1").style, { top: `${Math.trunc((ph * 0.5 - 120) * 0.5)}px`, left: `${left}px` });
    Object.assign($("GroupBox2").style, { top: `${Math.trunc((ph * 1.5 - 120) * 0.5)}px`, left: `${left}px` });
}
window.addEventListener("resize", () => {
    if (!$("fmExample2").hidden)
        formResize();
    else if (!$("fmExample3").hidden)
        meterShow();
});
matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", present);

async function start() {
    const { result } = await ask({ op: "info", displayHeight: window.screen.height });
    baseline = result.baseline;
    await shellStart();
    document.body.dataset.ready = "1";
}
start();

if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js");
