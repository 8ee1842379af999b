#pragma once

// What the tests of the sending instruments share: a port list that records
// what it is given, a shown sheet, a run switched on and off, and the send
// indicators an instrument shows.

#include "EditorKit.h"
#include "TestSheetRecord.h"
#include "DependencyRecalc.h"
#include "Element.h"
#include "PropertyEditor.h"
#include "SendAnimation.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// Stands in for the port list; records what a port took.
class RecordingPorts final : public PortSender {
public:
    bool sendToPorts(int channel, std::string_view command) override {
        if (!accept)
            return false;
        channels.push_back(channel);
        commands.emplace_back(command);
        return true;
    }
    std::vector<std::string> take() {
        std::vector<std::string> r;
        r.swap(commands);
        channels.clear();
        return r;
    }
    bool accept = true; // false: every port's filter refuses the channel
    std::vector<int> channels;
    std::vector<std::string> commands;
};

// The colours of the send indicators running on E, oldest first.
inline std::vector<Color> indicators(const QWidget* E) {
    std::vector<Color> r;
    for (const QWidget* w : E->findChildren<QWidget*>(QStringLiteral("SendAnimBar"),
                                                     Qt::FindDirectChildrenOnly))
        r.push_back(fromQColor(w->palette().color(QPalette::Window)));
    return r;
}

// Lets every running indicator finish.
inline void drainIndicators() { QTest::qWait(SendAnimation::interval * (SendAnimation::ticks + 2)); }

class SendFixture : public ::testing::Test, public EditorKit {
protected:
    SendFixture() : EditorKit(sheets.sharedState()) {}
    // The sheet record; each kind's suite adds its own.
    static void SetUpTestSuite() { fileRecords = testRecords<>(sheets); }
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        sheets.setCurrent(sheets.make());
        sheets.current()->resize(600, 400);
        channelStore().setPortSender(&ports);
    }
    void TearDown() override {
        channelStore().connected.store(false);
        editor.hideRows();
        sheets.deleteAll();
        sheets.setCurrent(nullptr);
        channelStore().setPortSender(nullptr);
        channelStore().clearReaders();
        channelStore().clearWriters();
    }

    template <class K>
    static K* makeNew(const char* output) {
        auto* e = static_cast<K*>(Element::make<K>(sheets.current()->canvas()));
        e->setSource(QString::fromUtf8(output));
        return e;
    }
    // Shows the sheet as a window of its own, the way a run shows it.
    static void showSheet() {
        sheets.current()->show();
        sheets.current()->activateWindow();
        (void)QTest::qWaitForWindowActive(sheets.current());
    }
    // Compiles the outputs and starts a run (or leaves it off).
    static void run(bool connected = true) {
        buildChannelDependencies(sheets);
        channelStore().connected.store(connected);
    }

    RecordingPorts ports;
    // The sheets the tests fill; emptied after each test.
    static inline SheetSet sheets;
    static inline std::unique_ptr<ProjectRecords> fileRecords;
};
