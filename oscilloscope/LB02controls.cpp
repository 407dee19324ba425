// SPDX-License-Identifier: GPL-3.0-or-later
// LB02controls : the oscilloscope window's controls — kinds, captions, hints,
// fonts, places and initial states — and its menu and keyboard order.
#include "oscilloscope/LB02.h"

#include "engine/tracetext.h"

#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/diagram.h"
#include "widgets/entryhistory.h"
#include "widgets/fonts.h"
#include "widgets/linelist.h"
#include "widgets/panel.h"
#include "widgets/pictures.h"
#include "widgets/place.h"
#include "widgets/pushbutton.h"
#include "widgets/runprogress.h"
#include "widgets/timingbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr FontStyle Regular = FontStyle::Regular;
constexpr FontStyle Bold = FontStyle::Bold;

// The toolkit's small radio circles and check boxes, 12 pixels, with the
// caption 4 pixels after: the narrow test-point buttons show their numbers.
class DiagramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        switch (m) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 12;
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(m, o, w);
        }
    }
};

QLabel* Caption(QWidget* parent, const char* name, const char* text, QPoint at, QFont font)
{
    auto* label = Make<QLabel>(parent, name, QString::fromUtf8(text));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    return label;
}

enum class CaptionFont { BoldArial, Arial, Window };

struct TestPointControl {
    const char* name;
    QRect place;
    const char* caption;
    const char* hint;
    CaptionFont font;
};

// Test points 1 .. 15 on the diagram. rb10 and rb11 are only as wide as
// their circles, which stand at the diagram's labels 8 and 9.
const TestPointControl TestPointControls[TestPointCount] = {
    {"rb1", {76, 12, 22, 15}, "1", "", CaptionFont::BoldArial},
    {"rb2", {76, 51, 24, 15}, "2", "f2 = 500 Гц", CaptionFont::BoldArial},
    {"rb4", {76, 88, 24, 15}, "3", "Прямоугольные импульсы", CaptionFont::BoldArial},
    {"rb5", {122, 108, 24, 12}, "4", "Синхроимпульсы", CaptionFont::BoldArial},
    {"rb6", {250, 12, 24, 15}, "5", "", CaptionFont::BoldArial},
    {"rb7", {250, 51, 24, 15}, "6", "", CaptionFont::BoldArial},
    {"rb9", {250, 88, 24, 15}, "7", "", CaptionFont::BoldArial},
    {"rb10", {329, 52, 12, 12}, "10", "", CaptionFont::Arial},
    {"rb11", {431, 50, 12, 12}, "rb11", "", CaptionFont::Window},
    {"rb12", {624, 10, 30, 12}, "10", "", CaptionFont::BoldArial},
    {"rb13", {624, 49, 30, 12}, "11", "", CaptionFont::BoldArial},
    {"rb15", {624, 90, 30, 12}, "12", "", CaptionFont::BoldArial},
    {"rb16", {736, 10, 30, 12}, "13", "", CaptionFont::BoldArial},
    {"rb17", {736, 48, 30, 12}, "14", "", CaptionFont::BoldArial},
    {"rb19", {736, 92, 30, 12}, "15", "", CaptionFont::BoldArial},
};

// FormResize places the scale boxes; this is only where they start.
constexpr int InitialScaleBoxLeft = 610;

QSlider* ScaleTrackBar(QWidget* box, const char* name, Qt::Orientation o, QRect place,
                       int first, int last, int position)
{
    auto* tb = Place<QSlider>(box, name, place);
    tb->setOrientation(o);
    tb->setRange(first, last);
    tb->setSingleStep(1);
    tb->setPageStep(1);
    tb->setTickInterval(1);
    tb->setTickPosition(o == Qt::Vertical ? QSlider::TicksLeft : QSlider::TicksAbove);
    tb->setValue(position);
    tb->setCursor(Qt::PointingHandCursor);
    return tb;
}

}  // namespace

TfmExample2::TfmExample2(QWidget* owner) : MenuWindow(owner)
{
    setObjectName("fmExample2");
    setWindowTitle(QStringLiteral("Лабораторная работа № 2"));
    setFont(PixelFont("MS Sans Serif", 10));
    resize(1024, 768);
    BuildMenu();

    auto* client = Make<QWidget>(this, "client");
    auto* bars = new QVBoxLayout(client);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    Panel3 = Make<Panel>(client, "Panel3", Panel::Frame{Bevel::Raised, Bevel::Lowered, true});
    Panel2 = Make<Panel>(client, "Panel2", Panel::Frame{Bevel::None, Bevel::None, true});
    Panel5 = Make<Panel>(client, "Panel5", Panel::Frame{Bevel::Raised, Bevel::None, true});
    Panel1 = Make<Panel>(client, "Panel1", Panel::Frame{Bevel::Raised, Bevel::Raised, false});
    Panel2->setFixedHeight(30);
    Panel5->setFixedHeight(158);
    Panel1->setFixedHeight(23);
    bars->addWidget(Panel3, 1);
    bars->addWidget(Panel2);
    bars->addWidget(Panel5);
    bars->addWidget(Panel1);
    setCentralWidget(client);
    Panel3->installEventFilter(this);

    BuildScreenArea(Panel3->Client());
    BuildFrequencyBar(Panel2->Client());
    Panel7 = Place<Panel>(Panel5->Client(), "Panel7", {0, 1, DiagramWidth, DiagramHeight}, Panel::Frame{});
    BuildDiagram(Panel7->Client());
    BuildButtons(Panel1->Client());
    SetTabOrder();
    bbRun02->setFocus();
}

void TfmExample2::BuildMenu()
{
    AddMainMenu("menHelp1", "menHelpN2",
                {[this] { mnuCloseClick(); }, [this] { menHelp1Click(); }, [this] { menHelp2Click(); }});
}

void TfmExample2::BuildScreenArea(QWidget* area)
{
    Panel4 = Place<Panel>(area, "Panel4", {2, 2, 600, 489}, Panel::Frame{Bevel::None, Bevel::None, true});
    QPalette white = Panel4->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel4->setPalette(white);
    pb1 = Place<QLabel>(Panel4->Client(), "pb1", {0, 0, TraceScreen::Width, TraceScreen::Height});
    pb1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FollowPixelRatio(pb1, [this] { ShowScreen(); });
    Describe(pb1, QStringLiteral("Экран осциллографа"), ScreenDescription);
    // The measuring cursor's keys reach the screen once it has the focus,
    // after the scales in the keyboard order.
    pb1->setFocusPolicy(Qt::StrongFocus);
    pb1->installEventFilter(this);

    GroupBox1 = BuildAmplitudeBox(area);
    GroupBox2 = BuildTimeBox(area);
}

namespace {

// A scale track bar is heard with what its position means ("1 дел = 0,133 В"),
// not its bare number: the meaning leads its description, which changes with
// the position while the bar has the focus, so a screen reader speaks it.
void SpeakScale(QSlider* bar, const QString& name, const QString& range,
                std::string (*meaning)(int, std::string_view))
{
    auto describe = [bar, range, meaning](int position) {
        const std::string separator = QLocale().decimalPoint().toStdString();
        bar->setAccessibleDescription(QString::fromStdString(meaning(position, separator)) + ". " + range);
    };
    Describe(bar, name);
    describe(bar->value());
    QObject::connect(bar, &QSlider::valueChanged, bar, describe);
}

}  // namespace

QGroupBox* TfmExample2::BuildAmplitudeBox(QWidget* area)
{
    auto* box = Place<QGroupBox>(area, "GroupBox1", {InitialScaleBoxLeft, 0, ScaleBoxWidth, ScaleBoxSize});
    box->setTitle(QStringLiteral("Масштаб по вертикали"));
    box->setFont(PixelFont("Arial", 11, Bold));
    tbAmpl = ScaleTrackBar(box, "tbAmpl", Qt::Vertical, {142, 22, 30, 89}, MinAmplitudeScale,
                           MaxAmplitudeScale, 2);
    // Position 1 at the top, and the Down key moves the thumb down.
    tbAmpl->setInvertedAppearance(true);
    tbAmpl->setInvertedControls(true);
    SpeakScale(tbAmpl, box->title(), QStringLiteral("Цена деления по вертикали: от 2 А вверху до 0,5 А внизу, где А = 0,2 В"),
               AmplitudeScaleText);
    connect(tbAmpl, &QSlider::valueChanged, this, &TfmExample2::bbStartClick);

    const QFont narrow = PixelFont("Arial Narrow", 11);
    Caption(box, "Label1", "1дел = 2хА", {92, 29}, narrow);
    Caption(box, "Label2", "1дел = А", {103, 50}, narrow);
    Caption(box, "Label3", "1дел = 0,67хА", {79, 70}, narrow);
    Caption(box, "Label4", "1дел = 0,5хА", {84, 90}, narrow);
    Caption(box, "Label5", "А = 0,2 B", {16, 49}, PixelFont("Arial", 13));
    return box;
}

QGroupBox* TfmExample2::BuildTimeBox(QWidget* area)
{
    auto* box = Place<QGroupBox>(area, "GroupBox2", {InitialScaleBoxLeft, 0, ScaleBoxWidth, ScaleBoxSize});
    box->setTitle(QStringLiteral("Масштаб по горизонтали"));
    box->setFont(PixelFont("Arial", 11, Bold));
    tbTime = ScaleTrackBar(box, "tbTime", Qt::Horizontal, {16, 72, 153, 30}, MinTimeScale,
                           MaxTimeScale, 1);
    SpeakScale(tbTime, box->title(), QStringLiteral("Цена деления по горизонтали: от 5 T слева до T справа, где T = 25 мкс"),
               TimeScaleText);
    connect(tbTime, &QSlider::valueChanged, this, &TfmExample2::bbStartClick);

    const QFont narrow = PixelFont("Arial Narrow", 11);
    Caption(box, "Label6", "T = 25мкС", {64, 25}, PixelFont("Arial", 13));
    Caption(box, "Label7", "5xT", {21, 53}, narrow);
    Caption(box, "Label8", "4xT", {53, 53}, narrow);
    Caption(box, "Label9", "3xT", {85, 53}, narrow);
    Caption(box, "Label10", "2xT", {117, 53}, narrow);
    Caption(box, "Label11", "1дел=T", {144, 53}, narrow);
    return box;
}

void TfmExample2::BuildFrequencyBar(QWidget* bar)
{
    Panel2->setFont(PixelFont("MS Sans Serif", 11));
    lbOutput02 = Place<QLabel>(bar, "lbOutput02", {336, 5, 377, 19});
    lbOutput02->setTextFormat(Qt::PlainText);
    lbOutput02->setText(QStringLiteral("Введите частоту сигнала  канала № 1:             Гц"));
    // Whole-pixel advances: the prompt fits its 377 pixels only so.
    lbOutput02->setFont(PixelFont("Arial", 16, Bold));
    QPalette blue = lbOutput02->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lbOutput02->setPalette(blue);

    // The entry sits in the prompt's run of blanks, just before "Гц".
    edInput02 = Place<QLineEdit>(bar, "edInput02", {649, 4, 33, 21});
    edInput02->setToolTip(QStringLiteral("Задайте частоту f1"));
    Describe(edInput02, QStringLiteral("Частота сигнала канала 1, Гц"));
    connect(edInput02, &QLineEdit::textChanged, this, &TfmExample2::edInput02Change);
    // A long f1 pasted again and again must not pile up in Ctrl+Z's memory.
    BoundEntryHistory(edInput02);

    pBar = MakeRunProgressBar(bar, "pBar", {120, 5, 150, 16}, ProgressScaleEnd, QStringLiteral("Ход моделирования"),
                              QStringLiteral("Показывает ход расчёта осциллограмм во всех контрольных точках"));
    progress = RunProgress(pBar);
}

void TfmExample2::BuildDiagram(QWidget* panel7)
{
    imSxema = MakeDiagramPicture(panel7, DiagramPicture,
                                 QStringLiteral("Структурная схема системы передачи АИМ-ВР с контрольными точками 1–15"));

    // Made after the panels, so destroyed after the controls with the window.
    auto* small = new DiagramStyle(style()->name());
    small->setParent(this);
    BuildTestPoints(panel7, small);

    bLiniy = MakeLineList(panel7, "bLiniy", {336, 69, 105, 22});
    bLiniy->setEnabled(false);
    // Only the user's choice runs the simulation; the reset's choice does not.
    connect(bLiniy, &QComboBox::activated, this, &TfmExample2::bLiniyChange);

    cbox1 = MakeTimingBox(panel7, "cbox1", {344, 125, 97, 17}, QStringLiteral("Вид приема"));
    cbox1->setAutoFillBackground(true);
    cbox1->setStyle(small);
    connect(cbox1, &QCheckBox::clicked, this, &TfmExample2::bLiniyChange);
}

void TfmExample2::BuildTestPoints(QWidget* panel7, QStyle* small)
{
    testPoints = new QButtonGroup(this);
    testPoints->setObjectName("testPoints");

    for (int i = 0; i < TestPointCount; ++i) {
        const TestPointControl& c = TestPointControls[i];
        auto* b = Place<QRadioButton>(panel7, c.name, c.place);
        b->setText(QString::fromUtf8(c.caption));
        b->setToolTip(QString::fromUtf8(c.hint));
        // Named by its number on the diagram, whatever its caption shows
        // (rb10 and rb11 show none); a hint serves as the description.
        const int point = i + 1;
        testPointDescription[i] =
            *c.hint ? QString() : QStringLiteral("Показывает на экране осциллограмму в точке %1").arg(point);
        Describe(b, QStringLiteral("Контрольная точка %1").arg(point), testPointDescription[i]);
        b->installEventFilter(this);
        if (c.font != CaptionFont::Window)
            b->setFont(PixelFont("Arial", 11, c.font == CaptionFont::BoldArial ? Bold : Regular));
        b->setAutoFillBackground(true);   // the button face hides the drawing under it
        b->setStyle(small);
        testPoints->addButton(b, i + 1);
        // Drawn when a button becomes selected; clearing one draws nothing.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                bbStartClick();
        });
        rb[i] = b;
    }
}

void TfmExample2::BuildButtons(QWidget* bar)
{
    const QFont arial = PixelFont("Arial", 11);
    bbClear = MakePushButton(bar, "bbClear", {0, 2, 122, 20}, QStringLiteral("Сменить частоту  f1"));
    bbClear->setToolTip(QStringLiteral("Можно сменить частоту f1"));
    connect(bbClear, &QPushButton::clicked, this, &TfmExample2::bbClearClick);

    bbRun02 = MakePushButton(bar, "bbRun02", {0, 2, 61, 20}, QStringLiteral("Далее >"));
    bbRun02->setToolTip(QStringLiteral("Следующий пункт ЛБ"));
    bbRun02->setDefault(true);
    Describe(bbRun02, QStringLiteral("Далее"));
    connect(bbRun02, &QPushButton::clicked, this, &TfmExample2::bbRun02Click);

    bbClose02 = MakeCloseButton(bar, "bbClose02", QStringLiteral("&Выход"), {0, 2, 61, 20});
    bbClose02->setToolTip(QStringLiteral("Свалить домой"));

    // A focused button takes Enter itself; elsewhere Enter reaches the
    // window, which presses "Далее >".
    for (QPushButton* b : {bbClear, bbRun02, bbClose02})
        b->setFont(arial);
}

void TfmExample2::SetTabOrder()
{
    QList<QWidget*> order{bbRun02, bbClose02, bbClear, edInput02};
    for (QRadioButton* b : rb)
        order.append(b);
    order.append({bLiniy, cbox1, tbAmpl, tbTime, pb1});
    SetTabChain(order);
}
