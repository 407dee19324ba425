// The reader reaching for a widget, which the help viewer alone may show.
#include <QWidget>
