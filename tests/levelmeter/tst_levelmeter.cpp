// SPDX-License-Identifier: GPL-3.0-or-later
// tst_levelmeter : the level meter window driven through its real controls —
// the reading after each kind of user action, the progress bar, what a
// showing resets, the layout on the outer width, and the settings that reach
// the shared buffers, and the requests it makes of the window flow.
#include "levelmeter/LB03.h"

#include "engine/waveform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// One report of the run as the user sees it: the bar's position, whether the
// bar is showing, whether the wait cursor is set, and the reading meanwhile.
struct BarState {
    int position;
    bool visible;
    bool waitCursor;
    QString reading;
    bool operator==(const BarState&) const = default;
};

class BarRecorder {
public:
    explicit BarRecorder(QProgressBar* bar, QLineEdit* reading = nullptr)
    {
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, bar, reading](int value) {
            const QCursor* cursor = QApplication::overrideCursor();
            states.push_back({value, bar->isVisible(), cursor && cursor->shape() == Qt::WaitCursor,
                              reading ? reading->text() : QString()});
        });
    }
    QList<int> Positions() const
    {
        QList<int> positions;
        for (const BarState& s : states)
            positions << s.position;
        return positions;
    }
    QList<BarState> states;
};


bool AnyNonZero(const Waveform& w)
{
    for (Real x : w)
        if (x != 0)
            return true;
    return false;
}

}  // namespace

class TestLevelMeter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsAtCreation();
    void measureAfterShowReadsNoSignal();
    void readings_data();
    void readings();
    void timingCaptionFollowsState();
    void showAndResizeResetSettingsButKeepReading();
    void layoutOnOuterWidth_data();
    void layoutOnOuterWidth();
    void switchesReachTheBuffers_data();
    void switchesReachTheBuffers();
    void requestsForTheFlow_data();
    void requestsForTheFlow();
    void readingAnnouncedWithItsSettings();

private:
    template <class T>
    T* Child(const char* name) const
    {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    void ShowAt(int width);
    // The user opens the line list and picks an item with the keyboard.
    void ChooseLine(int item);
    QString Reading() const { return Child<QLineEdit>("edOutput")->text(); }

    std::unique_ptr<TfmExample3> window;
};

void TestLevelMeter::init()
{
    // Readings are stated from zeroed buffers: the gates keep their last samples.
    ClearTestPoints();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    window = std::make_unique<TfmExample3>(nullptr);
}

void TestLevelMeter::cleanup()
{
    window.reset();
}

// Shows the window in its normal state with the given outer width (frame included).
void TestLevelMeter::ShowAt(int width)
{
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const int frame = window->frameGeometry().width() - window->width();
    window->resize(width - frame, 700);
    QCOMPARE(window->frameGeometry().width(), width);
}

void TestLevelMeter::ChooseLine(int item)
{
    auto* list = Child<QComboBox>("bLiniy3");
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(list->model()->index(item, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(list->currentIndex(), item);
}

void TestLevelMeter::controlsAtCreation()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Лабораторная работа №2"));
    QVERIFY(window->windowState() & Qt::WindowMaximized);

    auto* list = Child<QComboBox>("bLiniy3");
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->itemText(1), QStringLiteral("Линейные искажения"));
    QCOMPARE(list->itemText(3), QString(15, QLatin1Char(' ')));
    auto* timing = Child<QCheckBox>("cbox3");
    QVERIFY(timing->isChecked());
    QCOMPARE(timing->text(), QStringLiteral("Синфазно"));
    QVERIFY(Child<QLineEdit>("edOutput")->text().isEmpty());
    QVERIFY(Child<QLineEdit>("edOutput")->isReadOnly());
    QVERIFY(Child<QProgressBar>("PBar3")->isHidden());
    QVERIFY(!Child<QProgressBar>("PBar3")->isEnabled());

    // Keyboard order: the buttons, the diagram's controls, then the meter;
    // the first of them has the focus when the window appears.
    QCOMPARE(window->focusWidget(), Child<QWidget>("bbClose03"));
    const char* order[] = {"bbClose03", "bbBack03", "cb3", "cb2", "cb1", "cbox3", "bLiniy3",
                           "edOutput", "bbStart3"};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget* next = Child<QWidget>(order[i - 1])->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), QString::fromLatin1(order[i]));
    }

    auto* file = Child<QMenu>("N1");
    auto* help = Child<QMenu>("N2");
    QCOMPARE(window->menuBar()->actions(), (QList<QAction*>{file->menuAction(), help->menuAction()}));
    QCOMPARE(file->title(), QStringLiteral("Файл"));
    QCOMPARE(help->title(), QStringLiteral("?"));
    QCOMPARE(file->actions(), QList<QAction*>{Child<QAction>("mnuClose")});
    QCOMPARE(help->actions(), (QList<QAction*>{Child<QAction>("Help3"), Child<QAction>("Abtor3")}));
    QCOMPARE(Child<QAction>("Abtor3")->text(), QStringLiteral("О программе"));
}

void TestLevelMeter::measureAfterShowReadsNoSignal()
{
    ShowAt(1024);
    auto* bar = Child<QProgressBar>("PBar3");
    BarRecorder recorder(bar);
    QTest::mouseClick(Child<QPushButton>("bbStart3"), Qt::LeftButton);

    QCOMPARE(Reading(), QStringLiteral("Сигнала нет"));
    QCOMPARE(recorder.Positions(), (QList<int>{1, 2, 10, 0}));
    for (const BarState& s : recorder.states)
        QVERIFY(s.visible && s.waitCursor);
    QVERIFY(bar->isHidden());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestLevelMeter::readings_data()
{
    QTest::addColumn<QStringList>("ticked");      // switches ticked after the showing
    QTest::addColumn<bool>("outOfPhase");         // cbox3 clicked off before the choice
    QTest::addColumn<int>("line");                // item chosen in bLiniy3
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QList<int>>("positions");

    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QList<int> plain{1, 2, 7, 8, 10, 0};
    const QList<int> linear{1, 2, 3, 4, 5, 6, 7, 8, 10, 0};
    QTest::newRow("all off, ideal") << QStringList{} << false << 0 << ru << "Сигнала нет" << plain;
    QTest::newRow("f2, ideal, ru") << QStringList{"cb2"} << false << 0 << ru << "-18,25 dB" << plain;
    QTest::newRow("f2, ideal, en") << QStringList{"cb2"} << false << 0 << en << "-18.25 dB" << plain;
    QTest::newRow("all on, ideal") << QStringList{"cb1", "cb2", "cb3"} << false << 0 << ru << "-18,25 dB"
                                   << plain;
    QTest::newRow("f1, ideal") << QStringList{"cb1"} << false << 0 << ru << "Сигнала нет" << plain;
    QTest::newRow("f3, ideal, out of phase")
        << QStringList{"cb3"} << true << 0 << ru << "-23,49 dB" << plain;
    QTest::newRow("f2, ideal, out of phase")
        << QStringList{"cb2"} << true << 0 << ru << "Сигнала нет" << plain;
    QTest::newRow("f2, linear") << QStringList{"cb2"} << false << 1 << ru << "-20,41 dB" << linear;
    QTest::newRow("f1, linear") << QStringList{"cb1"} << false << 1 << en << "-37.41 dB" << linear;
    QTest::newRow("f2, nonlinear") << QStringList{"cb2"} << false << 2 << ru << "-20,12 dB" << plain;
    QTest::newRow("f2, blank") << QStringList{"cb2"} << false << 3 << ru << "Сигнала нет"
                               << QList<int>{1, 2, 10, 0};
}

// A choice in the line list measures at once, with the switches and the
// timing as they stand, and shows the level in the user's number format.
void TestLevelMeter::readings()
{
    QFETCH(QStringList, ticked);
    QFETCH(bool, outOfPhase);
    QFETCH(int, line);
    QFETCH(QLocale, locale);
    QFETCH(QString, reading);
    QFETCH(QList<int>, positions);

    QLocale::setDefault(locale);
    ShowAt(1024);
    if (line == 3)
        ChooseLine(0);   // the blank item is already selected; leave it and come back
    for (const QString& name : ticked)
        QTest::mouseClick(Child<QCheckBox>(name.toLatin1().constData()), Qt::LeftButton);
    if (outOfPhase)
        QTest::mouseClick(Child<QCheckBox>("cbox3"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("bbStart3"), Qt::LeftButton);   // a reading to replace
    QVERIFY(!Reading().isEmpty());

    BarRecorder recorder(Child<QProgressBar>("PBar3"), Child<QLineEdit>("edOutput"));
    ChooseLine(line);
    QCOMPARE(Reading(), reading);
    QCOMPARE(recorder.Positions(), positions);
    // While it measures, the meter shows no reading: not the last one, which
    // the student could take for the new one's.
    for (const BarState& state : recorder.states)
        QVERIFY2(state.reading.isEmpty(), qPrintable(state.reading));
    QVERIFY(Child<QProgressBar>("PBar3")->isHidden());
}

void TestLevelMeter::timingCaptionFollowsState()
{
    ShowAt(1024);
    auto* timing = Child<QCheckBox>("cbox3");
    auto* output = Child<QLineEdit>("edOutput");
    output->setText(QStringLiteral("old"));

    QTest::mouseClick(timing, Qt::LeftButton);   // a click measures (blank line)
    QVERIFY(!timing->isChecked());
    QCOMPARE(timing->text(), QStringLiteral("Несинфазно"));
    QCOMPARE(Reading(), QStringLiteral("Сигнала нет"));
    QTest::mouseClick(timing, Qt::LeftButton);
    QCOMPARE(timing->text(), QStringLiteral("Синфазно"));

    // A state changed without a click shows in the caption at the next measurement.
    timing->setChecked(false);
    QCOMPARE(timing->text(), QStringLiteral("Синфазно"));
    QTest::mouseClick(Child<QPushButton>("bbStart3"), Qt::LeftButton);
    QCOMPARE(timing->text(), QStringLiteral("Несинфазно"));
}

void TestLevelMeter::showAndResizeResetSettingsButKeepReading()
{
    ShowAt(1024);
    QTest::mouseClick(Child<QCheckBox>("cb2"), Qt::LeftButton);
    ChooseLine(0);
    QCOMPARE(Reading(), QStringLiteral("-18,25 dB"));
    QTest::mouseClick(Child<QCheckBox>("cb1"), Qt::LeftButton);
    QTest::mouseClick(Child<QCheckBox>("cb3"), Qt::LeftButton);
    QTest::mouseClick(Child<QCheckBox>("cbox3"), Qt::LeftButton);   // measures: out of phase
    const QString kept = Reading();
    QVERIFY(kept != QStringLiteral("-18,25 dB") && kept.endsWith(QStringLiteral(" dB")));

    const auto expectReset = [this, &kept] {
        QCOMPARE(Child<QComboBox>("bLiniy3")->currentIndex(), 3);
        for (const char* name : {"cb1", "cb2", "cb3"})
            QVERIFY2(!Child<QCheckBox>(name)->isChecked(), name);
        QVERIFY(!Child<QCheckBox>("cbox3")->isChecked());   // the timing is the user's
        QCOMPARE(Child<QCheckBox>("cbox3")->text(), QStringLiteral("Несинфазно"));
        QCOMPARE(Reading(), kept);
    };

    window->resize(900, 700);
    QTest::qWait(0);
    expectReset();

    QTest::mouseClick(Child<QCheckBox>("cb2"), Qt::LeftButton);
    ChooseLine(2);
    const QString nonlinear = Reading();
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(Reading(), nonlinear);
    QCOMPARE(Child<QComboBox>("bLiniy3")->currentIndex(), 3);
    QVERIFY(!Child<QCheckBox>("cb2")->isChecked());
}

void TestLevelMeter::layoutOnOuterWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("meterLeft");     // Panel5
    QTest::addColumn<int>("diagramLeft");   // Panel6
    QTest::addColumn<int>("stripWidth");    // Panel3
    QTest::addColumn<int>("backLeft");      // bbBack03
    QTest::addColumn<int>("closeLeft");     // bbClose03
    QTest::newRow("700, narrower than the diagram") << 700 << 200 << 0 << 794 << 400 << 600;
    QTest::newRow("794, the diagram's width") << 794 << 247 << 0 << 794 << 494 << 694;
    QTest::newRow("795, halves truncated") << 795 << 247 << 0 << 775 << 495 << 695;
    QTest::newRow("1024") << 1024 << 362 << 115 << 1004 << 724 << 924;
    QTest::newRow("1025, halves truncated") << 1025 << 362 << 115 << 1005 << 725 << 925;
    QTest::newRow("1280") << 1280 << 490 << 243 << 1260 << 980 << 1180;
}

void TestLevelMeter::layoutOnOuterWidth()
{
    QFETCH(int, width);
    QFETCH(int, meterLeft);
    QFETCH(int, diagramLeft);
    QFETCH(int, stripWidth);
    QFETCH(int, backLeft);
    QFETCH(int, closeLeft);
    ShowAt(width);
    QCOMPARE(Child<QWidget>("Panel5")->x(), meterLeft);
    QCOMPARE(Child<QWidget>("Panel6")->x(), diagramLeft);
    QCOMPARE(Child<QWidget>("Panel3")->width(), stripWidth);
    QCOMPARE(Child<QWidget>("bbBack03")->x(), backLeft);
    QCOMPARE(Child<QWidget>("bbClose03")->x(), closeLeft);
    // Those lefts count from inside the one-pixel border of the bar that holds them.
    QCOMPARE(Child<QWidget>("Panel5")->mapTo(Child<QWidget>("Panel4"), QPoint()), QPoint(meterLeft + 1, 89));
    QCOMPARE(Child<QWidget>("Panel6")->mapTo(Child<QWidget>("Panel2"), QPoint()), QPoint(diagramLeft + 1, 1));
}

void TestLevelMeter::switchesReachTheBuffers_data()
{
    QTest::addColumn<QString>("sw");
    QTest::addColumn<bool>("f1Sampled");      // chan1Pam
    QTest::addColumn<bool>("f2Sampled");      // chan2Pam
    QTest::addColumn<bool>("f3AndSync");      // chan3Pam and samplePulses
    QTest::newRow("cb1") << "cb1" << true << false << false;
    QTest::newRow("cb2") << "cb2" << false << true << false;
    QTest::newRow("cb3") << "cb3" << false << false << true;
}

// After a measurement the oscilloscope's test points hold its waveforms:
// channel 1 at 500 Hz, the switched-off signals silent.
void TestLevelMeter::switchesReachTheBuffers()
{
    QFETCH(QString, sw);
    QFETCH(bool, f1Sampled);
    QFETCH(bool, f2Sampled);
    QFETCH(bool, f3AndSync);
    ShowAt(1024);
    QTest::mouseClick(Child<QCheckBox>(sw.toLatin1().constData()), Qt::LeftButton);
    ChooseLine(0);

    // 500 Hz at 160 000 samples per second: a quarter period is 80 samples.
    QCOMPARE(double(chan1Source[80]), 1.0);
    QCOMPARE(double(chan1Source[240]), -1.0);
    QCOMPARE(AnyNonZero(chan1Pam), f1Sampled);
    QCOMPARE(AnyNonZero(chan2Pam), f2Sampled);
    QCOMPARE(AnyNonZero(chan3Pam), f3AndSync);
    QCOMPARE(AnyNonZero(samplePulses), f3AndSync);
    QVERIFY(AnyNonZero(lineOut));
    QCOMPARE(AnyNonZero(chan2Out), f2Sampled);   // in phase on the ideal line: no crosstalk
}



void TestLevelMeter::requestsForTheFlow_data()
{
    QTest::addColumn<QString>("action");   // "button NAME", "menu NAME" or "close"
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("< Назад") << "button bbBack03" << QByteArray(SIGNAL(backRequested()));
    QTest::newRow("&Выход") << "button bbClose03" << QByteArray(SIGNAL(closed()));
    QTest::newRow("close box") << "close" << QByteArray(SIGNAL(closed()));
    QTest::newRow("Файл-Выход") << "menu mnuClose" << QByteArray(SIGNAL(exitRequested()));
    QTest::newRow("Справка") << "menu Help3" << QByteArray(SIGNAL(helpRequested()));
    QTest::newRow("О программе") << "menu Abtor3" << QByteArray(SIGNAL(aboutRequested()));
}

// Each way on or out is one request to the window flow, and only that one;
// which window comes next is the flow's to decide.
void TestLevelMeter::requestsForTheFlow()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, request);
    ShowAt(1024);
    const char* requests[] = {SIGNAL(backRequested()), SIGNAL(exitRequested()), SIGNAL(helpRequested()),
                              SIGNAL(aboutRequested()), SIGNAL(closed())};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char* r : requests)
        spies.push_back(std::make_unique<QSignalSpy>(window.get(), r));
    const QStringList word = action.split(' ');
    if (word[0] == "button")
        QTest::mouseClick(Child<QPushButton>(word[1].toLatin1().constData()), Qt::LeftButton);
    else if (word[0] == "menu")
        Child<QAction>(word[1].toLatin1().constData())->trigger();
    else
        window->close();
    for (std::size_t i = 0; i < spies.size(); ++i)
        QCOMPARE(spies[i]->count(), request == requests[i] ? 1 : 0);
}

// A reading is announced where the focus is, with the line, timing and
// switches it was measured with; a switch changed afterwards marks it stale,
// and changed back, current again. The flow takes the measured run once.
void TestLevelMeter::readingAnnouncedWithItsSettings()
{
    ShowAt(1024);
    LevelSettings taken;
    QVERIFY(!window->TakeMeasuredRun(taken));
    QTest::mouseClick(Child<QCheckBox>("cb2"), Qt::LeftButton);
    ChooseLine(0);
    const QString said = QStringLiteral("Показание -18,25 dB; линия идеальная, приём синфазный, включены f2");
    QCOMPARE(Child<QLineEdit>("edOutput")->accessibleDescription(), said);
    for (const char* name : {"bbStart3", "bLiniy3", "cbox3", "cb1", "cb2", "cb3"})
        QVERIFY2(Child<QWidget>(name)->accessibleDescription().startsWith(said), name);

    QTest::mouseClick(Child<QCheckBox>("cb1"), Qt::LeftButton);
    QCOMPARE(Reading(), QStringLiteral("-18,25 dB"));   // the meter keeps it
    QVERIFY(Child<QCheckBox>("cb1")->accessibleDescription().startsWith(
        said + QStringLiteral(". Переключатели изменены после измерения: нажмите «Измерить»")));
    QTest::mouseClick(Child<QCheckBox>("cb1"), Qt::LeftButton);
    QVERIFY(Child<QCheckBox>("cb1")->accessibleDescription().startsWith(said + ". вкл/выкл"));

    QVERIFY(window->TakeMeasuredRun(taken));
    QVERIFY(taken.channel2On && !taken.channel1On && !taken.channel3On);
    QCOMPARE(taken.lineType, IdealLine);
    QVERIFY(!window->TakeMeasuredRun(taken));   // once
}

QTEST_MAIN(TestLevelMeter)
#include "tst_levelmeter.moc"
