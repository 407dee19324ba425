// The introduction window, the program's title, and the flow between the windows.
#include "flowfixture.h"

#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/programtitle.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>

namespace {
const char* const EntryMessage =
    "Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем "
    "выберите тип линии передачи!";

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

void OpenQuiz()
{
    fmExample->bbRun->click();
}

void OpenOscilloscope()
{
    OpenQuiz();
    fmExample1->PAROLDblClick(fmExample1->PAROL);
}

void OpenLevelMeter()
{
    OpenOscilloscope();
    fmExample2->bbRun02Click();
}
}  // namespace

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
    void escapeOpensQuiz_data();
    void escapeOpensQuiz();
    void runOpensQuizAndPlacesItsClose();
    void quizPassOpensOscilloscopeWithMessage();
    void sameWindowsOnEveryReturn();
    void everyExitEndsProgram_data();
    void everyExitEndsProgram();
};

void TestLB00::programTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("windows") << "C:/Lab/LORVEN.exe" << "Lorven";
    QTest::newRow("linux") << "/opt/lorven/bin/LORVEN" << "Lorven";
    QTest::newRow("first dot ends it") << "/x/LORVEN.old.exe" << "Lorven";
    QTest::newRow("first letter kept") << "/x/lORVEN" << "lorven";
}

void TestLB00::programTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ProgramTitle(path), title);
}

void TestLB00::memoHoldsTheDescription()
{
    const QTextDocument* text = fmExample->mm1->document();
    QCOMPARE(text->blockCount(), 27);
    for (int i = 0; i < 27; ++i)
        QCOMPARE(text->findBlockByNumber(i).text(), QString::fromUtf8(ExpectedLines[i]));
    QVERIFY(fmExample->mm1->isReadOnly());
    QCOMPARE(fmExample->mm1->lineWrapMode(), QPlainTextEdit::NoWrap);
}

void TestLB00::opensMaximizedWithFocusOnRun()
{
    QVERIFY(QTest::qWaitForWindowActive(fmExample));
    QVERIFY(fmExample->isMaximized());
    QCOMPARE(fmExample->windowTitle(), QString("Лабораторная работа № 2"));
    QCOMPARE(QApplication::focusWidget(), fmExample->bbRun);
    QCOMPARE(fmExample->bbRun->text(), QString(" Далее >"));
    QCOMPARE(fmExample->mm1->width(), 288);
    // The picture fills all that the memo and the splitter leave.
    QCOMPARE(fmExample->imName->width() + 3 + 288, fmExample->centralWidget()->width());
    QVERIFY(fmExample1 == nullptr);
}

void TestLB00::restoredWindowPlacesButtons()
{
    fmExample->showNormal();
    QCOMPARE(fmExample->size(), QSize(507, 339));
    const int top = fmExample->frameGeometry().height() - 70;
    QCOMPARE(fmExample->bbRun->pos(), QPoint(50, top));
    QCOMPARE(fmExample->bbClose->pos(), QPoint(125, top));
    QVERIFY(fmExample->bbRun->isVisible());
}

void TestLB00::escapeOpensQuiz_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("on Далее") << "bbRun";
    QTest::newRow("on Выход") << "bbClose";
}

void TestLB00::escapeOpensQuiz()
{
    QFETCH(QString, focused);
    QVERIFY(QTest::qWaitForWindowActive(fmExample));
    auto* button = fmExample->findChild<QPushButton*>(focused);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Escape);
    QVERIFY(fmExample1 != nullptr);
    QVERIFY(fmExample1->isVisible());
    QVERIFY(!fmExample->isVisible());
}

void TestLB00::runOpensQuizAndPlacesItsClose()
{
    OpenQuiz();
    QVERIFY(fmExample1->isVisible());
    QVERIFY(fmExample1->isMaximized());
    QCOMPARE(fmExample1->parentWidget(), fmExample);
    QVERIFY(!fmExample->isVisible());
    QCOMPARE(fmExample1->bbClose01->x(), fmExample1->frameGeometry().width() - 100);
}

void TestLB00::quizPassOpensOscilloscopeWithMessage()
{
    OpenQuiz();
    bool shownAtMessage = false;
    OnMessage([&] {
        shownAtMessage = fmExample2 && fmExample2->isVisible() && !fmExample1->isVisible();
    });
    fmExample1->PAROLDblClick(fmExample1->PAROL);
    QCOMPARE(Messages(), QStringList{QString::fromUtf8(EntryMessage)});
    QVERIFY(shownAtMessage);
    QCOMPARE(fmExample2->parentWidget(), fmExample1);
    QVERIFY(fmExample2->isMaximized());
}

void TestLB00::sameWindowsOnEveryReturn()
{
    OpenLevelMeter();
    TfmExample3* const meter = fmExample3;
    TfmExample2* const scope = fmExample2;
    QCOMPARE(meter->parentWidget(), scope);
    QVERIFY(meter->isVisible() && !scope->isVisible());
    for (int round = 0; round < 2; ++round) {
        meter->bbBack03Click();
        QVERIFY(scope->isVisible() && !meter->isVisible());
        scope->bbRun02Click();
        QVERIFY(meter->isVisible() && !scope->isVisible());
    }
    QCOMPARE(fmExample3, meter);
    QCOMPARE(fmExample2, scope);
    QCOMPARE(scope->findChildren<TfmExample3*>().size(), 1);
    QVERIFY(!fmExample->isVisible() && !fmExample1->isVisible());
}

void TestLB00::everyExitEndsProgram_data()
{
    QTest::addColumn<int>("depth");   // 0 introduction, 1 quiz, 2 oscilloscope, 3 level meter
    QTest::addColumn<QString>("how");
    QTest::newRow("introduction Выход") << 0 << "button";
    QTest::newRow("introduction close box") << 0 << "close";
    QTest::newRow("quiz Выход") << 1 << "button";
    QTest::newRow("quiz close box") << 1 << "close";
    QTest::newRow("quiz Файл-Выход") << 1 << "menu";
    QTest::newRow("oscilloscope close box") << 2 << "close";
    QTest::newRow("oscilloscope Файл-Выход") << 2 << "menu";
    QTest::newRow("level meter close box") << 3 << "close";
    QTest::newRow("level meter Файл-Выход") << 3 << "menu";
}

void TestLB00::everyExitEndsProgram()
{
    QFETCH(int, depth);
    QFETCH(QString, how);
    const std::function<void()> open[] = {[] {}, OpenQuiz, OpenOscilloscope, OpenLevelMeter};
    open[depth]();
    QWidget* const windows[] = {fmExample, fmExample1, fmExample2, fmExample3};
    QWidget* const window = windows[depth];
    QVERIFY(window->isVisible());
    const bool ended = EndsProgram([&] {
        if (how == "close")
            window->close();
        else if (how == "button")
            (depth == 0 ? fmExample->bbClose : fmExample1->bbClose01)->click();
        else if (depth == 1)
            fmExample1->mnuCloseClick(fmExample1->mnuClose);
        else if (depth == 2)
            fmExample2->mnuCloseClick();
        else
            fmExample3->mnuCloseClick();
    });
    QVERIFY(ended);
    QVERIFY(!fmExample->isVisible());
}

QTEST_MAIN(TestLB00)
#include "tst_lb00.moc"
