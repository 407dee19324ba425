// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the RTF reader: any bytes are read into a document as
// the help viewer reads them, in the viewer's font. A document the reader
// lets through is laid out at the narrowest width the viewer allows and its
// first screen drawn, as the viewer would show it. A layout that hangs past
// the fuzzer's time limit for an input is a finding, and so is a document
// that comes out clearly taller than the reader's estimate said: the estimate
// follows the public line-breaking rules, and Qt's layout breaks a few lines
// elsewhere in text made of punctuation (by up to 9 % on random such text),
// so a quarter more is allowed. Built and run by run.sh; the corpus test of
// the help viewer runs this same function over the committed corpus.
#include "rtf/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int ScreenHeight = 280;  // the viewer's text at its first size
}

// Layout needs fonts, and fonts need an application; no display is used. A
// caller that has its own application keeps it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (QGuiApplication::instance())
        return 0;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    QFont font(QStringLiteral("Liberation Sans"));  // the stand-in of the viewer's font
    font.setPixelSize(10);
    doc.setDefaultFont(font);
    const RtfOutcome outcome = ReadRtfOrText(bytes, doc);
    if (outcome.result == RtfResult::TooLarge || outcome.result == RtfResult::NotRtf)
        return 0;
    doc.setTextWidth(RtfLayoutWidth);
    const double height = doc.documentLayout()->documentSize().height();
    if (height > outcome.layout.height * 1.25 + 100) {
        std::fprintf(stderr, "laid out %.1f px high, estimated %.1f px\n", height, outcome.layout.height);
        std::abort();
    }
    QImage screen(RtfLayoutWidth, ScreenHeight, QImage::Format_RGB32);
    QPainter painter(&screen);
    doc.drawContents(&painter, QRectF(0, 0, RtfLayoutWidth, ScreenHeight));
    return 0;
}
