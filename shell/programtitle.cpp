// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/programtitle.h"

#include <QFileInfo>

QString ProgramTitle(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    // With no dot, indexOf gives -1 and left(-1) keeps the whole name.
    const QString stem = name.left(name.indexOf('.'));
    // An empty path or a name that starts with a dot gives an empty stem, which is returned
    // unchanged.
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}
