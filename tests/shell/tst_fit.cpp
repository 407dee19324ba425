// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of every window fits the place its window gives it, in the
// face it really gets, at the screen sizes of the laboratory's machines: the
// labels, the buttons, check boxes and radio buttons, the group boxes' titles
// and the combo boxes' items.
#include "flowfixture.h"

#include "help/LBAbout.h"
#include "help/LBHelp.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"
#include "tests/control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Captions that are not meant to be read in full, by window and control.
const QStringList NotShown{
    // Only their circles show, at the diagram's labels 8 and 9.
    "fmExample2/rb10", "fmExample2/rb11",
    // Only the boxes show, at the diagram's switches.
    "fmExample3/cb1", "fmExample3/cb2", "fmExample3/cb3",
};
// Line-list items wider than the list's 105 pixels in any face of their size.
const QStringList LongLineItems{"Линейные искажения", "Нелинейные искажения"};
const QStringList LineLists{"fmExample2/bLiniy", "fmExample3/bLiniy3"};

// The text as a caption draws it: a single '&' marks the mnemonic and is not drawn.
QString Drawn(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

class FitCheck {
public:
    explicit FitCheck(QWidget* window) : window_(window) {}

    // Every visible captioned control of the window.
    QStringList Misfits()
    {
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window_) || NotShown.contains(Key(w)))
                continue;
            if (auto* label = qobject_cast<QLabel*>(w))
                Label(label);
            else if (auto* check = qobject_cast<QCheckBox*>(w))
                Indicated(check, QStyle::SE_CheckBoxContents);
            else if (auto* radio = qobject_cast<QRadioButton*>(w))
                Indicated(radio, QStyle::SE_RadioButtonContents);
            else if (auto* push = qobject_cast<QPushButton*>(w))
                Push(push);
            else if (auto* box = qobject_cast<QGroupBox*>(w))
                Group(box);
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                Combo(combo);
        }
        return misfits_;
    }

private:
    // window/control; a control without a name by its parent's name and its kind.
    QString Key(const QWidget* w) const
    {
        const QString name = w->objectName().isEmpty()
            ? w->parentWidget()->objectName() + '.' + w->metaObject()->className()
            : w->objectName();
        return window_->objectName() + '/' + name;
    }

    void Fits(const QWidget* w, const QString& text, QSize needed, QSize available)
    {
        if (needed.width() <= available.width() && needed.height() <= available.height())
            return;
        misfits_ << QStringLiteral("%1 \"%2\": needs %3×%4, has %5×%6")
                        .arg(Key(w), text)
                        .arg(needed.width())
                        .arg(needed.height())
                        .arg(available.width())
                        .arg(available.height());
    }

    // A one-line caption's advance, and the height of its ink: a face's line
    // may be taller than a control the design sized to its letters.
    static QSize OneLine(const QFontMetrics& fm, const QString& text)
    {
        return {fm.horizontalAdvance(text), fm.tightBoundingRect(text).height()};
    }

    void Label(QLabel* label)
    {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return;
        const QFontMetrics fm = label->fontMetrics();
        const int margin = label->margin();
        QRect area = label->contentsRect().marginsRemoved(QMargins(margin, margin, margin, margin));
        area.setLeft(area.left() + std::max(0, label->indent()));
        const QSize needed = label->wordWrap()
            ? fm.boundingRect(QRect(0, 0, area.width(), 1 << 16), Qt::TextWordWrap, label->text()).size()
            : OneLine(fm, label->text());
        Fits(label, label->text(), needed, area.size());
    }

    static QStyleOptionButton Option(const QAbstractButton* b)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        return opt;
    }

    // The text after its icon, as a button lays them out.
    static QSize Needed(const QAbstractButton* b)
    {
        QSize needed = OneLine(b->fontMetrics(), Drawn(b->text()));
        if (!b->icon().isNull()) {
            const QSize icon = b->icon().actualSize(b->iconSize());
            needed.rwidth() += icon.width() + 4;
            needed.rheight() = std::max(needed.height(), icon.height());
        }
        return needed;
    }

    // A check box's or radio button's text, in the area after its indicator.
    void Indicated(QAbstractButton* b, QStyle::SubElement contents)
    {
        const QStyleOptionButton opt = Option(b);
        Fits(b, b->text(), Needed(b), b->style()->subElementRect(contents, &opt, b).size());
    }

    void Push(QPushButton* b)
    {
        QStyleOptionButton opt = Option(b);
        if (b->autoDefault() || b->isDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        Fits(b, b->text(), Needed(b), b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).size());
    }

    // The title within the frame's width, as far from its right end as from its left.
    void Group(QGroupBox* box)
    {
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.lineWidth = 1;
        opt.textAlignment = box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box);
        const int inset = title.left() - frame.left();
        Fits(box, box->title(), QSize(title.width() + 2 * inset, OneLine(box->fontMetrics(), box->title()).height()),
             frame.size());
    }

    // Every item, each of which the list may show as its current text.
    void Combo(QComboBox* combo)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        opt.subControls = QStyle::SC_All;
        // The text is drawn one pixel in from each side of the edit field.
        const QSize field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                           QStyle::SC_ComboBoxEditField, combo)
                                .size() - QSize(2, 0);
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            if (!LineLists.contains(Key(combo)) || !LongLineItems.contains(text))
                Fits(combo, text, OneLine(combo->fontMetrics(), text), field);
        }
    }

    QWidget* window_;
    QStringList misfits_;
};

// Opens a window as the student reaches it: "introduction", "quiz",
// "oscilloscope", "level meter", "help" or "about".
QWidget* Open(const QString& window)
{
    WindowFlow& flow = Flow();
    if (window == "introduction")
        return flow.fmExample();
    Control<QPushButton>(flow.fmExample(), "bbRun")->click();
    if (window == "help") {
        flow.ShowHelp();
        return flow.fmExample4();
    }
    if (window == "about") {
        flow.ShowAbout();
        return flow.AboutBox();
    }
    if (window == "quiz")
        return flow.fmExample1();
    flow.fmExample1()->PAROLDblClick();
    if (window == "oscilloscope")
        return flow.fmExample2();
    flow.fmExample2()->bbRun02Click();
    return flow.fmExample3();
}

}  // namespace

class TestFit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void facesOfTheDesignsFamilies_data();
    void facesOfTheDesignsFamilies();
    void captionsFit_data();
    void captionsFit();

private:
    QTemporaryDir workDir_;
    QString startDir_;
};

void TestFit::init()
{
    // The help viewer reads its file from the working directory.
    startDir_ = QDir::currentPath();
    QVERIFY(workDir_.isValid());
    QDir::setCurrent(workDir_.path());
    QVERIFY(WriteHelpFile("{\\rtf1 help}"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    StartProgram();
}

void TestFit::cleanup()
{
    EndProgram();
    QFile::remove(HelpFileName);
    QDir::setCurrent(startDir_);
}

// Each way a family reaches a control gets the family's stand-in.
void TestFit::facesOfTheDesignsFamilies_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("face");

    QTest::newRow("MS Sans Serif, the window's") << "oscilloscope" << "cbox1" << "Liberation Sans";
    QTest::newRow("MS Sans Serif, a style sheet's") << "quiz" << "Label1" << "Liberation Sans";
    QTest::newRow("the default, a menu's") << "quiz" << "N1" << "Liberation Sans";
    QTest::newRow("Arial") << "oscilloscope" << "lbOutput02" << "Liberation Sans";
    QTest::newRow("Arial Narrow") << "oscilloscope" << "Label1" << "Liberation Sans Narrow";
    QTest::newRow("Times New Roman") << "level meter" << "bLiniy3" << "Liberation Serif";
    QTest::newRow("Garamond") << "level meter" << "Label1" << "Linux Libertine O";
}

void TestFit::facesOfTheDesignsFamilies()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, face);

    const QWidget* w = Open(window)->findChild<QWidget*>(control);
    QVERIFY(w);
    QCOMPARE(QFontInfo(w->font()).family(), face);
}

void TestFit::captionsFit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("state");   // "" as first shown, or "out of phase" (the timing box cleared)
    QTest::addColumn<QSize>("outer");     // none: the window keeps its own size

    const struct {
        const char* window;
        const char* state;
    } rows[] = {
        {"introduction", ""}, {"quiz", ""}, {"oscilloscope", ""}, {"oscilloscope", "out of phase"},
        {"level meter", ""},  {"level meter", "out of phase"},  {"help", ""},
    };
    for (const auto& row : rows)
        for (QSize screen : {QSize(1280, 1024), QSize(1024, 768)}) {
            QString name = QStringLiteral("%1 %2x%3").arg(row.window).arg(screen.width()).arg(screen.height());
            if (*row.state)
                name += QStringLiteral(", ") + row.state;
            QTest::newRow(qPrintable(name)) << QString(row.window) << QString(row.state) << screen;
        }
    QTest::newRow("about") << "about" << "" << QSize();
}

void TestFit::captionsFit()
{
    QFETCH(QString, window);
    QFETCH(QString, state);
    QFETCH(QSize, outer);

    QWidget* const shown = Open(window);
    QVERIFY(shown && shown->isVisible());
    if (outer.isValid())
        SetOuterSize(shown, outer.width(), outer.height());
    if (state == "out of phase") {
        auto* timing = shown->findChild<QCheckBox*>(window == "oscilloscope" ? "cbox1" : "cbox3");
        QVERIFY(timing);
        timing->click();
        QCOMPARE(timing->text(), QStringLiteral("Несинфазно"));
    }
    QCoreApplication::processEvents();

    const QStringList misfits = FitCheck(shown).Misfits();
    QVERIFY2(misfits.isEmpty(), qPrintable("\n" + misfits.join('\n')));
}

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
