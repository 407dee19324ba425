// SPDX-License-Identifier: GPL-3.0-or-later
#include "sandbox.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
// Each row pairs an environment variable with a path relative to the sandbox root. The constructor
// makes each path and points the variable at it, and the row order does not matter because mkpath
// also makes missing parents.
const char* const Folders[][2] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_STATE_HOME", "home/.local/state"},
    {"XDG_RUNTIME_DIR", "runtime"},
    {"TMPDIR", "tmp"},
};
}  // namespace

Sandbox::Sandbox()
{
    // Plain POSIX: the application, and with it Qt's own folder helpers, does not exist yet.
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, so the pattern
    // must be a writable buffer.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lorven-walk-XXXXXX";
    // On failure root_ stays empty and no variable has been touched yet, so IsValid reports false
    // and the destructor does nothing.
    if (!mkdtemp(pattern.data()))
        return;
    root_ = QString::fromLocal8Bit(pattern.c_str());
    startDir_ = QDir::currentPath();
    QDir root(root_);
    for (const auto& [variable, folder] : Folders) {
        root.mkpath(QString::fromLatin1(folder));
        qputenv(variable, root.filePath(QString::fromLatin1(folder)).toLocal8Bit());
    }
    // The runtime folder must be private to its owner, or Qt complains and looks elsewhere.
    QFile::setPermissions(root.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    root.mkpath("work");
    QDir::setCurrent(WorkDir());
}

Sandbox::~Sandbox()
{
    if (root_.isEmpty())
        return;
    QDir::setCurrent(startDir_);
    QDir(root_).removeRecursively();
}

QString Sandbox::WorkDir() const
{
    return QDir(root_).filePath("work");
}

QStringList Sandbox::Listing() const
{
    QStringList entries;
    QDirIterator it(root_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir root(root_);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QString entry = root.relativeFilePath(info.filePath());
        // Folders get only a trailing "/", so a folder's own timestamp never counts as a change.
        // Files carry their size and millisecond time, so even rewriting a file with the same
        // bytes shows up.
        if (info.isDir())
            entry += '/';
        else
            entry += QStringLiteral(" %1 bytes, %2").arg(info.size())
                         .arg(info.lastModified().toString(Qt::ISODateWithMs));
        entries << entry;
    }
    // Sorting makes two listings comparable as whole lists, whatever order the iterator walks in.
    entries.sort();
    return entries;
}
