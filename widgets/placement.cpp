// SPDX-License-Identifier: GPL-3.0-or-later
// placement : the first placement of a window, made again when its frame is known.
#include "widgets/placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {

// Watches the window from its first showing until it has been placed with a
// frame the window manager reported (at once on platforms without a window
// manager, where the frame is known from the start).
class FirstPlacement : public QObject {
public:
    FirstPlacement(QWidget* window, const QSize& outerSize)
        : QObject(window), window_(window), outerSize_(outerSize)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == window_ && window_->windowHandle())
                window_->windowHandle()->installEventFilter(this);
            [[fallthrough]];
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::WindowActivate:
            if (window_->isVisible())
                PlaceIfFrameChanged();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void PlaceIfFrameChanged()
    {
        const QWindow* handle = window_->windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (placedWith_ == frame)
            return;
        placedWith_ = frame;
        if (outerSize_.isValid())
            window_->resize(outerSize_.shrunkBy(frame));
        if (const QScreen* screen = window_->screen())
            window_->move(CentredClientPosition(screen->geometry(), window_->size(), frame)
                          - QPoint(frame.left(), frame.top()));
        if (!frame.isNull())
            deleteLater();   // placed with the real frame: the window is the user's now
    }

    QWidget* window_;
    QSize outerSize_;
    std::optional<QMargins> placedWith_;
};

}  // namespace

QPoint CentredClientPosition(const QRect& area, const QSize& size, const QMargins& frame)
{
    const QSize outer = size.grownBy(frame);
    return area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2)
           + QPoint(frame.left(), frame.top());
}

void PlaceOnFirstShow(QWidget* window, const QSize& outerSize)
{
    new FirstPlacement(window, outerSize);
}

QSize VisibleOuterSize(const QSize& frame, const QSize& area, bool maximized)
{
    return maximized && area.isValid() ? frame.boundedTo(area) : frame;
}

// By size alone: under Wine the position a maximized window reports can still
// be the one it had before it was maximized.
QSize SeenOuterSize(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return VisibleOuterSize(window->frameGeometry().size(), screen ? screen->availableGeometry().size() : QSize(),
                            window->isMaximized());
}
