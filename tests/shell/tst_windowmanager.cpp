// SPDX-License-Identifier: GPL-3.0-or-later
// What only a window manager shows, run on Xvfb with openbox
// (tests/under_window_manager.sh): the message box centred on the screen by
// its whole frame, title bar included, and the side windows coming back in
// front with the focus when asked for again from behind another window.
// Every wait is for a state the window manager reports, never for a time.
#include "flowfixture.h"

#include "help/LBAbout.h"
#include "help/LBHelp.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

constexpr int Patience = 10000;   // ms the window manager gets to answer

bool Framed(const QWidget* window)
{
    return window && window->windowHandle() && !window->windowHandle()->frameMargins().isNull();
}

// Within one pixel of each other: odd sizes leave half a pixel either way.
bool Centred(const QRect& outer, const QRect& screen)
{
    return (outer.center() - screen.center()).manhattanLength() <= 1;
}

// Which window has the focus, as the window manager says: isActiveWindow()
// would also count a side window active while its owner is.
bool Active(const QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, Patience);
}

}  // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void messageBoxCentredByItsFrame();
    void sideWindowsComeBackWithTheFocus_data();
    void sideWindowsComeBackWithTheFocus();

private:
    // The help file is looked up in the working directory: each test has its
    // own, so that this program run whole and its functions run alone at
    // the same time do not share one.
    std::unique_ptr<QTemporaryDir> workDir_;
    QString startDir_;
};

void TestWindowManager::init()
{
    workDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir_->isValid());
    startDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir_->path()));
    StartProgram();
    QVERIFY(WriteHelpFile("{\\rtf1 Справка}"));
    Flow().fmExample()->bbRunClick();   // the quiz, maximized: the menus start from here
    // Asked again until openbox, which may still be starting, gives it the focus.
    QVERIFY(QTest::qWaitFor([] {
        Flow().fmExample1()->activateWindow();
        return QApplication::activeWindow() == Flow().fmExample1();
    }, Patience));
}

void TestWindowManager::cleanup()
{
    EndProgram();
    QDir::setCurrent(startDir_);
    workDir_.reset();
}

void TestWindowManager::messageBoxCentredByItsFrame()
{
    SetMessageHook({});   // the real box
    QRect outer, client;
    bool framed = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = nullptr;
        // The box is placed again once openbox has framed it.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Until openbox's frame, title bar included, stands centred: the
        // frame it reports first may still lack the title bar.
        framed = QTest::qWaitFor([&] {
            box = QApplication::activeModalWidget();
            if (!Framed(box))
                return false;
            // As the window manager reports them: the widget's own copy of
            // the frame may lag behind.
            outer = box->windowHandle()->frameGeometry();
            client = box->windowHandle()->geometry();
            return outer.top() < client.top() && Centred(outer, screen);
        }, Patience);
        if (box) {
            if (auto* ok = box->findChild<QPushButton*>())
                ok->click();
            else
                box->close();
        }
    });
    ShowMessage(QStringLiteral("Файл справки не найден"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(framed, qPrintable(QStringLiteral("frame %1,%2 %3×%4 on %5×%6")
                                    .arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())
                                    .arg(screen.width()).arg(screen.height())));
    QVERIFY(outer.top() < client.top());   // the title bar is part of what is centred
    QVERIFY(Centred(outer, screen));
}

void TestWindowManager::sideWindowsComeBackWithTheFocus_data()
{
    QTest::addColumn<bool>("help");
    QTest::newRow("help viewer") << true;
    QTest::newRow("About box") << false;
}

void TestWindowManager::sideWindowsComeBackWithTheFocus()
{
    QFETCH(bool, help);
    const auto ask = [&] { help ? Flow().ShowHelp() : Flow().ShowAbout(); };
    const auto side = [&]() -> QWidget* {
        return help ? static_cast<QWidget*>(Flow().fmExample4()) : Flow().AboutBox();
    };
    ask();
    QVERIFY(side());
    QVERIFY(Active(side()));
    // Another program's window opens over it and takes the focus.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Другая программа"));
    other.showMaximized();
    QVERIFY(Active(&other));

    ask();
    QVERIFY(Active(side()));
}

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
