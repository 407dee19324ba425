// messagebox : the one way the program shows a message — a modal box centred
// on the screen, without an icon, captioned with the application's title,
// with one "OK" button. Tests replace the box through SetMessageHook.
#pragma once

#include <QString>

#include <functional>

void ShowMessage(const QString& text);

// While a hook is set, ShowMessage calls it instead of showing a box.
// An empty function restores the box.
using MessageHook = std::function<void(const QString& text)>;
void SetMessageHook(MessageHook hook);
