/*
 * Builds a small window with an icon, a text giving the program's version and that of Qt, and a
 * button that hides the window.
 */
#include "AboutDialog.h"

#include "Pictures.h"
#include "Version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Über Telorix"));
    setModal(false);
    auto* icon = new QLabel;
    icon->setPixmap(picture(QStringLiteral("info"), QSize(48, 48)));
    // qVersion() gives the Qt version found at run time, not the one compiled against.
    auto* text = new QLabel(
        tr("<b>Telorix</b> %1<br><br>"
           "Bedienfelder für Geräte an seriellen Leitungen und UDP-Verbindungen.<br><br>"
           "Verwendet Qt %2 (Widgets, Network, SerialPort).")
            .arg(QString::fromLatin1(telorixVersion), QString::fromLatin1(qVersion())));
    text->setTextFormat(Qt::RichText);
    auto* close = new QPushButton(tr("Schließen"));
    // Hiding keeps the object, so the same dialog can be shown again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}
