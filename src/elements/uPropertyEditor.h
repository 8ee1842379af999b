#pragma once

#include "uAccessors.h"
#include "uColor.h"
#include "uPXFont.h"
#include "uPropertyRowsBase.h"
#include "uPropertyRowsColor.h"
#include "uPropertyRowsNumber.h"
#include "uPropertyRowsText.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QScrollArea;
class TEEListing;

// Shows the properties of one object as rows bound to its getters and
// setters. The state is module-wide: one editor, one object at a time.
class TPropertyEditor {
public:
    // The listing on show; while listings are built, the one under
    // construction (the adders put their rows into it).
    static inline TEEListing* CurrentListing = nullptr;
    // The object every setter call goes to.
    static inline QPointer<QObject> CurrentElement;
    // All listings, in creation order.
    static inline std::vector<TEEListing*> Listings;
    // Top edge of the next row of the listing under construction.
    static inline int NextTop = 0;

    // Opens the editor on Obj with Listing; a null listing is reported.
    static void ShowListing(TEEListing* Listing, QObject* Obj);
    // Lets a row still being edited apply its value, then hides the area.
    static void HideEditor();
    // Shows the current object's values again (one property changed others),
    // and the rows of array elements it uses. Except: a row that keeps
    // what was typed into it.
    static void RefreshEntries(const TEEEintrag* Except = nullptr);
    // Stacks the visible rows of the current listing without gaps.
    static void Relayout();

    // The part of the main window that holds the property form. Until one
    // is set the form itself is the area.
    static void SetPropertyArea(QWidget* Area);
    static QWidget* PropertyArea();

    // Adders: each creates one row in the listing under construction and
    // returns it (null when no listing is being built).
    static TEEETitel* AddTitel(const QString& Caption);
    static TEEELinie* AddLinie();
    static TEEEZeichenfeld* AddZeichenfeld(const QString& Caption, TAccessor<QString> Text);
    static TEEEZeichenUAuswahl* AddZeichenUAuswahl(const QString& Caption,
                                                   const QString& CheckCaption,
                                                   TAccessor<QString> Text, TAccessor<bool> Check);
    static TEEEEingangUAuswahl* AddEingangUAuswahl(TAccessor<QString> Text, TAccessor<bool> Check);
    static TEEEAusgangUAuswahl* AddAusgangUAuswahl(TAccessor<QString> Text, TAccessor<bool> Check);
    static TEEEEingang* AddEingang(TAccessor<QString> Text);
    static TEEEAusgang* AddAusgang(TAccessor<QString> Text);
    static TEEEIntPaar* AddIntPaar(const QString& Caption, const QString& Caption1,
                                   const QString& Caption2, TAccessor<int> X, TAccessor<int> Y);
    static TEEERealPaar* AddRealPaar(const QString& Caption, const QString& Caption1,
                                     const QString& Caption2, TAccessor<double> X,
                                     TAccessor<double> Y);
    static TEEEIntFeld* AddIntFeld(const QString& Caption, TAccessor<int> Value);
    static TEEERealFeld* AddRealFeld(const QString& Caption, TAccessor<double> Value);
    static TEEEIntDoppel* AddIntDoppel(const QString& Caption1, const QString& Caption2,
                                       TAccessor<int> First, TAccessor<int> Second);
    static TEEERealDoppel* AddRealDoppel(const QString& Caption1, const QString& Caption2,
                                         TAccessor<double> First, TAccessor<double> Second);
    static TEEEFarbe* AddFarbe(const QString& Caption, TAccessor<TColor> Color);
    static TEEEFont* AddFont(const QString& Caption, TAccessor<TPXFont> Font);
    static TEEEAuswahlFeld* AddAuswahlFeld(const QString& Caption, const QString& CheckCaption,
                                           TAccessor<bool> Check);
    static TEEEBeschreibung* AddBeschreibung(int Height, const QString& Text);
    static TEEEDateiauswahl* AddDateiauswahl(const QString& Caption, TAccessor<QString> Name);
    static TEEEBildDatei* AddBildDatei(const QString& Caption, TAccessor<QString> Name);
    static TEEEAuswahlbox* AddAuswahlbox(const QString& Caption, const QStringList& Items,
                                         TAccessor<int> ItemIndex);

    // Modal dialogs and message boxes go through these so that they can be
    // replaced where no user can answer them. Each returns whether the user
    // confirmed; the In/Out value is the start value and the choice.
    static std::function<void(const QString& Text)> MessageHook;
    static std::function<bool(QColor& InOut)> ColorDialogHook;
    static std::function<bool(TPXFont& InOut)> FontDialogHook;
    // StartFolder: where the dialog opens; Name receives the chosen file.
    static std::function<bool(const QString& StartFolder, QString& Name)> SaveFileDialogHook;
    static std::function<bool(const QString& StartFolder, QString& Name)> OpenPictureDialogHook;
    // Folder of the open project file with its trailing separator, empty
    // while no project file is open.
    static std::function<QString()> ProjectFolderHook;

private:
    static void ShowRowsFor(QObject* Obj, const TEEEintrag* Except = nullptr);
    static void FinishTyping();

public:
    // The real dialogs behind the hooks.
    static void ShowMessage(const QString& Text);
    static bool RunColorDialog(QColor& InOut);
    static bool RunFontDialog(TPXFont& InOut);
    static bool RunSaveFileDialog(const QString& StartFolder, QString& Name);
    static bool RunOpenPictureDialog(const QString& StartFolder, QString& Name);
};

// The rows describing one kind of object. Creating a listing makes it the
// one under construction; it lives as long as the property form. It hosts
// its rows: what they ask of the editor goes through it.
class TEEListing : public QObject, public TPropertyEditor, public TRowHost {
    Q_OBJECT
public:
    TEEListing();
    ~TEEListing() override;

    std::vector<TEEEintrag*> Entries;
    // Scroll box inside the property form, hidden while not on show.
    QScrollArea* Box;

    // The widget inside Box that carries the rows.
    QWidget* Content() const;
    // Makes the content tall enough for rows down to Bottom.
    void FitContent(int Bottom);
    // Puts Row under the rows so far (at NextTop) and hosts it.
    void Append(TEEEintrag* Row);

    QObject* Target() const override;
    void Applied(const TEEEintrag* Row) override;
    bool ChooseColor(QColor& InOut) override;
    bool ChooseFont(TPXFont& InOut) override;
    bool ChooseSaveFile(const QString& StartFolder, QString& Name) override;
    bool ChoosePicture(const QString& StartFolder, QString& Name) override;
    QString ProjectFolder() const override;
};
