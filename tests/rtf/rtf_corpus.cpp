// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the RTF reader's fuzz target over every file of its committed corpus,
// built with the normal compiler: inputs that once crashed the reader, hung
// its layout or came out taller than estimated stay in the corpus, so this
// run catches their return. The target aborts on a finding. The application
// lives on this stack, so that it and the font caches it holds are gone
// before the leak checker of the sanitizer build looks.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: rtf_corpus CORPUS_DIR\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    LLVMFuzzerInitialize(&argc, &argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no corpus files in %s\n", argv[1]);
        return 1;
    }
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray data = file.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(name));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size()));
    }
    std::printf("%lld passed, 0 failed\n", static_cast<long long>(files.size()));
    return 0;
}
