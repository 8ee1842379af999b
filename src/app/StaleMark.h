#pragma once

#include <QWidget>

// The sign over an instrument whose value is old: a hatched frame along its
// edge, the same for every kind. It lies over the instrument as a child,
// lets every click through, and goes with it.
class StaleMark : public QWidget {
    Q_OBJECT
public:
    static constexpr int band = 4;
    explicit StaleMark(QWidget* instrument);

    // Covers the instrument again after it was moved or resized.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;
};
