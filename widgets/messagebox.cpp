// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/messagebox.h"

#include "widgets/accessibility.h"
#include "widgets/place.h"
#include "widgets/placement.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The text area is at most this wide, and never wider than this share of the screen.
constexpr int MaxTextWidth = 600;
constexpr double MaxWidthShare = 0.5;
// The box's client area takes at most this share of the screen's height; a
// taller text scrolls inside it.
constexpr double MaxHeightShare = 0.75;
// To keep a word from standing alone on a paragraph's last line, the text may
// be narrowed down to this share of the width it would otherwise have.
constexpr double NarrowestShare = 0.85;

MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

// Lays the document's paragraphs out with lines textWidth pixels long.
void LayOut(QTextDocument* document, int textWidth)
{
    document->setTextWidth(textWidth + 2 * document->documentMargin());
}

struct Breaks {
    bool loneLastWord = false;   // a wrapped paragraph ends with one whole word on its line
    int insideWords = 0;         // lines that begin in the middle of a word
};

Breaks LineBreaks(const QTextDocument* document)
{
    Breaks breaks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            if (!text.at(start - 1).isSpace())
                ++breaks.insideWords;
        }
        if (layout->lineCount() < 2)
            continue;
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        const QString line = text.mid(last.textStart(), last.textLength()).trimmed();
        const bool wholeWord = text.at(last.textStart() - 1).isSpace();
        if (wholeWord && !line.isEmpty() && std::none_of(line.begin(), line.end(), [](QChar c) {
                return c.isSpace();
            }))
            breaks.loneLastWord = true;
    }
    return breaks;
}

// The width of the text's lines: its own width when that fits maxWidth,
// otherwise maxWidth, or the widest width a little narrower that leaves no
// paragraph ending in a lone word without cutting a word that maxWidth keeps
// whole. Leaves the document laid out at that width.
int ChooseTextWidth(QTextDocument* document, int maxWidth)
{
    document->setTextWidth(-1);
    const int natural = int(std::ceil(document->idealWidth() - 2 * document->documentMargin()));
    if (natural <= maxWidth) {
        LayOut(document, natural);
        return natural;
    }
    LayOut(document, maxWidth);
    const Breaks atMax = LineBreaks(document);
    if (atMax.loneLastWord) {
        for (int width = maxWidth - 1; width >= int(maxWidth * NarrowestShare); --width) {
            LayOut(document, width);
            const Breaks narrower = LineBreaks(document);
            if (!narrower.loneLastWord && narrower.insideWords <= atMax.insideWords)
                return width;
        }
        LayOut(document, maxWidth);
    }
    return maxWidth;
}

// The message box: the text, plain and wrapped, above one "OK" button,
// centred on its screen by its whole frame.
class MessageDialog : public QDialog {
public:
    MessageDialog(const QString& text, QScreen* screen, QWidget* window);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitText(QTextEdit* view, const QString& text);
    void CentreIfFrameChanged();
    void Centre(const QMargins& frame);

    QScreen* screen_;
    std::optional<QMargins> centredWith_;   // the frame the box was last centred with
    QSize centredSize_;
};

MessageDialog::MessageDialog(const QString& text, QScreen* screen, QWidget* window)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint),
      screen_(screen)
{
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // A screen reader speaks an alert whole: the title, then the text, which
    // is also the box's description and the name of its text field.
    AnnounceAs(this, QAccessible::AlertMessage);
    setAccessibleDescription(text);
    if (screen_)
        setScreen(screen_);
    // Transient for the window, so that the window manager keeps the box
    // with it and gives it no minimize button; not its child, so that the
    // box keeps the application's font and colours.
    if (window) {
        winId();
        windowHandle()->setTransientParent(window->windowHandle());
    }

    // Read-only and plain: markup in the text is shown as typed. The view
    // looks like the box's own background and never takes the focus.
    auto* view = Make<QTextEdit>(this, "MessageText");
    view->setReadOnly(true);
    view->setAcceptRichText(false);
    view->setUndoRedoEnabled(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->document()->setDocumentMargin(0);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    view->setPalette(palette);
    view->setPlainText(text);
    view->setAccessibleName(text);

    // A plain button: no stock picture, whatever the desktop's style.
    auto* ok = Make<QPushButton>(this, "OKButton", QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(view);
    layout->addLayout(buttons);

    FitText(view, text);
    ok->setFocus();
    layout->activate();
}

// The view's size: the text's chosen width and all its lines, or, when they
// would make the box taller than its share of the screen, as many as fit,
// with a scroll bar beside them.
void MessageDialog::FitText(QTextEdit* view, const QString& text)
{
    const QRect area = screen_ ? screen_->geometry() : QRect(0, 0, 2 * MaxTextWidth, 1024);
    const QMargins margins = layout()->contentsMargins();
    const int maxWidth = std::min(MaxTextWidth, int(area.width() * MaxWidthShare))
                         - margins.left() - margins.right();
    const int around = margins.top() + margins.bottom() + layout()->spacing()
                       + findChild<QPushButton*>()->sizeHint().height();
    const int maxHeight = int(area.height() * MaxHeightShare) - around;

    // Measured on a copy with the view's font and wrapping: the view lays
    // its own document out again whenever it is resized.
    QTextDocument measured;
    measured.setDefaultFont(view->document()->defaultFont());
    measured.setDefaultTextOption(view->document()->defaultTextOption());
    measured.setDocumentMargin(view->document()->documentMargin());
    measured.setPlainText(text);
    int width = ChooseTextWidth(&measured, maxWidth);
    int height = int(std::ceil(measured.size().height()));
    int scrollBar = 0;
    if (height > maxHeight) {
        scrollBar = view->verticalScrollBar()->sizeHint().width();
        width = ChooseTextWidth(&measured, maxWidth - scrollBar);
        height = maxHeight;
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    view->setFixedSize(width + scrollBar, height);
}

// The box is centred when it is shown, with the frame it has then. Under a
// window manager the frame (title bar and borders) is known only once the box
// is mapped, by its first expose at the latest; whenever the frame or the
// box's size differs from the one it was last centred with, it is centred
// again. A move by the user changes neither, so the box stays where it is put.
bool MessageDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* window = windowHandle())
            window->installEventFilter(this);
        CentreIfFrameChanged();
        AnnounceAlert(this);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (isVisible())
            CentreIfFrameChanged();
        break;
    default:
        break;
    }
    return handled;
}

bool MessageDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible())
        CentreIfFrameChanged();
    return QDialog::eventFilter(watched, event);
}

void MessageDialog::CentreIfFrameChanged()
{
    const QWindow* window = windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    if (centredWith_ != frame || centredSize_ != size())
        Centre(frame);
}

void MessageDialog::Centre(const QMargins& frame)
{
    centredWith_ = frame;
    centredSize_ = size();
    if (!screen_)
        return;
    setGeometry(QRect(CentredClientPosition(screen_->geometry(), size(), frame), size()));
}

}  // namespace

void SetMessageHook(MessageHook hook)
{
    Hook() = std::move(hook);
}

void ShowMessage(const QString& text, QWidget* window)
{
    if (Hook()) {
        Hook()(text);
        return;
    }
    // The box belongs to the window the message is about, or else to the
    // active one: the window manager keeps it over that window, and it
    // cannot be minimized on its own. It is shown on that window's screen.
    if (!window || !window->isVisible())
        window = QApplication::activeWindow();
    if (window && !window->isVisible())
        window = nullptr;
    if (window)
        window = window->window();
    MessageDialog box(text, window ? window->screen() : QGuiApplication::primaryScreen(), window);
    box.exec();
}
