#include "UndoHistory.h"

#include "FileHandling.h"
#include "Sheet.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

TUndoHistory::TUndoHistory(TFileHandling* Files, QObject* Parent)
    : QObject(Parent), files_(Files) {
    qApp->installEventFilter(this);
    Reset();
}

void TUndoHistory::Reset() {
    states_.assign(1, files_ ? files_->ProjectText() : QByteArray());
    pos_ = 0;
    emit Changed(files_ && files_->IsModified(states_.back()));
}

void TUndoHistory::Check() {
    checkDue_ = false;
    if (restoring_)
        return;
    QByteArray now = files_ ? files_->ProjectText() : QByteArray();
    if (now == states_[pos_])
        return;
    states_.resize(pos_ + 1); // a new step ends what could be redone
    states_.push_back(std::move(now));
    if (states_.size() > MaxSteps)
        states_.erase(states_.begin());
    pos_ = states_.size() - 1;
    emit Changed(files_ && files_->IsModified(states_[pos_]));
}

bool TUndoHistory::Undo() {
    Check(); // an edit not looked at yet is a step of its own
    if (!CanUndo())
        return false;
    --pos_;
    Restore();
    return true;
}

bool TUndoHistory::Redo() {
    Check();
    if (!CanRedo())
        return false;
    ++pos_;
    Restore();
    return true;
}

void TUndoHistory::Restore() {
    restoring_ = true;
    if (files_)
        files_->RestoreProject(states_[pos_]);
    restoring_ = false;
    emit Changed(files_ && files_->IsModified(states_[pos_]));
}

bool TUndoHistory::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::FocusOut:
        // Once the event has done its work; many events, one look.
        if (EditMode && !checkDue_ && !restoring_) {
            checkDue_ = true;
            QTimer::singleShot(0, this, &TUndoHistory::Check);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}
