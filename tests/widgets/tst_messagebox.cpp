// SPDX-License-Identifier: GPL-3.0-or-later
// The message box shown for real on the offscreen platform: centred by its
// frame, within its size limits, the text whole and plain, no word alone on
// a wrapped last line, one plain "OK" button that Enter and Esc also close,
// and the program's title as the caption. Each test shows the box through
// ShowMessage and looks at it from inside its modal loop.
#include "widgets/messagebox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

const QString Title = QStringLiteral("Lorven");
const QString BadFrequency = QStringLiteral("Некорректное значение частоты сигнала канала №1 : ");
const QString Sentence = QStringLiteral(
    "Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем выберите тип "
    "линии передачи!");
const QString LowScore =
    QStringLiteral("Вы не набрали нужного количества баллов, только -2 из 10 возможных !");

// count digits in no simple pattern, so that a lost or repeated stretch shows.
QString Digits(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + (i * 7 + i / 10) % 10);
    return digits;
}

// Shows text with ShowMessage and calls inspect with the box while it is up.
// Whatever inspect does or fails, the box is closed afterwards.
void WhileShown(const QString& text, const std::function<void(QDialog*)>& inspect, QWidget* window = nullptr)
{
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        const auto closeBoxes = qScopeGuard([] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                    dialog->reject();
        });
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        inspected = true;
        inspect(box);
    });
    ShowMessage(text, window);
    QVERIFY(inspected);
}

QTextEdit* TextView(const QDialog* box)
{
    return box->findChild<QTextEdit*>(QStringLiteral("MessageText"));
}

// The longest the box lets a line of text be: the line length of a text
// too long for one line, in the application's font.
int LineLimit()
{
    int limit = 0;
    WhileShown(BadFrequency + Digits(300), [&](QDialog* box) {
        const QTextEdit* view = TextView(box);
        QVERIFY(view);
        limit = view->viewport()->width() - 2 * qCeil(view->document()->documentMargin());
    });
    return limit;
}

// font at the largest pixel size at which head fits on a line limit pixels
// long, its letters then spaced out until head is one pixel short of it.
QFont FillingFont(QFont font, const QString& head, int limit)
{
    const auto width = [&] { return QFontMetricsF(font).horizontalAdvance(head); };
    for (int pixels = 40; pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        if (width() <= limit - 1)
            break;
    }
    qreal fits = 0, tooWide = 20;
    for (int step = 0; step < 24; ++step) {
        const qreal spacing = (fits + tooWide) / 2;
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        (width() <= limit - 1 ? fits : tooWide) = spacing;
    }
    font.setLetterSpacing(QFont::AbsoluteSpacing, fits);
    return font;
}

}  // namespace

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void centredWithTheWholePlainText_data();
    void centredWithTheWholePlainText();
    void noWordAloneOnTheLastLine_data();
    void noWordAloneOnTheLastLine();
    void enterAndEscClose_data();
    void enterAndEscClose();
    void keptWithItsWindowAndReadAsAnAlert();

private:
    QFont font_;
};

void TestMessageBox::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(Title);
    font_ = QApplication::font();
}

void TestMessageBox::cleanup()
{
    QApplication::setFont(font_);
}

void TestMessageBox::centredWithTheWholePlainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("short") << QStringLiteral("Файл справки не найден") << false;
    QTest::newRow("sentence") << Sentence << false;
    QTest::newRow("markup") << BadFrequency + QStringLiteral("<b>12</b><i>x</i>") << false;
    QTest::newRow("300 digits") << BadFrequency + Digits(300) + QStringLiteral("x") << false;
    QTest::newRow("taller than the screen") << BadFrequency + Digits(8000) + QStringLiteral("x")
                                            << true;
}

// Centred by its frame on the screen, no wider than half the screen (and
// 600 px) nor taller than three quarters of it; the caption, one "OK"
// button without a picture, holding the focus; the text exactly as given,
// without any formatting, every line within the text area, and all of it
// visible or within the scroll bar's reach.
void TestMessageBox::centredWithTheWholePlainText()
{
    QFETCH(QString, text);
    QFETCH(bool, scrolls);
    WhileShown(text, [&](QDialog* box) {
        const QRectF screen = QGuiApplication::primaryScreen()->geometry();
        const QRectF frame = box->frameGeometry();
        const QPointF offCentre = frame.center() - screen.center();
        QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("frame centre off by %1, %2")
                                .arg(offCentre.x())
                                .arg(offCentre.y())));
        QVERIFY(box->width() <= qMin(600.0, screen.width() / 2));
        QVERIFY(box->height() <= screen.height() * 3 / 4);
        QCOMPARE(box->windowTitle(), Title);

        const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
        QVERIFY(buttons[0]->icon().isNull());
        QCOMPARE(box->focusWidget(), buttons[0]);

        const QTextEdit* view = TextView(box);
        QVERIFY(view);
        QCOMPARE(view->toPlainText(), text);
        const int lineWidth = view->viewport()->width();
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            for (auto run = block.begin(); !run.atEnd(); ++run) {
                const QTextCharFormat format = run.fragment().charFormat();
                QVERIFY(format.fontWeight() <= QFont::Normal && !format.fontItalic()
                        && !format.isAnchor());
            }
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                QVERIFY(layout->lineAt(i).naturalTextWidth() <= lineWidth);
        }
        const int hidden =
            int(std::ceil(view->document()->size().height())) - view->viewport()->height();
        QCOMPARE(hidden > 0, scrolls);
        if (scrolls) {
            QVERIFY(view->verticalScrollBar()->isVisible());
            QVERIFY(view->verticalScrollBar()->maximum() >= hidden);
        }
    });
}

// Texts in a font in which all but their last word just fill the longest
// line the box allows: wrapped at that length, the last word would stand
// alone on the second line.
void TestMessageBox::noWordAloneOnTheLastLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quiz refusal") << LowScore;
    QTest::newRow("sentence") << Sentence;
}

void TestMessageBox::noWordAloneOnTheLastLine()
{
    QFETCH(QString, text);
    const int limit = LineLimit();
    QVERIFY(limit > 0);
    const QFont font = FillingFont(font_, text.left(text.lastIndexOf(u' ')), limit);
    QVERIFY(QFontMetricsF(font).horizontalAdvance(text) > limit);
    QApplication::setFont(font);
    WhileShown(text, [&](QDialog* box) {
        const QTextEdit* view = TextView(box);
        QVERIFY(view);
        const QTextBlock block = view->document()->begin();
        const QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() >= 2);
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        const QString line = block.text().mid(last.textStart(), last.textLength()).trimmed();
        QVERIFY2(line.contains(u' '), qPrintable(QStringLiteral("last line: \"%1\"").arg(line)));
    });
}

void TestMessageBox::enterAndEscClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

// The key goes where the user's would: to the focused button.
void TestMessageBox::enterAndEscClose()
{
    QFETCH(int, key);
    WhileShown(QStringLiteral("Файл справки не найден"), [&](QDialog* box) {
        QVERIFY(box->focusWidget());
        QTest::keyClick(box->focusWidget(), Qt::Key(key));
        QVERIFY(!box->isVisible());
    });
}

// The box is transient for the window the message is about, and a screen
// reader reaches the text from the box: an alert described by the text, with
// its text field named by it.
void TestMessageBox::keptWithItsWindowAndReadAsAnAlert()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString text = QStringLiteral("Частота сигнала выходит за пределы диапазона КТЧ ");
    WhileShown(
        text,
        [&](QDialog* box) {
            QCOMPARE(box->windowHandle()->transientParent(), window.windowHandle());
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(read->role(), QAccessible::AlertMessage);
            QCOMPARE(read->text(QAccessible::Description), text);
            QCOMPARE(TextView(box)->accessibleName(), text);
        },
        &window);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
