/*
 * Builds the About box: a fixed-size dialog in a light green colour, with a bevelled panel holding
 * the program icon and the credit labels, and an OK button that closes it. ShowAboutBox keeps a
 * single box in the global AboutBox. It creates the box on the first call and afterwards only
 * shows, raises and activates it. The destructor clears that pointer, so a call after the owner
 * has destroyed the box builds a new one.
 */
#include "shell/LBAbout.h"

#include "shell/bevel.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

// Set only by ShowAboutBox and cleared only by the destructor of the box it points to.
TAboutBox* AboutBox = nullptr;

namespace {
// The dialog's fixed size, which the constructor also centres on the screen.
constexpr QSize ClientSize(306, 213);
const QColor WindowColor(209, 243, 139);
const QColor AuthorColor(0, 0, 128);  // navy
const QColor ChiefColor(128, 0, 0);   // maroon
constexpr int IconSide = 33;

// A panel with a lowered outer and a raised inner bevel; between and inside
// them the window's colour shows through.
class BevelPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        // The inner rectangle sits one pixel inside the outer on every side, so the two bevels
        // touch with no gap.
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        DrawBevel(p, outer, Qt::gray, Qt::white);
        DrawBevel(p, inner, Qt::white, Qt::gray);
    }
};

// One flag sets bold and italic together, which is how the two name labels are emphasised.
QFont NamedFont(const QString& family, int pixels, bool emphasised)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(emphasised);
    font.setItalic(emphasised);
    return font;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

void Colour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The program icon, drawn at the image's size; empty if the icon is missing.
QPixmap ProgramIconPixmap()
{
    QSvgRenderer renderer(QStringLiteral(":/assets/icon.svg"));
    // A resource that is missing or not valid SVG yields a null pixmap, so the icon label stays
    // empty rather than failing.
    if (!renderer.isValid())
        return {};
    QImage image(IconSide, IconSide, QImage::Format_ARGB32_Premultiplied);
    // Clearing to transparent first lets the panel's colour show wherever the SVG paints nothing;
    // render() without a target rectangle fills the whole IconSide square.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return QPixmap::fromImage(image);
}

// The credit lines, top to bottom. The names are for the institution to fill in.
void AddCredits(QWidget* panel)
{
    AddLabel(panel, "ProductName", QStringLiteral("Лабораторная работа \"Лорвен\""), {80, 16, 200, 14});
    AddLabel(panel, "Copyright", QStringLiteral("Проект выполнил:"), {80, 34, 200, 14});
    QLabel* author = AddLabel(panel, "AuthorName", QStringLiteral("[ФИО автора]"), {80, 50, 200, 26});
    author->setFont(NamedFont(QStringLiteral("Times New Roman"), 21, true));
    Colour(author, AuthorColor);
    QLabel* comments = AddLabel(panel, "Comments",
                                QStringLiteral("Заказчик: кафедра [название кафедры]. Руководитель проекта:"),
                                {8, 84, 140, 54});
    comments->setWordWrap(true);
    // Bottom alignment lines up the last wrapped line with the chief's name: both labels end at y
    // 138 (84 + 54 and 104 + 34).
    comments->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    QLabel* chief = AddLabel(panel, "ChiefName", QStringLiteral("[ФИО руководителя]"), {150, 104, 135, 34});
    chief->setFont(NamedFont(QStringLiteral("MS Sans Serif"), 13, true));
    chief->setWordWrap(true);
    chief->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Colour(chief, ChiefColor);
    AddLabel(panel, "Version", QStringLiteral("Версия 2.2 (2.2.0.1)"), {8, 144, 271, 14});
}
}  // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе Лорвен"));
    setFixedSize(ClientSize);
    setFont(NamedFont(QStringLiteral("MS Sans Serif"), 11, false));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WindowColor);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 289, 161);
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(8, 8, IconSide, IconSide);
    icon->setScaledContents(true);
    icon->setPixmap(ProgramIconPixmap());
    AddCredits(panel);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(111, 180, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Centred on the screen for its first show; afterwards it stays where the user leaves it.
    QRect outer(QPoint(), ClientSize);
    // Uses the screen the dialog is on at construction, and centres a rectangle of the client
    // size.
    outer.moveCenter(screen()->geometry().center());
    move(outer.topLeft());
}

TAboutBox::~TAboutBox()
{
    // Clears the global only when it points at this box, so destroying some other TAboutBox leaves
    // the shared one in place.
    if (AboutBox == this)
        AboutBox = nullptr;
}

void TAboutBox::OKButtonClick()
{
    close();
}

void ShowAboutBox(QWidget* owner)
{
    // Later calls reuse the first box and ignore owner.
    if (!AboutBox)
        AboutBox = new TAboutBox(owner);
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}
