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
class KindTest : public ::testing::Test, public TEditorKit {
protected:
    static void SetUpTestSuite() {
        fileRecords = TestRecords<K>(Sheets);
        InstallRecalcTarget();
    }
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        Sheets.SetCurrent(Sheets.Make());
        // Hidden widgets get their resize events only when shown; the
        // layouts under test follow the size at once.
        Sheets.Current()->show();
    }
    void TearDown() override {
        editor.Hide();
        Sheets.DeleteAll();
        Sheets.SetCurrent(nullptr);
        ChannelStore().ClearReaders();
    }
    // Back to one empty sheet that the next loaded sheet record takes, as
    // a new project does.
    static void ResetToOneEmptySheet() {
        while (Sheets.List().size() > 1)
            delete Sheets.List().back();
        Sheets.SetCurrent(Sheets.List().front());
        Sheets.Current()->ClearElements();
        Sheets.FirstPending = true;
    }
    static K* New() { return static_cast<K*>(TElement::Make<K>(Sheets.Current()->Canvas())); }

    // The first word of every line of the project text.
    static QStringList Keys() {
        QStringList keys;
        for (const QByteArray& l : ProjectText(Sheets, *fileRecords).split('\n'))
            keys << QString::fromUtf8(l.trimmed().split(' ').first());
        return keys;
    }
    // Row I of the kind's listing as a Row, null when it is another kind.
    template <class Row>
    Row* RowAt(int I) {
        return dynamic_cast<Row*>(RowsOf(K::Properties()).at(static_cast<std::size_t>(I)));
    }

    // The sheets the tests fill; emptied after each test.
    static inline TSheetSet Sheets;
    static inline std::unique_ptr<TProjectRecords> fileRecords;
};
