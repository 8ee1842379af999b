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
class TRecordingPorts final : public TPortSender {
public:
    bool SendToPorts(int Channel, std::string_view Command) override {
        if (!accept)
            return false;
        channels.push_back(Channel);
        commands.emplace_back(Command);
        return true;
    }
    std::vector<std::string> Take() {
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
inline std::vector<TColor> Indicators(const QWidget* E) {
    std::vector<TColor> r;
    for (const QWidget* w : E->findChildren<QWidget*>(QStringLiteral("SendAnimBar"),
                                                     Qt::FindDirectChildrenOnly))
        r.push_back(FromQColor(w->palette().color(QPalette::Window)));
    return r;
}

// Lets every running indicator finish.
inline void DrainIndicators() { QTest::qWait(TSendAnimation::Interval * (TSendAnimation::Ticks + 2)); }

class SendFixture : public ::testing::Test, public TEditorKit {
protected:
    // The sheet record; each kind's suite adds its own.
    static void SetUpTestSuite() { fileRecords = TestRecords<>(Sheets); }
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        Sheets.SetCurrent(Sheets.Make());
        Sheets.Current()->resize(600, 400);
        ChannelStore().SetPortSender(&ports);
    }
    void TearDown() override {
        ChannelStore().Connected.store(false);
        editor.Hide();
        Sheets.DeleteAll();
        Sheets.SetCurrent(nullptr);
        ChannelStore().SetPortSender(nullptr);
        ChannelStore().ClearReaders();
        ChannelStore().ClearWriters();
    }

    template <class K>
    static K* New(const char* Output) {
        auto* e = static_cast<K*>(TElement::Make<K>(Sheets.Current()->Canvas()));
        e->SetSource(QString::fromUtf8(Output));
        return e;
    }
    // Shows the sheet as a window of its own, the way a run shows it.
    static void ShowSheet() {
        Sheets.Current()->show();
        Sheets.Current()->activateWindow();
        (void)QTest::qWaitForWindowActive(Sheets.Current());
    }
    // Compiles the outputs and starts a run (or leaves it off).
    static void Run(bool Connected = true) {
        BuildChannelDependencies(Sheets);
        ChannelStore().Connected.store(Connected);
    }

    TRecordingPorts ports;
    // The sheets the tests fill; emptied after each test.
    static inline TSheetSet Sheets;
    static inline std::unique_ptr<TProjectRecords> fileRecords;
};
