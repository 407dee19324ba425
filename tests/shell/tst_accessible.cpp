// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader announces: every control a student uses, in every
// window of the program, has a Russian accessible name (never its object name)
// and a description, and the controls whose captions say nothing (test points,
// switches, answer groups) are named by what they stand for. The toolkit
// answers these questions offscreen too, with no screen reader attached.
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

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Every window, each opened as the student opens it.
QList<QWidget*> OpenEveryWindow()
{
    WindowFlow& flow = Flow();
    Control<QPushButton>(flow.fmExample(), "bbRun")->click();
    flow.fmExample1()->PAROLDblClick();
    flow.fmExample2()->bbRun02Click();
    flow.ShowHelp();
    flow.ShowAbout();
    return {flow.fmExample(),  flow.fmExample1(), flow.fmExample2(),
            flow.fmExample3(), flow.fmExample4(), flow.AboutBox()};
}

// A part the toolkit adds to a control of its own: a scroll area's scroll
// bars, or another part it names "qt_…" (the menu bar's overflow button).
bool ToolkitPart(QWidget* w)
{
    return qobject_cast<QScrollBar*>(w) || w->objectName().startsWith("qt_");
}

// The window's own controls that a screen reader has to announce: what takes
// the keyboard focus, what the student sets or reads, and the pictures (labels
// without text). Not the windows it owns, not the toolkit's parts of its
// controls, and not the quiz's deliberately hidden panel.
QList<QWidget*> Controls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || ToolkitPart(w) || w->objectName() == "PAROL")
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        const bool picture = label && label->text().isEmpty();
        if (w->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(w)
            || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QListWidget*>(w)
            || qobject_cast<QProgressBar*>(w) || qobject_cast<RadioGroup*>(w) || picture)
            controls << w;
    }
    return controls;
}

QString Description(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Description) : QString();
}

// The name a screen reader announces a control by: its own, but a combo box's
// from the label that labels it (on Linux its own name is its current item).
QString Name(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (!face)
        return {};
    if (qobject_cast<QComboBox*>(w)) {
        const auto labels = face->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return face->text(QAccessible::Name);
}

QString Which(QWidget* w)
{
    return QString("%1 %2 in %3").arg(w->metaObject()->className(), w->objectName(), w->window()->objectName());
}

}  // namespace

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyControlHasARussianNameAndDescription();
    void names_data();
    void names();
    void questionsNamedOnce();

private:
    std::unique_ptr<QTemporaryDir> workDir_;
    QString startDir_;
};

void TestAccessible::init()
{
    // The help viewer opens only on a help file in the working directory: a
    // fresh folder with one for each test.
    workDir_ = std::make_unique<QTemporaryDir>();
    startDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir_->path()));
    QVERIFY(WriteHelpFile("Справка"));
    StartProgram();
}

void TestAccessible::cleanup()
{
    EndProgram();
    QDir::setCurrent(startDir_);
    workDir_.reset();
}

void TestAccessible::everyControlHasARussianNameAndDescription()
{
    const QRegularExpression cyrillic("\\p{Cyrillic}");
    for (QWidget* window : OpenEveryWindow()) {
        QVERIFY(window);
        const QList<QWidget*> controls = Controls(window);
        QVERIFY2(!controls.isEmpty(), qPrintable(window->objectName()));
        for (QWidget* control : controls) {
            const QString name = Name(control);
            QVERIFY2(name.contains(cyrillic), qPrintable(Which(control) + " is named \"" + name + '"'));
            QVERIFY2(name != control->objectName(), qPrintable(Which(control)));
            QVERIFY2(!Description(control).trimmed().isEmpty(),
                     qPrintable(Which(control) + " has no description"));
        }
    }
}

void TestAccessible::names_data()
{
    QTest::addColumn<int>("window");          // 0 introduction … 3 level meter, 4 help, 5 About
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");   // empty: not compared

    auto row = [](const char* tag, int window, const char* control, const char* name,
                  const char* description = "") {
        QTest::newRow(tag) << window << QString(control) << QString(name) << QString(description);
    };
    // Test point N is the N-th of the diagram, whatever its button's object name or caption.
    row("test point 1", 2, "rb1", "Контрольная точка 1", "Показывает на экране осциллограмму в точке 1");
    row("test point 2, its hint", 2, "rb2", "Контрольная точка 2", "f2 = 500 Гц");
    row("test point 8, no caption", 2, "rb10", "Контрольная точка 8");
    row("test point 9, caption rb11", 2, "rb11", "Контрольная точка 9");
    row("test point 15", 2, "rb19", "Контрольная точка 15");
    row("f1 entry", 2, "edInput02", "Частота сигнала канала 1, Гц", "Задайте частоту f1");
    row("screen", 2, "pb1", "Экран осциллографа");
    row("oscilloscope diagram", 2, "imSxema", "Структурная схема");
    row("amplitude scale", 2, "tbAmpl", "Масштаб по вертикали");
    row("time scale", 2, "tbTime", "Масштаб по горизонтали");
    row("oscilloscope line", 2, "bLiniy", "Тип линии");
    row("oscilloscope timing", 2, "cbox1", "Синфазная работа", "Вид приема");
    row("reading", 3, "edOutput", "Показание измерителя уровня");
    row("switch f1", 3, "cb1", "Сигнал f1", "вкл/выкл сигнал f1");
    row("switch f3", 3, "cb3", "Сигнал f3 и синхроимпульсы", "вкл/выкл сигналы f3 и СИ");
    row("level meter line", 3, "bLiniy3", "Тип линии");
    row("level meter timing", 3, "cbox3", "Синфазная работа", "Вид синхронизации");
    row("question 1", 1, "otv1",
        "Какая частота дискретизации сигналов канала тональной частоты используется в Лорвен?",
        "Выберите один ответ");
    row("question 2", 1, "Otv2", "Какие фильтры можно использовать для демодуляции АИМ сигнала ?",
        "Отметьте все верные ответы");
    // The question goes on in a label under its caption.
    row("question 4", 1, "otv4",
        "Если частота дискретизации индивидуального тракта, в трехканальной системе передач, "
        "равна 44100 Гц, то тактовая частота в групповом тракте будет ...");
    row("help text", 4, "edOutput", "Текст справки");
    row("About OK", 5, "OKButton", "ОК");
}

void TestAccessible::names()
{
    QFETCH(int, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QWidget* const shown = OpenEveryWindow().at(window);
    QWidget* found = nullptr;
    for (QWidget* w : Controls(shown))
        if (w->objectName() == control)
            found = w;
    QVERIFY2(found, qPrintable(control));
    QCOMPARE(Name(found), name);
    if (!description.isEmpty())
        QCOMPARE(Description(found), description);
}

// A question is named by its answers alone, whole: its box, whose caption
// holds the question (cut short in question 4), names nothing.
void TestAccessible::questionsNamedOnce()
{
    QWidget* const quiz = OpenEveryWindow().at(1);
    for (const char* box : {"gb1", "gb2", "gb3", "gb4", "gb5"}) {
        auto* found = quiz->findChild<QWidget*>(box);
        QVERIFY2(found, box);
        QVERIFY2(Name(found).isEmpty(), qPrintable(QString(box) + " is named " + Name(found)));
    }
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
