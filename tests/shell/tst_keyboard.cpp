// SPDX-License-Identifier: GPL-3.0-or-later
// The program by keyboard (and a stray mouse wheel): which key, pressed with
// the focus on which control of which window, does what.
#include "flowfixture.h"

#include "engine/waveform.h"
#include "help/LBHelp.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"
#include "tests/control.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

const QString NoHelpFile = "Файл справки не найден";
const QString FailedQuiz = "Вы не набрали нужного количества баллов, только -2 из 10 возможных !";

QWidget* Window(const QString& name)
{
    WindowFlow& flow = Flow();
    if (name == "fmExample")
        return flow.fmExample();
    if (name == "fmExample1")
        return flow.fmExample1();
    if (name == "fmExample2")
        return flow.fmExample2();
    if (name == "fmExample3")
        return flow.fmExample3();
    return flow.fmExample4();
}

// Opens the windows up to the one named, as the student reaches it.
void Reach(const QString& name)
{
    if (name == "fmExample")
        return;
    Control<QPushButton>(Flow().fmExample(), "bbRun")->click();
    if (name == "fmExample1")
        return;
    Flow().fmExample1()->PAROLDblClick();
    if (name == "fmExample2")
        return;
    if (name == "fmExample4") {
        Flow().ShowHelp();
        return;
    }
    Flow().fmExample2()->bbRun02Click();
}

template <class T>
T* Child(QWidget* window, const QString& name)
{
    T* child = window->findChild<T*>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

// One notch of the wheel over target: notches < 0 turn it toward the user.
void Wheel(QWidget* target, int notches)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void quizTabCycleHasNoInvisibleStop();
    void wheelOverAnUnfocusedLineListDoesNothing_data();
    void wheelOverAnUnfocusedLineListDoesNothing();

private:
    QTemporaryDir workDir_;
    QString startDir_;
};

void TestKeyboard::init()
{
    startDir_ = QDir::currentPath();
    QVERIFY(workDir_.isValid());
    QDir::setCurrent(workDir_.path());
    QFile::remove(HelpFileName);
    ClearTestPoints();
    StartProgram();
}

void TestKeyboard::cleanup()
{
    EndProgram();
    QFile::remove(HelpFileName);
    QDir::setCurrent(startDir_);
}

void TestKeyboard::keys_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");    // object name of the focused control
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");   // "shows W", "hides W", "message TEXT", "menu NAME", "reading TEXT",
                                           // "focus CONTROL", "nothing"

    const int none = Qt::NoModifier;
    auto row = [&](const char* name, const char* window, const char* focus, int key, int modifiers,
                   const QString& effect) {
        QTest::newRow(name) << QString(window) << QString(focus) << key << modifiers << effect;
    };
    row("introduction: Enter on Далее", "fmExample", "bbRun", Qt::Key_Return, none, "shows fmExample1");
    row("introduction: Esc on Выход", "fmExample", "bbClose", Qt::Key_Escape, none, "shows fmExample1");
    row("introduction: Esc in the text", "fmExample", "mm1", Qt::Key_Escape, none, "nothing");
    row("quiz: Enter on Готово", "fmExample1", "Button1", Qt::Key_Return, none, "message " + FailedQuiz);
    row("quiz: F1", "fmExample1", "Button1", Qt::Key_F1, none, "message " + NoHelpFile);
    row("quiz: F10", "fmExample1", "Otv2", Qt::Key_F10, none, "menu N1");
    row("quiz: Alt+Ф", "fmExample1", "Button1", Qt::Key_A, Qt::AltModifier, "menu N1");
    // With the Russian layout alone the key gives the letter Ф itself.
    row("quiz: Alt+Ф, Russian layout alone", "fmExample1", "Button1", 0x0424, Qt::AltModifier, "menu N1");
    row("oscilloscope: F1 in f1", "fmExample2", "edInput02", Qt::Key_F1, none, "message " + NoHelpFile);
    row("oscilloscope: F10", "fmExample2", "bbRun02", Qt::Key_F10, none, "menu N1");
    row("oscilloscope: Enter on Выход", "fmExample2", "bbClose02", Qt::Key_Return, none, "hides fmExample2");
    // The arrows go among the test points by number (rb4 is 3, rb5 4, rb6 5,
    // rb11 9, rb15 12, rb13 11, rb19 15), not by their places on the diagram.
    row("oscilloscope: Down on 3", "fmExample2", "rb4", Qt::Key_Down, none, "focus rb5");
    row("oscilloscope: Down on 4", "fmExample2", "rb5", Qt::Key_Down, none, "focus rb6");
    row("oscilloscope: Right on 4", "fmExample2", "rb5", Qt::Key_Right, none, "focus rb6");
    row("oscilloscope: Up on 5", "fmExample2", "rb6", Qt::Key_Up, none, "focus rb5");
    row("oscilloscope: Left on 12", "fmExample2", "rb15", Qt::Key_Left, none, "focus rb13");
    row("oscilloscope: Down on 15", "fmExample2", "rb19", Qt::Key_Down, none, "focus rb19");
    row("oscilloscope: Up on 1", "fmExample2", "rb1", Qt::Key_Up, none, "focus rb1");
    row("oscilloscope: Home on 9", "fmExample2", "rb11", Qt::Key_Home, none, "focus rb1");
    row("oscilloscope: End on 2", "fmExample2", "rb2", Qt::Key_End, none, "focus rb19");
    row("level meter: Enter on Измерить", "fmExample3", "bbStart3", Qt::Key_Return, none, "reading Сигнала нет");
    row("level meter: Enter on Назад", "fmExample3", "bbBack03", Qt::Key_Return, none, "shows fmExample2");
    row("level meter: F1 on a switch", "fmExample3", "cb2", Qt::Key_F1, none, "message " + NoHelpFile);
    row("level meter: Alt+Ф", "fmExample3", "bLiniy3", Qt::Key_A, Qt::AltModifier, "menu N1");
    row("level meter: Alt+Ф, Russian layout alone", "fmExample3", "bLiniy3", 0x0424, Qt::AltModifier, "menu N1");
    row("help viewer: Enter on Выход", "fmExample4", "bbClose", Qt::Key_Return, none, "hides fmExample4");
}

void TestKeyboard::keys()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    if (window == "fmExample4")
        QVERIFY(WriteHelpFile());
    Reach(window);
    QWidget* w = Window(window);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget* control = Child<QWidget>(w, focus);
    control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);
    const qsizetype messagesBefore = Messages().size();

    // A key that ends the program would leave the loop; none here does.
    if (key <= 0xff) {
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    } else {
        // A letter beyond Latin-1 comes with its text, as the keyboard sends it.
        const QString text(QChar(key).toLower());
        for (QTest::KeyAction action : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(action, control, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    }

    const QString kind = effect.section(' ', 0, 0);
    const QString what = effect.section(' ', 1);
    if (kind == "shows") {
        QVERIFY(Window(what)->isVisible());
        QVERIFY(what == window || !w->isVisible());
    } else if (kind == "hides") {
        QVERIFY(!Window(what)->isVisible());
    } else if (kind == "message") {
        QCOMPARE(Messages().mid(messagesBefore), QStringList{what});
    } else if (kind == "menu") {
        QTRY_VERIFY(Child<QMenu>(w, what)->isVisible());
    } else if (kind == "focus") {
        QCOMPARE(QApplication::focusWidget()->objectName(), what);
    } else if (kind == "reading") {
        QCOMPARE(Child<QLineEdit>(w, "edOutput")->text(), what);
    } else {
        QVERIFY(w->isVisible());
        QCOMPARE(Messages().size(), messagesBefore);
        QVERIFY(!Flow().fmExample1());
    }
}

// Every stop of Tab in the quiz is a control the student sees and can use:
// the answers, "Готово" and "Выход", and nothing in between.
void TestKeyboard::quizTabCycleHasNoInvisibleStop()
{
    Reach("fmExample1");
    TfmExample1* quiz = Flow().fmExample1();
    QVERIFY(QTest::qWaitForWindowActive(quiz));
    Control<QPushButton>(quiz, "Button1")->setFocus();
    QList<QWidget*> stops;
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        QVERIFY(w);
        if (stops.contains(w))
            break;
        stops << w;
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QVERIFY2(qobject_cast<QAbstractButton*>(w) || qobject_cast<QListWidget*>(w),
                 w->metaObject()->className());
    }
    QVERIFY(stops.contains(Control<QPushButton>(quiz, "Button1")));
    QVERIFY(stops.contains(Control<QPushButton>(quiz, "bbClose01")));
    QVERIFY(stops.contains(Control<QListWidget>(quiz, "Otv2")));
}

void TestKeyboard::wheelOverAnUnfocusedLineListDoesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::newRow("oscilloscope") << "fmExample2" << "bLiniy";
    QTest::newRow("level meter") << "fmExample3" << "bLiniy3";
}

// One notch of the wheel while passing over a line list must not choose a
// line type and start a run; with the focus on the list the wheel chooses.
void TestKeyboard::wheelOverAnUnfocusedLineListDoesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, list);
    Reach(window);
    QWidget* w = Window(window);
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (window == "fmExample2")
        QTest::keyClicks(Child<QLineEdit>(w, "edInput02"), "1000");
    auto* lines = Child<QComboBox>(w, list);
    QVERIFY(lines->isEnabled());
    const int chosen = lines->currentIndex();   // none, or the blank item at the end
    const int notches = chosen < 1 ? -1 : 1;    // toward the other items
    QVERIFY(!lines->hasFocus());
    Wheel(lines, notches);
    QCOMPARE(lines->currentIndex(), chosen);
    QCOMPARE(chan1Source[80], Real(0));   // no run

    lines->setFocus();
    QVERIFY(lines->hasFocus());
    Wheel(lines, notches);
    QVERIFY(lines->currentIndex() != chosen);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
