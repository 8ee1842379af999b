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

// Heights must fit together: buttons in two rows at 8 and 38 end at 63, the caption runs from 70
// to 86, and the page ends at 90.
constexpr int pageHeight = 90;
constexpr int captionTop = 70;
constexpr Color captionColour = 0x686868;

// Lays controls out group by group from the left; each group gets its
// caption underneath and a thin line behind it.
class PageBuilder {
public:
    // The stacked widget takes ownership of the page and numbers it by the order of adding, so the
    // order in which builders are created is the order of the pages. The builder itself can go
    // once the page is filled.
    explicit PageBuilder(QStackedWidget* notebook) : page_(new QWidget) {
        page_->setAutoFillBackground(true);
        notebook->addWidget(page_);
    }

    QWidget* Page() const { return page_; }
    int X() const { return x_; }

    // left counts from the start of the current group, not from the page's edge. The page becomes
    // the parent and so deletes the widget.
    template <class W>
    W* add(W* widget, int left, int top, int width, int height) {
        widget->setParent(page_);
        widget->setGeometry(x_ + left, top, width, height);
        return widget;
    }

    QPushButton* button(const QString& caption, int left, int top, int width = 100) {
        return add(new QPushButton(caption), left, top, width, 25);
    }

    // Ends the group that started at the current x with its caption.
    void endGroup(const QString& caption, int width) {
        auto* label = add(new QLabel(caption), 0, captionTop, width, 16);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont f = label->font();
        f.setPixelSize(12);
        label->setFont(f);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, toQColor(captionColour));
        label->setPalette(pal);
        // add still measures from the old x_, so this must come before x_ moves on. A group 100
        // wide starting at 6 gets its line at 110, and the next group starts at 116.
        auto* line = add(new QFrame, width + 4, 4, 1, pageHeight - 8);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        x_ += width + 10;
    }

    // Read-only help text, wrapped at the width.
    QPlainTextEdit* help(const QString& text, int width) {
        auto* help = add(new QPlainTextEdit(text), 0, 3, width, 68);
        help->document()->setDocumentMargin(1);
        help->setReadOnly(true);
        help->setFrameShape(QFrame::NoFrame);
        help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The text is drawn on the viewport, which has a background of its own; both it and the
        // widget must stop filling for the page colour to show through.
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

// Returned without a parent; the caller passes it to PageBuilder::add, which gives it one.
QToolButton* pictureButton(const QString& picture) {
    auto* b = new QToolButton;
    b->setIcon(QIcon(::picture(picture)));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(false);
    return b;
}

QWidget* strip() {
    auto* s = new QWidget;
    s->setAutoFillBackground(false);
    return s;
}

// The box becomes a child of the frame, so its geometry is relative to the frame. It reaches to
// 146 by 24, inside the 150 by 28 that buildViewPage gives the frame.
QFrame* statusFrameWith(QCheckBox* box) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    box->setParent(frame);
    box->setGeometry(6, 4, 140, 20);
    return frame;
}

// The controls of the console and the terminal page.
struct ViewControls {
    // These are references to the window's own pointers, so an assignment in buildViewPage sets
    // the window's member although the struct is passed by value.
    QCheckBox*& active;
    QFrame*& status;
    QPushButton*& clear;
    QPushButton*& connectDevice;
    QPushButton*& disconnectDevice;
};

// Builds one page for either view; only the check box caption, the help text and the members to
// fill differ. The activeCaption and helpText arrive already translated.
void buildViewPage(QStackedWidget* notebook, const QString& activeCaption,
                   const QString& helpText, ViewControls C) {
    PageBuilder p(notebook);
    C.active = new QCheckBox(activeCaption);
    C.status = p.add(statusFrameWith(C.active), 0, 6, 150, 28);
    // A free function has no tr of its own; naming MainWindow keeps these texts in the same
    // translation context as the other pages.
    C.clear = p.button(MainWindow::tr("Anzeige löschen"), 0, 40, 150);
    p.endGroup(MainWindow::tr("Aktion"), 150);
    C.connectDevice = p.button(MainWindow::tr("Verbinden"), 0, 8);
    C.disconnectDevice = p.button(MainWindow::tr("Trennen"), 0, 38);
    p.endGroup(MainWindow::tr("Schnittstelle"), 100);
    p.help(helpText, 640);
    p.endGroup(MainWindow::tr("Hilfe"), 640);
}

} // namespace

void MainWindow::buildRunPage() {
    // "Ausführen"
    PageBuilder p(notebook1);
    buttonConnect = p.button(tr("Verbinden"), 0, 8);
    buttonDisconnect = p.button(tr("Trennen"), 0, 38);
    p.endGroup(tr("Schnittstelle"), 100);
    buttonValReset = p.button(tr("Werte löschen"), 0, 8, 120);
    p.endGroup(tr("Instrumente"), 120);
    p.add(new QLabel(tr("Eingang")), 0, 14, 66, 22);
    // The strip shares the left edge and width of the input field and ends at 12, just above the
    // field's top at 14. The output row below repeats this 30 pixels lower.
    receiveStrip = p.add(strip(), 68, 8, 125, 4);
    editSimulateReceive = p.add(new QLineEdit(QStringLiteral("#1F10;")), 68, 14, 125, 22);
    receiveButton = p.add(pictureButton(QStringLiteral("eingang")), 198, 11, 28, 28);
    p.add(new QLabel(tr("Ausgang")), 0, 44, 66, 22);
    panelSendSimu = p.add(strip(), 68, 38, 125, 4);
    editSimulateSend = p.add(new QLineEdit(QStringLiteral("#25STest;")), 68, 44, 125, 22);
    bitBtnSendSimu = p.add(pictureButton(QStringLiteral("ausgang4")), 198, 41, 28, 28);
    p.endGroup(tr("Manuelle Befehle"), 228);
    checkBoxCompileState =
        p.add(new QCheckBox(tr("Kompilierstatus")), 0, 10, 150, 20);
    checkBoxCompileState->setChecked(true);
    p.endGroup(tr("Anzeige"), 150);
}

void MainWindow::buildEditPage() {
    // "Bearbeiten"
    PageBuilder p(notebook1);
    buttonDelete = p.button(tr("Entfernen"), 0, 8, 90);
    p.endGroup(tr("Bearbeiten"), 90);
    // A copy of the table of kinds, kept in the window because the buttons created below are
    // stored in its entries.
    addButtons = instrumentKinds();
    for (std::size_t i = 0; i < addButtons.size(); ++i) {
        // Fills row by row, six to a row: entry 7 goes to column 1, row 1, at left 114 and top 38.
        // Two rows fit above the caption, which makes room for 12 kinds.
        const int col = static_cast<int>(i % 6), row = static_cast<int>(i / 6);
        QPushButton* b = p.button(addButtons[i].shown, col * 114, 8 + row * 30, 111);
        QFont f = b->font();
        f.setPixelSize(13);
        b->setFont(f);
        // A kind without a create function still gets its button, but greyed out.
        b->setEnabled(addButtons[i].create != nullptr);
        addButtons[i].button = b;
    }
    // The right edge of the sixth column: 5 * 114 + 111 = 681.
    p.endGroup(tr("Instrumente hinzufügen"), 6 * 114 - 3);
    button6 = p.button(tr("Kanalliste"), 0, 8, 90);
    button7 = p.button(tr("Hintergrund"), 0, 38, 90);
    p.endGroup(tr("Hilfsmittel"), 90);
}

void MainWindow::buildInterfacePage() {
    // "Schnittstelle"
    PageBuilder p(notebook1);
    bitBtnEntf = p.button(tr("Entfernen"), 0, 8, 90);
    p.endGroup(tr("Bearbeiten"), 90);
    // Two to a column.
    for (std::size_t i = 0; i < portTypeList.size(); ++i) {
        // Fills column by column, unlike the instrument buttons: entry 3 goes to column 1, row 1,
        // at left 165 and top 38.
        const int col = static_cast<int>(i / 2), row = static_cast<int>(i % 2);
        // Buttons are appended in list order, so a button's index here is also the index of its
        // type in portTypeList.
        addPortButtons.push_back(
            p.button(portTypeList[i].caption, 15 + col * 150, 8 + row * 30, 145));
    }
    // Rounds up so that an odd last entry gets its own column. Five types need 3 columns and a
    // width of 475: the last button ends at 460, leaving the same 15 pixels as on the left. max
    // keeps the width at 175 for an empty list.
    const int columns = static_cast<int>((portTypeList.size() + 1) / 2);
    p.endGroup(tr("Schnittstelle hinzufügen"), 175 + std::max(columns - 1, 0) * 150);
    ButtonTest = p.button(tr("Verbindungstest"), 0, 8, 140);
    p.endGroup(tr("Hilfsmittel"), 140);
    p.help(tr("Es können mehrere Schnittstellen eingerichtet werden. Bei aktiviertem "
              "Kanalfilter werden nur Befehle mit Kanälen innerhalb der angegebenen Bereiche "
              "entgegengenommen (Eingang) und gesendet (Ausgang). Kanal #0 bis #49 sind "
              "Broadcast-Kanäle (nicht filterbar)."),
           480);
    p.endGroup(tr("Hilfe"), 480);
}

void MainWindow::buildPages() {
    // In the order of the page tabs.
    buildRunPage();
    buildEditPage();
    // The members in braces must follow the order of ViewControls; the three buttons share a type,
    // so a swap would still compile. The numbers in the names do not pair up: the console has
    // checkBox2 with statusFrame1 and buttonClear1, the terminal checkBox1 with statusFrame and
    // buttonClear.
    buildViewPage(notebook1, tr("Konsole aktiv"),
                  tr("Wenn aktiviert, zeigt die Konsole alle Werte und Zeichenketten an, die über "
                     "Kanal 0 eingehen. Kanal 0 ist reserviert für die Konsole.\n"
                     "Zeilenumbrüche werden mit \"\\n\" erzeugt.\n"
                     "Bsp: \"#0F12,3;\" (=\"12,3\") oder \"#0SEins\\n;\" (=\"Eins\" mit Umbruch)"),
                  {checkBox2, statusFrame1, buttonClear1, buttonConnect2, buttonDisconnect2});
    buildViewPage(notebook1, tr("Terminal aktiv"),
                  tr("Wenn aktiviert, zeigt das Terminal alle eingehenden Zeichen jener "
                     "Schnittstelle an, welche in der Schnittstellenliste an erster Stelle steht.\n"
                     "Gültige Befehle werden im rechten Fenster aufgelistet.\n"
                     "Das 'x' zeigt an, dass der Befehl an ein Instrument weitergeleitet wurde."),
                  {checkBox1, statusFrame, buttonClear, buttonConnect1, buttonDisconnect1});
    buildInterfacePage();
}
