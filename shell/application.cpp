// SPDX-License-Identifier: GPL-3.0-or-later
// application : the application object's set-up.
#include "shell/application.h"

#include "lorven/version.h"
#include "shell/programtitle.h"
#include "widgets/pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
bool russianQt = false;

#if defined(__GLIBC__)
// glibc's own starting bound for blocks it maps from the system.
constexpr int LargeBlockBytes = 128 * 1024;
#endif

#ifdef Q_OS_UNIX
// The signal handler's end of a pipe whose other end the event loop watches:
// writing a byte is all a handler may safely do.
int terminationPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

// A path as a D-Bus address writes it: bytes other than letters, digits and
// -_/.\* as %XX.
QByteArray BusAddressPath(const QByteArray& path)
{
    QByteArray out;
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || QByteArrayView("-_/.\\*").contains(c);
        if (plain)
            out += c;
        else
            out += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
    }
    return out;
}
#endif
}  // namespace

std::unique_ptr<RuntimeFolder> PrepareEnvironment()
{
#if defined(__GLIBC__)
    // Blocks of this size and more (the pictures' images, drawn on the
    // drawing threads) come from the system and go back to it when freed.
    // Left to itself, glibc raises this bound to the largest block freed so
    // far, after which such blocks stay in its heaps: the title's drawing
    // scratch would stay resident in the drawing threads' heaps for the
    // whole run.
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
    auto runtime = std::make_unique<RuntimeFolder>();
#ifdef Q_OS_UNIX
    const bool own = !runtime->Private().empty();
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return runtime;
    // A desktop session's bus stands in the user's runtime folder even where
    // the address is not passed on; any other way to a bus is an autolaunch.
    const QString runtimeBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
    if (!own && QFileInfo::exists(runtimeBus) && !QFileInfo(runtimeBus).isFile()
        && !QFileInfo(runtimeBus).isDir())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + BusAddressPath(QFile::encodeName(runtimeBus)));
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
    return runtime;
}

void EndLoopOnTerminationSignals()
{
#ifdef Q_OS_UNIX
    if (terminationPipe[0] >= 0 || ::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        while (::read(terminationPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
#endif
}

void SetUpApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QCoreApplication::setApplicationName(ProgramTitle(QCoreApplication::applicationFilePath()));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    // The installed menu entry is lorven.desktop: named here, the desktop's task
    // bar matches the windows to it and shows its icon (on X11 also through the
    // window class, "Lorven", which the entry gives as StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral("lorven"));
    // One look on every system: Qt's own Fusion style, which Qt uses on Linux
    // without a desktop's theme (Windows' native style would elide the line
    // lists' items and draw other frames).
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
#if defined(Q_OS_WIN)
    // And Fusion's own colours: Windows' system colours are not those of Linux.
    QApplication::setPalette(QApplication::style()->standardPalette());
#endif
    QApplication::setWindowIcon(ProgramIcon());
    // The other windows stay in existence, hidden, once left: only the
    // introduction window's close ends the program (the flow exits the loop).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Every text the student sees is Russian, whatever the desktop's language:
    // also Qt's own, such as the text boxes' context menus.
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    russianQt = qtTexts->load(QStringLiteral("qtbase_ru"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                && QCoreApplication::installTranslator(qtTexts);
}

bool QtTextsInRussian()
{
    return russianQt;
}
