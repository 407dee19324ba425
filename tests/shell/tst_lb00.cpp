// SPDX-License-Identifier: GPL-3.0-or-later
// The introduction window and the program's title. The flow between the
// windows is tst_windowflow's.
#include "flowfixture.h"

#include "shell/LB00.h"
#include "shell/application.h"
#include "shell/programtitle.h"
#include "shell/windowflow.h"
#include "widgets/picturebox.h"
#include "tests/control.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>

#include <memory>

namespace {
// The description as the student must see it, blanks at both ends included.
const char* const ExpectedLines[27] = {
    "       КРАТКОЕ ОПИСАНИЕ ЛАБОРАТОРНОЙ РАБОТЫ \"Лорвен\"",
    "",
    "",
    "1. ЦЕЛЬ РАБОТЫ",
    "Изучить принцип построения аппаратуры многоканальной связи с ",
    "разделением каналов по времени.",
    "",
    "",
    "2. ПЛАН РАБОТЫ",
    "",
    "     2.1 Получить допуск к работе, ответив на несколько вопросов.",
    "",
    "     2.2 Произвести наблюдение \"осциллограмм\" во всех точках схемы",
    "           системы с амплитудно-импульсной модуляцией с разделением",
    "           каналов по времени (АИМ-ВР). Зарисовать указанные ",
    "           преподавателем \"осциллограммы\". Наблюдение \"осциллограмм\"",
    "           производить для каждого типа линии (идеальная, с линейными",
    "           искажениями, с нелинейными искажениями), а также для ",
    "           синфазной и несинфазной работы передающих и приемных ",
    "           устройств. Частота сигнала для первого канала задается ",
    "           преподавателем.",
    "",
    "    2.3 Измерить уровни сигнала и переходной помехи для разных типов ",
    "          линий при синфазной и несинфазной работе системы передачи.",
    "",
    "    2.4 По данным из п.2.3 рассчитать значения защищенности для ",
    "          каждого случая. Сделать выводы по полученным результатам.",
};

}  // namespace

// Each test function, and each data row of one, runs against a program started afresh in init and
// ended in cleanup, so no test sees windows or scores another left behind.
class TestLB00 : public QObject {
    Q_OBJECT
private slots:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void programTitle_data();
    void programTitle();
    void memoHoldsTheDescription();
    void opensMaximizedWithFocusOnRun();
    void restoredWindowPlacesButtons();
    void normalStateKeepsTheDesignSize();
    void qtOwnTextsAreRussian();
};

// Each row pairs an executable path with the title expected from it: both path separators give the
// same result, only the text before the first dot counts ("LORVEN.old.exe" gives "Lorven"), and a
// lowercase first letter stays lowercase while the rest are lowered.
void TestLB00::programTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("windows") << "C:/Lab/LORVEN.exe" << "Lorven";
    QTest::newRow("linux") << "/opt/lorven/bin/LORVEN" << "Lorven";
    QTest::newRow("first dot ends it") << "/x/LORVEN.old.exe" << "Lorven";
    QTest::newRow("first letter kept") << "/x/lORVEN" << "lorven";
}

// ProgramTitle is given only the path string, so these rows need no file at that path.
void TestLB00::programTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ProgramTitle(path), title);
}

// Comparing block by block names the first line that differs, and the block count catches a
// missing or extra blank line at either end, which a text comparison of the trimmed whole would
// miss.
void TestLB00::memoHoldsTheDescription()
{
    const QTextDocument* text = Control<QPlainTextEdit>(Flow().fmExample(), "mm1")->document();
    // 27 is the size of ExpectedLines; a line added to or removed from the description must change
    // the array, this count and the loop bound together.
    QCOMPARE(text->blockCount(), 27);
    for (int i = 0; i < 27; ++i)
        QCOMPARE(text->findBlockByNumber(i).text(), QString::fromUtf8(ExpectedLines[i]));
    QVERIFY(Control<QPlainTextEdit>(Flow().fmExample(), "mm1")->isReadOnly());
    // With NoWrap a long line scrolls sideways instead of breaking, so each of the 27 blocks stays
    // one visible line in the 288-pixel memo.
    QCOMPARE(Control<QPlainTextEdit>(Flow().fmExample(), "mm1")->lineWrapMode(), QPlainTextEdit::NoWrap);
}

void TestLB00::opensMaximizedWithFocusOnRun()
{
    // The focus check further on is only meaningful once the window is active, so the test waits
    // for activation first.
    QVERIFY(QTest::qWaitForWindowActive(Flow().fmExample()));
    QVERIFY(Flow().fmExample()->isMaximized());
    QCOMPARE(Flow().fmExample()->windowTitle(), QString("Лабораторная работа № 2"));
    QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(Flow().fmExample(), "bbRun"));
    QCOMPARE(Control<QPushButton>(Flow().fmExample(), "bbRun")->text(), QString(" Далее >"));
    // The memo keeps 288 pixels even when the window is maximized; the picture takes up the extra
    // width.
    QCOMPARE(Control<QPlainTextEdit>(Flow().fmExample(), "mm1")->width(), 288);
    // The picture fills all that the memo and the splitter leave.
    QCOMPARE(Control<PictureBox>(Flow().fmExample(), "imName")->width() + 3 + 288, Flow().fmExample()->centralWidget()->width());
    // The quiz window is not created until "Далее" is pressed, so it must not exist yet.
    QVERIFY(Flow().fmExample1() == nullptr);
}

// The button row's top is 70 pixels above the bottom of the frame, title bar included: with a
// frame height of 369 both buttons would sit at y = 299, 75 pixels apart.
void TestLB00::restoredWindowPlacesButtons()
{
    Flow().fmExample()->showNormal();
    // 507 × 339 is the client size without the frame, while the button position above is measured
    // from frameGeometry.
    QCOMPARE(Flow().fmExample()->size(), QSize(507, 339));
    const int top = Flow().fmExample()->frameGeometry().height() - 70;
    QCOMPARE(Control<QPushButton>(Flow().fmExample(), "bbRun")->pos(), QPoint(50, top));
    QCOMPARE(Control<QPushButton>(Flow().fmExample(), "bbClose")->pos(), QPoint(125, top));
    QVERIFY(Control<QPushButton>(Flow().fmExample(), "bbRun")->isVisible());
}

// Restored, the window keeps its design size whatever is dragged; it can
// still be maximized.
void TestLB00::normalStateKeepsTheDesignSize()
{
    // The window must be exposed before the resize, otherwise the size check could pass only
    // because the window manager had not yet applied the resize.
    TfmExample* intro = Flow().fmExample();
    intro->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(intro));
    intro->resize(800, 600);
    // QTRY_COMPARE polls because the window may snap back to 507 × 339 only after the window
    // manager has answered the resize.
    QTRY_COMPARE(intro->size(), QSize(507, 339));
    intro->showMaximized();
    QTRY_VERIFY(intro->isMaximized());
    // A width above 507 shows that the fixed normal size does not also cap the maximized window.
    QTRY_VERIFY(intro->width() > 507);
}

// Qt's own texts, such as a text box's context menu, are Russian whatever
// the desktop's language.
void TestLB00::qtOwnTextsAreRussian()
{
    // The helper's result is checked on its own first, so a failure here points at the setup
    // rather than at a single menu entry.
    QVERIFY(QtTextsInRussian());
    // The caller owns the menu that createStandardContextMenu returns, and the unique_ptr deletes
    // it at the end of the test.
    std::unique_ptr<QMenu> menu(Control<QPlainTextEdit>(Flow().fmExample(), "mm1")->createStandardContextMenu());
    QStringList texts;
    // Separators carry no text and would fail the Cyrillic check, so they are skipped.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    // An empty list would let the loop below pass without checking anything.
    QVERIFY(!texts.isEmpty());
    for (const QString& text : texts)
        QVERIFY2(text.contains(QRegularExpression("[А-Яа-я]")), qPrintable(texts.join(", ")));
}

// QTEST_MAIN builds the QApplication the widgets need; the moc include is required because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestLB00)
#include "tst_lb00.moc"
