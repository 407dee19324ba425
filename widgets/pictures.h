// SPDX-License-Identifier: GPL-3.0-or-later
// pictures : the pictures compiled into the program (SVG resources) and the
// one way they are drawn for a window — at the size shown and at the screen's
// pixel ratio.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QSize>

#include <cstddef>
#include <functional>
#include <future>

class QIcon;
class QPainter;
class QLabel;
class QWidget;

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

// A PNG picture (the program's own resources, or Qt's), read as PNG; null
// where it does not read. Asked to read a file as it stands, Qt would load
// every image plugin it has, to ask each whether it reads the format.
QPixmap PngPixmap(const QString& path);

// Calls redraw each time widget finds itself at another device pixel ratio
// than at the call before (or than when this was set up): when its window is
// made on a screen, or moved to another one, of a different density. A
// picture drawn for the widget at its ratio so stays sharp wherever it shows.
void FollowPixelRatio(QWidget* widget, std::function<void()> redraw);

// Shows picture on label, drawn at the label's device pixel ratio now and
// again whenever that ratio changes; size and ground as for SvgPixmap.
void ShowPicture(QLabel* label, const char* picture, QSize size = {},
                 const QColor& ground = Qt::transparent);

// Draws the picture stretched into target (in the painter's coordinates),
// without keeping its aspect ratio; nothing when it does not load.
void DrawPicture(QPainter& painter, const char* picture, const QRectF& target);

// A picture may be made of layers, groups of its SVG by id: the soft
// background, which can be drawn at a fraction of the size shown and scaled
// smoothly, and sharp layers over it, the lettering and the version, each
// kept over its own bounds. (The title picture has all three.)
inline constexpr char BackgroundLayer[] = "background";
inline constexpr char LetteringLayer[] = "lettering";
inline constexpr char VersionLayer[] = "version";
inline constexpr const char* SharpLayers[] = {LetteringLayer, VersionLayer};

// Where the layer falls when the whole picture is stretched into target;
// empty when the picture has no such layer (the recordings have none).
QRectF PictureLayerBounds(const char* picture, const char* layer, const QRectF& target);

// Draws only the layer, where it falls when the whole picture is stretched
// into target; nothing when the picture has no such layer.
void DrawPictureLayer(QPainter& painter, const char* picture, const char* layer, const QRectF& target);

// Draws only the layer into bounds, where PictureLayerBounds puts it; nothing
// for empty bounds. Unlike the rest of this file it may be called from a
// thread other than the program's main one (that thread reads the picture
// for itself), so that a costly layer can be drawn beside the others.
// PictureLayerBounds and DrawPictureLayer may be called there too.
void DrawPictureLayerAt(QPainter& painter, const char* picture, const char* layer, const QRectF& bounds);

// Two drawing threads, kept while the application object lives, each with
// its own reading of every picture it has drawn. Starts task on drawing
// thread `thread` (0 or 1), after what that thread was given before; the
// future is ready when the task has run, and holds what it threw. Where no
// thread can be had, the task runs here, before this returns.
std::future<void> StartOnDrawingThread(std::size_t thread, std::function<void()> task);

// Makes the drawing threads let go of their readings of the pictures once
// what they were given is drawn, and give the memory back: a picture drawn
// again (a window resized) is read again. Nothing waits for it.
void ForgetOnDrawingThreads();

// Reads a picture with layers on both drawing threads and measures its
// layers, ahead of its first paint and beside the main thread's building of
// the window: that paint then only draws. Once per picture.
void PreparePicture(const char* picture);

// How many times a picture has been drawn from its source (SVG or
// recording), whole or a layer, since the program started: what a cache of
// drawn pictures saves shows here.
int PictureDrawings();

// The program icon, for the application and every window: the SVG itself,
// drawn afresh at each size and pixel ratio it is asked for; the sizes every
// window gives the window manager are drawn once, on a drawing thread.
QIcon ProgramIcon();
