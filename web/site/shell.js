// SPDX-License-Identifier: GPL-3.0-or-later
// The introduction, the admittance quiz, the help and the About box in the
// browser, and which window comes next. Their texts, the quiz's scoring, its
// one scoring a visit and its messages come from the program's C++ in the
// engine's worker; this page only lays them out and passes on the answers.
"use strict";

// --- the introduction ---

$("bbRun").addEventListener("click", () => follow("fmExample", "on"));
$("bbClose").addEventListener("click", exitProgram);

// --- the quiz ---

// Each question's box and its answers' place in it, as the desktop places them.
const QuestionBoxes = [
    { name: "gb1", top: 8, height: 105, answers: "otv1", at: [152, 24, 81, 79] },
    { name: "gb2", top: 124, height: 109, answers: "Otv2", at: [152, 16, 81, 89] },
    { name: "gb3", top: 240, height: 68, answers: "otv3", at: [152, 16, 153, 49] },
    { name: "gb4", top: 316, height: 101, answers: "otv4", at: [152, 16, 185, 81] },
    { name: "gb5", top: 420, height: 75, answers: "otv5", at: [152, 16, 185, 57] },
];
const BoxWidth = 700;

function place(element, [left, top, width, height]) {
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
}

function buildQuiz(questions) {
    const sheet = $("ScrollBox1Sheet");
    questions.forEach((question, index) => {
        const box = QuestionBoxes[index];
        // A plain pane with the question on its frame's top line; the whole
        // question names the answers' group, so it is heard once.
        const fieldset = document.createElement("div");
        fieldset.id = box.name;
        fieldset.className = "question";
        place(fieldset, [0, box.top, BoxWidth, box.height]);
        const legend = document.createElement("span");
        legend.className = "caption";
        legend.textContent = question.caption;
        legend.setAttribute("aria-hidden", "true");
        fieldset.append(legend);
        if (question.continuation) {
            const more = document.createElement("span");
            more.id = "Label1q";
            more.className = "continuation";
            more.textContent = question.continuation;
            more.setAttribute("aria-hidden", "true");
            fieldset.append(more);
        }
        const answers = document.createElement("div");
        answers.id = box.answers;
        answers.className = "answers";
        place(answers, box.at);
        answers.setAttribute("role", question.several ? "group" : "radiogroup");
        answers.setAttribute("aria-label", question.text);
        answers.setAttribute("aria-description", question.several ? "Отметьте все верные ответы" : "Выберите один ответ");
        question.answers.forEach((text, i) => {
            const label = document.createElement("label");
            const input = document.createElement("input");
            input.type = question.several ? "checkbox" : "radio";
            input.name = box.answers;
            input.value = i;
            label.append(input, text);
            answers.append(label);
        });
        fieldset.append(answers);
        sheet.append(fieldset);
    });
    // The hidden way past the quiz: an invisible strip at the first box's
    // inner right edge that answers a double click; no stop, nothing to read.
    const parol = document.createElement("div");
    parol.id = "PAROL";
    parol.setAttribute("aria-hidden", "true");
    parol.addEventListener("dblclick", () => follow("fmExample1", "on"));
    $("gb1").append(parol);

    const done = document.createElement("button");
    done.id = "Button1";
    done.type = "button";
    done.textContent = "Готово";
    done.title = "Ответив на все вопросы нажмите на эту кнопку !";
    place(done, [392, 25, 73, 41]);
    done.addEventListener("click", Button1Click);
    $("gb5").append(done);
}

// The chosen answer of a one-answer question, -1 for none.
function chosen(name) {
    const input = document.querySelector(`input[name="${name}"]:checked`);
    return input ? Number(input.value) : -1;
}

async function Button1Click() {
    const ticks = [...document.querySelectorAll('input[name="Otv2"]')].map((box) => box.checked);
    const { result } = await ask({
        op: "quiz", first: chosen("otv1"), second: ticks, third: chosen("otv3"), fourth: chosen("otv4"),
        fifth: chosen("otv5"),
    });
    if (result.locksSecond)
        for (const box of document.querySelectorAll('input[name="Otv2"]'))
            box.disabled = true;
    if (result.kind === "passed")
        await follow("fmExample1", "on");
    else
        await showMessage(result.message);
}

// Centred on the page's width; on a narrower page the boxes start at the
// left edge and the scroll box scrolls to the rest.
function quizResize() {
    const w = document.documentElement.clientWidth;
    $("bbClose01").style.left = `${w - 100}px`;
    const left = Math.max(0, Math.trunc((w - BoxWidth) * 0.5));
    for (const box of QuestionBoxes)
        $(box.name).style.left = `${left}px`;
    $("ScrollBox1Sheet").style.width = `${left + BoxWidth}px`;
}
window.addEventListener("resize", quizResize);
$("bbClose01").addEventListener("click", exitProgram);
$("mnuClose1").addEventListener("click", exitProgram);

// --- the help and the About box ---

let layerReturn = null;
function openLayer(id, focus) {
    layerReturn = document.activeElement;
    for (const w of document.querySelectorAll(".window"))
        w.inert = true;
    $(id).hidden = false;
    $(focus).focus();
}
function closeLayer(id) {
    $(id).hidden = true;
    for (const w of document.querySelectorAll(".window"))
        w.inert = false;
    if (layerReturn)
        layerReturn.focus();
    layerReturn = null;
}

// The help as the desktop's viewer shows it, converted from the help file
// when the site was built.
function showHelp() {
    const frame = $("edOutput4");
    if (frame.getAttribute("src") !== "help.html")
        frame.setAttribute("src", "help.html");
    openLayer("helpLayer", "bbCloseHelp");
}
function showAbout() {
    openLayer("aboutLayer", "OKButton");
}
for (const id of ["Help01", "menHelp1", "Help3"])
    $(id).addEventListener("click", showHelp);
for (const id of ["Avtor", "menHelpN2", "Abtor3"])
    $(id).addEventListener("click", showAbout);
$("bbCloseHelp").addEventListener("click", () => closeLayer("helpLayer"));
$("OKButton").addEventListener("click", () => closeLayer("aboutLayer"));
for (const id of ["helpLayer", "aboutLayer"])
    $(id).addEventListener("keydown", (event) => {
        if (event.key === "Escape") {
            event.preventDefault();
            closeLayer(id);
        }
    });

// --- the flow ---

// A window of the shell has been shown: its first control takes the focus.
function shellWindowShown(id) {
    if (id === "fmExample") {
        $("bbRun").focus();
    } else if (id === "fmExample1") {
        quizResize();
        const first = document.querySelector('input[name="otv1"]');
        first.focus();
    }
}

// Start-up: the texts from the C++, then the introduction.
async function shellStart() {
    const { result } = await ask({ op: "lab" });
    $("mm1").value = result.intro;
    buildQuiz(result.questions);
    const about = result.about;
    $("ProductName").textContent = about.product;
    $("Copyright").textContent = about.copyright;
    $("AuthorName").textContent = about.author;
    $("Comments").textContent = about.comments;
    $("ChiefName").textContent = about.chief;
    $("Version").textContent = about.version;
    showWindow("fmExample");
}
