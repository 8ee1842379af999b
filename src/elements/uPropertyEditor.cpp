/*
 * Keeps a property editor open on one object at a time. ShowListing picks the listing and the
 * object, and ShowRowsFor decides which rows show and refreshes them; when a row reports a change
 * through Applied, RefreshEntries runs the same pass again without overwriting that row. Listing,
 * object and insert position are static members shared by all listings, so building has an order:
 * construct a TEEListing, call the adders while it is CurrentListing, then pass it to ShowListing.
 * Dialogs and messages go through replaceable hooks.
 */
#include "uPropertyEditor.h"

#include "uMessageBox.h"

#include "uFilePaths.h"

#include "uPropertyForm.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QScrollArea>

#include <algorithm>

namespace {

// A QPointer turns null when the widget is destroyed, and PropertyArea() then falls back to the
// form.
QPointer<QWidget> PropertyAreaWidget;

// Dialogs belong to the window the user works in.
QWidget* DialogParent() {
    return QApplication::activeWindow();
}

} // namespace

std::function<void(const QString&)> TPropertyEditor::MessageHook = &TPropertyEditor::ShowMessage;
std::function<bool(QColor&)> TPropertyEditor::ColorDialogHook = &TPropertyEditor::RunColorDialog;
std::function<bool(TPXFont&)> TPropertyEditor::FontDialogHook = &TPropertyEditor::RunFontDialog;
std::function<bool(const QString&, QString&)> TPropertyEditor::SaveFileDialogHook =
    &TPropertyEditor::RunSaveFileDialog;
std::function<bool(const QString&, QString&)> TPropertyEditor::OpenPictureDialogHook =
    &TPropertyEditor::RunOpenPictureDialog;
// The lambda asks for the folder at each call, so a project opened later is picked up without
// setting the hook again.
std::function<QString()> TPropertyEditor::ProjectFolderHook = [] { return ProjectFolder(); };

// --- Editor operations

void TPropertyEditor::ShowListing(TEEListing* Listing, QObject* Obj) {
    // Returning before any state changes leaves the listing and object on show as they were.
    if (!Listing) {
        if (MessageHook)
            MessageHook(QStringLiteral(
                "EEList nicht initialisiert! Fehlender Aufruf von EEInit in uInit?"));
        return;
    }
    PropertyArea()->setVisible(true);
    // This must run before CurrentElement changes: Target() returns CurrentElement, so text
    // applied later would go to the new object.
    if (CurrentListing && (CurrentListing != Listing || CurrentElement != Obj))
        FinishTyping();
    CurrentElement = Obj;
    if (Listing != CurrentListing && CurrentListing)
        CurrentListing->Box->hide();
    // Set before ShowRowsFor, which walks the entries of CurrentListing.
    CurrentListing = Listing;
    ShowRowsFor(Obj);
    Listing->Box->show();
}

void TPropertyEditor::FinishTyping() {
    // The edit losing the focus applies what was typed into it, to the
    // object it was typed for: before another object's rows take over.
    QWidget* focus = QApplication::focusWidget();
    // Focus outside the current box is left alone, so an edit elsewhere in the program keeps its
    // cursor.
    if (focus && CurrentListing && CurrentListing->Box->isAncestorOf(focus))
        focus->clearFocus();
}

void TPropertyEditor::HideEditor() {
    QWidget* area = PropertyArea();
    // isHidden() reports the widget's own hidden flag, so an area inside a window that is not yet
    // on screen does not count as hidden here.
    if (area->isHidden())
        return;
    FinishTyping();
    area->hide();
}

void TPropertyEditor::RefreshEntries(const TEEEintrag* Except) {
    // CurrentElement is a QPointer and turns null once the object is deleted; there are no values
    // to show then.
    if (!CurrentListing || !CurrentElement)
        return;
    ShowRowsFor(CurrentElement, Except);
}

void TPropertyEditor::ShowRowsFor(QObject* Obj, const TEEEintrag* Except) {
    // The rows are shared by every object of the kind: which of them show
    // is decided here, for the object on show, and nowhere else.
    bool moved = false;
    for (TEEEintrag* row : CurrentListing->Entries) {
        // Rows without InUse keep the visibility their builder gave them.
        if (row->InUse) {
            const bool used = row->InUse(Obj);
            // Equal values mean a mismatch: used and hidden must be shown, unused and not hidden
            // must be hidden. isVisible() would not do here, because ShowListing calls this while
            // the box may still be hidden, and then it is false for all rows inside.
            if (used == row->isHidden()) {
                row->setVisible(used);
                moved = true;
            }
        }
        // The excepted row keeps its text, but its visibility has already been decided above like
        // that of the others.
        if (row != Except)
            row->Refresh(Obj);
    }
    // Positions depend on which rows are hidden, so restacking is needed only after one of them
    // changed.
    if (moved)
        Relayout();
}

void TPropertyEditor::Relayout() {
    if (!CurrentListing)
        return;
    // With heights 40, 40 and 1 and the second row hidden, the first lands at 0, the third at 40,
    // and the content becomes 41 tall. A hidden row keeps its old position until a later pass
    // shows it.
    int top = 0;
    for (TEEEintrag* row : CurrentListing->Entries) {
        if (row->isHidden())
            continue;
        row->move(row->x(), top);
        top += row->height();
    }
    CurrentListing->FitContent(top);
}

void TPropertyEditor::SetPropertyArea(QWidget* Area) {
    PropertyAreaWidget = Area;
}

QWidget* TPropertyEditor::PropertyArea() {
    // The form is not stored as the area, so a later SetPropertyArea still takes effect.
    if (PropertyAreaWidget)
        return PropertyAreaWidget;
    return PropertyForm();
}

// --- Adders

namespace {
// Common body of the adders: R picks the row type and the arguments go on to its constructor.
// Without a current listing nothing is created and the caller gets null, so builders that use the
// returned row need a listing first. The row belongs to the listing's content widget once Append
// has set its parent.
template <class R, class... A>
R* AddRow(A&&... Args) {
    TEEListing* listing = TPropertyEditor::CurrentListing;
    if (!listing)
        return nullptr;
    auto* row = new R(std::forward<A>(Args)...);
    listing->Append(row);
    return row;
}
} // namespace

TEEETitel* TPropertyEditor::AddTitel(const QString& Caption) {
    return AddRow<TEEETitel>(Caption);
}

TEEELinie* TPropertyEditor::AddLinie() {
    return AddRow<TEEELinie>();
}

TEEEZeichenfeld* TPropertyEditor::AddZeichenfeld(const QString& Caption, TAccessor<QString> Text) {
    return AddRow<TEEEZeichenfeld>(Caption, std::move(Text));
}

TEEEZeichenUAuswahl* TPropertyEditor::AddZeichenUAuswahl(const QString& Caption,
                                                         const QString& CheckCaption,
                                                         TAccessor<QString> Text,
                                                         TAccessor<bool> Check) {
    // The accessors arrive by value and are moved on, so the row ends up with its own getters and
    // setters.
    return AddRow<TEEEZeichenUAuswahl>(Caption, CheckCaption, std::move(Text), std::move(Check));
}

TEEEEingangUAuswahl* TPropertyEditor::AddEingangUAuswahl(TAccessor<QString> Text,
                                                         TAccessor<bool> Check) {
    return AddRow<TEEEEingangUAuswahl>(std::move(Text), std::move(Check));
}

TEEEAusgangUAuswahl* TPropertyEditor::AddAusgangUAuswahl(TAccessor<QString> Text,
                                                         TAccessor<bool> Check) {
    return AddRow<TEEEAusgangUAuswahl>(std::move(Text), std::move(Check));
}

TEEEEingang* TPropertyEditor::AddEingang(TAccessor<QString> Text) {
    return AddRow<TEEEEingang>(std::move(Text));
}

TEEEAusgang* TPropertyEditor::AddAusgang(TAccessor<QString> Text) {
    return AddRow<TEEEAusgang>(std::move(Text));
}

TEEEIntPaar* TPropertyEditor::AddIntPaar(const QString& Caption, const QString& Caption1,
                                         const QString& Caption2, TAccessor<int> X,
                                         TAccessor<int> Y) {
    return AddRow<TEEEIntPaar>(Caption, Caption1, Caption2, std::move(X), std::move(Y));
}

TEEERealPaar* TPropertyEditor::AddRealPaar(const QString& Caption, const QString& Caption1,
                                           const QString& Caption2, TAccessor<double> X,
                                           TAccessor<double> Y) {
    return AddRow<TEEERealPaar>(Caption, Caption1, Caption2, std::move(X), std::move(Y));
}

TEEEIntFeld* TPropertyEditor::AddIntFeld(const QString& Caption, TAccessor<int> Value) {
    return AddRow<TEEEIntFeld>(Caption, std::move(Value));
}

TEEERealFeld* TPropertyEditor::AddRealFeld(const QString& Caption, TAccessor<double> Value) {
    return AddRow<TEEERealFeld>(Caption, std::move(Value));
}

TEEEIntDoppel* TPropertyEditor::AddIntDoppel(const QString& Caption1, const QString& Caption2,
                                             TAccessor<int> First, TAccessor<int> Second) {
    return AddRow<TEEEIntDoppel>(Caption1, Caption2, std::move(First), std::move(Second));
}

TEEERealDoppel* TPropertyEditor::AddRealDoppel(const QString& Caption1, const QString& Caption2,
                                               TAccessor<double> First, TAccessor<double> Second) {
    return AddRow<TEEERealDoppel>(Caption1, Caption2, std::move(First), std::move(Second));
}

TEEEFarbe* TPropertyEditor::AddFarbe(const QString& Caption, TAccessor<TColor> Color) {
    return AddRow<TEEEFarbe>(Caption, std::move(Color));
}

TEEEFont* TPropertyEditor::AddFont(const QString& Caption, TAccessor<TPXFont> Font) {
    return AddRow<TEEEFont>(Caption, std::move(Font));
}

TEEEAuswahlFeld* TPropertyEditor::AddAuswahlFeld(const QString& Caption,
                                                 const QString& CheckCaption,
                                                 TAccessor<bool> Check) {
    return AddRow<TEEEAuswahlFeld>(Caption, CheckCaption, std::move(Check));
}

TEEEBeschreibung* TPropertyEditor::AddBeschreibung(int Height, const QString& Text) {
    return AddRow<TEEEBeschreibung>(Height, Text);
}

TEEEDateiauswahl* TPropertyEditor::AddDateiauswahl(const QString& Caption,
                                                   TAccessor<QString> Name) {
    return AddRow<TEEEDateiauswahl>(Caption, std::move(Name));
}

TEEEBildDatei* TPropertyEditor::AddBildDatei(const QString& Caption, TAccessor<QString> Name) {
    return AddRow<TEEEBildDatei>(Caption, std::move(Name));
}

TEEEAuswahlbox* TPropertyEditor::AddAuswahlbox(const QString& Caption, const QStringList& Items,
                                               TAccessor<int> ItemIndex) {
    return AddRow<TEEEAuswahlbox>(Caption, Items, std::move(ItemIndex));
}

// --- The real dialogs

void TPropertyEditor::ShowMessage(const QString& Text) {
    ShowMessageBox(DialogParent(), QMessageBox::Information, Text);
}

bool TPropertyEditor::RunColorDialog(QColor& InOut) {
    const QColor chosen = QColorDialog::getColor(InOut, DialogParent());
    // Cancelling yields an invalid colour; InOut then keeps its start value.
    if (!chosen.isValid())
        return false;
    InOut = chosen;
    return true;
}

bool TPropertyEditor::RunFontDialog(TPXFont& InOut) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, InOut.ToQFont(), DialogParent());
    // On cancel getFont still returns a font, so ok decides whether InOut is overwritten.
    if (ok)
        InOut.FromQFont(chosen);
    return ok;
}

bool TPropertyEditor::RunSaveFileDialog(const QString& StartFolder, QString& Name) {
    // The file is written later, by the instrument; asking here whether to
    // overwrite it would be premature.
    const QString chosen =
        QFileDialog::getSaveFileName(DialogParent(), QStringLiteral("Dateiname"), StartFolder,
                                     QString(), nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty name means the dialog was cancelled; Name stays untouched.
    if (chosen.isEmpty())
        return false;
    Name = chosen;
    return true;
}

bool TPropertyEditor::RunOpenPictureDialog(const QString& StartFolder, QString& Name) {
    const QString chosen = QFileDialog::getOpenFileName(
        DialogParent(), QStringLiteral("Bilddatei auswählen"), StartFolder,
        QStringLiteral("Bildformate (*.png *.bmp *.jpg *.jpeg)"));
    if (chosen.isEmpty())
        return false;
    Name = chosen;
    return true;
}

// --- TEEListing

TEEListing::TEEListing() : QObject(PropertyForm()), Box(new QScrollArea) {
    PropertyForm()->AddBox(Box);
    Box->hide();
    Box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Box->setFrameShape(QFrame::NoFrame);
    QPalette pal = Box->palette();
    pal.setColor(QPalette::Window, ToQColor(0xF0F0F0));
    Box->setPalette(pal);
    Box->setAutoFillBackground(true);
    auto* content = new QWidget;
    // The height starts at 0 and grows with each Append through FitContent.
    content->resize(380, 0);
    // The scroll area takes ownership of the content, so deleting Box also deletes the rows in it.
    Box->setWidget(content);

    // From here on the adders fill this listing. NextTop is shared, so it has to restart at 0;
    // rows for an earlier listing can no longer be added through the adders unless it becomes
    // current again.
    CurrentListing = this;
    Listings.push_back(this);
    NextTop = 0;
}

TEEListing::~TEEListing() {
    std::erase(Listings, this);
    // Relayout, RefreshEntries and AddRow test CurrentListing for null, so clearing it keeps them
    // off the destroyed listing.
    if (CurrentListing == this)
        CurrentListing = nullptr;
    delete Box;
}

QWidget* TEEListing::Content() const {
    return Box->widget();
}

void TEEListing::Append(TEEEintrag* Row) {
    // Setting the parent comes before setVisible because Qt hides a widget when its parent
    // changes.
    Row->setParent(Content());
    Row->move(0, NextTop);
    // Rows of 40, 1 and 40 land at 0, 40 and 41 and leave NextTop at 81, which is also the content
    // height.
    NextTop += Row->height();
    Row->SetHost(this);
    // Shown with the box; hidden only when a builder says so.
    Row->setVisible(true);
    Entries.push_back(Row);
    FitContent(NextTop);
}

QObject* TEEListing::Target() const {
    // Null once the object is gone, even if the listing is still on show.
    return CurrentElement.data();
}

void TEEListing::Applied(const TEEEintrag* Row) {
    // The reporting row is passed as the exception, so its edit is not rewritten while the others
    // show what the object made of the value.
    RefreshEntries(Row);
}

bool TEEListing::ChooseColor(QColor& InOut) {
    // An empty hook counts as a cancelled dialog; the three choosers below follow the same rule.
    return ColorDialogHook && ColorDialogHook(InOut);
}

bool TEEListing::ChooseFont(TPXFont& InOut) {
    return FontDialogHook && FontDialogHook(InOut);
}

bool TEEListing::ChooseSaveFile(const QString& StartFolder, QString& Name) {
    return SaveFileDialogHook && SaveFileDialogHook(StartFolder, Name);
}

bool TEEListing::ChoosePicture(const QString& StartFolder, QString& Name) {
    return OpenPictureDialogHook && OpenPictureDialogHook(StartFolder, Name);
}

QString TEEListing::ProjectFolder() const {
    return ProjectFolderHook ? ProjectFolderHook() : QString();
}

void TEEListing::FitContent(int Bottom) {
    // The width stays at the 380 set in the constructor; the height determines how far the box can
    // scroll.
    Content()->resize(380, Bottom);
}
