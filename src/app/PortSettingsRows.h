#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TPort;
class TPortBox;

// One port type's page of settings on the interface page: a panel with the
// type's own rows and, below them, the channel filter every port has. The
// page shows the selected box's port; what is edited goes to that port and
// its box shows it.
class TPortSettingsRows : public QWidget {
    Q_OBJECT
public:
    static constexpr int FilterOnHeight = 344;
    static constexpr int FilterOffHeight = 270;

    // Title: the panel's bold caption.
    explicit TPortSettingsRows(const QString& Title, QWidget* Parent = nullptr);

    // The coloured panel holding the rows; taller while the filter is on.
    QWidget* Panel;
    QCheckBox* CheckBoxFilter = nullptr;
    QLineEdit* EditA = nullptr; // low bound
    QLineEdit* EditB = nullptr; // high bound

    // Shows Box's port, whose type this page is for; nullptr: none, and
    // what is typed from now on goes nowhere.
    void Show(TPortBox* Box);
    TPortBox* Box() const { return box_; }
    // Entering the interface page.
    virtual void PreparePage() {}

protected:
    // The channel filter's rows; the type's constructor adds them below
    // its own.
    void AddFilterRows();
    // The type's own rows from Port.
    virtual void Fill(TPort* Port) = 0;
    // The panel's height followed the filter.
    virtual void PanelHeightChanged(int) {}

    // Whether an edit of the type's rows is to be taken: a port is shown and
    // the rows are not being filled. The indicator goes: it told of the old
    // settings.
    bool TakesEdit();
    // After an edit: the box shows the new summary.
    void Edited();

    // Building blocks of the rows.
    static QLabel* Caption(QWidget* Parent, const QString& Text, int X, int Y, bool Bold = false,
                           bool Italic = false);
    static QComboBox* Combo(QWidget* Parent, const QStringList& Items, bool Editable, int X, int Y);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FilterToggled();
    void TakeFilterBound(QLineEdit* Edit, bool Leaving);
    void SetFilterHeight(bool FilterOn);

    TPortBox* box_ = nullptr;
    bool filling_ = false;
};
