// The key's PDF drawing reaching for a widget.
#include <QWidget>
