// SPDX-License-Identifier: GPL-3.0-or-later
// The admittance quiz: scoring, the one-attempt rule, the hidden panel and the layout.
#include "flowfixture.h"

#include "help/LBAbout.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"
#include "widgets/radiogroup.h"
#include "tests/control.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Ticks = QList<int>;

namespace {
// After a pass or after the hidden panel, this must be the only new message.
const QString EntryMessage =
    "Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем "
    "выберите тип линии передачи!";
// This message is shown when the answers are submitted a second time.
const QString Refusal = "Для повторного ввода ответов перезапустите программу";

// The score can be negative: nothing answered gives "только -2 из 10 возможных !".
QString FailMessage(int score)
{
    return QString("Вы не набрали нужного количества баллов, только %1 из 10 возможных !").arg(score);
}

// Pressing "Далее" in the introduction is what creates and shows the quiz window.
void OpenQuiz()
{
    Control<QPushButton>(Flow().fmExample(), "bbRun")->click();
}

// An index of -1 leaves the group unanswered; any other index clicks the item the way a user
// would, so the group reacts as it does to the mouse.
void Choose(RadioGroup* group, int index)
{
    if (index >= 0)
        group->Item(index)->click();
}

// Items of Otv2 are ticked by check state rather than by a click; q2 lists the indices to tick,
// and an empty list leaves them all unticked.
void Answer(int q1, const Ticks& q2, int q3, int q4, int q5)
{
    Choose(Control<RadioGroup>(Flow().fmExample1(), "otv1"), q1);
    for (int i : q2)
        Control<QListWidget>(Flow().fmExample1(), "Otv2")->item(i)->setCheckState(Qt::Checked);
    Choose(Control<RadioGroup>(Flow().fmExample1(), "otv3"), q3);
    Choose(Control<RadioGroup>(Flow().fmExample1(), "otv4"), q4);
    Choose(Control<RadioGroup>(Flow().fmExample1(), "otv5"), q5);
}

// The attempt counter is kept as Button1's dynamic "Tag" property: 0 before the first submission
// and 1 after it.
int Attempts()
{
    return Control<QPushButton>(Flow().fmExample1(), "Button1")->property("Tag").toInt();
}
}  // namespace

// Every test starts with the quiz open.
class TestLB01 : public QObject {
    Q_OBJECT
private slots:
    // The 42 is stored before the quiz is shown so that opensUnanswered can prove the showing
    // resets the score.
    void init()
    {
        StartProgram();
        // Left over from nowhere: showing the quiz must start the sum from 0.
        quizScore = 42;
        OpenQuiz();
    }
    void cleanup() { EndProgram(); }

    void opensUnanswered();
    void scoring_data();
    void scoring();
    void secondAttemptRefused();
    void hiddenPanelSkipsQuiz_data();
    void hiddenPanelSkipsQuiz();
    void boxesCentredOnOuterWidth_data();
    void boxesCentredOnOuterWidth();
    void helpMenuReachesSideWindows();
};

// The expected caption has two blanks before "2", unlike the introduction's.
void TestLB01::opensUnanswered()
{
    QCOMPARE(quizScore, 0);
    QCOMPARE(Attempts(), 0);
    for (RadioGroup* group : {Control<RadioGroup>(Flow().fmExample1(), "otv1"), Control<RadioGroup>(Flow().fmExample1(), "otv3"), Control<RadioGroup>(Flow().fmExample1(), "otv4"), Control<RadioGroup>(Flow().fmExample1(), "otv5")})
        QCOMPARE(group->ItemIndex(), -1);
    for (int i = 0; i < Control<QListWidget>(Flow().fmExample1(), "Otv2")->count(); ++i)
        QCOMPARE(Control<QListWidget>(Flow().fmExample1(), "Otv2")->item(i)->checkState(), Qt::Unchecked);
    QCOMPARE(Flow().fmExample1()->windowTitle(), QString("Лабораторная работа №  2"));
}

// Rows that differ only in q1 (all correct scores 10, wrong first answer scores 7) show a right
// first answer is worth 3 more than a wrong one. Nothing answered scores -2. 6 passes and 5 fails.
// In these rows the filter list ends up disabled exactly when two or more of its items are ticked.
void TestLB01::scoring_data()
{
    QTest::addColumn<int>("q1");
    QTest::addColumn<Ticks>("q2");
    QTest::addColumn<int>("q3");
    QTest::addColumn<int>("q4");
    QTest::addColumn<int>("q5");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("listEnabled");

    QTest::newRow("nothing answered") << -1 << Ticks{} << -1 << -1 << -1 << -2 << true;
    QTest::newRow("all correct") << 2 << Ticks{0, 2} << 0 << 3 << 1 << 10 << false;
    QTest::newRow("exactly the pass mark") << 2 << Ticks{2} << 0 << -1 << -1 << 6 << true;
    QTest::newRow("one short") << 2 << Ticks{2} << -1 << 3 << -1 << 5 << true;
    QTest::newRow("wrong first answer") << 0 << Ticks{0, 2} << 0 << 3 << 1 << 7 << false;
    QTest::newRow("all four filters") << -1 << Ticks{0, 1, 2, 3} << -1 << -1 << -1 << 2 << false;
    QTest::newRow("ФНЧ and ПФ") << -1 << Ticks{0, 2} << -1 << -1 << -1 << 2 << false;
    QTest::newRow("only ПФ") << -1 << Ticks{2} << -1 << -1 << -1 << 1 << true;
    QTest::newRow("two wrong filters lock too") << 1 << Ticks{1, 3} << 1 << 0 << 2 << -2 << false;
}

void TestLB01::scoring()
{
    QFETCH(int, q1);
    QFETCH(Ticks, q2);
    QFETCH(int, q3);
    QFETCH(int, q4);
    QFETCH(int, q5);
    QFETCH(int, score);
    QFETCH(bool, listEnabled);

    Answer(q1, q2, q3, q4, q5);
    Control<QPushButton>(Flow().fmExample1(), "Button1")->click();

    // The score is compared after a single press of Button1, which also sets the attempt counter
    // to 1.
    QCOMPARE(quizScore, score);
    QCOMPARE(Attempts(), 1);
    QCOMPARE(Control<QListWidget>(Flow().fmExample1(), "Otv2")->isEnabled(), listEnabled);
    // This is the same pass mark the rows were built around: 6 passes and 5 fails.
    const bool passed = score >= 6;
    QCOMPARE(Messages(), QStringList{passed ? EntryMessage : FailMessage(score)});
    QCOMPARE(Flow().fmExample1()->isVisible(), !passed);
    // After a failure fmExample2 may not exist, so it is tested for null before isVisible is
    // called.
    QCOMPARE(Flow().fmExample2() != nullptr && Flow().fmExample2()->isVisible(), passed);
}

// The first press, with nothing answered, fails at -2. The second press is refused even with every
// answer right: the score and counter stay, no oscilloscope is created, and the list stays enabled
// despite its two ticks.
void TestLB01::secondAttemptRefused()
{
    Control<QPushButton>(Flow().fmExample1(), "Button1")->click();
    QCOMPARE(Messages(), QStringList{FailMessage(-2)});
    // Answers changed after the failure are not scored.
    Answer(2, {0, 2}, 0, 3, 1);
    Control<QPushButton>(Flow().fmExample1(), "Button1")->click();
    QCOMPARE(Messages(), (QStringList{FailMessage(-2), Refusal}));
    QCOMPARE(quizScore, -2);
    QCOMPARE(Attempts(), 1);
    QVERIFY(Control<QListWidget>(Flow().fmExample1(), "Otv2")->isEnabled());
    QVERIFY(Flow().fmExample1()->isVisible());
    QVERIFY(Flow().fmExample2() == nullptr);
}

void TestLB01::hiddenPanelSkipsQuiz_data()
{
    QTest::addColumn<bool>("failFirst");
    QTest::newRow("before any answer") << false;
    QTest::newRow("after a failure") << true;
}

// The hidden panel opens the oscilloscope without scoring, whether or not a failed attempt came
// first; the score and counter are captured beforehand to show they are left untouched.
void TestLB01::hiddenPanelSkipsQuiz()
{
    QFETCH(bool, failFirst);
    if (failFirst)
        Control<QPushButton>(Flow().fmExample1(), "Button1")->click();
    const int score = quizScore;
    const int attempts = Attempts();
    QWidget* const panel = Control<QWidget>(Flow().fmExample1(), "PAROL");
    // A 3-pixel strip against the inner right edge of the first box.
    QCOMPARE(panel->parentWidget(), Control<QGroupBox>(Flow().fmExample1(), "gb1"));
    QCOMPARE(panel->width(), 3);
    QVERIFY(panel->geometry().right() < Control<QGroupBox>(Flow().fmExample1(), "gb1")->width());
    // The panel's right edge must fall within the box's last four pixel columns: for a box 640
    // wide, between 636 and 639.
    QVERIFY(panel->geometry().right() >= Control<QGroupBox>(Flow().fmExample1(), "gb1")->width() - 4);

    // mouseDClick aims at the panel's centre, which is inside the 3-pixel strip.
    QTest::mouseDClick(panel, Qt::LeftButton);

    QVERIFY(Flow().fmExample2() != nullptr && Flow().fmExample2()->isVisible());
    QVERIFY(!Flow().fmExample1()->isVisible());
    // last() is used because the failure row already produced a failure message.
    QCOMPARE(Messages().last(), EntryMessage);
    QCOMPARE(quizScore, score);
    QCOMPARE(Attempts(), attempts);
}

// The rows fit left = (outer width − 700) / 2, truncated toward zero and floored at 0: 1031 gives
// 331 / 2 = 165, 701 gives 0, and 601 gives −49 / 2 = −24, which is floored to 0.
void TestLB01::boxesCentredOnOuterWidth_data()
{
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("boxLeft");
    QTest::newRow("1024") << 1024 << 162;
    QTest::newRow("1031, half truncated") << 1031 << 165;
    QTest::newRow("701, truncated toward zero") << 701 << 0;
    // Narrower than the boxes (640 × 480): at the left edge, never beyond it.
    QTest::newRow("640, at the left edge") << 640 << 0;
    QTest::newRow("601, at the left edge") << 601 << 0;
}

void TestLB01::boxesCentredOnOuterWidth()
{
    QFETCH(int, outerWidth);
    QFETCH(int, boxLeft);
    SetOuterSize(Flow().fmExample1(), outerWidth, 700);
    QCOMPARE(Flow().fmExample1()->frameGeometry().width(), outerWidth);
    for (QGroupBox* box : {Control<QGroupBox>(Flow().fmExample1(), "gb1"), Control<QGroupBox>(Flow().fmExample1(), "gb2"), Control<QGroupBox>(Flow().fmExample1(), "gb3"), Control<QGroupBox>(Flow().fmExample1(), "gb4"),
                           Control<QGroupBox>(Flow().fmExample1(), "gb5")})
        QCOMPARE(box->x(), boxLeft);
    // The close button sits 100 pixels left of the outer right edge: 924 for 1024.
    QCOMPARE(Control<QPushButton>(Flow().fmExample1(), "bbClose01")->x(), outerWidth - 100);
}

// The empty temporary directory becomes the working directory only while Help01 runs. It is
// restored at once, because QTemporaryDir deletes the directory when it goes out of scope.
void TestLB01::helpMenuReachesSideWindows()
{
    QTemporaryDir noHelpHere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(noHelpHere.path());
    Control<QAction>(Flow().fmExample1(), "Help01")->trigger();
    QDir::setCurrent(before);
    QCOMPARE(Messages(), QStringList{"Файл справки не найден"});
    // A missing help file gives only the message; no viewer window is created.
    QVERIFY(Flow().fmExample4() == nullptr);

    Control<QAction>(Flow().fmExample1(), "Avtor")->trigger();
    QVERIFY(Flow().AboutBox() != nullptr && Flow().AboutBox()->isVisible());
    // The About box belongs to the quiz window, which stays shown beneath it.
    QCOMPARE(Flow().AboutBox()->parentWidget(), Flow().fmExample1());
    QVERIFY(Flow().fmExample1()->isVisible());
}

QTEST_MAIN(TestLB01)
#include "tst_lb01.moc"
