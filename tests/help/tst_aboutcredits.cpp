// SPDX-License-Identifier: GPL-3.0-or-later
// The About box's credits and version, settings of the build: the box shows
// the values the build was configured with, in full and unbroken, never breaks
// a line between two initials, and every text wraps within its place without
// running over another. Built twice — with this build's credits and version,
// and with long credits full of quotes, backslashes, line breaks and initials
// and the longest local version (tests/help/CMakeLists.txt), which must reach
// the box unchanged.
#include "help/LBAbout.h"

#include "lorven/credits.h"
#include "lorven/version.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtTest>

#include <memory>

namespace {

struct Credits {
    QString author, department, supervisor, version;
};

#ifdef LORVEN_LONG_CREDITS
// What tests/help/CMakeLists.txt writes into this build's credits header.
const Credits Expected{
    R"(Авторский коллектив кафедры "Связь" под руководством профессора)",
    R"(многоканальных телекоммуникационных систем; сетей и устройств связи \ радиосвязи, радиовещания и телевидения \n @PROJECT_VERSION@ \")",
    LORVEN_LONG_SUPERVISOR,
    LORVEN_LONG_VERSION,
};
#else
const Credits Expected{QString::fromUtf8(AboutAuthor), QString::fromUtf8(AboutDepartment),
                       QString::fromUtf8(AboutSupervisor), QString::fromLatin1(ProgramVersion)};
#endif

const char* const CreditLabels[] = {"ProductName", "Copyright", "AuthorName",
                                    "Comments",    "ChiefName", "Version"};

// The lines a word-wrapped label breaks its text into at its width.
QStringList WrappedLines(const QLabel& label)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& paragraph : label.text().split(u'\n')) {
        QTextLayout layout(paragraph, label.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label.width());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace

class TestAboutCredits : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showsTheCreditsUnchanged();
    void initialsStayOnOneLine();
    void textsWrapWithinTheirPlaces();

private:
    QLabel* Label(const char* name) const { return box_->findChild<QLabel*>(name); }

    std::unique_ptr<TAboutBox> box_;
};

void TestAboutCredits::init()
{
    box_ = std::make_unique<TAboutBox>(nullptr);
    box_->show();
    QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
}

void TestAboutCredits::cleanup()
{
    box_.reset();
}

void TestAboutCredits::showsTheCreditsUnchanged()
{
    // As the student reads them: a word too wide for its line may break, with
    // a hyphen, and initials are held together by no-break spaces.
    const auto shown = [this](const char* name) {
        return Label(name)->text().remove(QChar::SoftHyphen).replace(QChar::Nbsp, u' ');
    };
    QCOMPARE(shown("AuthorName"), Expected.author);
    QCOMPARE(shown("Comments"), "Заказчик: кафедра " + Expected.department + ". Руководитель проекта:");
    QCOMPARE(shown("ChiefName"), Expected.supervisor);
    QCOMPARE(shown("Version"), "Версия 2.2 (" + Expected.version + ")");
    for (const char* name : CreditLabels)
        QVERIFY2(!Label(name)->text().contains('['), name);   // no placeholder left to fill in

    // A screen reader reads the credits with the box.
    const QString spoken = QAccessible::queryAccessibleInterface(box_.get())->text(QAccessible::Description);
    for (const QString& credit : {Expected.author, Expected.department, Expected.supervisor})
        QVERIFY2(spoken.contains(credit), qPrintable(spoken));
}

// «Петров П. П.» never shows as «Петров П.» above «П.», nor as «Петров»
// above «П. П.»; «К. К. Константинопольский» keeps its initials with the surname.
void TestAboutCredits::initialsStayOnOneLine()
{
    static const QRegularExpression endsWithInitial(QStringLiteral("(?<!\\p{L})\\p{Lu}\\.\\s*$"));
    static const QRegularExpression startsWithInitial(QStringLiteral("^\\p{Lu}\\.(?!\\p{L})"));
    static const QRegularExpression endsWithSurname(QStringLiteral("\\p{Lu}\\p{Ll}+\\s*$"));
    static const QRegularExpression startsWithName(QStringLiteral("^\\p{Lu}\\p{Ll}"));
    for (const char* name : {"AuthorName", "Comments", "ChiefName"}) {
        const QStringList lines = WrappedLines(*Label(name));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString& before = lines[i - 1];
            const QString& after = lines[i];
            QVERIFY2(!(before.contains(endsWithInitial) && after.contains(startsWithInitial)) &&
                         !(before.contains(endsWithSurname) && after.contains(startsWithInitial)) &&
                         !(before.contains(endsWithInitial) && after.contains(startsWithName)),
                     qPrintable(QStringLiteral("%1: %2").arg(name, lines.join(u'|'))));
        }
    }
}

void TestAboutCredits::textsWrapWithinTheirPlaces()
{
    QWidget* const panel = Label("AuthorName")->parentWidget();
    QList<QRect> taken{box_->findChild<QLabel*>("ProgramIcon")->geometry()};
    for (const char* name : CreditLabels) {
        QLabel* const label = Label(name);
        const QRect place = label->geometry();
        // The text as the label lays it out: word-wrapped to its width when it wraps.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, place.width(), 10000), flags,
                                                             label->text());
        QVERIFY2(text.width() <= place.width() && text.height() <= place.height(),
                 qPrintable(QString("%1: %2×%3 in %4×%5").arg(name).arg(text.width()).arg(text.height())
                                .arg(place.width()).arg(place.height())));
        QVERIFY2(panel->rect().contains(place), name);
        for (const QRect& other : taken)
            QVERIFY2(!other.intersects(place), name);
        taken << place;
    }
    // The supervisor's name stands right of the end of the department's text.
    QCOMPARE(Label("ChiefName")->geometry().bottom(), Label("Comments")->geometry().bottom());
    QVERIFY(Label("ChiefName")->x() > Label("Comments")->geometry().right());

    auto* const ok = box_->findChild<QPushButton*>("OKButton");
    QVERIFY(ok->y() > panel->geometry().bottom());
    QVERIFY(box_->rect().contains(ok->geometry()));
    QVERIFY(box_->rect().contains(panel->geometry()));
}

QTEST_MAIN(TestAboutCredits)
#include "tst_aboutcredits.moc"
