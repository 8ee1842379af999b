#pragma once

// A fixture for the tests of one instrument kind: the kind's listing, its
// record and a sheet record, a fresh sheet per test and the recalculation
// wired to the channel store.

#include "EditorKit.h"
#include "TestSheetRecord.h"
#include "DependencyRecalc.h"
#include "ProjectReader.h"
#include "Element.h"
#include "ProjectRecords.h"
#include "PropertyEditor.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QStringList>

template <class K>
class KindTest : public ::testing::Test, public EditorKit {
protected:
    KindTest() : EditorKit(sheets.sharedState()) {}
    static void SetUpTestSuite() {
        fileRecords = testRecords<K>(sheets);
        installRecalcTarget();
    }
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        sheets.setCurrent(sheets.make());
        // Hidden widgets get their resize events only when shown; the
        // layouts under test follow the size at once.
        sheets.current()->show();
    }
    void TearDown() override {
        editor.hideRows();
        sheets.deleteAll();
        sheets.setCurrent(nullptr);
        channelStore().clearReaders();
    }
    // Back to one empty sheet that the next loaded sheet record takes, as
    // a new project does.
    static void resetToOneEmptySheet() {
        while (sheets.list().size() > 1)
            delete sheets.list().back();
        sheets.setCurrent(sheets.list().front());
        sheets.current()->clearElements();
        sheets.firstPending = true;
    }
    static K* makeNew() { return static_cast<K*>(Element::make<K>(sheets.current()->canvas())); }

    // The first word of every line of the project text.
    static QStringList keys() {
        QStringList keys;
        for (const QByteArray& l : projectText(sheets, *fileRecords).split('\n'))
            keys << QString::fromUtf8(l.trimmed().split(' ').first());
        return keys;
    }
    // Row I of the kind's listing as a Row, null when it is another kind.
    template <class Row>
    Row* rowAt(int I) {
        return dynamic_cast<Row*>(rowsOf(K::properties()).at(static_cast<std::size_t>(I)));
    }

    // The sheets the tests fill; emptied after each test.
    static inline SheetSet sheets;
    static inline std::unique_ptr<ProjectRecords> fileRecords;
};
