#pragma once

#include <QWidget>

class QVBoxLayout;

// The borderless 400 x 240 form that carries the property editor's scroll
// box, filling it.
class PropertyForm : public QWidget {
    Q_OBJECT
public:
    explicit PropertyForm(QWidget* parent = nullptr);

    // Adds a listing's box, filling the form.
    void addBox(QWidget* box);

private:
    QVBoxLayout* layout_;
};
