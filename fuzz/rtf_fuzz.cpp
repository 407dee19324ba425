// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the RTF reader: any bytes are read into a document and
// laid out, as the help viewer would show them. Build and run with run.sh.
#include "help/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Layout needs fonts, and fonts need an application; no display is used.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    LoadRtfOrText(bytes, doc);
    doc.setTextWidth(400);
    doc.documentLayout()->documentSize();
    return 0;
}
