#pragma once

// What sheet(n) needs from the workspace. The workspace installs its
// implementation at start-up; RequestSheet may be called on a receive
// thread and only records the wish, the main thread carries it out.
class TSheetFunction {
public:
    virtual ~TSheetFunction();
    virtual int SheetCount() const = 0;
    virtual int SelectedSheet() const = 0;   // 0-based
    virtual void RequestSheet(int Index) = 0; // 0-based
};

// Null uninstalls; sheet(n) then acts as in a program with one sheet.
void SetSheetSelector(TSheetFunction* Selector) noexcept;
TSheetFunction* SheetSelector() noexcept;
