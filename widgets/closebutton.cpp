// closebutton : the close-kind button.
#include "widgets/closebutton.h"

#include "widgets/place.h"

#include <QPushButton>
#include <QStyle>

QPushButton* MakeCloseButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& place)
{
    auto* button = Place<QPushButton>(parent, name, place,
                                      parent->style()->standardIcon(QStyle::SP_DialogCloseButton),
                                      caption);
    QObject::connect(button, &QPushButton::clicked, parent->window(), &QWidget::close);
    return button;
}
