/*
 * Builds a frameless widget whose layout, without margins or spacing, lets an added box fill the
 * whole form.
 */
#include "PropertyForm.h"

#include <QVBoxLayout>

PropertyForm::PropertyForm(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), layout_(new QVBoxLayout(this)) {
    resize(400, 240);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void PropertyForm::addBox(QWidget* box) {
    box->setParent(this);
    layout_->addWidget(box);
}
