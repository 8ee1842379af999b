#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class Port;
class PortBox;

// One port type's page of settings on the interface page: a panel with the
// type's own rows and, below them, the channel filter every port has. The
// page shows the selected box's port; what is edited goes to that port and
// its box shows it.
class PortSettingsRows : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 255;
    static constexpr int filterOnHeight = 362;
    static constexpr int filterOffHeight = 334;

    // Title: the panel's bold caption.
    explicit PortSettingsRows(const QString& title, QWidget* parent = nullptr);

    // The coloured panel holding the rows; taller while the filter is on.
    QWidget* panel;
    // Every port: "Automatisch wieder verbinden" (enabled for kinds that
    // can) and "Warnen nach N s ohne Daten".
    QCheckBox* checkBoxReconnect = nullptr;
    QSpinBox* spinSilence = nullptr;
    QCheckBox* checkBoxFilter = nullptr;
    QLineEdit* editA = nullptr; // low bound
    QLineEdit* editB = nullptr; // high bound

    // Shows Box's port, whose type this page is for; nullptr: none, and
    // what is typed from now on goes nowhere.
    void showFor(PortBox* box);
    PortBox* box() const { return box_; }
    // Entering the interface page.
    virtual void preparePage() {}

protected:
    // The rows every port has (reconnecting, the silence watch, the channel
    // filter); the type's constructor adds them below its own.
    void addFilterRows();
    // The type's own rows from Port.
    virtual void fill(Port* port) = 0;
    // The panel's height followed the filter.
    virtual void panelHeightChanged(int) {}

    // Whether an edit of the type's rows is to be taken: a port is shown and
    // the rows are not being filled. The indicator goes: it told of the old
    // settings.
    bool takesEdit();
    // After an edit: the box shows the new summary.
    void edited();

    // Building blocks of the rows.
    static QLabel* caption(QWidget* parent, const QString& text, int X, int Y, bool bold = false,
                           bool italic = false);
    static QComboBox* combo(QWidget* parent, const QStringList& items, bool editable, int X, int Y);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addLinkRows();
    void linkEdited();
    void filterToggled();
    void takeFilterBound(QLineEdit* edit, bool leaving);
    void setFilterHeight(bool filterOn);

    PortBox* box_ = nullptr;
    bool filling_ = false;
};
