// Every message the program shows is whole: the texts come from the
// program's own paths (opening, saving, a port that fails), each is shown
// in the program's message box with its icon, and no line may be cut.
#include "AppFixture.h"
#include "SmallDisk.h"

#include "MessageBox.h"
#include "PortErrorWords.h"
#include "PortFault.h"
#include "WidgetDialogs.h"
#include "WriteConsent.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct Shown {
    QString text;
    MessageKind kind;
};

// "why" for a box that cuts a line, leaves the screen or is too narrow for
// its title; empty when it is fine.
QString faultOf(const MessageDialog& box) {
    if (!box.showsWholeText())
        return QStringLiteral("Text abgeschnitten");
    if (box.width() < 320)
        return QStringLiteral("zu schmal: %1").arg(box.width());
    const QRect screen = box.screen()->availableGeometry();
    if (box.width() > screen.width())
        return QStringLiteral("breiter als der Bildschirm: %1").arg(box.width());
    return {};
}

QString showAndCheck(const Shown& m, QWidget* parent) {
    MessageDialog box(m.kind, m.text, parent);
    box.show();
    QApplication::processEvents();
    return faultOf(box);
}

class MessageWalk : public AppTest {
protected:
    // The messages the program gave since the last call, with their kinds.
    std::vector<Shown> taken() {
        std::vector<Shown> out;
        for (int i = 0; i < messages.size(); ++i)
            out.push_back({messages[i], i < dialogs->kinds.size() ? dialogs->kinds[i]
                                                                 : MessageKind::Error});
        messages.clear();
        dialogs->kinds.clear();
        return out;
    }

    QTemporaryDir dir;
    // A folder deep enough that a path fills a line by itself.
    QString deep() const {
        const QString d = dir.filePath(QStringLiteral(
            "ein/ziemlich/langer/ordnername/fuer/die/projekte/der/anlage/halle_drei_kesselhaus"));
        QDir().mkpath(d);
        return d;
    }
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = deep() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
};

TEST_F(MessageWalk, EveryMessageShowsWholeWithItsIcon) {
    std::vector<Shown> all;
    auto take = [&](const char* what, MessageKind kind) {
        const std::vector<Shown> got = taken();
        EXPECT_FALSE(got.empty()) << what << ": keine Meldung";
        for (const Shown& m : got) {
            EXPECT_EQ(m.kind, kind) << what << ": " << m.text.toStdString();
            all.push_back(m);
        }
    };

    // Files that are no project, or none at all.
    QFile passwd(QStringLiteral("/etc/passwd"));
    passwd.open(QIODevice::ReadOnly);
    const QString opens[] = {
        write(QStringLiteral("passwd.tlrx"), passwd.readAll()),
        write(QStringLiteral("bild.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
        write(QStringLiteral("leer.tlrx"), {}),
        deep() + QStringLiteral("/fehlt_auch_noch_mit_langem_namen.tlrx"),
        deep(),
    };
    for (const QString& name : opens) {
        form->fileHandling->openFile(name);
        take("Öffnen", MessageKind::Error);
    }

    // Saving where no folder is, and onto a full disk.
    saveName = deep() + QStringLiteral("/gibt/es/nicht/projekt.tlrx");
    form->fileHandling->saveProjectAs();
    take("Speichern ohne Ordner", MessageKind::Error);
    SmallDisk disk(256);
    if (disk.mounted() && disk.fill(QStringLiteral("voll"), 0)) {
        saveName = disk.path(QStringLiteral("projekt_auf_der_vollen_platte.tlrx"));
        form->fileHandling->saveProjectAs();
        take("Speichern auf voller Platte", MessageKind::Error);
    }

    // A port that fails during a run: the message the window shows.
    PortFault lost;
    lost.error = PortError::ConnectionLost;
    lost.host = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    lost.stage = PortStage::Receive;
    all.push_back({portMessageText(lost), MessageKind::Error});

    ASSERT_GE(all.size(), 7u);
    for (const Shown& m : all)
        EXPECT_EQ(showAndCheck(m, form.get()), QString()) << m.text.toStdString();
}

// The questions the program asks are the same box: shown whole, and the
// answer given by a click on its button is the one the caller gets.
TEST_F(MessageWalk, QuestionsShowWholeAndTakeTheClickedAnswer) {
    struct Case {
        const char* button;
        std::function<bool()> ask;
    };
    const Case cases[] = {
        {"Nein", [] { return FileHandling::runAskSaveChanges() == FileHandling::Answer::Discard; }},
        {"Ja", [] { return FileHandling::runAskSaveChanges() == FileHandling::Answer::Save; }},
        {"Abbrechen", [] { return FileHandling::runAskSaveChanges() == FileHandling::Answer::Cancel; }},
        {"Schreiben erlauben",
         [this] { return WriteConsent::runAskDialog(deep() + QStringLiteral("/aufzeichnung.dat")); }},
        {"Nicht schreiben",
         [this] { return !WriteConsent::runAskDialog(deep() + QStringLiteral("/aufzeichnung.dat")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QString fault = QStringLiteral("keine Frage");
        MessageKind kind = MessageKind::Information;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            fault = faultOf(*box);
            kind = box->kind();
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                if (b->text() == QString::fromUtf8(c.button))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_TRUE(c.ask());
        EXPECT_EQ(fault, QString());
        EXPECT_EQ(kind, MessageKind::Question);
    }
}

// A long text wraps at a readable width; a short one keeps the box wide
// enough for its title; a path longer than that width gets the room it needs.
TEST(MessageBoxes, WrapAtAReadableWidthAndNeverCut) {
    const struct {
        const char* text;
        int minWidth, maxWidth;
    } cases[] = {
        {"Kurz.", 320, 520},
        {"Fehler beim Speichern: der Datenträger ist voll.\n\n/home/anwender/Projekte/Anlage "
         "Halle 3/Kesselhaus/steuerung_mit_einem_recht_langen_namen.tlrx: die Datei ist "
         "unverändert.",
         320, 620},
        {"Fehler beim Öffnen der Datei.\n\n"
         "/home/anwender/ein_ordner_dessen_name_kein_ende_nimmt_und_der_keinen_umbruch_zulaesst_"
         "weil_er_keine_leerzeichen_hat.tlrx",
         320, 1280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MessageDialog box(MessageKind::Error, QString::fromUtf8(c.text));
        box.show();
        QApplication::processEvents();
        EXPECT_TRUE(box.showsWholeText());
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Telorix"));
        EXPECT_GE(box.width(), c.minWidth);
        EXPECT_LE(box.width(), c.maxWidth);
    }
}

} // namespace
