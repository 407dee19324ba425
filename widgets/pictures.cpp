// SPDX-License-Identifier: GPL-3.0-or-later
// pictures : SVG resources drawn into pixmaps.
//
// Where Qt has its SVG module the pictures are drawn by QtSvg from the SVG
// resources. Qt for Windows is built without it: there each picture is a
// recording of what QtSvg draws (made by tools/render_icons, as a QPicture),
// played back at the size asked for, which gives the same pixels.
#include "widgets/pictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(LORVEN_RECORDED_PICTURES)
#include <QDataStream>
#include <QFile>
#include <QPicture>
#else
#include <QSvgRenderer>
#endif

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

#if defined(LORVEN_RECORDED_PICTURES)

// A picture recorded at its own size: a QDataStream of that size and of the
// QPicture; played back stretched into any rectangle.
class Drawing : public QObject {
public:
    Drawing(const QString& svgPath, QObject* parent) : QObject(parent)
    {
        QString path = svgPath;
        path.replace(QLatin1String(":/assets/"), QLatin1String(":/assets/recorded/"));
        path.replace(QLatin1String(".svg"), QLatin1String(".qpic"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_6_4);
        in >> size_ >> picture_;
        valid_ = in.status() == QDataStream::Ok && !size_.isEmpty();
    }

    bool isValid() const { return valid_; }
    QSize defaultSize() const { return valid_ ? size_ : QSize(); }
    // A recording is one picture: no layers.
    bool elementExists(const QString&) const { return false; }
    QRectF boundsOnElement(const QString&) const { return {}; }
    void render(QPainter*, const QString&, const QRectF&) const {}

    void render(QPainter* painter, const QRectF& target) const
    {
        painter->save();
        painter->translate(target.topLeft());
        painter->scale(target.width() / size_.width(), target.height() / size_.height());
        painter->drawPicture(0, 0, picture_);
        painter->restore();
    }

private:
    QSize size_;
    QPicture picture_;
    bool valid_ = false;
};

#else

// QtSvg's renderer stretching the picture into the rectangle it is given.
class Drawing : public QSvgRenderer {
public:
    Drawing(const QString& path, QObject* parent) : QSvgRenderer(path, parent)
    {
        setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
};

#endif

// One drawing per picture for the whole program: each picture is read once,
// however often and at whatever size it is drawn.
Drawing& Renderer(const char* picture)
{
    static QHash<QString, Drawing*> drawings;
    const QString path = QString::fromLatin1(picture);
    Drawing*& drawing = drawings[path];
    if (!drawing)
        drawing = new Drawing(path, QCoreApplication::instance());
    return *drawing;
}

// The pictures a thread other than the main one has read, for itself.
thread_local QHash<QString, std::shared_ptr<Drawing>> threadDrawings;

// A drawing is not to be shared between threads: another thread reads the
// picture again, for itself, and keeps it while it runs.
Drawing& ThreadRenderer(const char* picture)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return Renderer(picture);
    const QString path = QString::fromLatin1(picture);
    std::shared_ptr<Drawing>& drawing = threadDrawings[path];
    if (!drawing)
        drawing = std::make_shared<Drawing>(path, nullptr);
    return *drawing;
}

std::atomic<int> drawings = 0;

// A picture's own size and where one of its layers falls in it, in the
// picture's own units; empty bounds for no such layer.
struct Measured {
    QSizeF own;
    QRectF box;
};

// Measured once per layer by whichever thread asks first; a thread that asks
// meanwhile waits for that one rather than measuring again: QtSvg strokes
// the outlines to find the bounds, which takes a while.
Measured Measure(const char* picture, const char* layer)
{
    static std::mutex guard;
    static QHash<QString, Measured> measured;
    const std::lock_guard lock(guard);
    const QString key = QString::fromLatin1(picture) + u'#' + QString::fromLatin1(layer);
    const auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    Drawing& renderer = ThreadRenderer(picture);
    Measured m{renderer.defaultSize(), {}};
    if (renderer.isValid() && renderer.elementExists(QString::fromLatin1(layer)))
        m.box = renderer.boundsOnElement(QString::fromLatin1(layer));
    measured.insert(key, m);
    return m;
}

// One drawing thread: runs the tasks it is given, in order, until stopped.
class DrawingThread {
public:
    ~DrawingThread() { Stop(); }

    // Takes task and returns true; false when no thread can be had.
    bool Give(std::packaged_task<void()>& task)
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { Loop(); });
            } catch (const std::system_error&) {
                return false;
            }
        }
        tasks_.push_back(std::move(task));
        wake_.notify_one();
        return true;
    }

    // Runs what it was given, then ends the thread; a later task starts another.
    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            if (!thread_.joinable())
                return;
            stopping_ = true;
            wake_.notify_one();
        }
        thread_.join();
        const std::lock_guard lock(mutex_);
        stopping_ = false;
    }

private:
    void Loop()
    {
        for (;;) {
            std::packaged_task<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (tasks_.empty())
                    return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

std::array<DrawingThread, 2>& DrawingThreads()
{
    static std::array<DrawingThread, 2> threads;
    return threads;
}

// The threads end when the event loop has ended, while all of Qt is still
// there: Qt's raster engine lends large fills to its own thread pool, which
// goes early in the application object's destruction (a thread drawing then
// crashed the program ended by a signal at start-up). Where there is no
// event loop (the tests), they end with the application object.
void StopDrawingThreads()
{
    for (DrawingThread& thread : DrawingThreads())
        thread.Stop();
}

// Gives task to drawing thread `index`, the first time on the main thread
// also arranging for the threads' end; false when no thread can be had.
bool Give(std::size_t index, std::packaged_task<void()>& task)
{
    static const QCoreApplication* arranged = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread() && app != arranged) {
        arranged = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, StopDrawingThreads);
        qAddPostRoutine(StopDrawingThreads);
    }
    return DrawingThreads()[index].Give(task);
}

}  // namespace

QPixmap SvgPixmap(const char* picture, QSize size, qreal dpr, const QColor& ground)
{
    Drawing& renderer = Renderer(picture);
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
        ++drawings;
    }
    return pixmap;
}

QPixmap PngPixmap(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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
    Drawing& renderer = Renderer(picture);
    if (renderer.isValid()) {
        renderer.render(&painter, target);
        ++drawings;
    }
}

QRectF PictureLayerBounds(const char* picture, const char* layer, const QRectF& target)
{
    const auto [own, box] = Measure(picture, layer);
    if (box.isEmpty() || own.isEmpty())
        return {};
    const qreal sx = target.width() / own.width();
    const qreal sy = target.height() / own.height();
    return {target.left() + box.left() * sx, target.top() + box.top() * sy, box.width() * sx, box.height() * sy};
}

void DrawPictureLayer(QPainter& painter, const char* picture, const char* layer, const QRectF& target)
{
    DrawPictureLayerAt(painter, picture, layer, PictureLayerBounds(picture, layer, target));
}

void DrawPictureLayerAt(QPainter& painter, const char* picture, const char* layer, const QRectF& bounds)
{
    if (bounds.isEmpty())
        return;
    // QtSvg maps the layer's own bounds onto these, so it stands where it
    // stands in the whole picture.
    ThreadRenderer(picture).render(&painter, QString::fromLatin1(layer), bounds);
    ++drawings;
}

std::future<void> StartOnDrawingThread(std::size_t thread, std::function<void()> task)
{
    std::packaged_task<void()> given(std::move(task));
    std::future<void> done = given.get_future();
    if (!Give(thread, given))
        given();
    return done;
}

void PreparePicture(const char* picture)
{
#if !defined(LORVEN_RECORDED_PICTURES)
    static QSet<QString> prepared;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || prepared.contains(QString::fromLatin1(picture)))
        return;
    prepared.insert(QString::fromLatin1(picture));
    // One drawing thread at a time beside the main one, which builds the
    // window meanwhile and keeps a processor to itself: the second thread
    // measures, then the first reads. Not waited for: the first paint meets
    // the results, or waits for a thread still measuring (Measure), or a
    // thread reads when it draws.
    std::packaged_task<void()> measure([picture] {
        for (const char* layer : {BackgroundLayer, LetteringLayer, VersionLayer})
            Measure(picture, layer);
        std::packaged_task<void()> read([picture] { ThreadRenderer(picture); });
        Give(0, read);
    });
    Give(1, measure);
#else
    // A recording has no layers: it is drawn whole, on the main thread.
    Q_UNUSED(picture);
#endif
}

void ForgetOnDrawingThreads()
{
    // The first thread lets go, then gives the second its turn, which lets
    // go and hands what both took back to the system, from every thread's heap.
    std::packaged_task<void()> forget([] {
        threadDrawings.clear();
        std::packaged_task<void()> forgetAndTrim([] {
            threadDrawings.clear();
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
        });
        Give(1, forgetAndTrim);
    });
    Give(0, forget);
}

int PictureDrawings()
{
    return drawings;
}

#if !defined(LORVEN_RECORDED_PICTURES)
namespace {

// The icon at a size (in device-independent pixels) and ratio, drawn as
// SvgPixmap draws it, on any thread; not counted among the drawings.
QImage IconImage(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    Drawing& renderer = ThreadRenderer(IconPicture);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return image;
}

// The sizes an X11 window manager is given for every window's icon (Qt asks
// a scalable icon for these).
constexpr int WindowIconSides[] = {16, 32, 64, 128};

// The program icon drawn from its SVG at every size and ratio asked for.
// The window icon's sizes, at the program's ratio, are drawn once on a
// drawing thread while the first window is built, and serve every window.
// Other modes than the normal one (never asked for the window icon) come
// from QtSvg's own icon engine.
class IconEngine : public QIconEngine {
public:
    IconEngine() : ratio_(qApp ? qApp->devicePixelRatio() : 1.0)
    {
        auto images = std::make_shared<std::vector<QImage>>(std::size(WindowIconSides));
        prepared_ = images;
        ready_ = StartOnDrawingThread(1, [images, ratio = ratio_] {
                     for (std::size_t i = 0; i < images->size(); ++i)
                         (*images)[i] = IconImage(QSize(WindowIconSides[i], WindowIconSides[i]), ratio);
                 }).share();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Drawn(size, 1.0, mode, state);
    }

    // size in device pixels, as QIcon asks at a ratio above 1.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QSize logical(qRound(size.width() / scale), qRound(size.height() / scale));
        return Drawn(logical, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, Drawn(rect.size(), ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new IconEngine(*this); }
    QString key() const override { return QStringLiteral("lorven-icon"); }

private:
    QPixmap Drawn(QSize size, qreal ratio, QIcon::Mode mode, QIcon::State state)
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return Svg().pixmap(size, ratio, mode, state);
        if (ratio == ratio_ && size.width() == size.height()) {
            const auto side = std::find(std::begin(WindowIconSides), std::end(WindowIconSides), size.width());
            if (side != std::end(WindowIconSides)) {
                ready_.wait();
                return QPixmap::fromImage((*prepared_)[std::size_t(side - std::begin(WindowIconSides))]);
            }
        }
        return QPixmap::fromImage(IconImage(size, ratio));
    }

    const QIcon& Svg()
    {
        if (svg_.isNull())
            svg_ = QIcon(QString::fromLatin1(IconPicture));
        return svg_;
    }

    qreal ratio_;
    std::shared_ptr<const std::vector<QImage>> prepared_;
    std::shared_future<void> ready_;
    QIcon svg_;
};

}  // namespace
#endif

QIcon ProgramIcon()
{
#if defined(LORVEN_RECORDED_PICTURES)
    // Without QtSvg's icon engine: the icon's PNG sizes, which Qt scales.
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addPixmap(PngPixmap(QStringLiteral(":/assets/icons/lorven-%1.png").arg(size)));
    return icon;
#else
    return QIcon(new IconEngine);
#endif
}
