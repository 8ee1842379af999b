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
class FileRecord;
class ProjectRecords;
class Sheet;
class TextLabel;

// A control inside an instrument that can draw itself into any painter
// (drawPicture needs no QWidget::render for it).
class DrawsItself {
public:
    virtual ~DrawsItself() = default;
    virtual void drawInto(QPainter& P) const = 0;
};

// A word for the status line from a streaming instrument.
struct StreamNotice {
    QString text;
    // Values are not being written (as opposed to a plain notice).
    bool trouble = false;
};

// The base of every instrument: a rectangular panel on a sheet with a name,
// a source, its compiled form, the current value and a frame.
//
// setValue and setText may run on a receive thread; they only store and
// mark. Everything else runs on the main thread.
class Element : public QWidget {
    Q_OBJECT
    friend class Sheet; // clears the link when it lets its elements go
    // For the file framework's trace.
    Q_PROPERTY(QString TypeName MEMBER typeName)
    // For the property editor's source rows: how the source is compiled.
    Q_PROPERTY(int SourceKind MEMBER sourceKind)
public:
    // Owner is the canvas of the sheet the element is created on, or the
    // instrument it is a part of (a sub-element, on the same sheet). It
    // joins that sheet's element list; without an owner it is on no sheet.
    explicit Element(QWidget* owner);
    ~Element() override;

    // Takes the element out of the channel lists (under decodeLock) and
    // the refresh list, for good. Whoever deletes elements while a run may
    // be going on calls it first, so that no decode reaches a half-destroyed
    // kind.
    void unregister();

    int32_t kind = 0;
    QString denom;
    QString source;
    QString typeName;
    int32_t sourceKind = SourceNone;
    TokenList tokens;
    RpnList rpnList;
    bool compileOK = false;
    bool sourceEmpty = false;
    // Why the source does not compile, in the lexer's or parser's words.
    QString compileMessage;
    IntList channels;
    int32_t outChannel = 0;
    bool cycleRefresh = false;
    bool isSubElement = false;
    bool hideInRun = false;
    bool wantsStream = false;
    int32_t frameWidth = 6;
    Color frameColor = clSilver;
    bool editSyncSuspended = false;
    // The edit-mode handle (a EditComp), owned; made by the edit session
    // of its sheet when the sheet announces the element (elementAdded).
    QWidget* editComp = nullptr;

    // --- values, shared with the thread that decodes ---
    double value() const noexcept { return value_.load(std::memory_order_acquire); }
    double initValue() const noexcept { return initValue_; }
    QString textValue() const;
    bool valueIsNumber() const noexcept { return valueIsNumber_.load(std::memory_order_acquire); }
    bool valueChanged() const noexcept { return valueChanged_.load(std::memory_order_acquire); }

    virtual void setValue(double V);
    void setText(const QString& text);

    // --- virtual operations ---
    // The base clears the "new value waits" mark; kinds call it first and
    // then read the value, so a value stored meanwhile is drawn next time.
    virtual void updateDisplay();
    virtual void resetValue();
    virtual void streamStart() {}
    virtual void streamStop() {}
    // The file a streaming instrument writes during a run; empty for none.
    virtual QString streamFile() const { return {}; }
    // What the run's status should tell about the stream (a file that
    // refuses writes); empty when all is well.
    virtual StreamNotice streamNotice() const { return {}; }
    // Something happened to the run that a file should show where it
    // happened (a port lost, a port back): the text, time-stamped, in the
    // style of a run's first line, between the values that came before
    // atMs (steady clock, ms) and those after.
    virtual void streamMark(const QString& text, int64_t atMs) {
        Q_UNUSED(text);
        Q_UNUSED(atMs);
    }
    // The texts the instrument paints itself (caption, value, file name),
    // for checking that each is shown whole.
    virtual std::vector<const TextLabel*> paintedTexts() const { return {}; }
    // A run is about to end; the ports are still open. Instruments that
    // told a device something it must not keep (a button held down) take
    // it back here.
    virtual void runEnding() {}
    virtual void denomChanged() {}
    virtual void sourceChanged() {}
    virtual void panelResize() {}
    // A copy on Canvas with every value of the record Records holds for
    // this kind.
    virtual Element* clone(SheetCanvas*, const ProjectRecords&) { return nullptr; }
    // Every property of the kind, for the property editor.
    virtual PropertyList propertyList() const { return PropertyList({}, {}); }
    virtual void showCompileState();
    virtual void hideCompileState();
    // The source was written but does not compile (an empty one is not
    // broken); its own, without its parts'.
    bool formulaBroken() const;
    // This one's or one of its parts' (a chart's further curve).
    bool anyFormulaBroken() const;
    // A run starts while the formula does not compile: the instrument shows
    // that it has no value (as a formula dividing by zero gives) instead of
    // whatever it showed before. Main thread, before values are sampled.
    virtual void showNoValue();
    virtual Color getBackColor() const { return backColor_; }
    virtual void setBackColor(Color C);
    virtual void setInitValue(double V);

    // The one way to create an instrument of kind K on Canvas (add
    // buttons, file records, clones): see Built below.
    template <class K>
    static Element* make(SheetCanvas* canvas);
    // Shown, unless hideInRun hides it while a panel runs without the
    // compile states. Sub-elements are shown by their instrument.
    void applyVisibility();

    // The instrument as it looks, with its controls, drawn into P at
    // (0, 0): the picture of an edit handle. Unlike QWidget::render this
    // does not visit every widget of the window, so a sheet of thousands of
    // instruments shows its handles in linear time.
    void drawPicture(QPainter& P);

    // Repaints Area (the element's coordinates; all of it without one):
    // while a refresh tick draws its canvas gathers it, else update().
    void updateArea(const QRect& area);
    void updateArea() { updateArea(rect()); }
    // The whole element, gathered with others until control returns to the
    // event loop: for repaints asked for outside a refresh tick, many at a
    // time (lamps).
    void updateSoon();

    // lookChanged, unless edit sync is suspended.
    void syncEditComp();
    void setEditSyncSuspended(bool suspended);

    // --- accessors bound by property listings and file records ---
    int getPosX() const { return x(); }
    void setPosX(int V);
    int getPosY() const { return y(); }
    void setPosY(int V);
    int getSizeW() const { return width(); }
    void setSizeW(int V);
    int getSizeH() const { return height(); }
    void setSizeH(int V);
    QString getDenom() const { return denom; }
    void setDenom(const QString& V);
    QString getSource() const { return source; }
    void setSource(const QString& V);
    Color getFrameColor() const { return frameColor; }
    void setFrameColor(Color V);
    int getFrameWidth() const { return frameWidth; }
    void setFrameWidth(int V);
    Color getBackColorAcc() const { return getBackColor(); }
    void setBackColorAcc(Color V) { setBackColor(V); }
    double getInitValueAcc() const { return initValue_; }
    void setInitValueAcc(double V) { setInitValue(V); }

    // The outline colour currently drawn (the frame colour, or the
    // compile-state colour while that is shown).
    Color outlineColor() const { return outlineColor_; }

    // The canvas whose element list holds this element, and its sheet.
    SheetCanvas* canvas() const { return canvas_; }
    Sheet* sheet() const { return canvas_ ? canvas_->sheet() : nullptr; }
    // The project's state as its sheet shares it; an element on no sheet
    // is in no edit mode and has no project folder.
    bool inEditMode() const { return canvas_ && canvas_->state().editMode; }
    QString projectFolder() const { return canvas_ ? canvas_->state().folder : QString(); }

    static constexpr int maxDenom = 32;
    static constexpr int maxSource = 255;
    static constexpr int maxPos = 9000;

signals:
    // One property's new value changed others, or which of them apply (the
    // property editor shows them again).
    void propertiesChanged();
    // Place, size or look changed: the edit handle takes a new picture
    // where the element now is.
    void lookChanged();
    // A setter moved or resized the element: the selection frames follow.
    // Also while edit sync is suspended.
    void placeChanged();

protected:
    // A new element from Create on Canvas with all values of the file
    // record, at the top left.
    Element* cloneWith(SheetCanvas* canvas, Element* (*create)(SheetCanvas*),
                          const ProjectRecords& records);
    // Run once the most derived constructor is done: the canvas announces
    // the element (edit mode gives it its handle), then its visibility.
    void created();

    void paintEvent(QPaintEvent* event) override;
    // Background and frame; each kind draws its own face on top. Used for
    // the screen and for pictures of the instrument alike.
    virtual void paintFace(QPainter& P);
    void resizeEvent(QResizeEvent* event) override;
    // A new value waits without this element's own value changing (one of
    // its parts received one). Any thread.
    void markValueChanged() noexcept { valueChanged_.store(true, std::memory_order_release); }

private:
    std::atomic<double> value_{0.0};
    std::atomic<bool> valueIsNumber_{false};
    std::atomic<bool> valueChanged_{false};
    double initValue_ = 0.0;
    mutable QMutex textLock_;
    QString textValue_;
    Color backColor_ = clWhite;
    Color outlineColor_ = clSilver;
    SheetCanvas* canvas_ = nullptr;
    bool unregistered_ = false;

};

// What every kind needs around its own constructor and destructor, so that
// a kind cannot forget it. A kind K derives from Element, builds itself
// in K(QWidget* Owner) and declares
//   static PropertyList properties();
// Everything else comes from here:
// - edit-handle syncing is held while K is built; the handle is made and
//   the element shown (or hidden in a run) once K is whole;
// - the properties are K's; the project's records hold K's file record
//   under Built<K>'s type, and Clone copies through it;
// - the element leaves every channel list before K's members are destroyed,
//   so a receive thread never reaches a half-destroyed kind.
template <class K>
class Built final : public K {
public:
    explicit Built(SheetCanvas* canvas) : K(canvas) { this->created(); }
    ~Built() override { this->unregister(); }
    Element* clone(SheetCanvas* canvas, const ProjectRecords& records) override {
        return this->cloneWith(canvas, &Element::make<K>, records);
    }
    PropertyList propertyList() const override { return K::properties(); }
};

template <class K>
Element* Element::make(SheetCanvas* canvas) {
    static_assert(std::is_base_of_v<Element, K>);
    return new Built<K>(canvas);
}

// An empty property list of kind K: its record key, and its factory for
// loaded records, which creates the instrument on the canvas the load is
// filling.
template <class K>
PropertyList kindProperties(std::string recordKey) {
    return PropertyList(std::move(recordKey), [](QObject* target) {
        return static_cast<QObject*>(Element::make<K>(qobject_cast<SheetCanvas*>(target)));
    });
}

// Kind K's record from its properties, for the elements Make<K> builds.
template <class K>
void addKindRecord(ProjectRecords& records) {
    records.addKind(typeid(Built<K>), K::properties().buildRecord());
}
