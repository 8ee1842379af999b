#include "PropertyForm.h"

#include <QVBoxLayout>

PropertyForm::PropertyForm(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), fLayout(new QVBoxLayout(this)) {
    resize(400, 240);
    fLayout->setContentsMargins(0, 0, 0, 0);
    fLayout->setSpacing(0);
}

void PropertyForm::addBox(QWidget* box) {
    box->setParent(this);
    fLayout->addWidget(box);
}
