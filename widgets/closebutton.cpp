// SPDX-License-Identifier: GPL-3.0-or-later
// closebutton : the close-kind button.
#include "widgets/closebutton.h"

#include "widgets/pictures.h"
#include "widgets/pushbutton.h"

#include <QIcon>
#include <QPushButton>
#include <QStyle>

namespace {

// The toolkit's own close picture, as its style draws it without a desktop
// icon theme. Asking the style for its standard icon would first search the
// desktop's icon themes, which costs a noticeable part of start-up.
QIcon ClosePicture(const QWidget* widget)
{
    QIcon picture;
    const QString stem = QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-%1.png");
    for (int size : {16, 32, 128}) {
        const QPixmap sized = PngPixmap(stem.arg(size));
        if (!sized.isNull())
            picture.addPixmap(sized);
    }
    return picture.isNull() ? widget->style()->standardIcon(QStyle::SP_DialogCloseButton) : picture;
}

}  // namespace

QPushButton* MakeCloseButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& place)
{
    QPushButton* button = MakePushButton(parent, name, place, caption);
    button->setIcon(ClosePicture(parent));
    QObject::connect(button, &QPushButton::clicked, parent->window(), &QWidget::close);
    return button;
}
