// Texts drawn from their kept layouts, and a refresh tick's repaints
// gathered per sheet: what reaches the screen is what the instruments draw.
#include "DependencyRecalc.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "TextLabel.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <memory>
#include <vector>

namespace {

// A new QImage has undefined pixels, so the fill is needed before anything is compared. Two
// QImages are equal only if size, format and pixels agree, which is why the label test takes its
// pictures from here.
QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The label keeps its layout between paints; drawn once or again, it must
// look exactly as QPainter::drawText draws the text in its rectangle.
TEST(TextLabelTest, DrawsEveryTextWhereDrawTextWould) {
    Element owner(nullptr);
    const Qt::Alignment alignments[] = {
        Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
        Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop};
    // The text with a tab and line breaks is here because Qt::TextSingleLine draws such characters
    // as spaces on one line, and the label has to match that.
    const QString texts[] = {QStringLiteral("21,5 °C"), QStringLiteral("-1234,567"),
                             QStringLiteral("Wärme=#5+1"), QStringLiteral("a\tb\nc\rd"),
                             QStringLiteral(" Wj "), QStringLiteral("Δp → 3 µs"),
                             // Plain texts with kerned pairs, numbers as shown.
                             QStringLiteral("AVAWAY To,Yo 7,1 r.f"), QStringLiteral("1,5E-7"),
                             QStringLiteral("-0,001V"), QStringLiteral("  11")};
    QFont bold = owner.font();
    bold.setPointSize(16);
    bold.setBold(true);
    QFont small = owner.font();
    small.setPointSize(7);
    QFont italic = owner.font();
    italic.setItalic(true);
    const QFont fonts[] = {owner.font(), bold, small, italic};
    // Room to spare, odd sizes, and too little (cut off on both sides).
    const QRect rects[] = {QRect(0, 0, 120, 40), QRect(3, 2, 61, 21), QRect(1, 1, 17, 9)};
    for (Qt::Alignment a : alignments)
        for (const QString& text : texts)
            for (const QFont& font : fonts)
                for (const QRect& r : rects) {
                    TextLabel label(&owner, a);
                    label.setFont(font);
                    label.setColor(Qt::darkBlue);
                    label.setGeometry(r.x(), r.y(), r.width(), r.height());
                    // Another text is set and painted first, so the label already holds a layout
                    // when the real text arrives. A layout that setText failed to renew would show
                    // up as the old word in the picture.
                    label.setText(QStringLiteral("vorher"));
                    QImage drawn = blank({130, 50});
                    QImage wanted = drawn;
                    QImage again = drawn;
                    {
                        QPainter p(&drawn);
                        label.paint(p);
                    }
                    label.setText(text);
                    // Nothing has been drawn into wanted yet, so this copy wipes the old word and
                    // makes drawn blank again.
                    drawn = wanted;
                    {
                        QPainter p(&drawn);
                        label.paint(p);
                    }
                    {
                        // Nothing on the label changes between this paint and the one before, so
                        // it must come out the same from whatever the label has kept.
                        QPainter p(&again);
                        label.paint(p);
                    }
                    {
                        QPainter p(&wanted);
                        // drawText alone may run past its rectangle. The clip gives the cut-off
                        // look expected of the label, for instance in the 17 x 9 rectangle.
                        p.setClipRect(r);
                        p.setFont(font);
                        p.setPen(QColor(Qt::darkBlue));
                        p.drawText(r, static_cast<int>(a) | Qt::TextSingleLine, text);
                    }
                    const std::string what = text.toStdString() + " in " + std::to_string(r.width()) +
                                             "x" + std::to_string(r.height()) + ", " +
                                             font.toString().toStdString();
                    EXPECT_EQ(drawn, wanted) << what;
                    EXPECT_EQ(again, wanted) << what << ", drawn again";
                }
}

// Shows its value as a number on its own background colour.
class ValueLabel : public Element {
public:
    explicit ValueLabel(QWidget* owner) : Element(owner), label_(this, Qt::AlignCenter) {
        sourceKind = SourceFormula;
        cycleRefresh = true;
    }
    void updateDisplay() override {
        // The base class goes first, then the number is copied into the label. The text changes
        // nowhere else, so a value that has not passed through here is not yet in the picture.
        Element::updateDisplay();
        label_.setText(QString::number(value()));
    }
    void panelResize() override { label_.setGeometry(0, 0, width(), height()); }

protected:
    void paintFace(QPainter& P) override {
        // The face comes before the text; the other way round, whatever the face paints would
        // cover the number.
        Element::paintFace(P);
        label_.paint(P);
    }

private:
    TextLabel label_;
};

// A sheet of 10 x 6 labels on channel 1, each a formula of its own.
class GatheredRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        installRecalcTarget();
        sheet.reset(sheets.make());
        sheets.setCurrent(sheet.get());
        for (int i = 0; i < 60; ++i) {
            auto* e = new ValueLabel(sheet->canvas());
            // Ten columns of 40 and six rows of 30 pixels. Label 17 lands in column 7, row 1, so
            // at x = 280, y = 30; the whole grid takes 400 x 180 and fits the sheet's 420 x 200.
            e->setGeometry(i % 10 * 40, i / 10 * 30, 40, 30);
            e->setFrameWidth(1);
            e->setSource(QStringLiteral("#1+%1").arg(i));
            labels.push_back(e);
        }
        sheet->resize(420, 200);
        sheet->show();
        // Called once the labels have their sources, since the dependencies come from them. The
        // events processed next let the first paint finish before a test changes a value.
        buildChannelDependencies(sheets);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        sheet.reset();
        sheets.setCurrent(nullptr);
        // The channel store belongs to the whole program and outlives this fixture, so its readers
        // must not be left behind for the next test.
        channelStore().clearReaders();
    }
    // The screen at E holds what E draws now.
    static bool onScreen(ValueLabel* e) {
        QWidget* w = e->window();
        // Takes the pixels the window really has on screen, at E's place within it. A repaint that
        // was left out therefore shows as old content here, while grab() below renders E afresh.
        const QImage shown =
            w->screen()->grabWindow(w->winId(), e->mapTo(w, QPoint()).x(), e->mapTo(w, QPoint()).y(),
                                    e->width(), e->height()).toImage();
        // The conversion is needed because images of different formats never compare equal.
        return shown == e->grab().toImage().convertToFormat(shown.format());
    }

    SheetSet sheets;
    std::unique_ptr<Sheet> sheet;
    std::vector<ValueLabel*> labels;
};

TEST_F(GatheredRepaintTest, ATickShowsEveryNewValueWhetherFewOrManyChanged) {
    struct Case {
        const char* what;
        std::vector<int> changed;
    };
    std::vector<int> all(60);
    for (int i = 0; i < 60; ++i)
        all[static_cast<std::size_t>(i)] = i;
    std::vector<int> scattered;
    for (int i = 0; i < 60; i += 3)
        scattered.push_back(i);
    // From the full sheet through a single label and two opposite corners (0 at the top left, 59
    // at the bottom right) to 20 labels spread over the grid.
    const Case cases[] = {
        {"all", all},
        {"one", {17}},
        {"two far apart", {0, 59}},
        {"every third", scattered},
    };
    double v = 100;
    for (const Case& c : cases) {
        // The step of 1000 gives each changed label a number it has not been set to before: label
        // 17 gets 1117 in the first case and 2117 in the second. A missed repaint cannot pass by
        // showing an equal old value.
        v += 1000;
        for (int i : c.changed)
            labels[static_cast<std::size_t>(i)]->setValue(v + i);
        sheets.refreshChangedElements();
        // Qt delivers queued paints from the event loop, so the screen may be compared only after
        // this.
        QCoreApplication::processEvents();
        for (int i : c.changed)
            EXPECT_TRUE(onScreen(labels[static_cast<std::size_t>(i)])) << c.what << ": label " << i;
    }
}

} // namespace
