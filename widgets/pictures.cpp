// SPDX-License-Identifier: GPL-3.0-or-later
// pictures : SVG resources drawn into pixmaps.
#include "widgets/pictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace {

// Watches one widget for a change of its device pixel ratio; a child of the
// widget, so it goes with it.
class PixelRatioFollower : public QObject {
public:
    PixelRatioFollower(QWidget* widget, std::function<void()> redraw)
        : QObject(widget), widget_(widget), redraw_(std::move(redraw)), ratio_(widget->devicePixelRatioF())
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        // Sent to every widget of a window when the window is made on a
        // screen and when it moves to another.
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // The same screen's density changed.
        case QEvent::DevicePixelRatioChange:
#endif
            if (widget_->devicePixelRatioF() != ratio_) {
                ratio_ = widget_->devicePixelRatioF();
                redraw_();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* widget_;
    std::function<void()> redraw_;
    qreal ratio_;
};

// One renderer per picture for the whole program: each SVG is parsed once,
// however often and at whatever size it is drawn.
QSvgRenderer& Renderer(const char* picture)
{
    static QHash<QString, QSvgRenderer*> renderers;
    const QString path = QString::fromLatin1(picture);
    QSvgRenderer*& renderer = renderers[path];
    if (!renderer) {
        renderer = new QSvgRenderer(path, QCoreApplication::instance());
        renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    return *renderer;
}

}  // namespace

QPixmap SvgPixmap(const char* picture, QSize size, qreal dpr, const QColor& ground)
{
    QSvgRenderer& renderer = Renderer(picture);
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(ground);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

void FollowPixelRatio(QWidget* widget, std::function<void()> redraw)
{
    new PixelRatioFollower(widget, std::move(redraw));
}

void ShowPicture(QLabel* label, const char* picture, QSize size, const QColor& ground)
{
    auto draw = [=] { label->setPixmap(SvgPixmap(picture, size, label->devicePixelRatioF(), ground)); };
    draw();
    FollowPixelRatio(label, draw);
}

void DrawPicture(QPainter& painter, const char* picture, const QRectF& target)
{
    QSvgRenderer& renderer = Renderer(picture);
    if (renderer.isValid())
        renderer.render(&painter, target);
}

QIcon ProgramIcon()
{
    return QIcon(QString::fromLatin1(IconPicture));
}
