#pragma once

#include <QMessageBox>

// A modal message box titled "Telorix", wide enough that no window manager
// cuts its title to "T…".
void showMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text);
// Makes an existing box as wide (for boxes with buttons of their own).
void widenMessageBox(QMessageBox& box);
