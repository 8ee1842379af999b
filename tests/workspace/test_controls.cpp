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
inline void PrintTo(const QString& S, std::ostream* Os) {
    *Os << '"' << S.toStdString() << '"';
}
inline void PrintTo(const QRect& R, std::ostream* Os) {
    *Os << '(' << R.x() << ',' << R.y() << ' ' << R.width() << 'x' << R.height() << ')';
}

namespace {

// ---------------------------------------------------------------------------
// TIconButton

TEST(IconButton, LightsUpOnHoverAndSinksWhilePressed) {
    TIconButton B;
    B.resize(29, 29);
    B.SetColor(clSilver);
    B.show();
    QSignalSpy Clicks(&B, &TIconButton::Click);

    QEnterEvent Enter(QPointF(5, 5), QPointF(5, 5), B.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&B, &Enter);
    QApplication::sendEvent(&B, &Enter); // a repeated enter must not stick
    EXPECT_EQ(B.Color(), TIconButton::HoverColour);

    QTest::mousePress(&B, Qt::LeftButton);
    EXPECT_EQ(B.Color(), TIconButton::DownColour);
    EXPECT_TRUE(B.Sunken());
    QTest::mouseRelease(&B, Qt::LeftButton);
    EXPECT_EQ(B.Color(), clSilver);
    EXPECT_FALSE(B.Sunken());
    EXPECT_EQ(Clicks.count(), 1);

    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&B, &Leave);
    EXPECT_EQ(B.Color(), clSilver);

    // Released outside, or another button: no click.
    QTest::mousePress(&B, Qt::LeftButton);
    QTest::mouseRelease(&B, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(&B, Qt::RightButton);
    EXPECT_EQ(Clicks.count(), 1);
    EXPECT_FALSE(B.Sunken());
}

TEST(IconButton, ShowsThePictureStretchedInsideWithoutTheAlphaColour) {
    // Red ground (the key colour) with a blue square in the middle.
    QPixmap Pic(20, 20);
    Pic.fill(Qt::red);
    {
        QPainter P(&Pic);
        P.fillRect(5, 5, 10, 10, Qt::blue);
    }
    TIconButton B;
    B.SetColor(clSilver);
    B.resize(42, 42);
    B.show();
    B.SetPicture(Pic);
    B.SetAlpha(clRed);
    ASSERT_EQ(B.Prepared().size(), QSize(40, 40));
    const QImage Shown = B.grab().toImage();
    EXPECT_EQ(FromQColor(Shown.pixelColor(2, 2)), clSilver) << "key colour left out";
    EXPECT_EQ(FromQColor(Shown.pixelColor(21, 21)), 0xFF0000) << "blue centre";
    EXPECT_EQ(FromQColor(Shown.pixelColor(0, 0)), clSilver) << "1 pixel border";

    B.resize(22, 22);
    EXPECT_EQ(B.Prepared().size(), QSize(20, 20));
    B.SetAlpha(clDefault);
    EXPECT_EQ(FromQColor(B.grab().toImage().pixelColor(2, 2)), clRed) << "no key colour, all shown";
}

// ---------------------------------------------------------------------------
// TSendAnimation

// Records every position the watched widget is moved to.
class TMoveLog : public QObject {
public:
    std::vector<int> Xs;
    bool eventFilter(QObject* W, QEvent* E) override {
        if (E->type() == QEvent::Move)
            Xs.push_back(static_cast<QWidget*>(W)->x());
        return false;
    }
};

QList<QWidget*> Bars(QWidget* Host) {
    return Host->findChildren<QWidget*>(QStringLiteral("SendAnimBar"));
}

TEST(SendAnim, BarStartsLeftOfTheRightEdgeInTheStateColour) {
    const struct {
        int State;
        TColor Colour;
    } Cases[] = {{1, 0x008000}, {2, 0x00FFFF}, {3, 0x0000FF}, {0, clWhite}, {7, clWhite}};
    for (const auto& C : Cases) {
        QWidget Host;
        Host.resize(300, 20);
        // The width passed counts, not the host's own.
        QPointer<TSendAnimation> A = TSendAnimation::Create(&Host, 200, 6, C.State);
        ASSERT_TRUE(A);
        QWidget* B = A->Bar();
        ASSERT_NE(B, nullptr);
        EXPECT_EQ(B->parentWidget(), &Host);
        EXPECT_EQ(B->geometry(), QRect(120, 0, 40, 6)) << "state " << C.State;
        EXPECT_EQ(FromQColor(B->palette().color(QPalette::Window)), C.Colour) << "state " << C.State;
        EXPECT_EQ(A->Step(), 13);
    }
}

TEST(SendAnim, MovesSixStepsOfThirteenThenFreesItself) {
    QWidget Host;
    Host.resize(125, 4);
    Host.show();
    QPointer<TSendAnimation> A = TSendAnimation::Create(&Host, Host.width(), 6, 1);
    QPointer<QWidget> B = A->Bar();
    TMoveLog Log;
    B->installEventFilter(&Log);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A.isNull(); }, 3000));
    EXPECT_TRUE(B.isNull());
    EXPECT_TRUE(Bars(&Host).isEmpty());
    EXPECT_EQ(Log.Xs, (std::vector<int>{58, 71, 84, 97, 110, 123}));
}

TEST(SendAnim, SeveralRunAtOnceOnOneHost) {
    QWidget Host;
    Host.resize(125, 4);
    Host.show();
    QPointer<TSendAnimation> First = TSendAnimation::Create(&Host, 125, 6, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return First && First->Count() >= 1; }, 3000));
    QPointer<TSendAnimation> Second = TSendAnimation::Create(&Host, 125, 6, 2);
    EXPECT_EQ(Bars(&Host).size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return First.isNull(); }, 3000));
    EXPECT_FALSE(Second.isNull()) << "the second runs its own full course";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Second.isNull(); }, 3000));
    EXPECT_TRUE(Bars(&Host).isEmpty());
}

TEST(SendAnim, OnANarrowHostTheBarComesInFromTheLeft) {
    QWidget Host;
    Host.resize(50, 4);
    Host.show();
    QPointer<TSendAnimation> A = TSendAnimation::Create(&Host, 50, 6, 3);
    QPointer<QWidget> B = A->Bar();
    EXPECT_EQ(B->x(), -30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A.isNull() || A->Count() >= 1; }, 3000));
    ASSERT_FALSE(B.isNull());
    EXPECT_EQ(B->x(), -30 + 13 * A->Count());
}

TEST(SendAnim, AHostThatGoesFirstTakesTheIndicatorAlong) {
    auto Host = std::make_unique<QWidget>();
    Host->resize(125, 4);
    Host->show();
    QPointer<TSendAnimation> A = TSendAnimation::Create(Host.get(), 125, 6, 1);
    QPointer<QWidget> B = A->Bar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return A && A->Count() >= 1; }, 3000));
    Host.reset();
    EXPECT_TRUE(A.isNull());
    EXPECT_TRUE(B.isNull());
    QTest::qWait(200); // no timer left to tick into freed objects

    QPointer<TSendAnimation> Homeless = TSendAnimation::Create(nullptr, 125, 6, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Homeless.isNull(); }, 3000));
}

// ---------------------------------------------------------------------------
// Pictures

bool HasInk(const QPixmap& P) {
    const QImage Img = P.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Img.height(); ++Y)
        for (int X = 0; X < Img.width(); ++X)
            if (qAlpha(Img.pixel(X, Y)) == 255)
                return true;
    return false;
}

TEST(Pictures, EveryNamedPictureIsDrawnAtAnySize) {
    const QStringList Names = {"eingang",       "ausgang4",       "forward", "filerec",   "arrow",
                               "aktiv_links",   "inaktiv_links",  "aktiv_rechts", "inaktiv_rechts",
                               "neu",           "oeffnen",        "speichernunter", "speichern", "info",
                               "44x12_COM",     "44x12_UDP"};
    for (const QString& Name : Names) {
        SCOPED_TRACE(Name.toStdString());
        EXPECT_TRUE(PictureNames().contains(Name));
        const QPixmap Own = Picture(Name);
        ASSERT_FALSE(Own.isNull());
        EXPECT_EQ(Own.size(), PictureSize(Name));
        EXPECT_TRUE(HasInk(Own));
        for (const QSize S : {QSize(29, 29), QSize(16, 16)}) {
            const QPixmap P = Picture(Name, S);
            ASSERT_EQ(P.size(), S);
            EXPECT_TRUE(HasInk(P));
        }
    }
    EXPECT_EQ(Picture("aktiv_links").size(), QSize(21, 20));
    EXPECT_EQ(Picture("44x12_COM").size(), QSize(44, 12));
    // The arrow's state and direction must show.
    EXPECT_NE(Picture("aktiv_links").toImage(), Picture("inaktiv_links").toImage());
    EXPECT_NE(Picture("aktiv_links").toImage(), Picture("aktiv_rechts").toImage());
}

TEST(Pictures, AnUnknownNameGivesNothing) {
    for (const char* Name : {"", "gibtsnicht", "Eingang", "neu "}) {
        EXPECT_TRUE(Picture(Name).isNull()) << Name;
        EXPECT_TRUE(Picture(Name, QSize(16, 16)).isNull()) << Name;
    }
}

} // namespace
