#include "PropertyRow.h"

#include "ArrowImage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

TPropertyRow::TPropertyRow(int Height) {
    resize(380, Height);
}

void TPropertyRow::Refresh(QObject*) {}

void TPropertyRow::SetColor(TColor C) {
    FColor = C;
    if (C == clDefault) {
        setAutoFillBackground(false);
        setPalette(QPalette());
        return;
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(C));
    setPalette(pal);
    setAutoFillBackground(true);
}

QLabel* TPropertyRow::NewLabel(int L, int T, int W, int H, const QString& Text) {
    auto* label = new QLabel(Text, this);
    // Caption text sits at the top like the edit text beside it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(L, T, W, H);
    label->show();
    return label;
}

QLineEdit* TPropertyRow::NewEdit(int L, int T, int W, int H, const QString& Text) {
    auto* edit = new QLineEdit(Text, this);
    edit->setGeometry(L, T, W, H);
    edit->show();
    return edit;
}

QCheckBox* TPropertyRow::NewCheckBox(int L, int T, int W, int H, const QString& Text) {
    auto* box = new QCheckBox(Text, this);
    box->setGeometry(L, T, W, H);
    box->show();
    return box;
}

QToolButton* TPropertyRow::NewArrowButton(int L, int T, int W, int H) {
    auto* button = new QToolButton(this);
    button->setIcon(ArrowIcon());
    button->setGeometry(L, T, W, H);
    button->show();
    return button;
}

void TPropertyRow::Applied() const {
    if (FHost)
        FHost->Applied(this);
}

TTitleRow::TTitleRow(const QString& Caption) : FLabel(NewLabel(10, 10, 200, 20, Caption)) {
    QFont f = FLabel->font();
    f.setBold(true);
    FLabel->setFont(f);
}

TLineRow::TLineRow() : TPropertyRow(1), FLine(new QWidget(this)) {
    FLine->setGeometry(10, 0, 350, 1);
    QPalette pal = FLine->palette();
    pal.setColor(QPalette::Window, ToQColor(clSilver));
    FLine->setPalette(pal);
    FLine->setAutoFillBackground(true);
    FLine->show();
}

TDescriptionRow::TDescriptionRow(int Height, const QString& Text)
    : TPropertyRow(Height), FMemo(new QPlainTextEdit(this)) {
    FMemo->setGeometry(6, 10, 360, Height);
    FMemo->setReadOnly(true);
    FMemo->setFrameShape(QFrame::NoFrame);
    FMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Parent colour: let the row shine through.
    FMemo->setAutoFillBackground(false);
    FMemo->viewport()->setAutoFillBackground(false);
    // Help texts break lines with CR LF.
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    FMemo->setPlainText(text);
    FMemo->show();
}
