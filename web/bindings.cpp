// SPDX-License-Identifier: GPL-3.0-or-later
// The engine as the browser's page sees it (embind): the oscilloscope run and
// the level measurement with their refusals and progress, the trace as the
// screen draws it and its description in words. The page's worker holds the
// one instance that runs; the page only presents what comes back. The page's
// own instance also holds the admittance quiz (its questions, its one scoring
// a visit, its messages) and the introduction's text, as the desktop has them.
#include "engine/runs.h"
#include "engine/screen.h"
#include "engine/tracetext.h"
#include "engine/waveform.h"
#include "lab/about.h"
#include "lab/flow.h"
#include "lab/introduction.h"
#include "lab/quiz.h"
#include "lorven/credits.h"
#include "lorven/version.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace {

using emscripten::val;

// The user's decimal separator: the page is Russian, as the desktop in a
// Russian session.
constexpr char DecimalComma[] = ",";

// Reports of a run to a JavaScript function: report(kind, value), kind one of
// "rejected", "started", "progress", "finished".
class CallbackSink : public RunSink {
public:
    explicit CallbackSink(val report) : report_(std::move(report)) {}
    void Rejected(const std::string& message) override { report_(std::string("rejected"), message); }
    void Started() override { report_(std::string("started"), 0); }
    void Progress(int position) override { report_(std::string("progress"), position); }
    void Finished() override { report_(std::string("finished"), 0); }

private:
    val report_;
};

// The oscilloscope run for the entry's text, as the window starts it.
//  lineType : the line list's item, -1 while none is chosen
//  syncOffset : 0 in phase, 3 out of phase
void RunOscilloscopeJs(std::string f1Text, int lineType, int syncOffset, val report)
{
    CallbackSink sink(std::move(report));
    RunOscilloscope(f1Text, LineTypeOfItem(lineType), SyncOffsetOf(syncOffset), sink, DecimalComma);
}

// The meter's reading as it shows it ("-18,25 dB" or "Сигнала нет").
std::string MeasureLevelJs(bool channel1, bool channel2, bool channel3, int lineType, int syncOffset, val report)
{
    CallbackSink sink(std::move(report));
    LevelSettings settings;
    settings.channel1On = channel1;
    settings.channel2On = channel2;
    settings.channel3On = channel3;
    settings.lineType = LineTypeOfItem(lineType);
    settings.syncOffset = SyncOffsetOf(syncOffset);
    return LevelText(MeasureLevel(settings, sink), DecimalComma);
}

bool Valid(int testPoint, int p, int q)
{
    return testPoint >= 1 && testPoint <= TestPointCount && p >= MinAmplitudeScale && p <= MaxAmplitudeScale &&
           q >= MinTimeScale && q <= MaxTimeScale;
}

// The trace of a test point as the screen draws it: x, y pairs in screen
// pixels, from the zero line at x = 0 through every sample up to the first
// beyond the right edge. Empty for a point or scale out of range.
val TracePointsJs(int testPoint, int p, int q, int baseline)
{
    std::vector<int> xy;
    if (Valid(testPoint, p, q)) {
        const Waveform& w = *TestPointBuffer(testPoint);
        const std::int32_t start = TraceStart(testPoint);
        xy = {0, baseline};
        for (std::int32_t i = start; i < std::min(start + TracePoints, BufferSamples); ++i) {
            const ScreenPoint at = TracePoint(i - start, w[i], p, q, baseline);
            xy.push_back(at.x);
            xy.push_back(at.y);
            if (at.x > ScreenWidth)
                break;
        }
    }
    return val::global("Int32Array").new_(val::array(xy));
}

// The trace in words, for the page's live region.
std::string DescribeTraceJs(int testPoint, int p, int q, int lineType, int syncOffset, int baseline)
{
    if (!Valid(testPoint, p, q))
        return {};
    TraceView view;
    view.testPoint = testPoint;
    view.start = TraceStart(testPoint);
    view.p = p;
    view.q = q;
    view.lineType = LineTypeOfItem(lineType);
    view.syncOffset = SyncOffsetOf(syncOffset);
    view.baseline = baseline;
    return DescribeTrace(*TestPointBuffer(testPoint), view, DecimalComma);
}

// The oscilloscope's reset: every test point back to 0.
void ClearJs()
{
    ClearTestPoints();
}

int Baseline(int displayHeight)
{
    return ScreenBaseline(displayHeight);
}

std::string Version()
{
    return ProgramVersion;
}

// The introduction's description, its lines joined by line breaks.
std::string IntroText()
{
    std::string text;
    for (const char* line : IntroLines)
        text += (text.empty() ? "" : "\n") + std::string(line);
    return text;
}

// The five questions: [{caption, continuation, text, answers: [..], several}].
val QuizQuestions()
{
    val questions = val::array();
    for (const quiz::Question& q : quiz::Questions()) {
        val question = val::object();
        question.set("caption", std::string(q.caption));
        question.set("continuation", std::string(q.continuation));
        question.set("text", quiz::QuestionText(q));
        val answers = val::array();
        for (const char* answer : q.answers)
            answers.call<void>("push", std::string(answer));
        question.set("answers", answers);
        question.set("several", q.severalAnswers);
        questions.call<void>("push", question);
    }
    return questions;
}

// The visit's one scoring ("Готово"): {kind: "passed" | "failed" | "refused",
// score, message, locksSecond}. second holds question 2's four ticks.
val SubmitQuiz(int first, val second, int third, int fourth, int fifth)
{
    static quiz::Attempt attempt;
    quiz::Answers answers;
    answers.first = first;
    for (int i = 0; i < 4; ++i)
        answers.second[i] = second[i].as<bool>();
    answers.third = third;
    answers.fourth = fourth;
    answers.fifth = fifth;
    const quiz::Outcome outcome = attempt.Submit(answers);
    val result = val::object();
    result.set("kind", std::string(outcome.kind == quiz::Outcome::Passed   ? "passed"
                                   : outcome.kind == quiz::Outcome::Failed ? "failed"
                                                                           : "refused"));
    result.set("score", outcome.score);
    result.set("message", outcome.message);
    result.set("locksSecond", outcome.kind != quiz::Outcome::Refused && quiz::LocksSecond(answers));
    return result;
}

// Which window a request leads to: {window, message}, the windows numbered
// 0 introduction, 1 quiz, 2 oscilloscope, 3 level meter; request 0 on, 1
// back. message: what the window says as it opens on the way on, or "".
val FollowJs(int from, int request)
{
    val result = val::object();
    if (from < 0 || from > 3 || request < 0 || request > 1) {
        result.set("window", from);
        result.set("message", std::string());
        return result;
    }
    const lab::Window to = lab::After(static_cast<lab::Window>(from), static_cast<lab::Request>(request));
    const char* message = request == 0 && static_cast<int>(to) != from ? lab::OpeningMessage(to) : nullptr;
    result.set("window", static_cast<int>(to));
    result.set("message", std::string(message ? message : ""));
    return result;
}

// The About box's lines, top to bottom, with the build's credits.
val AboutLines()
{
    val lines = val::object();
    lines.set("product", std::string(about::ProductName));
    lines.set("copyright", std::string(about::Copyright));
    lines.set("author", std::string(AboutAuthor));
    lines.set("comments", about::Comments(AboutDepartment));
    lines.set("chief", std::string(AboutSupervisor));
    lines.set("version", about::VersionLine(ShownVersion, ProgramVersion));
    return lines;
}

}   // namespace

EMSCRIPTEN_BINDINGS(lorven)
{
    emscripten::function("runOscilloscope", &RunOscilloscopeJs);
    emscripten::function("measureLevel", &MeasureLevelJs);
    emscripten::function("tracePoints", &TracePointsJs);
    emscripten::function("describeTrace", &DescribeTraceJs);
    emscripten::function("clear", &ClearJs);
    emscripten::function("screenBaseline", &Baseline);
    emscripten::function("version", &Version);
    emscripten::function("introText", &IntroText);
    emscripten::function("quizQuestions", &QuizQuestions);
    emscripten::function("submitQuiz", &SubmitQuiz);
    emscripten::function("aboutLines", &AboutLines);
    emscripten::function("follow", &FollowJs);
    emscripten::constant("screenWidth", ScreenWidth);
    emscripten::constant("screenHeight", ScreenHeight);
    emscripten::constant("screenDivision", ScreenDivision);
}
