#include "PropertyEditor.h"

#include "Dialogs.h"
#include "PropertyList.h"
#include "FilePaths.h"
#include "PropertyForm.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>

namespace {

constexpr int contentWidth = 380;
// The help link sits in the title line, right of the kind's title.
constexpr int helpLinkTop = 10;
constexpr int helpLinkRight = 14;

} // namespace

PropertyEditor::PropertyEditor(QWidget* area, const Dialogs& dialogs,
                               std::shared_ptr<const ProjectState> state, QObject* parent)
    : QObject(parent), area_(area), dialogs_(dialogs), state_(std::move(state)),
      form_(new PropertyForm(area)), box_(new QScrollArea), helpLink_(new QLabel) {
    form_->addBox(box_);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box_->setFrameShape(QFrame::NoFrame);
    QPalette pal = box_->palette();
    pal.setColor(QPalette::Window, toQColor(0xF0F0F0));
    box_->setPalette(pal);
    box_->setAutoFillBackground(true);
    auto* content = new QWidget;
    content->resize(contentWidth, 0);
    box_->setWidget(content);
    helpLink_->setParent(content);
    helpLink_->setObjectName(QStringLiteral("helpLink"));
    helpLink_->setTextFormat(Qt::RichText);
    helpLink_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    helpLink_->setToolTip(tr("Hilfe zu dieser Instrumentart öffnen"));
    helpLink_->hide();
    connect(helpLink_, &QLabel::linkActivated, this, &PropertyEditor::helpWanted);
    if (area_) {
        form_->setGeometry(0, 0, form_->width(), area_->height());
        form_->show();
    }
    this->area()->hide();
}

PropertyEditor::~PropertyEditor() {
    // The form is a child of the area, which may outlive the editor (or go
    // first, taking the form with it).
    delete form_.data();
}

QWidget* PropertyEditor::area() const {
    return area_ ? area_ : form_;
}

bool PropertyEditor::isShown() const {
    return !area()->isHidden() && target_;
}

void PropertyEditor::showFor(QObject* obj, const PropertyList& properties) {
    showRows(obj, properties.makeRows());
    showHelpLink(helpPage(properties.recordKey()));
}

QString PropertyEditor::helpPage(const std::string& recordKey) {
    QString page = QString::fromStdString(recordKey).toLower();
    if (page.startsWith(QLatin1String("px")))
        page.remove(0, 2);
    return page;
}

void PropertyEditor::showHelpLink(const QString& page) {
    if (page.isEmpty()) {
        helpLink_->hide();
        return;
    }
    // The page travels in the link; the label tells nothing else.
    helpLink_->setText(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(page.toHtmlEscaped(), tr("Hilfe…")));
    helpLink_->adjustSize();
    helpLink_->move(contentWidth - helpLinkRight - helpLink_->width(), helpLinkTop);
    helpLink_->show();
    // Over the title row, which was placed after it.
    helpLink_->raise();
}

void PropertyEditor::showRows(QObject* obj, std::vector<PropertyRow*> rows) {
    finishTyping();
    dropRows();
    target_ = obj;
    QWidget* content = box_->widget();
    int top = 0;
    for (PropertyRow* row : rows) {
        row->setParent(content);
        row->move(0, top);
        top += row->height();
        row->setHost(this);
        // Rows of array elements show for an object that uses them.
        row->setVisible(!row->inUse || row->inUse(obj));
    }
    rows_ = std::move(rows);
    helpLink_->hide();
    // Instruments say when one property changed others.
    if (obj && obj->metaObject()->indexOfSignal("propertiesChanged()") >= 0)
        changed_ = connect(obj, SIGNAL(propertiesChanged()), this, SLOT(refreshAll()));
    refresh();
    relayout();
    area()->setVisible(true);
}

void PropertyEditor::refreshAll() {
    refresh();
}

void PropertyEditor::dropRows() {
    QObject::disconnect(changed_);
    for (PropertyRow* row : rows_)
        row->deleteLater();
    for (PropertyRow* row : rows_) {
        // Gone from view at once; deleted when the event that led here is
        // done with them (a row may have asked for this itself).
        row->hide();
        row->setHost(nullptr);
    }
    rows_.clear();
}

void PropertyEditor::finishTyping() {
    // The edit losing the focus applies what was typed into it, to the
    // object it was typed for: before another object's rows take over.
    QWidget* focus = QApplication::focusWidget();
    if (focus && box_->isAncestorOf(focus)) focus->clearFocus();
}

void PropertyEditor::hideRows() {
    QWidget* shownArea = area();
    if (shownArea->isHidden()) return;
    finishTyping();
    shownArea->hide();
}

void PropertyEditor::refresh(const PropertyRow* except) {
    QObject* obj = target_.data();
    if (!obj) return;
    bool moved = false;
    for (PropertyRow* row : rows_) {
        if (row->inUse) {
            const bool used = row->inUse(obj);
            if (used == row->isHidden()) {
                row->setVisible(used);
                moved = true;
            }
        }
        if (row != except) row->refresh(obj);
    }
    if (moved) relayout();
}

void PropertyEditor::relayout() {
    int top = 0;
    for (PropertyRow* row : rows_) {
        if (row->isHidden()) continue;
        row->move(row->x(), top);
        top += row->height();
    }
    box_->widget()->resize(contentWidth, top);
}

bool PropertyEditor::chooseColor(QColor& inOut) {
    return dialogs_.chooseColor(inOut);
}

bool PropertyEditor::chooseFont(ElementFont& inOut) {
    return dialogs_.chooseFont(inOut);
}

bool PropertyEditor::chooseSaveFile(const QString& startFolder, QString& name) {
    return dialogs_.chooseSaveFile(startFolder, name);
}

bool PropertyEditor::choosePicture(const QString& startFolder, QString& name) {
    return dialogs_.choosePicture(startFolder, name);
}

QString PropertyEditor::projectFolder() const {
    return state_ ? state_->folder : QString();
}
