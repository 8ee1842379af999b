#include "MessageBox.h"

#include <QGridLayout>
#include <QSpacerItem>

void widenMessageBox(QMessageBox& box) {
    // A row of its own holds the box at least this wide, so the title bar
    // has room. A minimum width on the text label instead would make the box
    // take a long text for short and cut it rather than wrap it.
    constexpr int minWidth = 320;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(minWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void showMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QStringLiteral("Telorix"), text, QMessageBox::Ok, parent);
    widenMessageBox(box);
    box.exec();
}
