#pragma once

#include <QObject>

#include <memory>

class QWidget;
class Sheet;
class SheetTabBar;
class FileRecord;
class SheetSet;

// Sheets and their tab bar: the handlers the sheet tab bar calls, the
// sheet file record and going back to a single sheet, all on one set.

// Creates the first sheet on the set's runSheet, makes it current and
// installs the set's sheet(n) selector; returns the sheet, for the edit
// session to take before any instrument joins it.
Sheet* createFirstSheet(SheetSet& sheets);
// Tab bar handlers. addSheet returns the new sheet, as createFirstSheet.
Sheet* addSheet(SheetSet& sheets);
void sheetChange(SheetSet& sheets);
void sheetDelete(SheetSet& sheets, int delIndex);
void exchangeSheets(SheetSet& sheets, int A, int B);
// Create routine of the sheet record: the canvas of the first sheet when it
// is pending, else of a new sheet behind the others. The record is read
// into it, and the instruments after it are created on it.
QObject* getSheetTarget(SheetSet& sheets);
// Deletes all sheets but the first, empties it and resets its background.
void backToOneSheet(SheetSet& sheets);
// Places every sheet over runSheet above the tab bar.
void layoutSheets(SheetSet& sheets);

// The "PXSHEET" record, written and read through the sheet's canvas: the
// tab's caption and the background.
std::unique_ptr<FileRecord> buildSheetRecord(SheetSet& sheets);
// Lets the background colour the sheet tabs for as long as Context (the
// main window) lives.
void sheetPropertiesInit(SheetSet& sheets, QObject* context);

// Carries out a sheet selection that a formula asked for, on the main
// thread; called by the refresh tick and the run loop.
void applyPendingSheet(SheetSet& sheets);
// Keeps what a formula on another thread may read about the sheets
// current; called after every change of the sheets.
void syncSheetSelector(SheetSet& sheets);
