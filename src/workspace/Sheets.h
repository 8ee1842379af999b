#pragma once

#include <QObject>

#include <memory>

class QWidget;
class TSheet;
class TSheetTabBar;
class TFileRecord;

// Sheets and their tab bar: the handlers the sheet tab bar calls, the
// sheet file record and going back to a single sheet.

// The form that carries the sheets and the sheet tab bar; set at start-up.
extern QWidget* RunSheet;
extern TSheetTabBar* SheetTabs;

// Creates the first sheet on RunSheet and makes it current; returns it,
// for the edit session to take before any instrument joins it.
TSheet* CreateFirstSheet();
// Tab bar handlers. AddSheet returns the new sheet, as CreateFirstSheet.
TSheet* AddSheet();
void SheetChange();
void SheetDelete(int DelIndex);
void ExchangeSheets(int A, int B);
// Create routine of the sheet record: the canvas of the first sheet when it
// is pending, else of a new sheet behind the others. The record is read
// into it, and the instruments after it are created on it.
QObject* GetSheetTarget(QObject* Target);
// Deletes all sheets but the first, empties it and resets its background.
void BackToOneSheet();
// Places every sheet over RunSheet above the tab bar.
void LayoutSheets();

// The "PXSHEET" record, written and read through the sheet's canvas: the
// tab's caption and the background.
std::unique_ptr<TFileRecord> BuildSheetRecord();
// Lets the background colour the sheet tabs for as long as Context (the
// main window) lives.
void SheetPropertiesInit(QObject* Context);

// Carries out a sheet selection that a formula asked for, on the main
// thread; called by the refresh tick and the run loop.
void ApplyPendingSheet();
// Keeps what a formula on another thread may read about the sheets
// current; called after every change of the sheets.
void SyncSheetSelector();
