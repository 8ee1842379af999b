#pragma once

#include <QMessageBox>

// A modal message box titled "Telorix", wide enough that no window manager
// cuts its title to "T…".
void ShowMessageBox(QWidget* Parent, QMessageBox::Icon Icon, const QString& Text);
// Makes an existing box as wide (for boxes with buttons of their own).
void WidenMessageBox(QMessageBox& Box);
