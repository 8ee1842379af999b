#pragma once

#include <QDialog>

// "Über Telorix": name, version and the libraries in use. Not modal;
// "Schließen" hides it.
class TAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDialog(QWidget* Parent = nullptr);
};
