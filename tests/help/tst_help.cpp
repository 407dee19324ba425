// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer and the About box with real widgets, as the window flow
// opens them for the quiz window: the missing help file, one viewer for every
// menu, the file read afresh, "&Выход" placement, the narrowest text,
// unreadable, oversized and too costly files, the About box's ways to close,
// and both windows destroyed with their owner. Each test has a fresh program and a fresh temporary working
// directory, since the help file is looked up there.
#include "help/LBAbout.h"
#include "help/LBHelp.h"
#include "help/helpkeys.h"
#include "rtf/rtfreader.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"
#include "widgets/messagebox.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missingFileOpensNothing();
    void whatIsNoHelpFileIsNamedAndOpensNothing_data();
    void whatIsNoHelpFileIsNamedAndOpensNothing();
    void oneViewerReadsTheFileAfresh();
    void missingFileLaterLeavesViewerAsItWas();
    void hidingTheOwnerKeepsTheViewer();
    void closeButtonFollowsTheRightEdge();
    void narrowestTextIsTheEstimatedOne();
    void unreadableFileIsReported();
    void oversizedFileIsRefused();
    void costlyLayoutIsRefused_data();
    void costlyLayoutIsRefused();
    void aboutBoxClosesAndComesBack();
    void windowsDieWithTheirOwner();
    void firstShownCentredByTheirFrames();
    void keysMoveAmongHeadingsAndSections();

private:
    void WriteHelp(const QByteArray& content);
    TfmExample4* Viewer() const { return flow_->fmExample4(); }
    QTextEdit* Output() const { return Viewer()->findChild<QTextEdit*>("edOutput"); }
    // The quiz window, the side windows' owner.
    TfmExample1* Quiz() const { return flow_->fmExample1(); }

    std::unique_ptr<QTemporaryDir> dir_;
    QString startDir_;
    QStringList messages_;
    std::unique_ptr<WindowFlow> flow_;
};

void TestHelp::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    startDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    messages_.clear();
    SetMessageHook([this](const QString& text) { messages_ << text; });
    flow_ = std::make_unique<WindowFlow>();
    flow_->Start();
    flow_->fmExample()->bbRunClick();   // the quiz window: the menus start from here
}

void TestHelp::cleanup()
{
    flow_.reset();
    SetMessageHook({});
    QDir::setCurrent(startDir_);
    dir_.reset();
}

void TestHelp::WriteHelp(const QByteArray& content)
{
    QFile file(HelpFileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

void TestHelp::missingFileOpensNothing()
{
    flow_->ShowHelp();
    QCOMPARE(messages_, QStringList({"Файл справки не найден"}));
    QCOMPARE(Viewer(), nullptr);
}

// Whatever stands under the help file's name and is no help file is refused
// with a message that says what it is, and no empty viewer opens behind it.
void TestHelp::whatIsNoHelpFileIsNamedAndOpensNothing_data()
{
    QTest::addColumn<QString>("make");     // what is put under the name
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QString unreadable = QStringLiteral("Не удалось прочитать файл справки LORVEN.dac:\n");
    const QString notRtf = QStringLiteral("Файл справки LORVEN.dac — не RTF, а %1.\n"
                                          "Откройте его в текстовом редакторе и сохраните в формате RTF.");
    QTest::newRow("folder") << "folder" << QByteArray() << unreadable + "это папка, а не файл.";
    QTest::newRow("FIFO") << "fifo" << QByteArray() << unreadable + "это канал (FIFO), а не файл.";
    QTest::newRow("device") << "link:/dev/zero" << QByteArray() << unreadable + "это устройство, а не файл.";
    QTest::newRow("link loop") << "link:LORVEN.dac" << QByteArray() << unreadable + "символические ссылки зациклены.";
    QTest::newRow("dangling link") << "link:nowhere.rtf" << QByteArray()
                                   << unreadable + "символическая ссылка ведёт к несуществующему файлу.";
    QTest::newRow("empty file") << "file" << QByteArray()
                                << QStringLiteral("Файл справки LORVEN.dac пуст: в нём нет ни одного знака.");
    // What word processors save in their own formats begins with these bytes.
    QTest::newRow("DOCX, ODT") << "file" << QByteArray("PK\x03\x04\x14\0\0\0\0\0mimetypeapplication/vnd.oasis", 38)
                               << notRtf.arg("документ DOCX или ODT (архив ZIP)");
    QTest::newRow("DOC") << "file" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12)
                         << notRtf.arg("документ DOC (Word 97–2003)");
    QTest::newRow("PDF") << "file" << QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n") << notRtf.arg("документ PDF");
}

void TestHelp::whatIsNoHelpFileIsNamedAndOpensNothing()
{
    QFETCH(QString, make);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (make == "folder")
        QVERIFY(QDir().mkdir(HelpFileName));
    else if (make == "fifo")
        QVERIFY(QProcess::execute("mkfifo", {HelpFileName}) == 0);
    else if (make.startsWith("link:"))
        QVERIFY(QFile::link(make.mid(5), HelpFileName));
    else
        WriteHelp(content);
    flow_->ShowHelp();
    QCOMPARE(messages_, QStringList{message});
    QVERIFY(!Viewer() || !Viewer()->isVisible());
}

void TestHelp::oneViewerReadsTheFileAfresh()
{
    WriteHelp("{\\rtf1\\ansi\\ansicpg1251 \\b \\'cf\\'e5\\'f0\\'e2\\'fb\\'e9}");
    flow_->ShowHelp();
    QVERIFY(Viewer());
    TfmExample4* const viewer = Viewer();
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isWindow());
    QCOMPARE(viewer->parentWidget(), Quiz());
    QCOMPARE(viewer->windowTitle(), QString("Справочная система"));
    QCOMPARE(viewer->frameGeometry().size(), QSize(515, 320));
    QCOMPARE(Output()->toPlainText(), QString("Первый"));
    QVERIFY(Output()->isReadOnly());

    WriteHelp("second, plain");
    flow_->ShowHelp();
    QCOMPARE(Viewer(), viewer);
    QCOMPARE(viewer->parentWidget(), Quiz());
    QCOMPARE(Output()->toPlainText(), QString("second, plain"));
    QVERIFY(messages_.isEmpty());
}

void TestHelp::missingFileLaterLeavesViewerAsItWas()
{
    WriteHelp("second, plain");
    flow_->ShowHelp();
    QVERIFY(QFile::remove(HelpFileName));
    flow_->ShowHelp();
    QCOMPARE(messages_, QStringList{"Файл справки не найден"});
    QVERIFY(Viewer()->isVisible());
    QCOMPARE(Output()->toPlainText(), QString("second, plain"));
}

void TestHelp::hidingTheOwnerKeepsTheViewer()
{
    WriteHelp("text");
    Quiz()->show();
    flow_->ShowHelp();
    Quiz()->hide();
    QVERIFY(Viewer()->isVisible());
    Viewer()->close();
    QVERIFY(!Viewer()->isVisible());
    QVERIFY(Viewer());
}

void TestHelp::closeButtonFollowsTheRightEdge()
{
    WriteHelp("text");
    flow_->ShowHelp();
    auto* close = Viewer()->findChild<QPushButton*>("bbClose");
    QVERIFY(close);
    QCOMPARE(close->text(), QString("&Выход"));
    QCOMPARE(close->size(), QSize(60, 20));
    for (int width : {515, 800, 260}) {
        Viewer()->resize(width, 300);
        QCOMPARE(close->x(), Viewer()->frameGeometry().width() - 100);
        QCOMPARE(close->y(), 7);
    }
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!Viewer()->isVisible());
    flow_->ShowHelp();
    QVERIFY(Viewer()->isVisible());
    QCOMPARE(close->x(), Viewer()->frameGeometry().width() - 100);
}

// However narrow the user makes the viewer, its text is never laid out
// narrower than the reader's layout estimate assumed.
void TestHelp::narrowestTextIsTheEstimatedOne()
{
    WriteHelp("text");
    flow_->ShowHelp();
    Viewer()->resize(10, 300);
    QVERIFY(Output()->viewport()->width() >= RtfLayoutWidth);
    QVERIFY(Viewer()->width() <= 260);  // still as narrow as the placement test makes it
}

// The kernel refuses to read a process's memory at address 0: the file opens
// but its reading fails, which a permission bit cannot show when run as root.
// The message says why in Russian, as every message of the program does.
void TestHelp::unreadableFileIsReported()
{
    if (!QFile::exists("/proc/self/mem"))
        QSKIP("needs /proc/self/mem");
    WriteHelp("kept");
    flow_->ShowHelp();
    QVERIFY(QFile::remove(HelpFileName));
    QVERIFY(QFile::link("/proc/self/mem", HelpFileName));
    flow_->ShowHelp();
    QCOMPARE(messages_, QStringList{"Не удалось прочитать файл справки LORVEN.dac:\n"
                                    "ошибка ввода-вывода: диск или носитель неисправен."});
    QVERIFY(Viewer()->isVisible());
    QCOMPARE(Output()->toPlainText(), QString("kept"));
}

void TestHelp::oversizedFileIsRefused()
{
    WriteHelp("kept");
    flow_->ShowHelp();
    QFile file(HelpFileName);
    QVERIFY(file.resize(RtfMaxBytes + 1));
    flow_->ShowHelp();
    QCOMPARE(messages_, QStringList{"Файл справки LORVEN.dac слишком велик для просмотра: больше 8 МБ."});
    QCOMPARE(Output()->toPlainText(), QString("kept"));
    QVERIFY(file.resize(RtfMaxBytes));
    flow_->ShowHelp();  // the largest file still read
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(Output()->toPlainText().size(), 4);  // "kept" and NULs, which are no text
}

// Small files whose layout would take Qt too long or too much height are
// refused with their own reason, and the viewer keeps what it showed.
void TestHelp::costlyLayoutIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("why");
    QTest::newRow("height") << "{\\rtf1\\fs6552 " + QByteArray("a ").repeated(3400) + "}"
                            << "в окне справки его текст был бы выше 4000000 пикселей";
    QTest::newRow("work") << QByteArray("строка\n").repeated(RtfMaxLines)
                          << "его текст готовился бы к показу дольше нескольких секунд";
    QTest::newRow("paragraph") << QByteArray("слово ").repeated(RtfMaxParagraph / 6 + 1)
                               << "в нём есть абзац длиннее 1000000 знаков";
    QTest::newRow("lines") << QByteArray("\n").repeated(RtfMaxLines + 1) << "больше 100000 строк";
}

void TestHelp::costlyLayoutIsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, why);
    WriteHelp("kept");
    flow_->ShowHelp();
    WriteHelp(content);
    flow_->ShowHelp();
    QCOMPARE(messages_, QStringList{"Файл справки LORVEN.dac слишком велик для просмотра: " + why + "."});
    QCOMPARE(Output()->toPlainText(), QString("kept"));
}

void TestHelp::aboutBoxClosesAndComesBack()
{
    flow_->ShowAbout();
    QVERIFY(flow_->AboutBox());
    TAboutBox* const box = flow_->AboutBox();
    QCOMPARE(box->parentWidget(), Quiz());
    QCOMPARE(box->windowTitle(), QString("О программе Лорвен"));
    QCOMPARE(box->size(), QSize(306, 213));
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    auto* ok = box->findChild<QPushButton*>("OKButton");
    QVERIFY(ok && ok->isDefault());

    const std::function<void()> closers[] = {
        [&] { QTest::mouseClick(ok, Qt::LeftButton); },
        [&] { QTest::keyClick(box, Qt::Key_Return); },
        [&] { box->close(); },
    };
    for (const auto& closeIt : closers) {
        closeIt();
        QVERIFY(!box->isVisible());
        flow_->ShowAbout();
        QCOMPARE(flow_->AboutBox(), box);
        QCOMPARE(box->parentWidget(), Quiz());
        QVERIFY(box->isVisible());
    }
    Quiz()->show();
    Quiz()->hide();
    QVERIFY(box->isVisible());  // a window of its own, not hidden with its owner
}

void TestHelp::windowsDieWithTheirOwner()
{
    WriteHelp("text");
    flow_->ShowHelp();
    flow_->ShowAbout();
    QPointer<TfmExample4> viewer = flow_->fmExample4();
    QPointer<TAboutBox> box = flow_->AboutBox();
    QVERIFY(viewer && box);
    // Another window whose menu asked for them is not their owner.
    Quiz()->PAROLDblClick();
    QVERIFY(flow_->fmExample2());
    delete flow_->fmExample2();
    QVERIFY(viewer && box);
    delete Quiz();
    QVERIFY(!viewer && !box);
    QCOMPARE(flow_->fmExample4(), nullptr);
    QCOMPARE(flow_->AboutBox(), nullptr);
}

// Both side windows first appear centred on the screen by their whole frame
// (title bar and borders included), the viewer 515 × 320 with its frame.
void TestHelp::firstShownCentredByTheirFrames()
{
    WriteHelp("text");
    flow_->ShowHelp();
    flow_->ShowAbout();
    for (QWidget* window : {static_cast<QWidget*>(flow_->fmExample4()), static_cast<QWidget*>(flow_->AboutBox())}) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        QVERIFY2(frame.size() != window->size(), "the platform gives windows a frame");
        const QPoint off = frame.center() - window->screen()->geometry().center();
        QVERIFY2(off.manhattanLength() <= 2, qPrintable(window->objectName()));
    }
    QCOMPARE(flow_->fmExample4()->frameGeometry().size(), QSize(515, 320));
}

// Ctrl+Down and Ctrl+Up go from heading to heading, Enter on a line of the
// contents goes to its section, Esc closes the viewer; the shipped help's
// headings are found as such.
void TestHelp::keysMoveAmongHeadingsAndSections()
{
    WriteHelp("{\\rtf1\\ansi\\fs22 {\\b\\fs30 Contents}\\par 1. First\\par 2. Second\\par "
              "{\\b\\fs30 1. First}\\par Some {\\b bold} text.\\par {\\b\\fs26 2.\\~Second}\\par More text.\\par}");
    flow_->ShowHelp();
    QTextEdit* text = Output();
    QVERIFY(text);
    text->setFocus();
    auto block = [text] { return text->textCursor().block().blockNumber(); };
    QCOMPARE(block(), 0);
    QTest::keyClick(text, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(block(), 3);
    QTest::keyClick(text, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(block(), 5);
    QTest::keyClick(text, Qt::Key_Down, Qt::ControlModifier);   // no heading after: the caret stays
    QCOMPARE(block(), 5);
    QTest::keyClick(text, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(block(), 3);
    QTest::keyClick(text, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(block(), 0);
    text->setTextCursor(QTextCursor(text->document()->findBlockByNumber(2)));
    QTest::keyClick(text, Qt::Key_Return);   // "2. Second" of the contents
    QCOMPARE(block(), 5);
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!Viewer()->isVisible());

    QFile shipped(QStringLiteral(LORVEN_HELP_FILE));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    WriteHelp(shipped.readAll());
    flow_->ShowHelp();
    QStringList headings;
    for (int b = 0; b < text->document()->blockCount(); ++b)
        if (IsHeading(*text->document(), b))
            headings << text->document()->findBlockByNumber(b).text().simplified();
    QVERIFY2(headings.contains("13.3. Справка") && headings.contains("3.1. Временное разделение каналов")
                 && headings.count("1. Цель работы") == 1,
             qPrintable(headings.join(" | ")));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
