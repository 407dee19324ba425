// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/diagram.h"

#include "widgets/describe.h"
#include "widgets/pictures.h"
#include "widgets/place.h"

#include <QLabel>

int DiagramLeft(int outerWidth)
{
    // For a 1000-pixel window this gives (1000 − 794) × 0.5 = 103; a width of 794 or less gives 0,
    // so the panel starts at the left edge.
    return outerWidth > DiagramWidth ? TruncatedPixels((outerWidth - DiagramWidth) * 0.5L) : 0;
}

QLabel* MakeDiagramPicture(QWidget* panel, const char* picture, const QString& description)
{
    // The label sits at the panel's origin at the diagram's natural size.
    auto* label = Place<QLabel>(panel, "imSxema", {0, 0, DiagramWidth, DiagramHeight});
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ShowPicture(label, picture);
    Describe(label, QStringLiteral("Структурная схема"), description);
    return label;
}
