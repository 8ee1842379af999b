#pragma once

#include <QByteArray>
#include <QObject>

#include <cstddef>
#include <vector>

class FileHandling;

// Undo and redo of edit mode: the project text is kept after every finished
// edit, and undoing puts an earlier text back in place. What counts as a
// finished edit is found by looking after each mouse or key release and
// each focus change: whatever changed the project (add, delete, paste,
// drag, arrow keys, stacking, a property, a sheet) is one step.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t maxSteps = 100;

    explicit UndoHistory(FileHandling* files, QObject* parent = nullptr);

    // Forgets every step: the project as it is now is the first state (a new
    // or opened project).
    void reset();
    // Takes the project as a new step if it changed since the last one.
    void check();
    bool undo();
    bool redo();
    bool canUndo() const { return pos_ > 0; }
    bool canRedo() const { return pos_ + 1 < states_.size(); }
    std::size_t steps() const { return states_.size(); }

signals:
    // After a step was taken or undone; Modified: differs from the file.
    void changed(bool modified);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    FileHandling* files_;
    // The project as saved, and without its operated values: a change of
    // those alone is taken into the step, not made a step of its own.
    struct State {
        QByteArray text, edits;
    };
    State now() const;
    std::vector<State> states_;
    std::size_t pos_ = 0;
    bool checkDue_ = false;
    bool restoring_ = false;
};
