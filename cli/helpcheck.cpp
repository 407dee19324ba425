// SPDX-License-Identifier: GPL-3.0-or-later
// lorven-helpcheck : what the help viewer would do with a help file, for a
// department that writes its own. It loads the file into the real viewer,
// off the screen, at the viewer's first size:
//   lorven-helpcheck FILE          a report in Russian: shown, shown as plain
//                                  text, or refused and why; the pages it
//                                  fills; the control words it does not show
//   lorven-helpcheck --text FILE   the text the viewer would show
//   lorven-helpcheck --html FILE   the document the viewer would show, as an
//                                  HTML page (the browser version's help)
//   lorven-helpcheck --version     the program's version
// Exit status: 0 shown, 1 unreadable, 2 wrong arguments, 3 refused (empty,
// too large, or a word processor's own format).
#include "help/LBHelp.h"
#include "rtf/rtfreader.h"
#include "files/runtimefolder.h"
#include "files/signalcleanup.h"
#include "lorven/version.h"
#include "widgets/messagebox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextEdit>

#include <cmath>
#include <cstdio>

namespace {

enum Status { Shown = 0, Unreadable = 1, Usage = 2, Refused = 3 };

void Print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}

QString Number(double value)
{
    return QLocale(QLocale::Russian).toString(qint64(std::llround(value)));
}

QString Report(const QString& path, const HelpLoad& load, QTextEdit* output)
{
    QString report = QStringLiteral("Файл справки: %1 (байт: %2).\n")
                         .arg(QDir::toNativeSeparators(path), Number(double(QFileInfo(path).size())));
    switch (load.kind) {
    case HelpLoad::Missing: case HelpLoad::Unreadable:
        return report + QStringLiteral("Итог: программа его не прочтёт.\n") + load.message + u'\n';
    case HelpLoad::Empty: case HelpLoad::TooLarge: case HelpLoad::NotRtf:
        report += QStringLiteral("Итог: программа его не покажет.\n") + load.message + u'\n';
        break;
    case HelpLoad::Shown:
        report += load.outcome.result == RtfResult::Rich
                      ? QStringLiteral("Итог: программа покажет его как форматированный текст (RTF).\n")
                      : QStringLiteral("Итог: программа покажет его как простой текст (заголовка RTF «{\\rtf» в нём нет).\n");
        break;
    }
    const RtfLayout& layout = load.outcome.layout;
    if (load.kind == HelpLoad::Shown) {
        const double height = output->document()->documentLayout()->documentSize().height();
        const int page = std::max(1, output->viewport()->height());
        report += QStringLiteral("Абзацев: %1; знаков: %2.\n")
                      .arg(Number(double(layout.paragraphs)), Number(double(layout.characters)));
        report += QStringLiteral("Окно справки первоначального размера (текст %1 × %2 пикс.): "
                                 "страниц — %3, высота текста — %4 пикс.\n")
                      .arg(output->viewport()->width())
                      .arg(page)
                      .arg(Number(std::ceil(height / page)), Number(height));
    }
    if (load.kind == HelpLoad::Shown || load.outcome.limit > RtfLimit::Lines) {
        report += QStringLiteral("Оценка до показа для самого узкого окна (текст шириной %1 пикс.)%2:\n"
                                 "  высота текста — %3 из %4 пикс.;\n"
                                 "  работа вёрстки — %5 из %6 ед.;\n"
                                 "  самый длинный абзац — %7 из %8 знаков.\n")
                      .arg(RtfLayoutWidth)
                      .arg(load.kind == HelpLoad::Shown ? QString() : QStringLiteral(", прерванная на превышении"))
                      .arg(Number(layout.height), Number(RtfMaxHeight), Number(double(layout.work)),
                           Number(double(RtfMaxWork)), Number(double(layout.longestParagraph)),
                           Number(double(RtfMaxParagraph)));
    }
    if (!load.outcome.unshown.empty()) {
        QStringList words;
        for (const auto& [word, count] : load.outcome.unshown)
            words << QStringLiteral("\\%1 (%2)").arg(QString::fromLatin1(word), Number(double(count)));
        report += QStringLiteral("Не показываются управляющие слова: %1.\n").arg(words.join(QStringLiteral(", ")));
    }
    return report;
}

// Qt's own notes on the platform go nowhere: the report is the output.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, text + u'\n');
}

}  // namespace

int main(int argc, char** argv)
{
    // A check needs no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    // Qt's runtime folder a private one where the session's is unusable,
    // removed at the end or by a termination signal.
    const RuntimeFolder runtime;
    EndCleanlyOnSignals();
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--version")}) {
        Print(stdout, QStringLiteral("lorven-helpcheck (Лорвен) %1\n").arg(QString::fromLatin1(ProgramVersion)));
        return Shown;
    }
    const bool textOnly = args.removeAll(QStringLiteral("--text")) > 0;
    const bool html = args.removeAll(QStringLiteral("--html")) > 0;
    if (args.size() != 1 || args[0].startsWith(u'-') || (textOnly && html)) {
        Print(stderr, QStringLiteral("Использование: lorven-helpcheck [--text | --html] ФАЙЛ | --version\n"
                                     "  без --text: отчёт о том, как программа покажет файл справки;\n"
                                     "  с --text: текст, который программа покажет;\n"
                                     "  с --html: то же оформленным, страницей HTML (справка версии для браузера).\n"
                                     "Код выхода: 0 — покажет, 1 — не прочтёт, 3 — не покажет (пуст, слишком велик или не RTF).\n"));
        return Usage;
    }
    const QString path = args[0];
    if (!HelpFileExists(path)) {
        Print(stderr, HelpFileMissingText(path) + u'\n');
        return Unreadable;
    }

    SetMessageHook([](const QString&) {});  // the messages are reported below, not shown
    TfmExample4 viewer(nullptr);
    viewer.show();
    const HelpLoad load = viewer.LoadHelpFile(path);
    auto* output = viewer.findChild<QTextEdit*>(QStringLiteral("edOutput"));
    const Status status = load.kind == HelpLoad::Shown ? Shown
                          : load.kind == HelpLoad::Missing || load.kind == HelpLoad::Unreadable ? Unreadable
                                                                                                 : Refused;
    if (textOnly || html) {
        if (status == Shown)
            Print(stdout, html ? output->document()->toHtml() : ShownText(*output->document()));
        else
            Print(stderr, load.message + u'\n');
    } else {
        Print(stdout, Report(path, load, output));
    }
    return status;
}
