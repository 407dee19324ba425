// SPDX-License-Identifier: GPL-3.0-or-later
// tst_picturebox : the title's picture box draws on the drawing threads from
// the moment a shown box learns its size, so the paint that follows draws
// nothing; a box that goes while they draw waits for them, and nothing of it
// is drawn after it is gone;
// and a size that rests redraws the sharp layers only, the background being
// drawn for the screen, unless the box outgrows it.
#include "widgets/picturebox.h"
#include "widgets/pictures.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Waits up to five seconds, without handling any event (so that no paint
// can happen), until the pictures have been drawn more than `than` times.
bool DrawnWithoutEvents(int than)
{
    QElapsedTimer clock;
    clock.start();
    while (PictureDrawings() <= than && clock.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return PictureDrawings() > than;
}

// A shown title box whose first drawing is done and painted.
std::unique_ptr<PictureBox> ShownBox(QSize size)
{
    auto box = std::make_unique<PictureBox>(TitlePicture, Qt::white, nullptr);
    box->resize(size);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()))
        return nullptr;
    box->grab();
    return box;
}

}  // namespace

class tst_PictureBox : public QObject {
    Q_OBJECT

private slots:
    void drawnWhenTheShownBoxLearnsItsSize();
    void goneWhileItsDrawingIsUnderway();
    void restRedrawsTheSharpLayersOnly_data();
    void restRedrawsTheSharpLayersOnly();
};

void tst_PictureBox::drawnWhenTheShownBoxLearnsItsSize()
{
    const int constructed = PictureDrawings();
    PictureBox box(TitlePicture, Qt::white, nullptr);
    box.resize(300, 200);
    box.show();
    // The background, drawn for the screen as the box is made.
    QVERIFY(DrawnWithoutEvents(constructed));
    // Shown, the box learns another size (as a maximized window learns its
    // own before it is on the screen): the lettering's two bands and the
    // version are drawn for it with no event handled, so before any paint.
    const int before = PictureDrawings();
    box.resize(420, 330);
    QVERIFY2(DrawnWithoutEvents(before + 2), "the layers were not drawn before a paint asked for them");
    // The paint meets what was drawn, for its size: it draws nothing more.
    const QImage shown = box.grab().toImage();
    QCOMPARE(PictureDrawings(), before + 3);
    QCOMPARE(shown.size(), QSize(420, 330) * box.devicePixelRatioF());
}

void tst_PictureBox::goneWhileItsDrawingIsUnderway()
{
    const int before = PictureDrawings();
    {
        PictureBox box(TitlePicture, Qt::white, nullptr);
        box.resize(300, 200);
        box.show();
        box.resize(640, 480);
    }
    // The box waited for its drawing (the background, two bands, the
    // version): nothing more is drawn for it, and a box drawn afterwards is
    // whole.
    const int atItsEnd = PictureDrawings();
    QCOMPARE(atItsEnd, before + 4);
    QTest::qWait(100);
    QCOMPARE(PictureDrawings(), atItsEnd);
    const std::unique_ptr<PictureBox> after = ShownBox({320, 240});
    QVERIFY(after);
    QVERIFY(!after->grab().isNull());
}

void tst_PictureBox::restRedrawsTheSharpLayersOnly_data()
{
    QTest::addColumn<bool>("beyondTheScreen");
    QTest::addColumn<int>("drawings");
    // The lettering in two bands and the version; and the background too
    // when the box outgrows what it was drawn for.
    QTest::newRow("within the screen") << false << 3;
    QTest::newRow("beyond the screen") << true << 4;
}

void tst_PictureBox::restRedrawsTheSharpLayersOnly()
{
    QFETCH(bool, beyondTheScreen);
    QFETCH(int, drawings);
    const std::unique_ptr<PictureBox> box = ShownBox({400, 300});
    QVERIFY(box);
    const QSize free = box->screen()->availableSize();
    const int before = PictureDrawings();
    box->resize(beyondTheScreen ? free + QSize(100, 100) : QSize(360, 280));
    box->update();
    // Scaled at once, drawn again once the size rests.
    QTRY_VERIFY(PictureDrawings() > before);
    QTest::qWait(300);
    QCOMPARE(PictureDrawings() - before, drawings);
}

QTEST_MAIN(tst_PictureBox)
#include "tst_picturebox.moc"
