// SPDX-License-Identifier: GPL-3.0-or-later
// tst_walk : thousands of seeded random user actions through the program's
// real windows, offscreen, with the program's state checked after each one.
// LORVEN_WALK_SEED and LORVEN_WALK_STEPS choose the walk; the seed and the
// step count are printed first, so that a failing walk can be replayed.
// The home, XDG and temporary folders and the working directory point into
// a private tree for the run, which must not change but for the help file
// the walk itself writes.
#include "crashnote.h"
#include "sandbox.h"
#include "walker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTest>

namespace {
constexpr std::uint64_t DefaultSeed = 20261216;
constexpr int DefaultSteps = 3000;

std::uint64_t Seed()
{
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("LORVEN_WALK_SEED").toULongLong(&ok);
    return ok ? seed : DefaultSeed;
}

// The offscreen platform's notes on what it cannot do (raise a window, grab
// the keyboard for a dropped-down list), and QTest's note on the Enter that
// the dropped-down list takes through its event filter, would fill the log
// thousands of times.
QtMessageHandler testLibraryHandler = nullptr;
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    static const char* const notes[] = {
        "This plugin does not support raise()",
        "This plugin does not support grabbing the keyboard",
        "This plugin does not support propagateSizeHints()",
        "Keyboard event not accepted by receiving widget",
    };
    for (const char* note : notes) {
        if (type == QtWarningMsg && text == QLatin1String(note))
            return;
    }
    testLibraryHandler(type, context, text);
}

int Steps()
{
    bool ok = false;
    const int steps = qEnvironmentVariable("LORVEN_WALK_STEPS").toInt(&ok);
    return ok && steps >= 0 ? steps : DefaultSteps;
}
}  // namespace

class TestWalk : public QObject {
    Q_OBJECT
public:
    explicit TestWalk(Sandbox& sandbox) : sandbox_(sandbox) {}

private slots:
    void walk();

private:
    Sandbox& sandbox_;
};

void TestWalk::walk()
{
    QVERIFY2(sandbox_.IsValid(), "no private folder for the walk");
    const std::uint64_t seed = Seed();
    const int steps = Steps();
    // Every second pair of seeds walks with a decimal point instead of the comma.
    QLocale::setDefault(seed & 2 ? QLocale(QLocale::English, QLocale::UnitedStates)
                                 : QLocale(QLocale::Russian, QLocale::Russia));
    qInfo("walk seed %llu, %d steps, locale %s, folder %s", static_cast<unsigned long long>(seed), steps,
          qPrintable(QLocale().name()), qPrintable(sandbox_.Root()));
    testLibraryHandler = qInstallMessageHandler(QuietOffscreenNotes);
    InstallCrashNote();
    QElapsedTimer clock;
    clock.start();
    QString failure;
    {
        Walker walker(seed, steps, sandbox_);
        failure = walker.Run();
        qInfo("walk did: %s", qPrintable(walker.Summary()));
    }
    qInfo("walk took %lld ms", static_cast<long long>(clock.elapsed()));
    qInstallMessageHandler(testLibraryHandler);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

int main(int argc, char* argv[])
{
    // Before the application, so that Qt takes its folders from the sandbox.
    Sandbox sandbox;
    QApplication app(argc, argv);
    TestWalk test(sandbox);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_walk.moc"
