#include "MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// Narrower boxes leave the title bar no room; wider ones are hard to read
// unless a single word (a long path) needs it.
constexpr int minTextWidth = 300;
constexpr int readableWidth = 520;

QStyle::StandardPixmap iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information: return QStyle::SP_MessageBoxInformation;
    case MessageKind::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageKind::Question: return QStyle::SP_MessageBoxQuestion;
    case MessageKind::Error: break;
    }
    return QStyle::SP_MessageBoxCritical;
}

// The room the label's text takes wrapped at Width, as the label paints
// it; wider than Width where a word does not fit.
QSize layoutSize(const QLabel* label, int width) {
    return label->fontMetrics()
        .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignLeft, label->text())
        .size();
}

// Text with room to break inside words no line can hold (a path without
// blanks): after the separators of a path, else every 24 characters.
QString breakable(const QString& text) {
    constexpr QChar zeroWidthSpace(0x200B);
    QString out;
    int run = 0;
    for (const QChar c : text) {
        out += c;
        run = c.isSpace() ? 0 : run + 1;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('_') || run >= 24) {
            out += zeroWidthSpace;
            run = 0;
        }
    }
    return out;
}

} // namespace

MessageDialog::MessageDialog(MessageKind kind, const QString& text, QWidget* parent)
    : QDialog(parent), kind_(kind) {
    setWindowTitle(QStringLiteral("Telorix"));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(14);
    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(iconOf(kind), nullptr, this).pixmap(side, side));
    icon->setObjectName(QStringLiteral("messageIcon"));
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    text_ = new QLabel(text, this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(text_, 0, 1);
    buttons_ = new QDialogButtonBox(this);
    grid->addWidget(buttons_, 1, 0, 1, 2);
    connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* b) {
        clicked_ = b;
        const auto role = buttons_->buttonRole(b);
        done(role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole
                 ? QDialog::Accepted
                 : QDialog::Rejected);
    });
    fitText();
}

QPushButton* MessageDialog::addButton(const QString& caption,
                                      QDialogButtonBox::ButtonRole role) {
    return buttons_->addButton(caption, role);
}

void MessageDialog::setDefaultButton(QPushButton* button) {
    button->setDefault(true);
    button->setFocus();
}

QAbstractButton* MessageDialog::ask() {
    if (buttons_->buttons().isEmpty())
        setDefaultButton(addButton(tr("OK"), QDialogButtonBox::AcceptRole));
    clicked_ = nullptr;
    exec();
    return clicked_;
}

// The width the text wraps at: its longest line where that is readable,
// else the readable width, or what its longest word needs; never more
// than the screen holds.
void MessageDialog::fitText() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
    const int screenRoom =
        screen ? std::max(minTextWidth, screen->availableGeometry().width() - 120) : 1000;
    const int natural = layoutSize(text_, 100000).width();
    int width = std::clamp(natural, minTextWidth, readableWidth);
    width = std::min(std::max(width, layoutSize(text_, width).width()), screenRoom);
    if (layoutSize(text_, width).width() > width)
        text_->setText(breakable(text_->text()));
    text_->setFixedWidth(width);
    text_->setMinimumHeight(layoutSize(text_, width).height());
}

bool MessageDialog::showsWholeText() const {
    const QRect room = text_->contentsRect();
    const QSize need = layoutSize(text_, room.width());
    return need.width() <= room.width() && need.height() <= room.height();
}

void showMessageBox(QWidget* parent, MessageKind kind, const QString& text) {
    MessageDialog box(kind, text, parent);
    box.ask();
}
