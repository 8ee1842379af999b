#pragma once

#include <QDialog>

// "Über Telorix": name, version and the libraries in use. Not modal;
// "Schließen" hides it.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* Parent = nullptr);
};
