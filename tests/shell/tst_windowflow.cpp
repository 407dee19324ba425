// SPDX-License-Identifier: GPL-3.0-or-later
// The window flow: which user action in which window shows, hides, creates or
// closes which window, who owns each window, and that each exists once.
#include "flowfixture.h"

#include "help/LBAbout.h"
#include "help/LBHelp.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"
#include "widgets/radiogroup.h"
#include "tests/control.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString EntryMessage =
    "Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем "
    "выберите тип линии передачи!";
const QString NoHelpFile = "Файл справки не найден";

// The windows by their instance names, in the order of the flow.
const QStringList WindowNames{"fmExample", "fmExample1", "fmExample2", "fmExample3", "fmExample4",
                              "AboutBox"};

QWidget* Window(const QString& name)
{
    WindowFlow& flow = Flow();
    QWidget* const windows[] = {flow.fmExample(),  flow.fmExample1(), flow.fmExample2(),
                                flow.fmExample3(), flow.fmExample4(), flow.AboutBox()};
    return windows[WindowNames.indexOf(name)];
}

QStringList VisibleWindows()
{
    QStringList visible;
    for (const QString& name : WindowNames)
        if (Window(name) && Window(name)->isVisible())
            visible << name;
    return visible;
}

template <class T>
T* Child(QWidget* window, const QString& name)
{
    T* child = window->findChild<T*>(name);
    if (!child)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return child;
}

// The main flow's windows up to depth: 0 introduction, 1 quiz, 2 oscilloscope, 3 level meter.
void OpenUpTo(int depth)
{
    if (depth >= 1)
        Control<QPushButton>(Flow().fmExample(), "bbRun")->click();
    if (depth >= 2)
        Flow().fmExample1()->PAROLDblClick();
    if (depth >= 3)
        Flow().fmExample2()->bbRun02Click();
}

void PassTheQuiz(TfmExample1* quiz)
{
    Control<RadioGroup>(quiz, "otv1")->Item(2)->click();
    Control<QListWidget>(quiz, "Otv2")->item(0)->setCheckState(Qt::Checked);
    Control<QListWidget>(quiz, "Otv2")->item(2)->setCheckState(Qt::Checked);
    Control<RadioGroup>(quiz, "otv3")->Item(0)->click();
    Control<RadioGroup>(quiz, "otv4")->Item(3)->click();
    Control<RadioGroup>(quiz, "otv5")->Item(1)->click();
    Control<QPushButton>(quiz, "Button1")->click();
}

// One user action in window: "button NAME", "menu NAME", "key KEY NAME" (the
// key pressed with the focus on control NAME), "double-click NAME", "close"
// (the close box), "pass" (the quiz answered rightly).
void Act(QWidget* window, const QString& action)
{
    const QStringList word = action.split(' ');
    if (word[0] == "button") {
        QTest::mouseClick(Child<QPushButton>(window, word[1]), Qt::LeftButton);
    } else if (word[0] == "menu") {
        Child<QAction>(window, word[1])->trigger();
    } else if (word[0] == "key") {
        QWidget* focus = Child<QWidget>(window, word[2]);
        focus->setFocus();
        QTest::keyClick(focus, word[1] == "Esc" ? Qt::Key_Escape : Qt::Key_Return);
    } else if (word[0] == "double-click") {
        QTest::mouseDClick(Child<QWidget>(window, word[1]), Qt::LeftButton);
    } else if (word[0] == "close") {
        window->close();
    } else if (word[0] == "pass") {
        PassTheQuiz(qobject_cast<TfmExample1*>(window));
    } else {
        qFatal("no action %s", qPrintable(action));
    }
}

// The windows that close events reach, in the order they reach them.
class CloseOrder : public QObject {
public:
    void Watch(QWidget* window) { window->installEventFilter(this); }
    QStringList order;

protected:
    bool eventFilter(QObject* window, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            order << window->objectName();
        return false;
    }
};

// Counts the close events that reach a window, whatever closed it.
class CloseCounter : public QObject {
public:
    explicit CloseCounter(QObject* window) { window->installEventFilter(this); }
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return false;
    }
};

}  // namespace

class TestWindowFlow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void actions_data();
    void actions();
    void runOpensQuizAndPlacesItsClose();
    void quizPassOpensOscilloscopeWithMessage();
    void sameWindowsOnEveryReturn();
    void backAndForthKeepsOneWindow();
    void backClearsTheTestPointSelection();
    void sideWindowsBelongToTheQuizWhoeverAsks();
    void captions_data();
    void captions();
    void instrumentWindowsKeepTheStateTheyWereLeftIn();
    void minimizedSideWindowsComeBack_data();
    void minimizedSideWindowsComeBack();

private:
    QTemporaryDir workDir_;
    QString startDir_;
};

void TestWindowFlow::init()
{
    // The help file is looked up in the working directory: a fresh one per test.
    startDir_ = QDir::currentPath();
    QVERIFY(workDir_.isValid());
    QDir::setCurrent(workDir_.path());
    QFile::remove(HelpFileName);
    // Readings as the program's users read them: "-18,25 dB".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    StartProgram();
}

void TestWindowFlow::cleanup()
{
    EndProgram();
    QFile::remove(HelpFileName);
    QDir::setCurrent(startDir_);
}

void TestWindowFlow::actions_data()
{
    QTest::addColumn<int>("depth");             // window acted in: 0 introduction … 3 level meter
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("helpFile");          // LORVEN.dac in the working directory
    QTest::addColumn<bool>("ends");              // the program ends
    QTest::addColumn<QStringList>("visible");    // windows visible afterwards
    QTest::addColumn<QString>("created");        // the window the action creates …
    QTest::addColumn<QString>("owner");          // … and its owner
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("closes");     // the windows closed, in order

    const QStringList none;
    // The close chain: closing a window closes the one before it, down to the introduction.
    const QStringList fromQuiz{"fmExample1", "fmExample"};
    const QStringList fromOscilloscope = QStringList{"fmExample2"} + fromQuiz;
    const QStringList fromLevelMeter = QStringList{"fmExample3"} + fromOscilloscope;
    auto row = [](const char* name, int depth, const char* action, bool helpFile, bool ends,
                  const QStringList& visible, const char* created, const char* owner,
                  const QStringList& messages, const QStringList& closes = {}) {
        QTest::newRow(name) << depth << QString(action) << helpFile << ends << visible << QString(created)
                            << QString(owner) << messages << closes;
    };
    row("introduction Далее", 0, "button bbRun", false, false, {"fmExample1"}, "fmExample1", "fmExample", none);
    row("introduction Esc on Далее", 0, "key Esc bbRun", false, false, {"fmExample1"}, "fmExample1", "fmExample", none);
    row("introduction Esc on Выход", 0, "key Esc bbClose", false, false, {"fmExample1"}, "fmExample1", "fmExample", none);
    row("introduction Выход", 0, "button bbClose", false, true, none, "", "", none, {"fmExample"});
    row("introduction close box", 0, "close", false, true, none, "", "", none, {"fmExample"});

    row("quiz hidden panel", 1, "double-click PAROL", false, false, {"fmExample2"}, "fmExample2", "fmExample1", {EntryMessage});
    row("quiz passed", 1, "pass", false, false, {"fmExample2"}, "fmExample2", "fmExample1", {EntryMessage});
    row("quiz Выход", 1, "button bbClose01", false, true, none, "", "", none, fromQuiz);
    row("quiz close box", 1, "close", false, true, none, "", "", none, fromQuiz);
    // "Файл → Выход" closes the introduction window, the main one, directly.
    row("quiz Файл-Выход", 1, "menu mnuClose", false, true, none, "", "", none, {"fmExample"});
    row("quiz Справка, no file", 1, "menu Help01", false, false, {"fmExample1"}, "", "", {NoHelpFile});
    row("quiz Справка", 1, "menu Help01", true, false, {"fmExample1", "fmExample4"}, "fmExample4", "fmExample1", none);
    row("quiz О программе", 1, "menu Avtor", false, false, {"fmExample1", "AboutBox"}, "AboutBox", "fmExample1", none);

    row("oscilloscope Далее", 2, "button bbRun02", false, false, {"fmExample3"}, "fmExample3", "fmExample2", none);
    row("oscilloscope Enter in f1", 2, "key Enter edInput02", false, false, {"fmExample3"}, "fmExample3", "fmExample2", none);
    row("oscilloscope Enter on timing", 2, "key Enter cbox1", false, false, {"fmExample3"}, "fmExample3", "fmExample2", none);
    row("oscilloscope Enter on track bar", 2, "key Enter tbTime", false, false, {"fmExample3"}, "fmExample3", "fmExample2", none);
    row("oscilloscope Enter on reset", 2, "key Enter bbClear", false, false, {"fmExample2"}, "", "", none);
    row("oscilloscope Выход", 2, "button bbClose02", false, true, none, "", "", none, fromOscilloscope);
    row("oscilloscope close box", 2, "close", false, true, none, "", "", none, fromOscilloscope);
    row("oscilloscope Файл-Выход", 2, "menu mnuClose", false, true, none, "", "", none, {"fmExample"});
    row("oscilloscope Справка, no file", 2, "menu menHelp1", false, false, {"fmExample2"}, "", "", {NoHelpFile});
    row("oscilloscope Справка", 2, "menu menHelp1", true, false, {"fmExample2", "fmExample4"}, "fmExample4", "fmExample1", none);
    row("oscilloscope О программе", 2, "menu menHelpN2", false, false, {"fmExample2", "AboutBox"}, "AboutBox", "fmExample1", none);

    row("level meter Назад", 3, "button bbBack03", false, false, {"fmExample2"}, "", "", none);
    row("level meter Выход", 3, "button bbClose03", false, true, none, "", "", none, fromLevelMeter);
    row("level meter close box", 3, "close", false, true, none, "", "", none, fromLevelMeter);
    row("level meter Файл-Выход", 3, "menu mnuClose", false, true, none, "", "", none, {"fmExample"});
    row("level meter Справка, no file", 3, "menu Help3", false, false, {"fmExample3"}, "", "", {NoHelpFile});
    row("level meter Справка", 3, "menu Help3", true, false, {"fmExample3", "fmExample4"}, "fmExample4", "fmExample1", none);
    row("level meter О программе", 3, "menu Abtor3", false, false, {"fmExample3", "AboutBox"}, "AboutBox", "fmExample1", none);
}

// Every window that existed before the action is the same instance after it;
// a window the action creates has the owner the flow gives it; the windows an
// exit closes are closed in the close chain's order, and no others.
void TestWindowFlow::actions()
{
    QFETCH(int, depth);
    QFETCH(QString, action);
    QFETCH(bool, helpFile);
    QFETCH(bool, ends);
    QFETCH(QStringList, visible);
    QFETCH(QString, created);
    QFETCH(QString, owner);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, closes);

    if (helpFile)
        QVERIFY(WriteHelpFile("{\\rtf1 help}"));
    OpenUpTo(depth);
    QWidget* const window = Window(WindowNames[depth]);
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QList<QWidget*> before;
    for (const QString& name : WindowNames)
        before << Window(name);
    const qsizetype messagesBefore = Messages().size();
    CloseOrder closed;
    for (QWidget* existing : before)
        if (existing)
            closed.Watch(existing);

    if (ends) {
        QVERIFY(EndsProgram([&] { Act(window, action); }));
        QVERIFY(!Flow().fmExample()->isVisible());
    } else {
        Act(window, action);
        QCOMPARE(VisibleWindows(), visible);
    }
    QCOMPARE(Messages().mid(messagesBefore), messages);
    QCOMPARE(closed.order, closes);
    for (int i = 0; i < WindowNames.size(); ++i) {
        if (before[i])
            QCOMPARE(Window(WindowNames[i]), before[i]);
        else if (WindowNames[i] != created)
            QVERIFY2(!Window(WindowNames[i]), qPrintable(WindowNames[i]));
    }
    if (!created.isEmpty()) {
        QVERIFY(Window(created));
        QCOMPARE(Window(created)->parentWidget(), Window(owner));
        QVERIFY(Window(created)->isWindow());
    }
}

void TestWindowFlow::runOpensQuizAndPlacesItsClose()
{
    OpenUpTo(1);
    TfmExample1* quiz = Flow().fmExample1();
    QVERIFY(quiz->isVisible());
    QVERIFY(quiz->isMaximized());
    QCOMPARE(quiz->parentWidget(), Flow().fmExample());
    QVERIFY(!Flow().fmExample()->isVisible());
    QCOMPARE(Control<QPushButton>(quiz, "bbClose01")->x(), quiz->frameGeometry().width() - 100);
}

void TestWindowFlow::quizPassOpensOscilloscopeWithMessage()
{
    OpenUpTo(1);
    bool shownAtMessage = false;
    OnMessage([&] {
        shownAtMessage = Flow().fmExample2() && Flow().fmExample2()->isVisible()
                         && !Flow().fmExample1()->isVisible();
    });
    Flow().fmExample1()->PAROLDblClick();
    QCOMPARE(Messages(), QStringList{EntryMessage});
    QVERIFY(shownAtMessage);
    QCOMPARE(Flow().fmExample2()->parentWidget(), Flow().fmExample1());
    QVERIFY(Flow().fmExample2()->isMaximized());
}

void TestWindowFlow::sameWindowsOnEveryReturn()
{
    OpenUpTo(3);
    TfmExample3* const meter = Flow().fmExample3();
    TfmExample2* const scope = Flow().fmExample2();
    QCOMPARE(meter->parentWidget(), scope);
    QVERIFY(meter->isVisible() && !scope->isVisible());
    for (int round = 0; round < 2; ++round) {
        meter->bbBack03Click();
        QVERIFY(scope->isVisible() && !meter->isVisible());
        scope->bbRun02Click();
        QVERIFY(meter->isVisible() && !scope->isVisible());
    }
    QCOMPARE(Flow().fmExample3(), meter);
    QCOMPARE(Flow().fmExample2(), scope);
    QCOMPARE(scope->findChildren<TfmExample3*>().size(), 1);
    QVERIFY(!Flow().fmExample()->isVisible() && !Flow().fmExample1()->isVisible());
}

// The oscilloscope's "Далее >" and the meter's "< Назад" alternate the same
// two windows; the meter keeps its reading, the showing resets its settings,
// and closing the meter closes the oscilloscope.
void TestWindowFlow::backAndForthKeepsOneWindow()
{
    OpenUpTo(2);
    TfmExample2* oscilloscope = Flow().fmExample2();
    auto* forward = Child<QPushButton>(oscilloscope, "bbRun02");

    QTest::mouseClick(forward, Qt::LeftButton);
    TfmExample3* meter = Flow().fmExample3();
    QVERIFY(meter && meter->isVisible() && !oscilloscope->isVisible());
    QTest::mouseClick(Child<QCheckBox>(meter, "cb2"), Qt::LeftButton);
    auto* lines = Child<QComboBox>(meter, "bLiniy3");
    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Home);   // "Идеальная", as the user picks it
    QCOMPARE(Child<QLineEdit>(meter, "edOutput")->text(), QStringLiteral("-18,25 dB"));

    Child<QRadioButton>(oscilloscope, "rb2")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(meter, "bbBack03"), Qt::LeftButton);
    QVERIFY(oscilloscope->isVisible() && !meter->isVisible());
    for (QRadioButton* b : oscilloscope->findChildren<QRadioButton*>())
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));

    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(Flow().fmExample3(), meter);
    QCOMPARE(oscilloscope->findChildren<TfmExample3*>().size(), 1);
    QVERIFY(meter->isVisible() && !oscilloscope->isVisible());
    QCOMPARE(lines->currentIndex(), 3);
    QVERIFY(!Child<QCheckBox>(meter, "cb2")->isChecked());
    QCOMPARE(Child<QLineEdit>(meter, "edOutput")->text(), QStringLiteral("-18,25 dB"));

    CloseCounter oscilloscopeCloses(oscilloscope);
    QVERIFY(EndsProgram([&] { QTest::mouseClick(Child<QPushButton>(meter, "bbClose03"), Qt::LeftButton); }));
    QVERIFY(!meter->isVisible() && !oscilloscope->isVisible());
    QCOMPARE(oscilloscopeCloses.closes, 1);
}

// Shown again after the level meter, the oscilloscope has no test point
// selected and a fresh graticule on its screen.
void TestWindowFlow::backClearsTheTestPointSelection()
{
    OpenUpTo(2);
    TfmExample2* oscilloscope = Flow().fmExample2();
    auto* point = Child<QRadioButton>(oscilloscope, "rb6");
    QTest::mouseClick(point, Qt::LeftButton, {}, QPoint(5, point->height() / 2));
    QVERIFY(point->isChecked());

    Flow().fmExample2()->bbRun02Click();
    Flow().fmExample3()->bbBack03Click();
    QVERIFY(oscilloscope->isVisible());
    for (QRadioButton* b : oscilloscope->findChildren<QRadioButton*>())
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    TraceScreen graticule;
    graticule.Setka();   // a fresh canvas's black pen outlines it, as a trace's does
    QCOMPARE(Child<QLabel>(oscilloscope, "pb1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             graticule.Image());
}

// "Справка" and "О программе" from any window show the one viewer and the one
// About box, both owned by the quiz window, and leave the program running.
void TestWindowFlow::sideWindowsBelongToTheQuizWhoeverAsks()
{
    QVERIFY(WriteHelpFile("help"));
    OpenUpTo(3);
    Child<QAction>(Flow().fmExample3(), "Help3")->trigger();
    Child<QAction>(Flow().fmExample3(), "Abtor3")->trigger();
    TfmExample4* const viewer = Flow().fmExample4();
    TAboutBox* const box = Flow().AboutBox();
    QVERIFY(viewer && box);
    viewer->close();
    box->close();
    QVERIFY(!viewer->isVisible() && !box->isVisible());
    Flow().fmExample3()->bbBack03Click();
    Child<QAction>(Flow().fmExample2(), "menHelp1")->trigger();
    Child<QAction>(Flow().fmExample2(), "menHelpN2")->trigger();
    QCOMPARE(Flow().fmExample4(), viewer);
    QCOMPARE(Flow().AboutBox(), box);
    QVERIFY(viewer->isVisible() && box->isVisible());
    QCOMPARE(viewer->parentWidget(), Flow().fmExample1());
    QCOMPARE(box->parentWidget(), Flow().fmExample1());
    // Though the quiz window owns it, the About box stays with the window
    // whose menu opened it (the window manager keeps it over that one).
    QCOMPARE(box->windowHandle()->transientParent(), Flow().fmExample2()->windowHandle());
    QVERIFY(Flow().fmExample2()->isVisible());
    QVERIFY(Messages() == QStringList{EntryMessage});
}

void TestWindowFlow::captions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("introduction") << "fmExample" << "Лабораторная работа № 2";
    QTest::newRow("quiz, two blanks") << "fmExample1" << "Лабораторная работа №  2";
    QTest::newRow("oscilloscope") << "fmExample2" << "Лабораторная работа № 2";
    QTest::newRow("level meter, no blank") << "fmExample3" << "Лабораторная работа №2";
    QTest::newRow("help viewer") << "fmExample4" << "Справочная система";
    QTest::newRow("About box") << "AboutBox" << "О программе Лорвен";
}

// Every window's caption is its own text alone. On X11 Qt appends the
// application's display name to every window title once one is set, so the
// program sets none: the display name is the application's name, the title
// of the message boxes, and follows it.
void TestWindowFlow::captions()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QVERIFY(WriteHelpFile());
    OpenUpTo(3);
    Flow().ShowHelp();
    Flow().ShowAbout();
    QCOMPARE(Window(window)->windowTitle(), caption);

    const QString name = QCoreApplication::applicationName();
    QCOMPARE(QGuiApplication::applicationDisplayName(), name);
    QCoreApplication::setApplicationName("Probe");
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Probe"));
    QCoreApplication::setApplicationName(name);
}

// Shown again, the oscilloscope and the level meter are as the student left
// them: only their first showing maximizes them.
void TestWindowFlow::instrumentWindowsKeepTheStateTheyWereLeftIn()
{
    OpenUpTo(3);
    TfmExample2* oscilloscope = Flow().fmExample2();
    TfmExample3* meter = Flow().fmExample3();
    QVERIFY(meter->isMaximized());
    meter->showNormal();
    meter->bbBack03Click();
    QVERIFY(oscilloscope->isMaximized());
    oscilloscope->showNormal();
    oscilloscope->bbRun02Click();
    QVERIFY(meter->isVisible());
    QVERIFY(!meter->isMaximized());
    meter->showMaximized();
    meter->bbBack03Click();
    QVERIFY(oscilloscope->isVisible());
    QVERIFY(!oscilloscope->isMaximized());
}

void TestWindowFlow::minimizedSideWindowsComeBack_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("menuItem");   // in the level meter
    QTest::newRow("help viewer") << "fmExample4" << "Help3";
    QTest::newRow("About box") << "AboutBox" << "Abtor3";
}

// Without a task bar a minimized window would be lost for the session:
// asked for again, a side window comes back out of its minimized state.
void TestWindowFlow::minimizedSideWindowsComeBack()
{
    QFETCH(QString, window);
    QFETCH(QString, menuItem);
    QVERIFY(WriteHelpFile());
    OpenUpTo(3);
    QAction* item = Child<QAction>(Flow().fmExample3(), menuItem);
    item->trigger();
    QWidget* side = Window(window);
    QVERIFY(side && side->isVisible());
    side->showMinimized();
    QVERIFY(side->isMinimized());
    item->trigger();
    QVERIFY(side->isVisible());
    QVERIFY(!side->isMinimized());
    side->showMinimized();
    side->close();   // closed while minimized, then asked for again
    item->trigger();
    QVERIFY(side->isVisible());
    QVERIFY(!side->isMinimized());
}

QTEST_MAIN(TestWindowFlow)
#include "tst_windowflow.moc"
