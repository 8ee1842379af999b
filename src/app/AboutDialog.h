#pragma once

#include <QDialog>

// "Über Telorix": name, version and the libraries in use. Not modal;
// "Schließen" hides it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
