#pragma once

#include "PropertyList.h"
#include "Color.h"
#include "ProjectReader.h"
#include "Lists.h"
#include "SheetCanvas.h"
#include "CompiledSource.h"
#include "Tokens.h"

#include <QMutex>
#include <QString>
#include <QWidget>

#include <atomic>
#include <string>
#include <type_traits>
#include <vector>

class QPainter;
class TFileRecord;
class TProjectRecords;
class TSheet;

// A control inside an instrument that can draw itself into any painter
// (DrawPicture needs no QWidget::render for it).
class TDrawsItself {
public:
    virtual ~TDrawsItself() = default;
    virtual void DrawInto(QPainter& P) const = 0;
};

// A word for the status line from a streaming instrument.
struct TStreamNotice {
    QString Text;
    // Values are not being written (as opposed to a plain notice).
    bool Trouble = false;
};

// The base of every instrument: a rectangular panel on a sheet with a name,
// a source, its compiled form, the current value and a frame.
//
// SetValue and SetText may run on a receive thread; they only store and
// mark. Everything else runs on the main thread.
class TElement : public QWidget {
    Q_OBJECT
    friend class TSheet; // clears the link when it lets its elements go
    // For the file framework's trace.
    Q_PROPERTY(QString TypeName MEMBER TypeName)
    // For the property editor's source rows: how the source is compiled.
    Q_PROPERTY(int SourceKind MEMBER SourceKind)
public:
    // Owner is the canvas of the sheet the element is created on, or the
    // instrument it is a part of (a sub-element, on the same sheet). It
    // joins that sheet's element list; without an owner it is on no sheet.
    explicit TElement(QWidget* Owner);
    ~TElement() override;

    // Takes the element out of the channel lists (under DecodeLock) and
    // the refresh list, for good. Whoever deletes elements while a run may
    // be going on calls it first, so that no decode reaches a half-destroyed
    // kind.
    void Unregister();

    int32_t Kind = 0;
    QString Denom;
    QString Source;
    QString TypeName;
    int32_t SourceKind = SourceNone;
    TTokenList Tokens;
    TRpnList RpnList;
    bool CompileOK = false;
    bool SourceEmpty = false;
    // Why the source does not compile, in the lexer's or parser's words.
    QString CompileMessage;
    TIntList Channels;
    int32_t OutChannel = 0;
    bool CycleRefresh = false;
    bool IsSubElement = false;
    bool HideInRun = false;
    bool WantsStream = false;
    int32_t FrameWidth = 6;
    TColor FrameColor = clSilver;
    bool EditSyncSuspended = false;
    // The edit-mode handle (a TEditComp), owned; made by the edit session
    // of its sheet when the sheet announces the element (ElementAdded).
    QWidget* EditComp = nullptr;

    // --- values, shared with the thread that decodes ---
    double Value() const noexcept { return value_.load(std::memory_order_acquire); }
    double InitValue() const noexcept { return initValue_; }
    QString TextValue() const;
    bool ValueIsNumber() const noexcept { return valueIsNumber_.load(std::memory_order_acquire); }
    bool ValueChanged() const noexcept { return valueChanged_.load(std::memory_order_acquire); }

    virtual void SetValue(double V);
    void SetText(const QString& Text);

    // --- virtual operations ---
    // The base clears the "new value waits" mark; kinds call it first and
    // then read the value, so a value stored meanwhile is drawn next time.
    virtual void UpdateDisplay();
    virtual void ResetValue();
    virtual void StreamStart() {}
    virtual void StreamStop() {}
    // The file a streaming instrument writes during a run; empty for none.
    virtual QString StreamFile() const { return {}; }
    // What the run's status should tell about the stream (a file that
    // refuses writes); empty when all is well.
    virtual TStreamNotice StreamNotice() const { return {}; }
    // A run is about to end; the ports are still open. Instruments that
    // told a device something it must not keep (a button held down) take
    // it back here.
    virtual void RunEnding() {}
    virtual void DenomChanged() {}
    virtual void SourceChanged() {}
    virtual void PanelResize() {}
    // A copy on Canvas with every value of the record Records holds for
    // this kind.
    virtual TElement* Clone(TSheetCanvas*, const TProjectRecords&) { return nullptr; }
    // Every property of the kind, for the property editor.
    virtual TPropertyList PropertyList() const { return TPropertyList({}, {}); }
    virtual void ShowCompileState();
    virtual void HideCompileState();
    virtual TColor GetBackColor() const { return backColor_; }
    virtual void SetBackColor(TColor C);
    virtual void SetInitValue(double V);

    // The one way to create an instrument of kind K on Canvas (add
    // buttons, file records, clones): see TBuilt below.
    template <class K>
    static TElement* Make(TSheetCanvas* Canvas);
    // Shown, unless HideInRun hides it while a panel runs without the
    // compile states. Sub-elements are shown by their instrument.
    void ApplyVisibility();

    // The instrument as it looks, with its controls, drawn into P at
    // (0, 0): the picture of an edit handle. Unlike QWidget::render this
    // does not visit every widget of the window, so a sheet of thousands of
    // instruments shows its handles in linear time.
    void DrawPicture(QPainter& P);

    // LookChanged, unless edit sync is suspended.
    void SyncEditComp();
    void SetEditSyncSuspended(bool Suspended);

    // --- accessors bound by property listings and file records ---
    int GetPosX() const { return x(); }
    void SetPosX(int V);
    int GetPosY() const { return y(); }
    void SetPosY(int V);
    int GetSizeW() const { return width(); }
    void SetSizeW(int V);
    int GetSizeH() const { return height(); }
    void SetSizeH(int V);
    QString GetDenom() const { return Denom; }
    void SetDenom(const QString& V);
    QString GetSource() const { return Source; }
    void SetSource(const QString& V);
    TColor GetFrameColor() const { return FrameColor; }
    void SetFrameColor(TColor V);
    int GetFrameWidth() const { return FrameWidth; }
    void SetFrameWidth(int V);
    TColor GetBackColorAcc() const { return GetBackColor(); }
    void SetBackColorAcc(TColor V) { SetBackColor(V); }
    double GetInitValueAcc() const { return initValue_; }
    void SetInitValueAcc(double V) { SetInitValue(V); }

    // The outline colour currently drawn (the frame colour, or the
    // compile-state colour while that is shown).
    TColor OutlineColor() const { return outlineColor_; }

    // The canvas whose element list holds this element, and its sheet.
    TSheetCanvas* Canvas() const { return canvas_; }
    TSheet* Sheet() const { return canvas_ ? canvas_->Sheet() : nullptr; }

    static constexpr int MaxDenom = 32;
    static constexpr int MaxSource = 255;
    static constexpr int MaxPos = 9000;

signals:
    // One property's new value changed others, or which of them apply (the
    // property editor shows them again).
    void PropertiesChanged();
    // Place, size or look changed: the edit handle takes a new picture
    // where the element now is.
    void LookChanged();
    // A setter moved or resized the element: the selection frames follow.
    // Also while edit sync is suspended.
    void PlaceChanged();

protected:
    // A new element from Create on Canvas with all values of the file
    // record, at the top left.
    TElement* CloneWith(TSheetCanvas* Canvas, TElement* (*Create)(TSheetCanvas*),
                          const TProjectRecords& Records);
    // Run once the most derived constructor is done: the canvas announces
    // the element (edit mode gives it its handle), then its visibility.
    void Created();

    void paintEvent(QPaintEvent* Event) override;
    // Background and frame; each kind draws its own face on top. Used for
    // the screen and for pictures of the instrument alike.
    virtual void PaintFace(QPainter& P);
    void resizeEvent(QResizeEvent* Event) override;
    // A new value waits without this element's own value changing (one of
    // its parts received one). Any thread.
    void MarkValueChanged() noexcept { valueChanged_.store(true, std::memory_order_release); }

private:
    std::atomic<double> value_{0.0};
    std::atomic<bool> valueIsNumber_{false};
    std::atomic<bool> valueChanged_{false};
    double initValue_ = 0.0;
    mutable QMutex textLock_;
    QString textValue_;
    TColor backColor_ = clWhite;
    TColor outlineColor_ = clSilver;
    TSheetCanvas* canvas_ = nullptr;
    bool unregistered_ = false;

};

// What every kind needs around its own constructor and destructor, so that
// a kind cannot forget it. A kind K derives from TElement, builds itself
// in K(QWidget* Owner) and declares
//   static TPropertyList Properties();
// Everything else comes from here:
// - edit-handle syncing is held while K is built; the handle is made and
//   the element shown (or hidden in a run) once K is whole;
// - the properties are K's; the project's records hold K's file record
//   under TBuilt<K>'s type, and Clone copies through it;
// - the element leaves every channel list before K's members are destroyed,
//   so a receive thread never reaches a half-destroyed kind.
template <class K>
class TBuilt final : public K {
public:
    explicit TBuilt(TSheetCanvas* Canvas) : K(Canvas) { this->Created(); }
    ~TBuilt() override { this->Unregister(); }
    TElement* Clone(TSheetCanvas* Canvas, const TProjectRecords& Records) override {
        return this->CloneWith(Canvas, &TElement::Make<K>, Records);
    }
    TPropertyList PropertyList() const override { return K::Properties(); }
};

template <class K>
TElement* TElement::Make(TSheetCanvas* Canvas) {
    static_assert(std::is_base_of_v<TElement, K>);
    return new TBuilt<K>(Canvas);
}

// An empty property list of kind K: its record key, and its factory for
// loaded records, which creates the instrument on the canvas the load is
// filling.
template <class K>
TPropertyList KindProperties(std::string RecordKey) {
    return TPropertyList(std::move(RecordKey), [](QObject* Target) {
        return static_cast<QObject*>(TElement::Make<K>(qobject_cast<TSheetCanvas*>(Target)));
    });
}

// Kind K's record from its properties, for the elements Make<K> builds.
template <class K>
void AddKindRecord(TProjectRecords& Records) {
    Records.AddKind(typeid(TBuilt<K>), K::Properties().BuildRecord());
}

// The user's "Kompilierstatus" choice, and whether the states are shown
// (TSheetSet::ShowAllCompileStates and HideAllCompileStates).
extern bool CompileStateEnabled;
extern bool CompileStateShown;
