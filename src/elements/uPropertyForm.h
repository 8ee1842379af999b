#pragma once

#include <QWidget>

class QVBoxLayout;

// The borderless 400 x 240 form that carries the scroll box of every
// property listing; only the box of the listing on show is visible, so it
// fills the form alone.
class TPropertyForm : public QWidget {
    Q_OBJECT
public:
    explicit TPropertyForm(QWidget* Parent = nullptr);

    // Adds a listing's box, filling the form.
    void AddBox(QWidget* Box);

private:
    QVBoxLayout* FLayout;
};

// The one property form, created on first use; the main window adopts it
// into its property area.
TPropertyForm* PropertyForm();
