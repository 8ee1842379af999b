#pragma once

#include <QWidget>

class QVBoxLayout;

// The borderless 400 x 240 form that carries the property editor's scroll
// box, filling it.
class TPropertyForm : public QWidget {
    Q_OBJECT
public:
    explicit TPropertyForm(QWidget* Parent = nullptr);

    // Adds a listing's box, filling the form.
    void AddBox(QWidget* Box);

private:
    QVBoxLayout* FLayout;
};
