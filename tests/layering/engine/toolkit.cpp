// The engine with a window toolkit header.
#include <QString>
