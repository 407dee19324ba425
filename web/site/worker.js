// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's runs, off the page's thread: the page stays live and shows
// progress while a run goes on. The worker holds the one copy of the test
// points and the visit's quiz; the page asks it for traces, readings, the
// quiz's scoring and the lab's texts.
importScripts("lorven-engine.js");

const ready = LorvenEngine();

function progressReporter(id) {
    return (kind, value) => postMessage({ id, kind, value });
}

onmessage = async ({ data }) => {
    const engine = await ready;
    const { id, op } = data;
    let result;
    const started = performance.now();
    switch (op) {
    case "run":
        engine.runOscilloscope(data.f1, data.line, data.sync, progressReporter(id));
        break;
    case "level":
        result = engine.measureLevel(data.ch1, data.ch2, data.ch3, data.line, data.sync, progressReporter(id));
        break;
    case "trace":
        result = {
            points: engine.tracePoints(data.point, data.p, data.q, data.baseline),
            description: engine.describeTrace(data.point, data.p, data.q, data.line, data.sync, data.baseline),
        };
        break;
    case "clear":
        engine.clear();
        break;
    case "info":
        result = { version: engine.version(), baseline: engine.screenBaseline(data.displayHeight) };
        break;
    case "lab":
        result = { intro: engine.introText(), questions: engine.quizQuestions(), about: engine.aboutLines() };
        break;
    case "follow":
        result = engine.follow(data.from, data.request);
        break;
    case "quiz":
        result = engine.submitQuiz(data.first, data.second, data.third, data.fourth, data.fifth);
        break;
    }
    postMessage({ id, kind: "done", result, milliseconds: performance.now() - started });
};
