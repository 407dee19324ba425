// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/quiz.h"


namespace quiz {

const char* const RetryRefusal = "Для повторного ввода ответов перезапустите программу";

const std::array<Question, 5>& Questions()
{
    // Built once on the first call; every call returns the same array, so references to it stay
    // valid.
    static const std::array<Question, 5> questions{{
        {" Какая частота дискретизации сигналов канала тональной частоты используется в Лорвен?", "",
         {"3400 Гц", "4000 Гц", "8000 Гц", "44100 Гц"}, false},
        {"Какие фильтры можно использовать для демодуляции АИМ сигнала ?", "",
         {"ФНЧ", "ФВЧ", "ПФ", "РФ"}, true},
        {"Какие из представленных видов искажений приводят к взаимным влияниям между каналами ?", "",
         {"Линейные искажения", "Нелинейные искажения"}, false},
        {"Если частота дискретизации индивидуального тракта, в трехканальной системе передач, "
         "равна 44100 Гц, то тактовая частота в ",
         "групповом тракте  будет ...", {"14700 Гц", "44100 Гц", "88200 Гц", "132300 Гц"}, false},
        {"Какой из представленных типов модуляции является наиболее помехоустойчивой?", "",
         {"АИМ", "ФИМ", "ШИМ"}, false},
    }};
    return questions;
}

std::string QuestionText(const Question& question)
{
    // Runs of blanks fold to one; none at either end.
    const std::string whole = std::string(question.caption) + ' ' + question.continuation;
    std::string text;
    bool blank = false;
    // A blank only sets a flag, and only once some text exists. One space is written just before
    // the next non-blank character, so blanks at either end vanish. For question 4, "в " + ' ' +
    // "групповом" becomes "в групповом".
    for (char c : whole) {
        if (c == ' ' || c == '\t' || c == '\n') {
            blank = !text.empty();
        } else {
            if (blank)
                text += ' ';
            blank = false;
            text += c;
        }
    }
    return text;
}

std::int32_t Score(const Answers& answers)
{
    // The answers that earn points are index 2 of question 1, ticks 0 and 2 of question 2, and
    // indexes 0, 3 and 1 of questions 3 to 5. All of them give 1+1+3+2+1+2 = 10, which is
    // MostPoints. A wrong first answer with everything else right still gives 7 and passes.
    std::int32_t points = answers.first == 2 ? 1 : -2;
    // Question 2: "ФНЧ" and "ПФ" earn points; the number of ticks scores nothing.
    if (answers.second[0])
        points += 1;
    if (answers.second[2])
        points += 3;
    if (answers.third == 0)
        points += 2;
    if (answers.fourth == 3)
        points += 1;
    if (answers.fifth == 1)
        points += 2;
    return points;
}

bool LocksSecond(const Answers& answers)
{
    int ticked = 0;
    for (bool tick : answers.second)
        ticked += tick ? 1 : 0;
    // Three or four ticks also lock the list; one tick or none does not.
    return ticked >= 2;
}

std::string FailedMessage(std::int32_t score)
{
    return "Вы не набрали нужного количества баллов, только " + std::to_string(score) + " из "
           + std::to_string(MostPoints) + " возможных !";
}

Outcome Attempt::Submit(const Answers& answers)
{
    if (used_)
        return {Outcome::Refused, 0, RetryRefusal};
    // The attempt is marked used before scoring, so a failed attempt also spends the visit's
    // single try. Every later call returns Refused with score 0.
    used_ = true;
    const std::int32_t score = Score(answers);
    // A score of exactly 6 passes.
    if (score >= PassMark)
        return {Outcome::Passed, score, {}};
    return {Outcome::Failed, score, FailedMessage(score)};
}

}  // namespace quiz
