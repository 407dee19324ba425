// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's rules as both front ends get them: points, the pass mark's
// edge, the locked list, one scoring a visit, and the texts.
#include "lab/quiz.h"

#include <gtest/gtest.h>

namespace {

// -1 stands for no choice in a single-answer question, and an empty array for no ticks, as the
// "nothing chosen" case shows.
quiz::Answers Make(int first, std::array<bool, 4> second, int third, int fourth, int fifth)
{
    quiz::Answers answers;
    answers.first = first;
    answers.second = second;
    answers.third = third;
    answers.fourth = fourth;
    answers.fifth = fifth;
    return answers;
}

// The expected score, outcome kind, and whether LocksSecond holds for one set of answers.
struct Case {
    const char* what;
    quiz::Answers answers;
    std::int32_t score;
    quiz::Outcome::Kind kind;
    bool locks;
};

TEST(Quiz, ScoresEachAnswerAndPassesFromSix)
{
    // Full marks are 10, and nothing chosen costs 2 points. Six passes and five fails. In these
    // cases LocksSecond holds exactly when the first box of question 2 is ticked.
    const Case cases[] = {
        {"all right", Make(2, {true, false, true, false}, 0, 3, 1), 10, quiz::Outcome::Passed, true},
        {"nothing chosen", Make(-1, {}, -1, -1, -1), -2, quiz::Outcome::Failed, false},
        {"exactly the pass mark", Make(2, {false, false, true, false}, 0, -1, -1), 6, quiz::Outcome::Passed, false},
        {"one below it", Make(0, {true, false, true, false}, 0, 3, -1), 5, quiz::Outcome::Failed, true},
        {"every filter ticked: wrong ticks cost nothing", Make(1, {true, true, true, true}, 1, 0, 0), 2,
         quiz::Outcome::Failed, true},
        {"a single wrong tick", Make(2, {false, true, false, false}, 0, 3, 1), 6, quiz::Outcome::Passed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quiz::Score(c.answers), c.score);
        EXPECT_EQ(quiz::LocksSecond(c.answers), c.locks);
        // A fresh Attempt for each case, so every Submit here is the first of its visit.
        quiz::Attempt attempt;
        const quiz::Outcome outcome = attempt.Submit(c.answers);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.score, c.score);
        // A pass carries no message. A fail carries FailedMessage for the same score.
        EXPECT_EQ(outcome.message, c.kind == quiz::Outcome::Passed ? "" : quiz::FailedMessage(c.score));
    }
}

TEST(Quiz, ScoresOnceAVisit)
{
    const quiz::Answers right = Make(2, {true, false, true, false}, 0, 3, 1);
    // Both an empty first answer and a full-marks one use up the attempt.
    for (const quiz::Answers& first : {Make(-1, {}, -1, -1, -1), right}) {
        quiz::Attempt attempt;
        EXPECT_FALSE(attempt.Used());
        attempt.Submit(first);
        EXPECT_TRUE(attempt.Used());
        // Whatever the first press gave, right answers are no longer scored.
        const quiz::Outcome again = attempt.Submit(right);
        // A refused submission reports a score of 0.
        EXPECT_EQ(again.kind, quiz::Outcome::Refused);
        EXPECT_EQ(again.score, 0);
        EXPECT_EQ(again.message, "Для повторного ввода ответов перезапустите программу");
    }
}

TEST(Quiz, Texts)
{
    // A negative score is printed as it stands, out of 10.
    EXPECT_EQ(quiz::FailedMessage(-2), "Вы не набрали нужного количества баллов, только -2 из 10 возможных !");
    // Question 4 goes on under its caption; read whole, its blanks fold.
    EXPECT_EQ(quiz::QuestionText(quiz::Questions()[3]),
              "Если частота дискретизации индивидуального тракта, в трехканальной системе передач, "
              "равна 44100 Гц, то тактовая частота в групповом тракте будет ...");
    EXPECT_EQ(quiz::QuestionText(quiz::Questions()[0]),
              "Какая частота дискретизации сигналов канала тональной частоты используется в Лорвен?");
    // Question 2 takes several answers, which matches its four ticks in Answers.
    EXPECT_TRUE(quiz::Questions()[1].severalAnswers);
}

}  // namespace
