// SPDX-License-Identifier: GPL-3.0-or-later
// helpkeys : the help viewer's keys for moving among headings and sections.
#include "help/helpkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace {

// A heading is shorter than this many characters.
constexpr int HeadingLength = 200;
// And at least this much larger than the text's usual size.
constexpr qreal HeadingScale = 1.1;

// The point size of most of the text: the median of the paragraphs' first sizes.
qreal UsualSize(const QTextDocument& document)
{
    std::vector<qreal> sizes;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (b.length() > 1)
            sizes.push_back(b.begin().fragment().charFormat().font().pointSizeF());
    if (sizes.empty())
        return 0;
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    return sizes[sizes.size() / 2];
}

bool HeadingBlock(const QTextBlock& block, qreal usual)
{
    const QString text = block.text().trimmed();
    if (text.isEmpty() || text.size() > HeadingLength)
        return false;
    for (auto f = block.begin(); !f.atEnd(); ++f) {
        const QTextCharFormat format = f.fragment().charFormat();
        if (!f.fragment().text().trimmed().isEmpty()
            && (format.fontWeight() < QFont::Bold || format.font().pointSizeF() < usual * HeadingScale))
            return false;
    }
    return true;
}

// The words of a line, its blanks (no-break ones too) made one.
QString Words(const QString& text)
{
    QString plain = text;
    plain.replace(QChar(0x00A0), QLatin1Char(' '));
    return plain.simplified();
}

class HelpKeys : public QObject {
public:
    explicit HelpKeys(QTextEdit* text) : QObject(text), text_(text) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() == Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))
            return ToHeading(key->key() == Qt::Key_Down ? 1 : -1);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return ToSection();
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Escape) {
            text_->window()->close();
            return true;
        }
        return false;
    }

private:
    void MoveTo(const QTextBlock& block)
    {
        QTextCursor caret(block);
        text_->setTextCursor(caret);
        text_->ensureCursorVisible();
    }

    // The next (or previous) heading from the caret's paragraph; none: the caret stays.
    bool ToHeading(int direction)
    {
        const QTextDocument& document = *text_->document();
        const qreal usual = UsualSize(document);
        QTextBlock block = text_->textCursor().block();
        for (block = direction > 0 ? block.next() : block.previous(); block.isValid();
             block = direction > 0 ? block.next() : block.previous())
            if (HeadingBlock(block, usual)) {
                MoveTo(block);
                break;
            }
        return true;
    }

    // On a line of the contents: the heading after it with the same words.
    bool ToSection()
    {
        const QTextDocument& document = *text_->document();
        const QTextBlock here = text_->textCursor().block();
        const QString entry = Words(here.text());
        const qreal usual = UsualSize(document);
        if (entry.isEmpty() || HeadingBlock(here, usual))
            return false;
        for (QTextBlock b = here.next(); b.isValid(); b = b.next())
            if (Words(b.text()) == entry && HeadingBlock(b, usual)) {
                MoveTo(b);
                return true;
            }
        return false;
    }

    QTextEdit* text_;
};

}  // namespace

bool IsHeading(const QTextDocument& document, int block)
{
    return HeadingBlock(document.findBlockByNumber(block), UsualSize(document));
}

void AddHelpKeys(QTextEdit* text)
{
    text->installEventFilter(new HelpKeys(text));
}
