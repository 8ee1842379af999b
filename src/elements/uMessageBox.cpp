#include "uMessageBox.h"

void WidenMessageBox(QMessageBox& Box) {
    // The text label sets the box's width; the title bar follows it.
    Box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: 320px; }"));
}

void ShowMessageBox(QWidget* Parent, QMessageBox::Icon Icon, const QString& Text) {
    QMessageBox box(Icon, QStringLiteral("Telorix"), Text, QMessageBox::Ok, Parent);
    WidenMessageBox(box);
    box.exec();
}
