/*
 * Builds the base row of a property listing and three rows that carry no value: a bold caption, a
 * thin line and a help text. The maker methods create each control as a child of the row, place it
 * and show it, so Qt frees it together with the row. After a row has written a value it calls
 * applied(), which passes the row on to its host; with no host set the call does nothing.
 */
#include "PropertyRow.h"

#include "ArrowImage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

PropertyRow::PropertyRow(int height) {
    resize(380, height);
}

void PropertyRow::refresh(QObject*) {}

void PropertyRow::setColor(Color C) {
    color_ = C;
    // Turning off the fill alone would leave the earlier colour in the palette, which the row's
    // child controls inherit, so the palette is emptied too.
    if (C == clDefault) {
        setAutoFillBackground(false);
        setPalette(QPalette());
        return;
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(C));
    setPalette(pal);
    setAutoFillBackground(true);
}

QLabel* PropertyRow::newLabel(int L, int T, int W, int H, const QString& text) {
    auto* label = new QLabel(text, this);
    // Caption text sits at the top like the edit text beside it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(L, T, W, H);
    label->show();
    return label;
}

QLineEdit* PropertyRow::newEdit(int L, int T, int W, int H, const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setGeometry(L, T, W, H);
    edit->show();
    return edit;
}

QCheckBox* PropertyRow::newCheckBox(int L, int T, int W, int H, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setGeometry(L, T, W, H);
    box->show();
    return box;
}

QToolButton* PropertyRow::newArrowButton(int L, int T, int W, int H) {
    auto* button = new QToolButton(this);
    button->setIcon(arrowIcon());
    button->setGeometry(L, T, W, H);
    button->show();
    return button;
}

void PropertyRow::applied() const {
    if (host_)
        host_->applied(this);
}

TitleRow::TitleRow(const QString& caption) : label_(newLabel(10, 10, 200, 20, caption)) {
    // Changed on a copy of the label's own font, so family and size stay as they are.
    QFont f = label_->font();
    f.setBold(true);
    label_->setFont(f);
}

LineRow::LineRow() : PropertyRow(1), line_(new QWidget(this)) {
    line_->setGeometry(10, 0, 350, 1);
    QPalette pal = line_->palette();
    pal.setColor(QPalette::Window, toQColor(clSilver));
    line_->setPalette(pal);
    line_->setAutoFillBackground(true);
    line_->show();
}

DescriptionRow::DescriptionRow(int height, const QString& text)
    : PropertyRow(height), memo_(new QPlainTextEdit(this)) {
    memo_->setGeometry(6, 10, 360, height);
    memo_->setReadOnly(true);
    memo_->setFrameShape(QFrame::NoFrame);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Neither direction gets a scroll bar, so the height passed in has to fit the wrapped text.
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Parent colour: let the row shine through.
    memo_->setAutoFillBackground(false);
    // The viewport is a widget of its own with its own fill setting.
    memo_->viewport()->setAutoFillBackground(false);
    // Help texts break lines with CR LF.
    QString shownText = text;
    shownText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    memo_->setPlainText(shownText);
    memo_->show();
}
