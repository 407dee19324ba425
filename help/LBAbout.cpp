// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/LBAbout.h"

#include "lab/about.h"
#include "lorven/credits.h"
#include "lorven/version.h"
#include "widgets/describe.h"
#include "widgets/fonts.h"
#include "widgets/panel.h"
#include "widgets/pictures.h"
#include "widgets/place.h"
#include "widgets/placement.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace {
constexpr QSize ClientSize(306, 213);
const QColor WindowColor(209, 243, 139);
const QColor AuthorColor(0, 0, 128);  // navy
const QColor ChiefColor(128, 0, 0);   // maroon
constexpr int IconSide = 33;

void Colour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A credit as the build gives it, with a name's initials kept on one line
// with each other and with the surname: the blank between two initials
// ("П. П."), after a surname before an initial ("Петров П.") and after an
// initial before a surname ("П. Петров") becomes a no-break space.
QString Credit(const char* utf8)
{
    static const QRegularExpression withinName(
        QStringLiteral("(?<=(?<!\\p{L})\\p{Lu}\\.) (?=\\p{Lu})|(?<=\\p{L}) (?=\\p{Lu}\\.(?!\\p{L}))"));
    return QString::fromUtf8(utf8).replace(withinName, QStringLiteral("\u00a0"));
}

// The credit lines, top to bottom, from the build's settings (lorven/credits.h).
struct Credits {
    QLabel* product;
    QLabel* copyright;
    QLabel* author;
    QLabel* comments;   // the department; ends with "Руководитель проекта:"
    QLabel* chief;      // the supervisor, right of the end of comments
    QLabel* version;
};

Credits AddCredits(QWidget* panel)
{
    Credits c{};
    c.product = Place<QLabel>(panel, "ProductName", {80, 16, 200, 14},
                              QString::fromUtf8(about::ProductName));
    c.copyright = Place<QLabel>(panel, "Copyright", {80, 34, 200, 14}, QString::fromUtf8(about::Copyright));
    c.author = Place<QLabel>(panel, "AuthorName", {80, 50, 200, 26}, Credit(AboutAuthor));
    c.author->setFont(PixelFont("Times New Roman", 21, FontStyle::BoldItalic));
    c.author->setWordWrap(true);
    Colour(c.author, AuthorColor);
    c.comments = Place<QLabel>(panel, "Comments", {8, 84, 140, 54},
                               QString::fromStdString(about::Comments(Credit(AboutDepartment).toStdString())));
    c.comments->setWordWrap(true);
    c.comments->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    c.chief = Place<QLabel>(panel, "ChiefName", {150, 104, 135, 34}, Credit(AboutSupervisor));
    c.chief->setFont(PixelFont("MS Sans Serif", 13, FontStyle::BoldItalic));
    c.chief->setWordWrap(true);
    c.chief->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Colour(c.chief, ChiefColor);
    c.version = Place<QLabel>(panel, "Version", {8, 144, 271, 14},
                              QString::fromStdString(about::VersionLine(ShownVersion, ProgramVersion)));
    // The credits are shown as written, never read as markup.
    for (QLabel* label : {c.product, c.copyright, c.author, c.comments, c.chief, c.version})
        label->setTextFormat(Qt::PlainText);
    return c;
}

// The text of label, with every run of characters too wide for the label
// breakable between two letters (with a hyphen where it breaks): a word such
// as "телекоммуникационных" is wider than the department's line. No break
// leaves a single letter behind, or puts "ь", "ъ" or "й" first on a line.
QString Breakable(QString text, const QLabel& label)
{
    static const QRegularExpression run(QStringLiteral("\\S+"));
    static const QString neverFirst = QStringLiteral("ьъйЬЪЙ");
    const QFontMetrics metrics = label.fontMetrics();
    QList<QRegularExpressionMatch> tooWide;
    for (const QRegularExpressionMatch& m : run.globalMatch(text))
        if (metrics.horizontalAdvance(m.captured()) > label.width())
            tooWide.prepend(m);   // the last first, so that insertions keep the earlier places
    for (const QRegularExpressionMatch& m : tooWide) {
        const QString word = m.captured();
        // Before word[k], two letters on either side; from the end, as above.
        for (qsizetype k = word.size() - 2; k >= 2; --k) {
            const bool amidLetters = word[k - 2].isLetter() && word[k - 1].isLetter() && word[k].isLetter()
                                     && word[k + 1].isLetter();
            if (amidLetters && !neverFirst.contains(word[k]))
                text.insert(m.capturedStart() + k, QChar::SoftHyphen);
        }
    }
    return text;
}

// Long credits wrap within their widths and push what lies below them down,
// instead of running over it; returns how many pixels lower the version line
// now stands. The usual credits fit their places and move nothing. The
// department's text and the supervisor's name share one bottom line and grow
// upwards, the name at most as high as the text's place.
int FitCredits(const Credits& c)
{
    for (QLabel* label : {c.author, c.comments, c.chief})
        label->setText(Breakable(label->text(), *label));
    const auto needs = [](QLabel* label) {
        return std::max(label->height(), label->heightForWidth(label->width()));
    };
    const int authorExtra = needs(c.author) - c.author->height();
    c.author->resize(c.author->width(), needs(c.author));

    const int lowerHeight = std::max(needs(c.comments), needs(c.chief));
    const int extra = authorExtra + lowerHeight - c.comments->height();
    const int bottom = c.comments->geometry().bottom() + 1 + extra;
    c.comments->setGeometry(c.comments->x(), bottom - lowerHeight, c.comments->width(), lowerHeight);
    c.chief->setGeometry(c.chief->x(), bottom - needs(c.chief), c.chief->width(), needs(c.chief));
    c.version->move(c.version->x(), c.version->y() + extra);
    return extra;
}

// What a screen reader says of the box: its text as one reading, with plain
// blanks.
QString CreditsText(const Credits& c)
{
    return QStringLiteral("%1. %2 %3. %4 %5. %6")
        .arg(c.product->text(), c.copyright->text(), c.author->text(), c.comments->text(), c.chief->text(),
             c.version->text())
        .remove(QChar::SoftHyphen)
        .replace(QChar::Nbsp, u' ');
}
}  // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе Лорвен"));
    setFont(PixelFont("MS Sans Serif", 11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WindowColor);
    setPalette(palette);
    setAutoFillBackground(true);

    // A lowered outer and a raised inner bevel, grey and white; between and
    // inside them the window's colour shows through.
    auto* panel = Place<Panel>(this, "Panel1", {8, 8, 289, 161}, Panel::Frame{Bevel::Lowered, Bevel::Raised});
    QPalette bevels = panel->palette();
    bevels.setColor(QPalette::Dark, Qt::gray);
    bevels.setColor(QPalette::Light, Qt::white);
    panel->setPalette(bevels);
    panel->setAutoFillBackground(false);
    auto* icon = Place<QLabel>(panel, "ProgramIcon", {8, 8, IconSide, IconSide});
    icon->setScaledContents(true);
    ShowPicture(icon, IconPicture, {IconSide, IconSide});
    Describe(icon, QStringLiteral("Значок программы"), QStringLiteral("Значок лабораторной работы «Лорвен»"));
    const Credits credits = AddCredits(panel);

    auto* ok = Place<QPushButton>(this, "OKButton", {111, 180, 75, 25}, QStringLiteral("OK"));
    ok->setDefault(true);
    // Read as the Russian "ОК".
    Describe(ok, QStringLiteral("ОК"), QStringLiteral("Закрывает окно «О программе»"));
    connect(ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Long credits make the box taller; the usual ones leave it as designed.
    const int extra = FitCredits(credits);
    Describe(this, {}, CreditsText(credits));
    panel->resize(panel->width(), panel->height() + extra);
    ok->move(ok->x(), ok->y() + extra);
    setFixedSize(ClientSize + QSize(0, extra));

    // Centred on the screen by its frame when first shown; afterwards it stays
    // where the user leaves it.
    PlaceOnFirstShow(this);
}

void TAboutBox::OKButtonClick()
{
    close();
}
