// The time charts in the running program: added through their buttons,
// sampling what a device the test plays over UDP on 127.0.0.1 sends, across
// a disconnect, and read back through the chart's data file.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "ChartHistory.h"
#include "ChartPlot.h"
#include "MultiTimeChart.h"
#include "TimeChart.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <string>

namespace {

class TimeChartsRunTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        form->Ports->RemoveAll();
        answer = TFileHandling::Answer::Discard;
        device = BindLoopback(0);
        ASSERT_GE(device, 0);
        panelPort = FreeUdpPort();
        NewLoopbackPort(*form->Ports, panelPort, BoundPort(device));
    }
    void TearDown() override {
        form->RunCycle->Disconnect();
        if (device >= 0)
            ::close(device);
        AppTest::TearDown();
    }
    void Send(const std::string& Text) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(panelPort));
        ::sendto(device, Text.data(), Text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    template <class K>
    K* Add(const char* Caption) {
        for (const TAddButton& b : form->AddButtons)
            if (b.Caption == QString::fromUtf8(Caption)) {
                EXPECT_TRUE(b.Button->isEnabled()) << Caption;
                b.Button->click();
            }
        const auto& list = form->Sheets.Current()->ElementList;
        const auto it = std::find_if(list.rbegin(), list.rend(),
                                     [](TElement* e) { return !e->IsSubElement; });
        return it == list.rend() ? nullptr : dynamic_cast<K*>(*it);
    }
    // The data file's lines after "sep=;" and the headings, split.
    QList<QStringList> DataRows(TChartBase* C) {
        const QString path = dir.filePath(QStringLiteral("daten.csv"));
        QString error;
        EXPECT_TRUE(C->SaveData(path, error)) << error.toStdString();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QStringList> rows;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        for (int i = 2; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                rows << lines[i].split(QLatin1Char(';'));
        return rows;
    }
    static double Num(const QString& S) { return QString(S).replace(',', '.').toDouble(); }

    QTemporaryDir dir;
    int device = -1;
    int panelPort = 0;
};

TEST_F(TimeChartsRunTest, OneValueGivesAFlatCurveWithAPointEveryPeriodAcrossADisconnect) {
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    auto* chart = Add<TTimeChart>("+ Zeitdiagramm");
    auto* multi = Add<TMultiTimeChart>("+ Mehrfachzeitdia");
    ASSERT_TRUE(chart && multi);
    chart->SetSource(QStringLiteral("#5"));
    multi->SetPosY(220);

    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    form->RunCycle->Connect();
    ASSERT_TRUE(ChannelStore().Connected.load());
    Send("#5F3;");
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->History().Size() >= 8; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return multi->History().Size() >= 8; }, 5000));
    form->RunCycle->Disconnect();
    const std::size_t before = chart->History().Size();
    const double lastBefore = chart->History().T(before - 1);
    QTest::qWait(600);
    form->RunCycle->Connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->History().Size() >= before + 4; }, 5000));
    form->RunCycle->Disconnect();

    const QList<QStringList> rows = DataRows(chart);
    ASSERT_EQ(static_cast<std::size_t>(rows.size()), chart->History().Size());
    // From the first 3 on: 3 in every period; before it, nothing else came.
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [](const QStringList& r) { return r.value(1) == "3"; });
    ASSERT_NE(first, rows.end());
    for (auto it = first; it != rows.end(); ++it)
        EXPECT_EQ(it->value(1), QStringLiteral("3"));
    for (auto it = rows.begin(); it != first; ++it)
        EXPECT_EQ(it->value(1), QStringLiteral("0"));
    for (int i = 1; i < rows.size(); ++i) {
        const double step = Num(rows[i][0]) - Num(rows[i - 1][0]);
        if (static_cast<std::size_t>(i) == before) {
            // The time the panel was disconnected is not on the axis.
            EXPECT_GT(step, 0.19) << i;
            EXPECT_LE(step, 0.41) << i;
            EXPECT_NEAR(Num(rows[i - 1][0]), lastBefore, 1e-9);
        } else {
            EXPECT_NEAR(step, 0.2, 1e-9) << i;
        }
    }
    EXPECT_EQ(chart->Plot().CurvePointCount(0), static_cast<int>(rows.size()));

    // The four-curve chart drew four parallel lines: 3, 5, 7, 9.
    const TChartHistory& h = multi->History();
    const std::size_t last = h.Size() - 1;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(h.V(c, last), 3.0 + 2 * c) << c;

    // "Werte löschen" during a run: empty, and time starts again at 0.
    form->RunCycle->Connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->History().Size() > before + 6; }, 5000));
    QTest::mouseClick(form->ButtonValReset, Qt::LeftButton);
    EXPECT_TRUE(chart->History().Empty());
    EXPECT_EQ(chart->WindowStart(), 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart->History().Empty(); }, 5000));
    EXPECT_LE(chart->History().T(0), 0.41);
    EXPECT_EQ(chart->History().V(0, 0), 3.0);
}

TEST_F(TimeChartsRunTest, DeletingTheFourCurveChartTakesItsPartsAlong) {
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    auto* multi = Add<TMultiTimeChart>("+ Mehrfachzeitdia");
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(form->Sheets.Current()->ElementList.size(), 4u);
    EXPECT_NE(multi->EditComp, nullptr);
    const QString file = dir.filePath(QStringLiteral("m.tlrx"));
    saveName = file;
    form->FileHandling->SaveProjectAs();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text.count("PXMULTITIMECHART"), 1);
    EXPECT_FALSE(text.contains("PXMulTimeChrt"));
    delete multi;
    EXPECT_TRUE(form->Sheets.Current()->ElementList.empty());
}

} // namespace
