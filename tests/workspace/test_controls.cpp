/*
 * Exercises three independent pieces: the icon button, the indicator bar that runs across a host
 * widget and frees itself, and the pictures drawn by name. Each test builds its own widgets and
 * needs no session or sheet. The button is driven by events sent directly to it, so its state can
 * be read at once, while the animation tests let the event loop run until the timer has done its
 * work. Colours and pictures are judged by reading pixels back.
 */
#include "IconButton.h"
#include "Pictures.h"
#include "SendAnimation.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& S, std::ostream* os) {
    *os << '"' << S.toStdString() << '"';
}
// Stands outside the unnamed namespace because GoogleTest finds it through the namespace of QRect,
// which is the global one.
inline void PrintTo(const QRect& R, std::ostream* os) {
    *os << '(' << R.x() << ',' << R.y() << ' ' << R.width() << 'x' << R.height() << ')';
}

namespace {

// ---------------------------------------------------------------------------
// IconButton

TEST(IconButton, LightsUpOnHoverAndSinksWhilePressed) {
    IconButton B;
    B.resize(29, 29);
    B.setColor(clSilver);
    B.show();
    QSignalSpy clicks(&B, &IconButton::click);

    // If the button took its resting colour from whatever it shows on entering, the second enter
    // would store the hover colour, and the checks for clSilver below would fail.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), B.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&B, &enter);
    QApplication::sendEvent(&B, &enter); // a repeated enter must not stick
    EXPECT_EQ(B.color(), IconButton::hoverColour);

    QTest::mousePress(&B, Qt::LeftButton);
    EXPECT_EQ(B.color(), IconButton::downColour);
    EXPECT_TRUE(B.sunken());
    // After the release the button shows its resting colour, not the hover colour, although no
    // leave event has come yet.
    QTest::mouseRelease(&B, Qt::LeftButton);
    EXPECT_EQ(B.color(), clSilver);
    EXPECT_FALSE(B.sunken());
    EXPECT_EQ(clicks.count(), 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&B, &leave);
    EXPECT_EQ(B.color(), clSilver);

    // Released outside, or another button: no click.
    QTest::mousePress(&B, Qt::LeftButton);
    // (40, 40) lies outside the 29x29 button, so this release lifts the button without counting as
    // a click.
    QTest::mouseRelease(&B, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(&B, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(B.sunken());
}

TEST(IconButton, ShowsThePictureStretchedInsideWithoutTheAlphaColour) {
    // Red ground (the key colour) with a blue square in the middle.
    QPixmap pic(20, 20);
    pic.fill(Qt::red);
    {
        // The inner block ends the painter before the pixmap is handed on.
        QPainter P(&pic);
        P.fillRect(5, 5, 10, 10, Qt::blue);
    }
    IconButton B;
    B.setColor(clSilver);
    B.resize(42, 42);
    B.show();
    B.setPicture(pic);
    B.setAlpha(clRed);
    // A border of 1 pixel on each side leaves 40x40 of the 42x42 button, so the 20x20 picture is
    // doubled. Button pixel (21, 21) is then picture pixel (10, 10), inside the blue square, and
    // (2, 2) falls on the red ground.
    ASSERT_EQ(B.prepared().size(), QSize(40, 40));
    const QImage shown = B.grab().toImage();
    EXPECT_EQ(fromQColor(shown.pixelColor(2, 2)), clSilver) << "key colour left out";
    // Color keeps blue in the high byte, so 0xFF0000 is blue here.
    EXPECT_EQ(fromQColor(shown.pixelColor(21, 21)), 0xFF0000) << "blue centre";
    EXPECT_EQ(fromQColor(shown.pixelColor(0, 0)), clSilver) << "1 pixel border";

    // A resize has to prepare the picture again: 22 - 2 = 20.
    B.resize(22, 22);
    EXPECT_EQ(B.prepared().size(), QSize(20, 20));
    B.setAlpha(clDefault);
    EXPECT_EQ(fromQColor(B.grab().toImage().pixelColor(2, 2)), clRed) << "no key colour, all shown";
}

// ---------------------------------------------------------------------------
// SendAnimation

// Records every position the watched widget is moved to.
class MoveLog : public QObject {
public:
    // Positions in the order the move events came, which shows each step and not just where the
    // bar ended.
    std::vector<int> xs;
    // Returns false so that the widget still receives every event; the log only listens.
    bool eventFilter(QObject* W, QEvent* E) override {
        if (E->type() == QEvent::Move)
            xs.push_back(static_cast<QWidget*>(W)->x());
        return false;
    }
};

// Finds the bars by object name, which lets a test count how many are running or left over.
QList<QWidget*> bars(QWidget* host) {
    return host->findChildren<QWidget*>(QStringLiteral("SendAnimBar"));
}

TEST(SendAnim, BarStartsLeftOfTheRightEdgeInTheStateColour) {
    const struct {
        int state;
        Color colour;
    } cases[] = {{1, 0x008000}, {2, 0x00FFFF}, {3, 0x0000FF}, {0, clWhite}, {7, clWhite}};
    for (const auto& C : cases) {
        QWidget host;
        host.resize(300, 20);
        // The width passed counts, not the host's own.
        QPointer<SendAnimation> A = SendAnimation::create(&host, 200, 6, C.state);
        ASSERT_TRUE(A);
        QWidget* B = A->bar();
        ASSERT_NE(B, nullptr);
        EXPECT_EQ(B->parentWidget(), &host);
        // The bar is 40 wide and starts 80 left of the given width: 200 - 80 = 120. The host's 300
        // would have given 220.
        EXPECT_EQ(B->geometry(), QRect(120, 0, 40, 6)) << "state " << C.state;
        EXPECT_EQ(fromQColor(B->palette().color(QPalette::Window)), C.colour) << "state " << C.state;
        EXPECT_EQ(A->step(), 13);
    }
}

TEST(SendAnim, MovesSixStepsOfThirteenThenFreesItself) {
    QWidget host;
    host.resize(125, 4);
    // The host must be visible, since Qt holds back move events for hidden widgets and the log
    // would stay empty.
    host.show();
    QPointer<SendAnimation> A = SendAnimation::create(&host, host.width(), 6, 1);
    QPointer<QWidget> B = A->bar();
    MoveLog log;
    B->installEventFilter(&log);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A.isNull(); }, 3000));
    EXPECT_TRUE(B.isNull());
    EXPECT_TRUE(bars(&host).isEmpty());
    // The start is 125 - 80 = 45, and the start itself is not logged. Six steps of 13 lead from 58
    // to 45 + 78 = 123, just short of the right edge.
    EXPECT_EQ(log.xs, (std::vector<int>{58, 71, 84, 97, 110, 123}));
}

TEST(SendAnim, SeveralRunAtOnceOnOneHost) {
    QWidget host;
    host.resize(125, 4);
    host.show();
    QPointer<SendAnimation> first = SendAnimation::create(&host, 125, 6, 1);
    // Starts the second one while the first is under way. The pointer is tested before count()
    // because the first may free itself during the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->count() >= 1; }, 3000));
    QPointer<SendAnimation> second = SendAnimation::create(&host, 125, 6, 2);
    EXPECT_EQ(bars(&host).size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 3000));
    EXPECT_FALSE(second.isNull()) << "the second runs its own full course";
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 3000));
    EXPECT_TRUE(bars(&host).isEmpty());
}

TEST(SendAnim, OnANarrowHostTheBarComesInFromTheLeft) {
    QWidget host;
    host.resize(50, 4);
    host.show();
    QPointer<SendAnimation> A = SendAnimation::create(&host, 50, 6, 3);
    QPointer<QWidget> B = A->bar();
    // 50 - 80 = -30, so only the last 10 pixels of the bar show at the start.
    EXPECT_EQ(B->x(), -30);
    // Also ends when the animation is already gone; the check on the bar below then fails cleanly
    // before anything is dereferenced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return A.isNull() || A->count() >= 1; }, 3000));
    ASSERT_FALSE(B.isNull());
    // Worked out from count() because more than one step may have passed by the time the wait
    // returns.
    EXPECT_EQ(B->x(), -30 + 13 * A->count());
}

TEST(SendAnim, AHostThatGoesFirstTakesTheIndicatorAlong) {
    auto host = std::make_unique<QWidget>();
    host->resize(125, 4);
    host->show();
    QPointer<SendAnimation> A = SendAnimation::create(host.get(), 125, 6, 1);
    QPointer<QWidget> B = A->bar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return A && A->count() >= 1; }, 3000));
    // Deleted in mid-course, so both the indicator and its bar have to go with their host.
    host.reset();
    EXPECT_TRUE(A.isNull());
    EXPECT_TRUE(B.isNull());
    QTest::qWait(200); // no timer left to tick into freed objects

    // Without a host the test asks only that nothing stays behind. It passes at once if no object
    // is made and otherwise waits for it to free itself.
    QPointer<SendAnimation> homeless = SendAnimation::create(nullptr, 125, 6, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeless.isNull(); }, 3000));
}

// ---------------------------------------------------------------------------
// Pictures

bool hasInk(const QPixmap& P) {
    // One pixel format for all pictures makes the alpha readable in the same way. A single fully
    // opaque pixel is enough, and an empty picture gives false because the loops never run.
    const QImage img = P.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < img.height(); ++Y)
        for (int X = 0; X < img.width(); ++X)
            if (qAlpha(img.pixel(X, Y)) == 255)
                return true;
    return false;
}

TEST(Pictures, EveryNamedPictureIsDrawnAtAnySize) {
    const QStringList names = {"eingang",       "ausgang4",       "forward", "filerec",   "arrow",
                               "aktiv_links",   "inaktiv_links",  "aktiv_rechts", "inaktiv_rechts",
                               "neu",           "oeffnen",        "speichernunter", "speichern", "info",
                               "44x12_COM",     "44x12_UDP"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(pictureNames().contains(name));
        const QPixmap own = picture(name);
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(own.size(), pictureSize(name));
        EXPECT_TRUE(hasInk(own));
        // Neither size matches a picture's own proportions in wide cases such as 44x12, so the
        // drawing has to fit the size asked for.
        for (const QSize S : {QSize(29, 29), QSize(16, 16)}) {
            const QPixmap P = picture(name, S);
            ASSERT_EQ(P.size(), S);
            EXPECT_TRUE(hasInk(P));
        }
    }
    EXPECT_EQ(picture("aktiv_links").size(), QSize(21, 20));
    EXPECT_EQ(picture("44x12_COM").size(), QSize(44, 12));
    // The arrow's state and direction must show.
    EXPECT_NE(picture("aktiv_links").toImage(), picture("inaktiv_links").toImage());
    // Left and right must differ as well as active and inactive, or the wrong arrow would go
    // unnoticed.
    EXPECT_NE(picture("aktiv_links").toImage(), picture("aktiv_rechts").toImage());
}

TEST(Pictures, AnUnknownNameGivesNothing) {
    // Names must match exactly: "Eingang" differs from a known name in its capital, and "neu " in
    // the trailing space.
    for (const char* name : {"", "gibtsnicht", "Eingang", "neu "}) {
        EXPECT_TRUE(picture(name).isNull()) << name;
        EXPECT_TRUE(picture(name, QSize(16, 16)).isNull()) << name;
    }
}

} // namespace
