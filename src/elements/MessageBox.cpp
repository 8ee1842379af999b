#include "MessageBox.h"

#include <QGridLayout>
#include <QSpacerItem>

void WidenMessageBox(QMessageBox& Box) {
    // A row of its own holds the box at least this wide, so the title bar
    // has room. A minimum width on the text label instead would make the box
    // take a long text for short and cut it rather than wrap it.
    constexpr int MinWidth = 320;
    if (auto* grid = qobject_cast<QGridLayout*>(Box.layout()))
        grid->addItem(new QSpacerItem(MinWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void ShowMessageBox(QWidget* Parent, QMessageBox::Icon Icon, const QString& Text) {
    QMessageBox box(Icon, QStringLiteral("Telorix"), Text, QMessageBox::Ok, Parent);
    WidenMessageBox(box);
    box.exec();
}
