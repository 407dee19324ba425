// pictures : SVG resources drawn into pixmaps.
#include "widgets/pictures.h"

#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

QPixmap SvgPixmap(const char* picture, QSize size, qreal dpr, const QColor& ground)
{
    QSvgRenderer renderer(QString::fromLatin1(picture));
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(ground);
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

QIcon ProgramIcon()
{
    return QIcon(QString::fromLatin1(IconPicture));
}
