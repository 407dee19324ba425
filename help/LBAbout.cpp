#include "help/LBAbout.h"

#include "lorven/version.h"
#include "widgets/fonts.h"
#include "widgets/panel.h"
#include "widgets/pictures.h"
#include "widgets/place.h"
#include "widgets/placement.h"

#include <QLabel>
#include <QPushButton>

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

// The credit lines, top to bottom. The names are for the institution to fill in.
void AddCredits(QWidget* panel)
{
    Place<QLabel>(panel, "ProductName", {80, 16, 200, 14}, QStringLiteral("Лабораторная работа \"Лорвен\""));
    Place<QLabel>(panel, "Copyright", {80, 34, 200, 14}, QStringLiteral("Проект выполнил:"));
    QLabel* author = Place<QLabel>(panel, "AuthorName", {80, 50, 200, 26}, QStringLiteral("[ФИО автора]"));
    author->setFont(PixelFont("Times New Roman", 21, FontStyle::BoldItalic));
    Colour(author, AuthorColor);
    QLabel* comments = Place<QLabel>(panel, "Comments", {8, 84, 140, 54},
                                     QStringLiteral("Заказчик: кафедра [название кафедры]. Руководитель проекта:"));
    comments->setWordWrap(true);
    comments->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    QLabel* chief = Place<QLabel>(panel, "ChiefName", {150, 104, 135, 34}, QStringLiteral("[ФИО руководителя]"));
    chief->setFont(PixelFont("MS Sans Serif", 13, FontStyle::BoldItalic));
    chief->setWordWrap(true);
    chief->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Colour(chief, ChiefColor);
    Place<QLabel>(panel, "Version", {8, 144, 271, 14},
                  QStringLiteral("%1 (%2)").arg(QString::fromUtf8(ShownVersion), QString::fromLatin1(ProgramVersion)));
}
}  // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе Лорвен"));
    setFixedSize(ClientSize);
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
    AddCredits(panel);

    auto* ok = Place<QPushButton>(this, "OKButton", {111, 180, 75, 25}, QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Centred on the screen by its frame when first shown; afterwards it stays
    // where the user leaves it.
    PlaceOnFirstShow(this);
}

void TAboutBox::OKButtonClick()
{
    close();
}
