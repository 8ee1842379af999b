// Formulas that do not compile, in a run over loopback UDP: the status box
// counts them, a click on it lists them in the channel list, their
// instruments keep the compile-state colour and show no old value, and
// everything else runs as before.
#include "DeviceFixture.h"

#include "ChartInput.h"
#include "ChannelTable.h"
#include "LedInstrument.h"
#include "MultiTimeChart.h"
#include "NumericDisplay.h"
#include "RemoteLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>
#include <ostream>

namespace {

constexpr Color stateBad = 0xADADD3;
constexpr Color statusGreen = 0x00FF00;
constexpr Color statusOrange = 0x0080FF;

class BrokenFormulaTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        device = &newDevice();
    }
    NumericDisplay* display(const char* source, int y) {
        auto* d = add<NumericDisplay>("+ Digitalanzeige");
        EXPECT_NE(d, nullptr);
        d->setSource(QString::fromUtf8(source));
        d->setPosY(y);
        return d;
    }
    // "Verbinden" on the run page, as the user does it.
    void connectByButton() {
        form->mainTabs->selectTab(PageSwitch::PageRun);
        QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
        ASSERT_TRUE(channelStore().connected.load());
    }
    // Where the user clicks: on the text of the status box.
    void clickStatus() { QTest::mouseClick(form->statusLabel, Qt::LeftButton); }
    ChannelTable& list() const { return *form->channelList; }
    std::vector<Element*> listed() const {
        std::vector<Element*> r;
        for (const FormulaRow* row : list().formulaRows)
            r.push_back(row->element);
        return r;
    }

    Device* device = nullptr;
};

struct ProjectCase {
    const char* name;
    // One digital display each: its formula and whether it compiles.
    std::vector<std::pair<const char*, bool>> displays;
    // The four-curve chart's third curve; none: no chart.
    const char* chartCurve;
    bool chartBroken;
    const char* status;
    Color colour;
};

void PrintTo(const ProjectCase& C, std::ostream* os) { *os << C.name; }

class BrokenProjectTest : public BrokenFormulaTest,
                          public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(BrokenProjectTest, StatusCountsThemAndItsClickListsThem) {
    const ProjectCase& c = GetParam();
    std::vector<std::pair<Element*, bool>> instruments;
    std::vector<Element*> broken;
    int y = 0;
    for (const auto& [source, ok] : c.displays) {
        NumericDisplay* d = display(source, y += 60);
        instruments.emplace_back(d, !ok);
        if (!ok)
            broken.push_back(d);
    }
    if (c.chartCurve) {
        auto* chart = add<MultiTimeChart>("+ 4 Zeitkurven");
        ASSERT_NE(chart, nullptr);
        chart->setPosX(260);
        chart->setCurveSource(2, QString::fromUtf8(c.chartCurve));
        instruments.emplace_back(chart, c.chartBroken);
        if (c.chartBroken)
            broken.push_back(chart->input(2));
    }
    connectByButton();
    EXPECT_EQ(form->statusLabel->text(), QString::fromUtf8(c.status));
    EXPECT_EQ(form->statusColor(), c.colour);
    // In the run too, the broken ones in their state colour, the others as
    // they are framed.
    for (const auto& [e, isBroken] : instruments)
        EXPECT_EQ(e->outlineColor(), isBroken ? stateBad : e->getFrameColor()) << e->source.toStdString();

    clickStatus();
    if (broken.empty()) {
        EXPECT_FALSE(form->panelChannelArea->isVisible());
        return;
    }
    ASSERT_TRUE(form->panelChannelArea->isVisible());
    EXPECT_TRUE(list().brokenOnly->isChecked());
    EXPECT_EQ(listed(), broken);
    // Beside the run sheet, which makes room for it.
    EXPECT_EQ(form->panel1->width(), form->width() - MainWindow::propertyWidth);
    EXPECT_TRUE(channelStore().connected.load());

    // A second click closes it again.
    clickStatus();
    EXPECT_FALSE(form->panelChannelArea->isVisible());
    EXPECT_EQ(form->panel1->width(), form->width());
}

INSTANTIATE_TEST_SUITE_P(
    Projects, BrokenProjectTest,
    ::testing::Values(
        ProjectCase{"NoneBroken", {{"#1", true}, {"#2*2", true}}, "#5+1", false, "Verbunden",
                    statusGreen},
        ProjectCase{"OneBroken", {{"#1", true}, {"#1+", false}}, nullptr, false,
                    "Verbunden – 1 Formel fehlerhaft", statusOrange},
        ProjectCase{"TwoBroken", {{"#1+", false}, {"(#2", false}, {"#3", true}}, nullptr, false,
                    "Verbunden – 2 Formeln fehlerhaft", statusOrange},
        ProjectCase{"ChartCurveBroken", {{"#1", true}}, "#5*", true,
                    "Verbunden – 1 Formel fehlerhaft", statusOrange}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenFormulaTest, ABrokenInstrumentShowsNoOldValueWhileTheOthersRun) {
    NumericDisplay* good = display("#3", 0);
    NumericDisplay* bad = display("#3*2", 60);
    auto* led = add<LedInstrument>("+ LED");
    ASSERT_NE(led, nullptr);
    led->setSource(QStringLiteral("#3"));
    led->setPosY(120);
    auto* label = add<RemoteLabel>("+ Fernanzeige");
    ASSERT_NE(label, nullptr);
    label->setSource(QStringLiteral("#7"));
    label->setPosY(200);
    // Values from before: simulated commands on the run page.
    form->mainTabs->selectTab(PageSwitch::PageRun);
    for (const char* command : {"#3F4;", "#7Salt;"}) {
        form->editSimulateReceive->setText(QString::fromUtf8(command));
        QTest::mouseClick(form->receiveButton, Qt::LeftButton);
    }
    ASSERT_EQ(bad->valueText(), QStringLiteral("8"));
    ASSERT_NE(led->lampColor(), led->color(0));
    ASSERT_EQ(label->shownText(), QStringLiteral("alt"));

    form->mainTabs->selectTab(PageSwitch::PageEdit);
    bad->setSource(QStringLiteral("#3*"));
    led->setSource(QStringLiteral("#3+"));
    label->setSource(QStringLiteral("#7+1"));
    connectByButton();
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Verbunden – 3 Formeln fehlerhaft"));
    EXPECT_EQ(bad->valueText(), QStringLiteral("NaN"));
    EXPECT_TRUE(std::isnan(bad->value()));
    EXPECT_EQ(led->lampColor(), led->color(0));
    EXPECT_TRUE(label->shownText().isEmpty());
    send(*device, "#3F5;");
    EXPECT_TRUE(QTest::qWaitFor([good] { return good->valueText() == QStringLiteral("5"); }, 5000));
    EXPECT_EQ(bad->valueText(), QStringLiteral("NaN"));
    EXPECT_EQ(led->lampColor(), led->color(0));
    EXPECT_EQ(good->outlineColor(), good->getFrameColor());
    EXPECT_EQ(bad->outlineColor(), stateBad);
    EXPECT_EQ(led->outlineColor(), stateBad);

    // "Kompilierstatus" is the user's choice in the run too.
    form->checkBoxCompileState->click();
    EXPECT_EQ(bad->outlineColor(), bad->getFrameColor());
    form->checkBoxCompileState->click();
    EXPECT_EQ(bad->outlineColor(), stateBad);
    EXPECT_EQ(good->outlineColor(), good->getFrameColor());

    // Disconnected, the status says only that; its click lists nothing.
    QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton);
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_EQ(form->runCycle->brokenFormulas(), 0);
    clickStatus();
    EXPECT_FALSE(form->panelChannelArea->isVisible());
    // Edit mode shows every frame as it is again.
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    EXPECT_EQ(bad->outlineColor(), bad->getFrameColor());
}

TEST_F(BrokenFormulaTest, ABrokenCurveOfTheFourCurveChartDrawsNoOldValue) {
    auto* chart = add<MultiTimeChart>("+ 4 Zeitkurven");
    ASSERT_NE(chart, nullptr);
    chart->setCurveSource(2, QStringLiteral("#5*"));
    connectByButton();
    send(*device, "#5F3;");
    ASSERT_TRUE(QTest::qWaitFor(
        [chart] {
            const ChartHistory& h = chart->history();
            return h.size() > 0 && h.V(0, h.size() - 1) == 3.0;
        },
        5000));
    const ChartHistory& h = chart->history();
    const std::size_t last = h.size() - 1;
    EXPECT_EQ(h.V(1, last), 5.0);
    EXPECT_TRUE(std::isnan(h.V(2, last)));
    EXPECT_EQ(h.V(3, last), 9.0);
}

// From the filtered list in the run back to the whole one.
TEST_F(BrokenFormulaTest, TheFilteredListTicksBackToTheWholeList) {
    display("#1+", 0);
    display("#7", 60);
    connectByButton();
    clickStatus();
    ASSERT_EQ(list().formulaRows.size(), 1u);
    QCheckBox* filter = list().brokenOnly;
    QTest::mouseClick(filter, Qt::LeftButton, {}, QPoint(8, filter->height() / 2));
    EXPECT_FALSE(filter->isChecked());
    EXPECT_TRUE(list().formulaRows.empty());
    ASSERT_EQ(list().inSets.sets.size(), 1u);
    EXPECT_EQ(list().inSets.sets[0]->channelNo, 7);
    EXPECT_TRUE(channelStore().connected.load());
}

} // namespace
