/*
 * Keeps snapshots of the project in a list and a position in it. Undo and redo move the position
 * and load the text found there. Mouse, key and focus events anywhere in the application queue a
 * check, which appends a snapshot if the edits differ from the current one.
 */
#include "UndoHistory.h"

#include "FileHandling.h"
#include "Sheet.h"
#include "SheetSet.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

UndoHistory::UndoHistory(FileHandling* files, QObject* parent)
    : QObject(parent), files_(files) {
    qApp->installEventFilter(this);
    reset();
}

UndoHistory::State UndoHistory::now() const {
    if (!files_)
        return {};
    return {files_->projectText(), files_->editedText()};
}

void UndoHistory::reset() {
    // At least one state remains from here on, so states_[pos_] is valid even without files_.
    states_.assign(1, now());
    pos_ = 0;
    emit changed(files_ && files_->isModified(states_.back().edits));
}

void UndoHistory::check() {
    checkDue_ = false;
    if (restoring_)
        return;
    State state = now();
    if (state.edits == states_[pos_].edits) {
        // The newer text replaces the old one in place, and the states ahead stay redoable.
        states_[pos_].text = std::move(state.text);
        return;
    }
    states_.resize(pos_ + 1); // a new step ends what could be redone
    states_.push_back(std::move(state));
    // The 101st state pushes out the oldest, leaving pos_ at 99.
    if (states_.size() > maxSteps)
        states_.erase(states_.begin());
    pos_ = states_.size() - 1;
    emit changed(files_ && files_->isModified(states_[pos_].edits));
}

bool UndoHistory::undo() {
    check(); // an edit not looked at yet is a step of its own
    if (!canUndo())
        return false;
    --pos_;
    restore();
    return true;
}

bool UndoHistory::redo() {
    // An edit not yet taken cuts off the later states here, so redo then returns false.
    check();
    if (!canRedo())
        return false;
    ++pos_;
    restore();
    return true;
}

void UndoHistory::restore() {
    // Until this is cleared, check and the event filter ignore the half-restored project.
    restoring_ = true;
    if (files_)
        files_->restoreProject(states_[pos_].text);
    restoring_ = false;
    emit changed(files_ && files_->isModified(states_[pos_].edits));
}

bool UndoHistory::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::FocusOut:
        // Once the event has done its work; many events, one look.
        if (files_ && files_->sheets().state().editMode && !checkDue_ && !restoring_) {
            checkDue_ = true;
            QTimer::singleShot(0, this, &UndoHistory::check);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
