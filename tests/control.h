// SPDX-License-Identifier: GPL-3.0-or-later
// control : a window's control as a test reaches it, by its object name (the
// windows keep their controls to themselves).
#pragma once

#include <QObject>
#include <QString>

template <class T>
T* Control(const QObject* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}
