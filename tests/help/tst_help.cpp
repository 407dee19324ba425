// The help viewer and the About box with real widgets: the missing help file,
// one viewer for every owner, the file read afresh, "&Выход" placement,
// unreadable and oversized files, the About box's ways to close, and both
// windows destroyed with their owner. The working directory is a fresh
// temporary folder, since the help file is looked up there.
#include "help/rtfreader.h"
#include "shell/LBAbout.h"
#include "shell/LBHelp.h"
#include "shell/messagebox.h"

#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void missingFileOpensNothing();
    void oneViewerReadsTheFileAfresh();
    void missingFileLaterLeavesViewerAsItWas();
    void hidingTheOwnerKeepsTheViewer();
    void closeButtonFollowsTheRightEdge();
    void unreadableFileIsReported();
    void oversizedFileIsRefused();
    void aboutBoxClosesAndComesBack();
    void windowsDieWithTheirOwner();

private:
    void WriteHelp(const QByteArray& content);
    QTextEdit* Output() const { return fmExample4->findChild<QTextEdit*>("edOutput"); }

    QTemporaryDir dir_;
    QStringList messages_;
    QMainWindow* quiz_ = nullptr;   // stands for the quiz window, the side windows' owner
    QMainWindow* meter_ = nullptr;  // another window whose menu asks for them
};

void TestHelp::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
    SetMessageHook([this](const QString& text) { messages_ << text; });
    quiz_ = new QMainWindow;
    meter_ = new QMainWindow;
}

void TestHelp::WriteHelp(const QByteArray& content)
{
    QFile file(HelpFileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

void TestHelp::missingFileOpensNothing()
{
    ShowHelpViewer(quiz_);
    QVERIFY(QDir().mkdir(HelpFileName));  // a folder of that name is no help file
    ShowHelpViewer(meter_);
    QVERIFY(QDir().rmdir(HelpFileName));
    QCOMPARE(messages_, QStringList({"Файл справки не найден", "Файл справки не найден"}));
    QCOMPARE(fmExample4, nullptr);
    messages_.clear();
}

void TestHelp::oneViewerReadsTheFileAfresh()
{
    WriteHelp("{\\rtf1\\ansi\\ansicpg1251 \\b \\'cf\\'e5\\'f0\\'e2\\'fb\\'e9}");
    ShowHelpViewer(quiz_);
    QVERIFY(fmExample4);
    TfmExample4* const viewer = fmExample4;
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isWindow());
    QCOMPARE(viewer->parentWidget(), quiz_);
    QCOMPARE(viewer->windowTitle(), QString("Справочная система"));
    QCOMPARE(viewer->frameGeometry().size(), QSize(515, 320));
    QCOMPARE(Output()->toPlainText(), QString("Первый"));
    QVERIFY(Output()->isReadOnly());

    WriteHelp("second, plain");
    ShowHelpViewer(meter_);
    QCOMPARE(fmExample4, viewer);
    QCOMPARE(viewer->parentWidget(), quiz_);
    QCOMPARE(Output()->toPlainText(), QString("second, plain"));
    QVERIFY(messages_.isEmpty());
}

void TestHelp::missingFileLaterLeavesViewerAsItWas()
{
    QVERIFY(QFile::remove(HelpFileName));
    ShowHelpViewer(meter_);
    QCOMPARE(messages_, QStringList{"Файл справки не найден"});
    QVERIFY(fmExample4->isVisible());
    QCOMPARE(Output()->toPlainText(), QString("second, plain"));
    messages_.clear();
}

void TestHelp::hidingTheOwnerKeepsTheViewer()
{
    WriteHelp("text");
    quiz_->show();
    ShowHelpViewer(quiz_);
    quiz_->hide();
    QVERIFY(fmExample4->isVisible());
    fmExample4->close();
    QVERIFY(!fmExample4->isVisible());
    QVERIFY(fmExample4);
}

void TestHelp::closeButtonFollowsTheRightEdge()
{
    ShowHelpViewer(quiz_);
    auto* close = fmExample4->findChild<QPushButton*>("bbClose");
    QVERIFY(close);
    QCOMPARE(close->text(), QString("&Выход"));
    QCOMPARE(close->size(), QSize(60, 20));
    for (int width : {515, 800, 260}) {
        fmExample4->resize(width, 300);
        QCOMPARE(close->x(), fmExample4->frameGeometry().width() - 100);
        QCOMPARE(close->y(), 7);
    }
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!fmExample4->isVisible());
    ShowHelpViewer(meter_);
    QVERIFY(fmExample4->isVisible());
    QCOMPARE(close->x(), fmExample4->frameGeometry().width() - 100);
}

// The kernel refuses to read a process's memory at address 0: the file opens
// but its reading fails, which a permission bit cannot show when run as root.
void TestHelp::unreadableFileIsReported()
{
    if (!QFile::exists("/proc/self/mem"))
        QSKIP("needs /proc/self/mem");
    WriteHelp("kept");
    ShowHelpViewer(quiz_);
    QVERIFY(QFile::remove(HelpFileName));
    QVERIFY(QFile::link("/proc/self/mem", HelpFileName));
    ShowHelpViewer(quiz_);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith("Не удалось прочитать файл справки LORVEN.dac:\n"), qPrintable(messages_[0]));
    QVERIFY(messages_[0].size() > 48);  // the system's own error text follows
    QVERIFY(fmExample4->isVisible());
    QCOMPARE(Output()->toPlainText(), QString("kept"));
    QVERIFY(QFile::remove(HelpFileName));
    messages_.clear();
}

void TestHelp::oversizedFileIsRefused()
{
    WriteHelp("kept");
    ShowHelpViewer(quiz_);
    QFile file(HelpFileName);
    QVERIFY(file.resize(RtfMaxBytes + 1));
    ShowHelpViewer(quiz_);
    QCOMPARE(messages_, QStringList{"Файл справки LORVEN.dac слишком велик для просмотра: больше 8 МБ или 100000 строк."});
    QCOMPARE(Output()->toPlainText(), QString("kept"));
    QVERIFY(file.resize(RtfMaxBytes));
    ShowHelpViewer(quiz_);  // the largest file still read
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(Output()->toPlainText().size(), 4);  // "kept" and NULs, which are no text
    messages_.clear();
}

void TestHelp::aboutBoxClosesAndComesBack()
{
    ShowAboutBox(quiz_);
    QVERIFY(AboutBox);
    TAboutBox* const box = AboutBox;
    QCOMPARE(box->parentWidget(), quiz_);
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
        ShowAboutBox(meter_);
        QCOMPARE(AboutBox, box);
        QCOMPARE(box->parentWidget(), quiz_);
        QVERIFY(box->isVisible());
    }
    quiz_->show();
    quiz_->hide();
    QVERIFY(box->isVisible());  // a window of its own, not hidden with its owner
}

void TestHelp::windowsDieWithTheirOwner()
{
    QPointer<TfmExample4> viewer = fmExample4;
    QPointer<TAboutBox> box = AboutBox;
    QVERIFY(viewer && box);
    delete meter_;
    QVERIFY(viewer && box);
    delete quiz_;
    QVERIFY(!viewer && !box);
    QCOMPARE(fmExample4, nullptr);
    QCOMPARE(AboutBox, nullptr);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
