// SPDX-License-Identifier: GPL-3.0-or-later
// tst_linelist : the line list's items stand in the order of the engine's
// line types, since both instruments take the chosen item's line type by its
// index (LineTypeOfItem), and the blank item is the blank line.
#include "engine/line.h"
#include "widgets/linelist.h"

#include <QComboBox>
#include <QTest>
#include <QWidget>

static_assert(LineListBlankItem == BlankLine);
static_assert(LineListItems.size() == BlankLine + 1);

class TestLineList : public QObject {
    Q_OBJECT
private slots:
    void itemsInTheOrderOfTheLineTypes_data();
    void itemsInTheOrderOfTheLineTypes();
};

void TestLineList::itemsInTheOrderOfTheLineTypes_data()
{
    QTest::addColumn<int>("lineType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");   // what a screen reader says of it
    QTest::newRow("ideal") << int(IdealLine) << "Идеальная" << "Идеальная";
    QTest::newRow("linear") << int(LinearDistortion) << "Линейные искажения" << "Линейные искажения";
    QTest::newRow("nonlinear") << int(NonlinearDistortion) << "Нелинейные искажения" << "Нелинейные искажения";
    QTest::newRow("blank") << int(BlankLine) << QString(15, u' ') << "не выбрана";
}

void TestLineList::itemsInTheOrderOfTheLineTypes()
{
    QFETCH(int, lineType);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QWidget parent;
    QComboBox* list = MakeLineList(&parent, "bLiniy", {0, 0, 160, 21});
    QCOMPARE(list->count(), int(LineListItems.size()));
    QCOMPARE(list->itemText(lineType), text);
    const QString accessible = list->itemData(lineType, Qt::AccessibleTextRole).toString();
    QCOMPARE(accessible.isEmpty() ? list->itemText(lineType) : accessible, spoken);
    // The windows take the chosen item's line type through the engine.
    QCOMPARE(int(LineTypeOfItem(lineType)), lineType);
    QCOMPARE(LineTypeOfItem(list->count()), NoLineChosen);
    QCOMPARE(LineTypeOfItem(-1), NoLineChosen);
}

QTEST_MAIN(TestLineList)
#include "tst_linelist.moc"
