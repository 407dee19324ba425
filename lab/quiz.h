// SPDX-License-Identifier: GPL-3.0-or-later
// quiz : the admittance quiz without any window toolkit — its five questions
// and their answers as the student reads them, the scoring, the pass mark, the
// one attempt a visit allows and the messages the student gets. The desktop's
// quiz window and the browser's page both ask this unit, so the two cannot
// score or word anything differently.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quiz {

// One question: its caption, where the question goes on below the caption
// (question 4 only), its answers, and whether several may be ticked.
struct Question {
    const char* caption;
    const char* continuation;
    std::vector<const char*> answers;
    bool severalAnswers;
};

// The five questions in the window's order.
const std::array<Question, 5>& Questions();

// The whole question as one sentence (caption and continuation, blanks
// folded), as a screen reader names the answers by it.
std::string QuestionText(const Question& question);

// The student's answers: the chosen answer of questions 1, 3, 4 and 5 (-1:
// none), and the ticks of question 2.
struct Answers {
    int first = -1;
    std::array<bool, 4> second{};
    int third = -1;
    int fourth = -1;
    int fifth = -1;
};

constexpr std::int32_t PassMark = 6;
constexpr std::int32_t MostPoints = 10;

// The points the answers earn (a wrong or missing first answer costs 2).
std::int32_t Score(const Answers& answers);

// Two or more ticks in question 2 lock its list once the answers are scored.
bool LocksSecond(const Answers& answers);

// What one press of "Готово" leads to.
struct Outcome {
    enum Kind { Passed, Failed, Refused } kind;
    std::int32_t score;    // the answers' points; 0 when refused
    std::string message;   // for the student; empty when passed
};

// One visit's quiz: the answers are scored once; every later press is
// refused with the message to restart the program.
class Attempt {
public:
    Outcome Submit(const Answers& answers);
    bool Used() const { return used_; }

private:
    bool used_ = false;
};

// The messages, exactly as the student reads them.
extern const char* const RetryRefusal;
std::string FailedMessage(std::int32_t score);

}  // namespace quiz
