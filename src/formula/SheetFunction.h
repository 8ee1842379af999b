#pragma once

// What sheet(n) needs from the workspace. The workspace installs its
// implementation at start-up; requestSheet may be called on a receive
// thread and only records the wish, the main thread carries it out.
class SheetFunction {
public:
    virtual ~SheetFunction();
    virtual int sheetCount() const = 0;
    virtual int selectedSheet() const = 0;   // 0-based
    virtual void requestSheet(int index) = 0; // 0-based
};

// Null uninstalls; sheet(n) then acts as in a program with one sheet.
void setSheetSelector(SheetFunction* selector) noexcept;
SheetFunction* sheetSelector() noexcept;
