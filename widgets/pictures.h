// pictures : the pictures compiled into the program (SVG resources) and the
// one way they are drawn for a window — at the size shown and at the screen's
// pixel ratio.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

class QIcon;

// The pictures, as resource paths.
inline constexpr char TitlePicture[] = ":/assets/title.svg";       // introduction window
inline constexpr char DiagramPicture[] = ":/assets/diagram.svg";   // oscilloscope
inline constexpr char DiagramWithoutLabelsPicture[] = ":/assets/diagram_nolabels.svg";   // level meter
inline constexpr char IconPicture[] = ":/assets/icon.svg";         // program icon, About box

// The picture stretched to size, without keeping its aspect ratio, on a
// pixmap of that size filled with ground.
//  size : in device-independent pixels; empty for the picture's own size
//  dpr  : the device pixel ratio of the screen it is shown on (1, 1.5, 2 …)
// A picture that does not load leaves the ground alone.
QPixmap SvgPixmap(const char* picture, QSize size = {}, qreal dpr = 1,
                  const QColor& ground = Qt::transparent);

// The program icon, for the application and every window.
QIcon ProgramIcon();
