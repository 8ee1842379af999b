// The five toolbar pages of the main window.
#include "MainWindow.h"

#include "Pictures.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int PageHeight = 90;
constexpr int CaptionTop = 70;
constexpr TColor CaptionColour = 0x686868;

// Lays controls out group by group from the left; each group gets its
// caption underneath and a thin line behind it.
class TPageBuilder {
public:
    explicit TPageBuilder(QStackedWidget* Notebook) : page_(new QWidget) {
        page_->setAutoFillBackground(true);
        Notebook->addWidget(page_);
    }

    QWidget* Page() const { return page_; }
    int X() const { return x_; }

    template <class W>
    W* Add(W* Widget, int Left, int Top, int Width, int Height) {
        Widget->setParent(page_);
        Widget->setGeometry(x_ + Left, Top, Width, Height);
        return Widget;
    }

    QPushButton* Button(const QString& Caption, int Left, int Top, int Width = 100) {
        return Add(new QPushButton(Caption), Left, Top, Width, 25);
    }

    // Ends the group that started at the current x with its caption.
    void EndGroup(const QString& Caption, int Width) {
        auto* label = Add(new QLabel(Caption), 0, CaptionTop, Width, 16);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont f = label->font();
        f.setPixelSize(12);
        label->setFont(f);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, ToQColor(CaptionColour));
        label->setPalette(pal);
        auto* line = Add(new QFrame, Width + 4, 4, 1, PageHeight - 8);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        x_ += Width + 10;
    }

    // Read-only help text; a line ending in a blank runs on into the next.
    QPlainTextEdit* Help(const QStringList& Lines, int Width) {
        QString text;
        for (const QString& l : Lines)
            text += l.endsWith(QLatin1Char(' ')) ? l : l + QLatin1Char('\n');
        auto* help = Add(new QPlainTextEdit(text.trimmed()), 0, 3, Width, 68);
        help->document()->setDocumentMargin(1);
        help->setReadOnly(true);
        help->setFrameShape(QFrame::NoFrame);
        help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        help->viewport()->setAutoFillBackground(false);
        help->setAutoFillBackground(false);
        QFont f = help->font();
        f.setPixelSize(13);
        help->setFont(f);
        return help;
    }

private:
    QWidget* page_;
    int x_ = 6;
};

QToolButton* PictureButton(const QString& Picture) {
    auto* b = new QToolButton;
    b->setIcon(QIcon(::Picture(Picture)));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(false);
    return b;
}

QWidget* Strip() {
    auto* s = new QWidget;
    s->setAutoFillBackground(false);
    return s;
}

QFrame* StatusFrameWith(QCheckBox* Box) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    Box->setParent(frame);
    Box->setGeometry(6, 4, 140, 20);
    return frame;
}

// The controls of the console and the terminal page.
struct TViewControls {
    QCheckBox*& Active;
    QFrame*& Status;
    QPushButton*& Clear;
    QPushButton*& Connect;
    QPushButton*& Disconnect;
};

void BuildViewPage(QStackedWidget* Notebook, const QString& ActiveCaption,
                   const QStringList& HelpLines, TViewControls C) {
    TPageBuilder p(Notebook);
    C.Active = new QCheckBox(ActiveCaption);
    C.Status = p.Add(StatusFrameWith(C.Active), 0, 6, 150, 28);
    C.Clear = p.Button(QStringLiteral("Anzeige Löschen"), 0, 40, 150);
    p.EndGroup(QStringLiteral("Aktion"), 150);
    C.Connect = p.Button(QStringLiteral("Verbinden"), 0, 8);
    C.Disconnect = p.Button(QStringLiteral("Trennen"), 0, 38);
    p.EndGroup(QStringLiteral("Schnittstelle"), 100);
    p.Help(HelpLines, 640);
    p.EndGroup(QStringLiteral("Hilfe"), 640);
}

} // namespace

void TMainWindow::BuildRunPage() {
    // "Ausführen"
    TPageBuilder p(Notebook1);
    ButtonConnect = p.Button(QStringLiteral("Verbinden"), 0, 8);
    ButtonDisconnect = p.Button(QStringLiteral("Trennen"), 0, 38);
    p.EndGroup(QStringLiteral("Schnittstelle"), 100);
    ButtonValReset = p.Button(QStringLiteral("Werte löschen"), 0, 8, 120);
    p.EndGroup(QStringLiteral("Instrumente"), 120);
    p.Add(new QLabel(QStringLiteral("Eingang")), 0, 14, 66, 22);
    ReceiveStrip = p.Add(Strip(), 68, 8, 125, 4);
    EditSimulateReceive = p.Add(new QLineEdit(QStringLiteral("#1F10;")), 68, 14, 125, 22);
    ReceiveButton = p.Add(PictureButton(QStringLiteral("eingang")), 198, 11, 28, 28);
    p.Add(new QLabel(QStringLiteral("Ausgang")), 0, 44, 66, 22);
    PanelSendSimu = p.Add(Strip(), 68, 38, 125, 4);
    EditSimulateSend = p.Add(new QLineEdit(QStringLiteral("#25STest;")), 68, 44, 125, 22);
    BitBtnSendSimu = p.Add(PictureButton(QStringLiteral("ausgang4")), 198, 41, 28, 28);
    p.EndGroup(QStringLiteral("Manuelle Befehle"), 228);
    CheckBoxCompileState =
        p.Add(new QCheckBox(QStringLiteral("Kompilierstatus")), 0, 10, 150, 20);
    CheckBoxCompileState->setChecked(true);
    p.EndGroup(QStringLiteral("Anzeige"), 150);
}

void TMainWindow::BuildEditPage() {
    // "Bearbeiten"
    TPageBuilder p(Notebook1);
    ButtonDelete = p.Button(QStringLiteral("Entfernen"), 0, 8, 90);
    p.EndGroup(QStringLiteral("Bearbeiten"), 90);
    AddButtons = InstrumentKinds();
    for (std::size_t i = 0; i < AddButtons.size(); ++i) {
        const int col = static_cast<int>(i % 6), row = static_cast<int>(i / 6);
        QPushButton* b = p.Button(AddButtons[i].Caption, col * 114, 8 + row * 30, 111);
        QFont f = b->font();
        f.setPixelSize(13);
        b->setFont(f);
        b->setEnabled(AddButtons[i].Create != nullptr);
        AddButtons[i].Button = b;
    }
    p.EndGroup(QStringLiteral("Instrumente Hinzufügen"), 6 * 114 - 3);
    Button6 = p.Button(QStringLiteral("Kanalliste"), 0, 8, 90);
    Button7 = p.Button(QStringLiteral("Hintergrund"), 0, 38, 90);
    p.EndGroup(QStringLiteral("Hilfsmittel"), 90);
}

void TMainWindow::BuildInterfacePage() {
    // "Schnittstelle"
    TPageBuilder p(Notebook1);
    BitBtnEntf = p.Button(QStringLiteral("Entfernen"), 0, 8, 90);
    p.EndGroup(QStringLiteral("Bearbeiten"), 90);
    // Two to a column.
    for (std::size_t i = 0; i < PortTypeList.size(); ++i) {
        const int col = static_cast<int>(i / 2), row = static_cast<int>(i % 2);
        AddPortButtons.push_back(
            p.Button(PortTypeList[i].Caption, 15 + col * 150, 8 + row * 30, 145));
    }
    const int columns = static_cast<int>((PortTypeList.size() + 1) / 2);
    p.EndGroup(QStringLiteral("Schnittstelle Hinzufügen"), 175 + std::max(columns - 1, 0) * 150);
    ButtonTest = p.Button(QStringLiteral("Verbindungstest"), 0, 8, 140);
    p.EndGroup(QStringLiteral("Hilfsmittel"), 140);
    p.Help({QStringLiteral("Es können mehrere Schnittstellen eingerichtet werden. Bei aktiviertem "),
            QStringLiteral("Kanalfilter werden nur Befehle mit Kanälen innerhalb der "),
            QStringLiteral("angegebenen Bereiche entgegengenommen (Eingang) und gesendet "),
            QStringLiteral("(Ausgang). Kanal #0 bis #49 sind Broadcast-Kanäle (nicht filterbar).")},
           480);
    p.EndGroup(QStringLiteral("Hilfe"), 480);
}

void TMainWindow::BuildPages() {
    // In the order of the page tabs.
    BuildRunPage();
    BuildEditPage();
    BuildViewPage(Notebook1, QStringLiteral("Konsole aktiv"),
                  {QStringLiteral("Wenn aktiviert, zeigt die Konsole alle Werte und Zeichenketten an, die "),
                   QStringLiteral("über Kanal 0 eingehen. Kanal 0 ist reserviert für die Konsole."),
                   QStringLiteral("Zeilenumbrüche werden mit \"\\n\" erzeugt."),
                   QStringLiteral("Bsp: \"#0F12,3;\" (=\"12,3\") oder \"#0SEins\\n;\" (=\"Eins\" mit Umbruch)")},
                  {CheckBox2, StatusFrame1, ButtonClear1, ButtonConnect2, ButtonDisconnect2});
    BuildViewPage(Notebook1, QStringLiteral("Terminal aktiv"),
                  {QStringLiteral("Wenn aktiviert, zeigt das Terminal alle eingehenden Zeichen jener "),
                   QStringLiteral("Schnittstelle an, welche in der Schnittstellenliste an erster Stelle steht."),
                   QStringLiteral("Gültige Befehle werden im rechten Fenster aufgelistet."),
                   QStringLiteral("Das 'x' zeigt an, dass der Befehl an ein Instrument weitergeleitet wurde.")},
                  {CheckBox1, StatusFrame, ButtonClear, ButtonConnect1, ButtonDisconnect1});
    BuildInterfacePage();
}
