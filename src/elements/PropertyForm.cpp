#include "PropertyForm.h"

#include <QVBoxLayout>

TPropertyForm::TPropertyForm(QWidget* Parent)
    : QWidget(Parent, Qt::FramelessWindowHint), FLayout(new QVBoxLayout(this)) {
    resize(400, 240);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
}

void TPropertyForm::AddBox(QWidget* Box) {
    Box->setParent(this);
    FLayout->addWidget(Box);
}
