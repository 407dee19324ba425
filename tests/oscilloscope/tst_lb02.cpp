// SPDX-License-Identifier: GPL-3.0-or-later
// The oscilloscope window, driven as a student drives it: typing f1, choosing
// a line, clicking test points, track bars and buttons, pressing Enter.
#include "oscilloscope/LB02.h"

#include "engine/runs.h"
#include "oscilloscope/tracescreen.h"
#include "widgets/messagebox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QtTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

const QStringList TestPointNames{"rb1", "rb2", "rb4", "rb5", "rb6", "rb7", "rb9", "rb10",
                                 "rb11", "rb12", "rb13", "rb15", "rb16", "rb17", "rb19"};

bool AllZero(const Waveform& w)
{
    return std::all_of(w.begin(), w.end(), [](Real v) { return v == 0; });
}

// Every test point's buffer a different ramp, so that a wrong buffer or a
// wrong first sample shows in the picture.
void FillRamps()
{
    for (int tp = 1; tp <= TestPointCount; ++tp) {
        Waveform& w = *TestPointBuffer(tp);
        for (int n = 0; n < WindowSamples; ++n)
            w[n] = Real(0.02) * tp + Real(0.0004) * n;
    }
}

// A graticule, then one trace: what the screen shows after the first click
// on a test point since a graticule was drawn alone.
QImage FirstTrace(const Waveform& w, int start, int p, int q, int baseline)
{
    TraceScreen ref;
    ref.Setka();
    ref.DrawTrace(w, start, p, q, baseline);
    return ref.Image();
}

QImage BareGraticule(QRgb outline)
{
    TraceScreen ref;
    if (outline == TraceScreen::Silver)
        ref.Setka();
    ref.Setka();
    return ref.Image();
}

// The widgets painted while it exists, one entry per paint event.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    QList<QWidget*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted << static_cast<QWidget*>(watched);
        return false;
    }
};

// The window as the run sees it, noting what is on screen at each progress
// report and what the report painted.
class RunWatcher : public TfmExample2 {
public:
    using TfmExample2::TfmExample2;
    QList<int> positions;
    bool busyLookEachTime = true;
    QList<QList<QWidget*>> paintedAtEachStep;

    void Progress(int position) override
    {
        {
            PaintCounter counter;
            TfmExample2::Progress(position);
            paintedAtEachStep << counter.painted;
        }
        positions << position;
        const auto* bar = findChild<QProgressBar*>("pBar");
        const QCursor* cursor = QApplication::overrideCursor();
        busyLookEachTime = busyLookEachTime && bar->isVisible() && bar->value() == position
            && cursor && cursor->shape() == Qt::WaitCursor
            && findChild<QPushButton*>("bbClear")->text() == "Подождите..."
            && !findChild<QLineEdit*>("edInput02")->isEnabled();
    }
};

}  // namespace

class TestLB02 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshWindow();
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void keyboardOrder();
    void typingF1EnablesTheLineList();
    void runLeavesABareScreenAndTheEntryLocked();
    void runReactions();
    void runShowsItsProgress();
    void eachStepRepaintsOnlyTheBar();
    void testPointDrawsItsBufferFromItsFirstSample_data();
    void testPointDrawsItsBufferFromItsFirstSample();
    void trackBarsRedrawOnlyASelectedPoint();
    void chosenPointSaysWhatTheScreenShows();
    void describedAsTheKeyPrintsIt();
    void levelMeterRunIsNamed();
    void scalesSpeakTheirMeaning();
    void lineListSaysItsChoice();
    void measuringCursor();
    void baselineFollowsTheScreen_data();
    void baselineFollowsTheScreen();
    void resetClearsEntryListSelectionAndBuffers();
    void resetWithAnEmptyEntry();
    void resetsLeaveNothingToUndo();
    void longPastesDoNotPileUp();
    void rejectedF1_data();
    void rejectedF1();
    void decimalSeparatorOfTheLocale_data();
    void decimalSeparatorOfTheLocale();
    void lockedEntryShowsF1FromItsFirstCharacter();
    void checkBoxAloneOnlySwitchesItsCaption();
    void checkBoxRerunsWithTheSameF1();
    void enterPressesTheDefaultButton_data();
    void enterPressesTheDefaultButton();
    void backFromTheLevelMeterClearsTheSelection();
    void closeButtonClosesTheWindow();
    void layoutOnTheOuterWidth_data();
    void layoutOnTheOuterWidth();
    void scaleBoxesCentredInTheScreenArea();

private:
    template <class T> T* Find(const QString& name) const
    {
        T* w = win->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QImage Shown() const;
    void TypeF1(const QString& text);
    void ChooseIdealLine();
    void ChooseLineWithTheMouse(int index);
    void Click(const QString& name);
    QRadioButton* SelectedPoint() const;

    TfmExample2* win = nullptr;
    QStringList messages;
};

void TestLB02::init()
{
    ClearTestPoints();
    chan1OutStart = 0;
    messages.clear();
    SetMessageHook([this](const QString& text) { messages << text; });
    QLocale::setDefault(QLocale::c());
    win = new TfmExample2(nullptr);
    win->SetScreenHeightSource([] { return 767; });
    win->resize(1032, 900);
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win));
}

void TestLB02::cleanup()
{
    delete win;
    win = nullptr;
    SetMessageHook({});
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QImage TestLB02::Shown() const
{
    return Find<QLabel>("pb1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestLB02::TypeF1(const QString& text)
{
    QTest::keyClicks(Find<QLineEdit>("edInput02"), text);
}

// The student's choice of the first item, from the keyboard.
void TestLB02::ChooseIdealLine()
{
    auto* list = Find<QComboBox>("bLiniy");
    QVERIFY(list->isEnabled());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
}

// The student's choice with the mouse: drop the list down, click the item.
void TestLB02::ChooseLineWithTheMouse(int index)
{
    auto* list = Find<QComboBox>("bLiniy");
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    // The list ignores a release that comes within a double click of opening.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!view->isVisible());
}

void TestLB02::Click(const QString& name)
{
    auto* w = Find<QWidget>(name);
    // Radio buttons on the diagram are narrow: click their circle.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
}

QRadioButton* TestLB02::SelectedPoint() const
{
    for (const QString& name : TestPointNames)
        if (Find<QRadioButton>(name)->isChecked())
            return Find<QRadioButton>(name);
    return nullptr;
}

void TestLB02::freshWindow()
{
    QCOMPARE(win->windowTitle(), QString("Лабораторная работа № 2"));
    auto* entry = Find<QLineEdit>("edInput02");
    auto* list = Find<QComboBox>("bLiniy");
    QVERIFY(entry->text().isEmpty() && entry->isEnabled() && !entry->isReadOnly());
    QVERIFY(!list->isEnabled());
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->itemText(3), QString(15, ' '));
    QCOMPARE(SelectedPoint(), nullptr);
    QVERIFY(Find<QCheckBox>("cbox1")->isChecked());
    QVERIFY(!Find<QProgressBar>("pBar")->isVisible());
    QCOMPARE(Find<QSlider>("tbAmpl")->value(), 2);
    QCOMPARE(Find<QSlider>("tbTime")->value(), 1);
    QCOMPARE(win->focusWidget(), Find<QWidget>("bbRun02"));
    // The first graticule is outlined with a fresh canvas's black pen.
    QCOMPARE(Shown(), BareGraticule(TraceScreen::Black));

    QStringList menus;
    for (QAction* menu : win->menuBar()->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions())
            menus << "  " + item->text() + " " + item->objectName();
    }
    QCOMPARE(menus, QStringList({"Файл", "  Выход mnuClose", "?", "  Справка menHelp1",
                                 "  О программе menHelpN2"}));
}

void TestLB02::controlsAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");   // x −1: placed by the layout rules
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    // text nullptr: the control has no caption to check
    auto row = [](const char* name, QRect r, const char* text, const char* hint) {
        QTest::newRow(name) << QString(name) << r << (text ? QString(text) : QString())
                            << QString(hint);
    };
    row("bbClear", {-1, 2, 122, 20}, "Сменить частоту  f1", "Можно сменить частоту f1");
    row("bbRun02", {-1, 2, 61, 20}, "Далее >", "Следующий пункт ЛБ");
    row("bbClose02", {-1, 2, 61, 20}, "&Выход", "Свалить домой");
    row("lbOutput02", {336, 5, 377, 19},
        "Введите частоту сигнала  канала № 1:             Гц", "");
    row("edInput02", {649, 4, 33, 21}, "", "Задайте частоту f1");
    row("pBar", {120, 5, 150, 16}, nullptr, "");
    row("Panel4", {2, 2, 600, 489}, nullptr, "");
    row("pb1", {0, 0, 598, 487}, nullptr, "");
    row("tbAmpl", {142, 22, 30, 89}, nullptr, "");
    row("tbTime", {16, 72, 153, 30}, nullptr, "");
    row("imSxema", {0, 0, 794, 153}, nullptr, "");
    row("bLiniy", {336, 69, 105, 22}, nullptr, "Тип линии");
    row("cbox1", {344, 125, 97, 17}, "Синфазно", "Вид приема");
    row("rb1", {76, 12, 22, 15}, "1", "");
    row("rb2", {76, 51, 24, 15}, "2", "f2 = 500 Гц");
    row("rb4", {76, 88, 24, 15}, "3", "Прямоугольные импульсы");
    row("rb5", {122, 108, 24, 12}, "4", "Синхроимпульсы");
    row("rb10", {329, 52, 12, 12}, "10", "");
    row("rb11", {431, 50, 12, 12}, "rb11", "");
    row("rb12", {624, 10, 30, 12}, "10", "");
    row("rb19", {736, 92, 30, 12}, "15", "");
}

void TestLB02::controlsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    const QWidget* w = Find<QWidget>(name);
    if (place.x() >= 0)
        QCOMPARE(w->pos(), place.topLeft());
    QCOMPARE(QRect(0, w->y(), w->width(), w->height()), QRect(0, place.y(), place.width(), place.height()));
    if (!text.isNull())
        QCOMPARE(w->property("text").toString(), text);
    QCOMPARE(w->toolTip(), hint);
}

void TestLB02::keyboardOrder()
{
    QStringList expected{"bbRun02", "bbClose02", "bbClear", "edInput02"};
    // The screen, with its measuring cursor, after the scales.
    expected << TestPointNames << "bLiniy" << "cbox1" << "tbAmpl" << "tbTime" << "pb1";
    QStringList order;
    QWidget* w = Find<QWidget>("bbRun02");
    do {
        if (expected.contains(w->objectName()))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != Find<QWidget>("bbRun02"));
    QCOMPARE(order, expected);
}

void TestLB02::typingF1EnablesTheLineList()
{
    TypeF1("1000");
    QVERIFY(Find<QComboBox>("bLiniy")->isEnabled());
    QVERIFY(Find<QLineEdit>("edInput02")->isEnabled());
    QVERIFY(AllZero(chan1Source));   // typing alone computes nothing
    QVERIFY(messages.isEmpty());
}

void TestLB02::runLeavesABareScreenAndTheEntryLocked()
{
    Click("rb6");   // before any run: the zero line
    QCOMPARE(Shown(), FirstTrace(chan1Pam, 0, 2, 1, 200));
    TypeF1("1000");
    ChooseLineWithTheMouse(0);

    QVERIFY(messages.isEmpty());
    auto* entry = Find<QLineEdit>("edInput02");
    QCOMPARE(entry->text(), QString("1000"));
    QVERIFY(!entry->isEnabled());
    auto* list = Find<QComboBox>("bLiniy");
    QVERIFY(list->isEnabled());
    QCOMPARE(list->currentText(), QString("Идеальная"));
    QCOMPARE(SelectedPoint(), nullptr);
    QCOMPARE(Shown(), BareGraticule(TraceScreen::Black));   // outlined by the trace's pen
    QCOMPARE(chan1OutStart, 160);
    QVERIFY(!AllZero(chan1Pam) && !AllZero(chan1Out));
    QCOMPARE(Find<QPushButton>("bbClear")->text(), QString("Сменить частоту f1"));
    QVERIFY(!Find<QProgressBar>("pBar")->isVisible());
    QCOMPARE(Find<QProgressBar>("pBar")->value(), 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(Find<QCheckBox>("cbox1")->text(), QString("Синфазно"));
}

void TestLB02::runReactions()
{
    Click("rb1");
    win->Started();
    auto* bar = Find<QProgressBar>("pBar");
    QVERIFY(bar->isVisible());
    QCOMPARE(SelectedPoint(), nullptr);
    QCOMPARE(Shown(), BareGraticule(TraceScreen::Black));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCOMPARE(Find<QPushButton>("bbClear")->text(), QString("Подождите..."));
    QVERIFY(!Find<QLineEdit>("edInput02")->isEnabled());

    win->Progress(7);
    QCOMPARE(bar->value(), 7);

    win->Finished();
    QVERIFY(!bar->isVisible());
    QCOMPARE(bar->value(), 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(Find<QPushButton>("bbClear")->text(), QString("Сменить частоту f1"));
    QVERIFY(!Find<QLineEdit>("edInput02")->isEnabled());   // until the reset
}

void TestLB02::runShowsItsProgress()
{
    RunWatcher watched(nullptr);
    watched.show();
    QTest::keyClicks(watched.findChild<QLineEdit*>("edInput02"), "1000");
    auto* list = watched.findChild<QComboBox*>("bLiniy");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);   // ideal line
    QTest::keyClick(list, Qt::Key_Down);   // linear distortions
    QCOMPARE(watched.positions, QList<int>({1, 2, 7, 8, 10, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
    QVERIFY(watched.busyLookEachTime);
    QVERIFY(!watched.findChild<QProgressBar*>("pBar")->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The run holds the event loop, so each step paints the bar at once; the bar
// once, and of the rest of the window only what lies under it, not the
// screen, the diagram or the buttons.
void TestLB02::eachStepRepaintsOnlyTheBar()
{
    RunWatcher watched(nullptr);
    watched.resize(1032, 900);
    watched.show();
    QVERIFY(QTest::qWaitForWindowExposed(&watched));
    QTest::keyClicks(watched.findChild<QLineEdit*>("edInput02"), "1000");
    auto* list = watched.findChild<QComboBox*>("bLiniy");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);   // ideal line
    QTest::keyClick(list, Qt::Key_Down);   // linear distortions
    auto* bar = watched.findChild<QProgressBar*>("pBar");
    QCOMPARE(watched.paintedAtEachStep.size(), 14);
    for (const QList<QWidget*>& painted : watched.paintedAtEachStep) {
        QCOMPARE(painted.count(bar), 1);
        for (QWidget* w : painted)
            QVERIFY2(w == bar || w->isAncestorOf(bar), qPrintable(w->objectName()));
    }
}

void TestLB02::testPointDrawsItsBufferFromItsFirstSample_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("testPoint");
    QTest::addColumn<int>("start");
    const int starts[TestPointCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 123, 320, 399};
    for (int i = 0; i < TestPointCount; ++i)
        QTest::newRow(qPrintable(TestPointNames[i])) << TestPointNames[i] << i + 1 << starts[i];
}

void TestLB02::testPointDrawsItsBufferFromItsFirstSample()
{
    QFETCH(QString, button);
    QFETCH(int, testPoint);
    QFETCH(int, start);
    FillRamps();
    chan1OutStart = 123;   // test point 13 starts one period of f1 in
    Click(button);
    QVERIFY(Find<QRadioButton>(button)->isChecked());
    QCOMPARE(Shown(), FirstTrace(*TestPointBuffer(testPoint), start, 2, 1, 200));
}

// For a student who cannot see the screen: the chosen test point, and the
// screen, describe the trace in words at the scales it is drawn with; a
// point no longer chosen says only what it is for again.
void TestLB02::chosenPointSaysWhatTheScreenShows()
{
    TypeF1("1000");
    ChooseIdealLine();
    Click("rb2");
    auto* point2 = Find<QRadioButton>("rb2");
    const QString sine = "КТ 2: синусоида, от −1.00 до 1.00 В; на экране: с 0.00 В рост до 1.00 В к 500 мкс, "
                         "спад до −1.00 В к 1500 мкс, рост до 1.00 В к 2500 мкс, спад до −1.00 В к 3500 мкс, "
                         "рост до −0.75 В у края экрана; линия идеальная, приём синфазный; 1 дел = 0.2 В, 125 мкс";
    QCOMPARE(point2->accessibleDescription(), sine);
    QCOMPARE(Find<QLabel>("pb1")->accessibleDescription(), sine);
    QTest::keyClick(Find<QSlider>("tbAmpl"), Qt::Key_Down);   // position 3
    QVERIFY(point2->accessibleDescription().endsWith("1 дел = 0.133 В, 125 мкс"));

    Click("rb6");
    QVERIFY(Find<QRadioButton>("rb6")->accessibleDescription().startsWith("КТ 5: импульсы высотой"));
    QVERIFY(point2->accessibleDescription().isEmpty());   // its hint serves again
    win->RefreshPoint();
    QCOMPARE(Find<QRadioButton>("rb6")->accessibleDescription(),
             QString("Показывает на экране осциллограмму в точке 5"));
    // The screen keeps its trace, and says so.
    QVERIFY(Find<QLabel>("pb1")->accessibleDescription().startsWith("КТ 5: "));
}

// What a screen reader hears for each test point is what the instructor's
// key prints: lorven-key describe, on a display 768 pixels high or more.
void TestLB02::describedAsTheKeyPrintsIt()
{
    QLocale::setDefault(QLocale(QLocale::Russian));
    win->SetScreenHeightSource([] { return 1024; });
    TypeF1("777,7");
    QTest::mouseClick(Find<QCheckBox>("cbox1"), Qt::LeftButton);   // out of phase
    ChooseLineWithTheMouse(1);
    QProcess key;
    key.start(LORVEN_KEY, {"describe", "--f1", "777.7", "--line", "linear", "--timing", "out"});
    QVERIFY(key.waitForFinished(60000));
    QCOMPARE(key.exitCode(), 0);
    const QStringList printed = QString::fromUtf8(key.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), 15);
    for (int tp = 1; tp <= 15; ++tp) {
        Click(TestPointNames[tp - 1]);
        QCOMPARE(Find<QLabel>("pb1")->accessibleDescription(), printed[tp - 1]);
    }
}

// After the level meter's measurement the traces name that run; the next
// run of the oscilloscope names its own again.
void TestLB02::levelMeterRunIsNamed()
{
    TypeF1("1000");
    ChooseIdealLine();
    LevelSettings meter;
    meter.channel2On = true;
    meter.lineType = NonlinearDistortion;
    meter.syncOffset = OutOfPhaseOffset;
    win->ShowsLevelMeterRun(meter);
    Click("rb17");
    QVERIFY2(Find<QLabel>("pb1")->accessibleDescription().contains(
                 "; прогон измерителя уровня: линия с нелинейными искажениями, приём несинфазный, включены f2;"),
             qPrintable(Find<QLabel>("pb1")->accessibleDescription()));
    auto* list = Find<QComboBox>("bLiniy");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);   // a new run of the oscilloscope
    Click("rb17");
    const QString own = Find<QLabel>("pb1")->accessibleDescription();
    QVERIFY2(!own.contains("измерителя") && own.contains("; линия с линейными искажениями, приём синфазный;"),
             qPrintable(own));
}

// A scale track bar says what its position means, as it moves.
void TestLB02::scalesSpeakTheirMeaning()
{
    auto* amplitude = Find<QSlider>("tbAmpl");
    auto* time = Find<QSlider>("tbTime");
    QVERIFY(amplitude->accessibleDescription().startsWith("1 дел = 0.2 В. "));
    QVERIFY(time->accessibleDescription().startsWith("1 дел = 125 мкс. "));
    QTest::keyClick(amplitude, Qt::Key_Down);
    QVERIFY(amplitude->accessibleDescription().startsWith("1 дел = 0.133 В. "));
    QTest::keyClick(time, Qt::Key_End);
    QVERIFY(time->accessibleDescription().startsWith("1 дел = 25 мкс. "));
}

// The line list's value is the chosen line ("не выбрана" for none and for
// the blank item), as its text too; its description says the choice; after
// the reset, Down and Up from the blank item reach the lines.
void TestLB02::lineListSaysItsChoice()
{
    auto* list = Find<QComboBox>("bLiniy");
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(list);
    QVERIFY(spoken && spoken->textInterface());
    QCOMPARE(spoken->text(QAccessible::Value), QString("не выбрана"));
    TypeF1("1000");
    ChooseIdealLine();
    QCOMPARE(spoken->text(QAccessible::Value), QString("Идеальная"));
    QCOMPARE(spoken->textInterface()->text(0, spoken->textInterface()->characterCount()), QString("Идеальная"));
    QVERIFY(list->accessibleDescription().startsWith("Выбрана линия: Идеальная. "));
    Click("bbClear");
    QCOMPARE(spoken->text(QAccessible::Value), QString("не выбрана"));
    QVERIFY(list->accessibleDescription().startsWith("Линия не выбрана. "));
    TypeF1("1000");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(list->accessibleDescription().startsWith("Выбрана линия: Идеальная. "));
    Click("bbClear");
    TypeF1("1000");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(spoken->text(QAccessible::Value), QString("Нелинейные искажения"));
    QVERIFY(AllZero(lineIn) == false);   // Up from the blank item ran the simulation
}

// With the focus, the screen shows a cursor that the keys move and that
// says the samples' time and voltage; without it, the screen is as drawn.
void TestLB02::measuringCursor()
{
    TypeF1("1000");
    ChooseIdealLine();
    Click("rb1");
    auto* screen = Find<QLabel>("pb1");
    TraceScreen ref;
    ref.Setka();
    ref.DrawTrace(chan1Source, 0, 2, 1, 200);
    QCOMPARE(Shown(), ref.Image());
    const QString trace = screen->accessibleDescription();

    screen->setFocus();
    QTRY_VERIFY(screen->hasFocus());
    QImage withCursor = Shown();
    QVERIFY(withCursor != ref.Image());
    QCOMPARE(withCursor.pixel(0, 10), qRgb(0xD0, 0, 0));   // the cursor's line at the first sample
    QTest::keyClick(screen, Qt::Key_Right);
    QCOMPARE(screen->accessibleDescription(), QString("t = 6.25 мкс, U = 0.04 В"));
    QCOMPARE(Shown().pixel(1, 10), qRgb(0xD0, 0, 0));
    QTest::keyClick(screen, Qt::Key_Up);   // the next maximum: a quarter period
    QCOMPARE(screen->accessibleDescription(), QString("t = 250 мкс, U = 1.00 В"));
    QTest::keyClick(screen, Qt::Key_Space);
    QTest::keyClick(screen, Qt::Key_Up);
    QCOMPARE(screen->accessibleDescription(),
             QString("t = 1250 мкс, U = 1.00 В; Δt = 1000 мкс, ΔU = 0.00 В, 1/Δt = 1000 Гц"));
    QTest::keyClick(screen, Qt::Key_X);   // the cursors swapped
    QCOMPARE(screen->accessibleDescription(),
             QString("t = 250 мкс, U = 1.00 В; Δt = 1000 мкс, ΔU = 0.00 В, 1/Δt = 1000 Гц"));
    QTest::keyClick(screen, Qt::Key_PageDown);   // one division: 20 samples at q = 1
    QVERIFY(screen->accessibleDescription().startsWith("t = 375 мкс, "));
    QTest::keyClick(screen, Qt::Key_End);
    QVERIFY(screen->accessibleDescription().startsWith("t = 3731.25 мкс, "));
    QTest::keyClick(screen, Qt::Key_Home);
    QTest::keyClick(screen, Qt::Key_Right, Qt::ControlModifier);   // the next edge: the falling crossing
    QVERIFY(screen->accessibleDescription().startsWith("t = 500 мкс, "));

    // Focus elsewhere: the screen as drawn, and its words the trace's again.
    Find<QSlider>("tbTime")->setFocus();
    QTRY_VERIFY(!screen->hasFocus());
    QCOMPARE(Shown(), ref.Image());
    QCOMPARE(screen->accessibleDescription(), trace);

    // No point chosen, a scale moved: the screen keeps its trace, and the
    // cursor the scale it is drawn at.
    win->RefreshPoint();
    QTest::keyClick(Find<QSlider>("tbTime"), Qt::Key_End);
    screen->setFocus();
    QTest::keyClick(screen, Qt::Key_End);
    QVERIFY(screen->accessibleDescription().startsWith("t = 3731.25 мкс, "));
}

void TestLB02::trackBarsRedrawOnlyASelectedPoint()
{
    FillRamps();
    auto* amplitude = Find<QSlider>("tbAmpl");
    auto* time = Find<QSlider>("tbTime");
    const QImage bare = Shown();
    QTest::keyClick(amplitude, Qt::Key_Down);   // the thumb moves down: position 3
    QCOMPARE(amplitude->value(), 3);
    QCOMPARE(Shown(), bare);

    Click("rb17");
    TraceScreen ref;
    ref.Setka();
    ref.DrawTrace(chan2Out, 320, 3, 1, 200);
    QCOMPARE(Shown(), ref.Image());
    QTest::keyClick(time, Qt::Key_Right);
    QCOMPARE(time->value(), 2);
    ref.DrawTrace(chan2Out, 320, 3, 2, 200);
    QCOMPARE(Shown(), ref.Image());

    // Clicking the selected point again is no new selection: nothing is drawn.
    chan2Out.fill(0);
    Click("rb17");
    QCOMPARE(Shown(), ref.Image());
}

void TestLB02::baselineFollowsTheScreen_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("baseline");
    QTest::newRow("767") << 767 << 200;
    QTest::newRow("768") << 768 << 250;
}

void TestLB02::baselineFollowsTheScreen()
{
    QFETCH(int, screenHeight);
    QFETCH(int, baseline);
    win->SetScreenHeightSource([screenHeight] { return screenHeight; });
    Click("rb1");   // zeros: the zero line
    QCOMPARE(Shown(), FirstTrace(chan1Source, 0, 2, 1, baseline));
    QCOMPARE(Shown().pixel(300, baseline), TraceScreen::Black);
}

void TestLB02::resetClearsEntryListSelectionAndBuffers()
{
    TypeF1("1000");
    ChooseIdealLine();
    Click("rb6");
    powerScratch[5] = 0.5;
    Click("bbClear");

    auto* entry = Find<QLineEdit>("edInput02");
    auto* list = Find<QComboBox>("bLiniy");
    QVERIFY(entry->text().isEmpty() && entry->isEnabled());
    QCOMPARE(win->focusWidget(), entry);
    QVERIFY(!list->isEnabled());
    QCOMPARE(list->currentIndex(), 3);
    QCOMPARE(SelectedPoint(), nullptr);
    QCOMPARE(Shown(), BareGraticule(TraceScreen::Black));
    for (int tp = 1; tp <= TestPointCount; ++tp)
        QVERIFY2(AllZero(*TestPointBuffer(tp)), qPrintable(QString::number(tp)));
    QCOMPARE(chan1OutStart, 160);
    QCOMPARE(powerScratch[5], Real(0.5));
    QCOMPARE(Find<QPushButton>("bbClear")->text(), QString("Сменить частоту f1"));
    QVERIFY(messages.isEmpty());   // the blank item chosen by the reset starts no run

    Click("rb16");   // zeros from the old start: the zero line
    QCOMPARE(Shown(), FirstTrace(chan1Out, 160, 2, 1, 200));
}

void TestLB02::resetWithAnEmptyEntry()
{
    Click("bbClear");
    QVERIFY(!Find<QComboBox>("bLiniy")->isEnabled());
    QCOMPARE(Find<QComboBox>("bLiniy")->currentIndex(), 3);
    QCOMPARE(win->focusWidget(), Find<QWidget>("edInput02"));
    QCOMPARE(Find<QPushButton>("bbClear")->text(), QString("Сменить частоту  f1"));
}

// Ctrl+Z after the program emptied the entry, by «Сменить частоту f1» or
// by refusing f1, brings back nothing: the reset is no step of the user's.
void TestLB02::resetsLeaveNothingToUndo()
{
    auto* entry = Find<QLineEdit>("edInput02");
    TypeF1("1000");
    ChooseIdealLine();
    Click("bbClear");
    QVERIFY(!entry->isUndoAvailable());
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entry->text(), QString());

    TypeF1("5");
    ChooseIdealLine();   // refused: below the band
    QCOMPARE(messages.size(), 1);
    QVERIFY(!entry->isUndoAvailable());
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entry->text(), QString());

    // What the student types stays undoable.
    TypeF1("12");
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(entry->text().size() < 2);
}

// A long f1 pasted over itself again and again, then reset, leaves the heap
// as it found it: the entry's undo history does not keep every paste.
void TestLB02::longPastesDoNotPileUp()
{
#if !defined(__GLIBC__)
    QSKIP("the heap in use is read through glibc's mallinfo2");
#else
    auto* entry = Find<QLineEdit>("edInput02");
    const QString longF1 = QString(31996, QLatin1Char('0')) + QStringLiteral("1000");
    QGuiApplication::clipboard()->setText(longF1);
    entry->setFocus();
    const auto pasteOver = [entry] {
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    };
    // Once first, so that what the first paste and reset allocate for good
    // (the history's own capacity among it) is counted in the baseline.
    pasteOver();
    Click("bbClear");
    const auto inUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;   // small blocks and those mapped on their own
    };
    const std::size_t before = inUse();
    for (int i = 0; i < 120; ++i)
        pasteOver();
    QCOMPARE(entry->text(), longF1);
    Click("bbClear");
    const std::size_t after = inUse();
    const double grownMiB = (double(after) - double(before)) / (1 << 20);
    // Each paste kept would be about a mebibyte (two characters' steps for
    // each of 32 000 removed and inserted).
    QVERIFY2(grownMiB < 4, qPrintable(QString("the heap grew by %1 MiB").arg(grownMiB)));
#endif
}

void TestLB02::rejectedF1_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // As the student reads them, blanks included.
    const QString bad = QStringLiteral("Некорректное значение частоты сигнала канала №1 : ");
    const QString range = QStringLiteral("Частота сигнала выходит за пределы диапазона КТЧ ");
    QTest::newRow("not a number") << "abc" << bad + "abc";
    QTest::newRow("three blanks, kept in the message") << "   " << bad + "   ";
    QTest::newRow("above the band after rounding") << "3450" << range;
    QTest::newRow("below the band") << "299.9" << range;
}

void TestLB02::rejectedF1()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    chan1Pam[7] = 0.25;
    chan1OutStart = 77;
    TypeF1(typed);
    ChooseIdealLine();

    QCOMPARE(messages, QStringList{message});
    auto* entry = Find<QLineEdit>("edInput02");
    QVERIFY(entry->text().isEmpty() && entry->isEnabled());
    QCOMPARE(win->focusWidget(), entry);
    QVERIFY(!Find<QComboBox>("bLiniy")->isEnabled());
    QCOMPARE(chan1Pam[7], Real(0.25));
    QCOMPARE(chan1OutStart, 77);
    QVERIFY(!Find<QProgressBar>("pBar")->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(Find<QPushButton>("bbClear")->text(), QString("Сменить частоту  f1"));
}

void TestLB02::decimalSeparatorOfTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ru 440,5") << QLocale(QLocale::Russian) << "440,5" << true;
    QTest::newRow("ru 440.5") << QLocale(QLocale::Russian) << "440.5" << false;
    QTest::newRow("C 440.5") << QLocale::c() << "440.5" << true;
}

void TestLB02::decimalSeparatorOfTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QLocale::setDefault(locale);
    TypeF1(typed);
    ChooseIdealLine();
    QCOMPARE(messages.isEmpty(), accepted);
    QCOMPARE(chan1OutStart, accepted ? 363 : 0);   // 160000 / 440.5 = 363.2
}

// Typing leaves the cursor after the last character, which scrolls the narrow
// entry; locked by the run, it shows f1 from its first character, whole.
void TestLB02::lockedEntryShowsF1FromItsFirstCharacter()
{
    QLocale::setDefault(QLocale(QLocale::Russian));
    TypeF1("440,5");
    ChooseIdealLine();
    QVERIFY(messages.isEmpty());
    auto* entry = Find<QLineEdit>("edInput02");
    QVERIFY(!entry->isEnabled());
    QCOMPARE(entry->cursorPosition(), 0);

    // The text area: inside the frame and the entry's margin of 2 pixels a side.
    QStyleOptionFrame frame;
    frame.initFrom(entry);
    frame.lineWidth = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, entry);
    const QRect contents = entry->style()->subElementRect(QStyle::SE_LineEditContents, &frame, entry)
                               .marginsRemoved(entry->textMargins());
    const int advance = entry->fontMetrics().horizontalAdvance(entry->text());
    QVERIFY2(advance <= contents.width() - 2 * 2,
             qPrintable(QString("\"440,5\" takes %1 px of %2").arg(advance).arg(contents.width() - 4)));
}

void TestLB02::checkBoxAloneOnlySwitchesItsCaption()
{
    auto* box = Find<QCheckBox>("cbox1");
    Click("cbox1");
    QVERIFY(!box->isChecked());
    QCOMPARE(box->text(), QString("Несинфазно"));
    Click("cbox1");
    QCOMPARE(box->text(), QString("Синфазно"));
    QVERIFY(messages.isEmpty());
    QVERIFY(AllZero(chan1Source));
    QVERIFY(Find<QLineEdit>("edInput02")->isEnabled());
}

void TestLB02::checkBoxRerunsWithTheSameF1()
{
    TypeF1("1000");
    ChooseIdealLine();
    const Waveform line = lineOut;
    chan2Out.fill(0);
    Click("cbox1");
    QCOMPARE(Find<QCheckBox>("cbox1")->text(), QString("Несинфазно"));
    QVERIFY(!AllZero(chan2Out));   // ran again
    QVERIFY(lineOut == line);      // same f1, same line
    QCOMPARE(chan1OutStart, 160);
    QCOMPARE(Find<QLineEdit>("edInput02")->text(), QString("1000"));
    QVERIFY(messages.isEmpty());
}

void TestLB02::enterPressesTheDefaultButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("levelMeter");   // else the focused button itself
    QTest::newRow("f1 entry") << "edInput02" << true;
    QTest::newRow("check box") << "cbox1" << true;
    QTest::newRow("track bar") << "tbTime" << true;
    QTest::newRow("reset button takes Enter itself") << "bbClear" << false;
}

// Enter asks the window flow for the level meter ("Далее >"), unless the
// focused control takes Enter itself; the flow's answer is tst_windowflow's.
void TestLB02::enterPressesTheDefaultButton()
{
    QFETCH(QString, focus);
    QFETCH(bool, levelMeter);
    QSignalSpy next(win, &TfmExample2::nextRequested);
    TypeF1("1000");
    QWidget* w = Find<QWidget>(focus);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);

    QVERIFY(AllZero(chan1Source));   // Enter starts no run
    QVERIFY(messages.isEmpty());
    QCOMPARE(next.count(), levelMeter ? 1 : 0);
    if (!levelMeter)
        QVERIFY(Find<QLineEdit>("edInput02")->text().isEmpty());
}

// The way back from the level meter: the flow clears the selection and shows
// the window again, which draws a fresh graticule.
void TestLB02::backFromTheLevelMeterClearsTheSelection()
{
    Click("rb6");
    QSignalSpy next(win, &TfmExample2::nextRequested);
    Click("bbRun02");
    QCOMPARE(next.count(), 1);
    win->hide();
    win->show();
    win->RefreshPoint();
    QVERIFY(win->isVisible());
    QCOMPARE(SelectedPoint(), nullptr);
    QCOMPARE(Shown(), BareGraticule(TraceScreen::Black));   // shown again: a fresh graticule
}

void TestLB02::closeButtonClosesTheWindow()
{
    QSignalSpy closed(win, &TfmExample2::closed);
    Click("bbClose02");
    QVERIFY(!win->isVisible());
    QCOMPARE(closed.count(), 1);   // the flow closes the quiz window on it
}

void TestLB02::layoutOnTheOuterWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("diagramLeft");
    QTest::newRow("1032, maximized on 1024") << 1032 << 119;
    QTest::newRow("1281") << 1281 << 243;
    QTest::newRow("795") << 795 << 0;
    QTest::newRow("794") << 794 << 0;
    QTest::newRow("700") << 700 << 0;
}

void TestLB02::layoutOnTheOuterWidth()
{
    QFETCH(int, width);
    QFETCH(int, diagramLeft);
    // W is the outer width, frame included.
    win->resize(width - (win->frameGeometry().width() - win->width()), 900);
    QCOMPARE(win->frameGeometry().width(), width);
    QCOMPARE(Find<QWidget>("Panel7")->x(), diagramLeft);
    QCOMPARE(Find<QWidget>("bbClose02")->x(), width - 100);
    QCOMPARE(Find<QWidget>("bbRun02")->x(), width - 200);
    QCOMPARE(Find<QWidget>("bbClear")->x(), width - 375);
}

void TestLB02::scaleBoxesCentredInTheScreenArea()
{
    auto* area = Find<QWidget>("Panel3");
    win->resize(1032, 900);
    win->resize(1032, 900 + 600 - area->height());
    QCOMPARE(area->height(), 600);
    QCOMPARE(area->width(), 1032);
    QCOMPARE(Find<QGroupBox>("GroupBox1")->pos(), QPoint(727, 90));   // Y(250 × 0.5) + 602
    QCOMPARE(Find<QGroupBox>("GroupBox2")->pos(), QPoint(727, 390));
    QCOMPARE(Find<QGroupBox>("GroupBox1")->size(), QSize(180, 120));
}

QTEST_MAIN(TestLB02)
#include "tst_lb02.moc"
