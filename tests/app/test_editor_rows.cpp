// The property editor as a user meets it: the rows shown belong to the
// instrument being edited, what is typed stays until Enter, and every
// finished edit is one undo step that puts back exactly what was there.
// All input goes through the window, to whatever has the focus.
#include "EditPageTest.h"

#include "PushButton.h"
#include "ProjectRecords.h"
#include "SwitchBar.h"
#include "LedInstrument.h"
#include "PictureDisplay.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"
#include "SheetBackground.h"
#include "UndoHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class EditorRowsTest : public EditPageTest {
protected:
    QWindow* window() const { return form->windowHandle(); }

    template <class K>
    K* addKind(const char* caption) {
        K* k = add<K>(caption);
        settle();
        return k;
    }
    // A click on the instrument's handle, as the user selects it.
    void select(Element* E) {
        QTest::mouseClick(E->editComp, Qt::LeftButton, {}, QPoint(3, 3));
        settle();
    }
    void key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(window(), K, M);
        settle();
    }
    // The shown row whose caption (its first label) is Caption.
    QWidget* row(const QString& caption) const {
        for (QLabel* l : editor().area()->findChildren<QLabel*>())
            if (l->text() == caption && l->isVisibleTo(editor().area()))
                return l->parentWidget();
        return nullptr;
    }
    QStringList shownCaptions(const QString& prefix) const {
        QStringList r;
        for (QLabel* l : editor().area()->findChildren<QLabel*>())
            if (l->text().startsWith(prefix) && l->isVisibleTo(editor().area()))
                r << l->text();
        return r;
    }
    QLineEdit* edit(const QString& caption, int I = 0) const {
        QWidget* found = row(caption);
        if (!found)
            return nullptr;
        const auto edits = found->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
        return I < edits.size() ? edits[I] : nullptr;
    }
    // Clicks into the field, replaces its text key by key, and presses Enter.
    void type(QLineEdit* E, const QString& text) {
        ASSERT_NE(E, nullptr);
        QTest::mouseClick(E, Qt::LeftButton);
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        key(Qt::Key_Return);
    }
    std::string project() const { return form->fileHandling->projectText().toStdString(); }
};

TEST_F(EditorRowsTest, ArrayRowsFollowTheInstrumentBeingEdited) {
    auto* many = addKind<LedInstrument>("+ LED");
    type(edit(QStringLiteral("Anzahl Farben")), QStringLiteral("4"));
    int qty = 0;
    qty = many->getColorQty();
    ASSERT_EQ(qty, 4);
    auto* few = addKind<LedInstrument>("+ LED");
    ASSERT_NE(few, many);
    select(many);
    ASSERT_EQ(edited(), many);
    EXPECT_EQ(shownCaptions(QStringLiteral("Leuchtfarbe")).size(), 4);
    // An edit of this lamp is saved for undo with every other lamp: the
    // rows stay this lamp's.
    type(edit(QStringLiteral("Name")), QStringLiteral("viel"));
    EXPECT_EQ(many->denom, QStringLiteral("viel"));
    EXPECT_EQ(shownCaptions(QStringLiteral("Leuchtfarbe")).size(), 4);
    select(few);
    EXPECT_EQ(shownCaptions(QStringLiteral("Leuchtfarbe")).size(), 1);
    type(edit(QStringLiteral("Name")), QStringLiteral("wenig"));
    EXPECT_EQ(shownCaptions(QStringLiteral("Leuchtfarbe")).size(), 1);

    // The same for the switch bar's captions and the picture's files.
    auto* bar = addKind<SwitchBar>("+ Schalter");
    type(edit(QStringLiteral("Schaltflächen")), QStringLiteral("5"));
    auto* bar2 = addKind<SwitchBar>("+ Schalter");
    select(bar);
    type(edit(QStringLiteral("Name")), QStringLiteral("fuenf"));
    EXPECT_EQ(shownCaptions(QStringLiteral("Beschriftung")).size(), 5);
    select(bar2);
    EXPECT_EQ(shownCaptions(QStringLiteral("Beschriftung")).size(), 2);

    auto* pic = addKind<PictureDisplay>("+ Bildanzeige");
    type(edit(QStringLiteral("Anzahl Bilder")), QStringLiteral("3"));
    addKind<PictureDisplay>("+ Bildanzeige");
    select(pic);
    type(edit(QStringLiteral("Name")), QStringLiteral("drei"));
    EXPECT_EQ(shownCaptions(QStringLiteral("Bilddatei")).size(), 3);
}

TEST_F(EditorRowsTest, SizesCanBeTypedIntoTheirFields) {
    auto* pic = addKind<PictureDisplay>("+ Bildanzeige");
    // "Feste Breite": the height follows the picture.
    EXPECT_FALSE(edit(QStringLiteral("Abmaße"), 0)->isReadOnly());
    EXPECT_TRUE(edit(QStringLiteral("Abmaße"), 1)->isReadOnly());
    type(edit(QStringLiteral("Abmaße"), 0), QStringLiteral("123"));
    EXPECT_EQ(pic->width(), 123);
    EXPECT_EQ(edit(QStringLiteral("Abmaße"), 0)->text(), QStringLiteral("123"));

    auto* mode = row(QStringLiteral("Bildmodus"))->findChild<QComboBox*>();
    ASSERT_NE(mode, nullptr);
    QTest::keyClick(mode, Qt::Key_Up); // "Strecken"
    settle();
    ASSERT_FALSE(edit(QStringLiteral("Abmaße"), 1)->isReadOnly());
    type(edit(QStringLiteral("Abmaße"), 0), QStringLiteral("140"));
    type(edit(QStringLiteral("Abmaße"), 1), QStringLiteral("77"));
    EXPECT_EQ(pic->size(), QSize(140, 77));
    EXPECT_EQ(edit(QStringLiteral("Abmaße"), 1)->text(), QStringLiteral("77"));

    // The same on the sheet background, whose size fields work alike.
    QTest::mouseClick(form->button7, Qt::LeftButton);
    settle();
    ASSERT_EQ(edited(), form->sheets.current()->background);
    type(edit(QStringLiteral("Abmaße"), 0), QStringLiteral("640"));
    EXPECT_EQ(form->sheets.current()->background->picWidth, 640);
    EXPECT_EQ(edit(QStringLiteral("Abmaße"), 0)->text(), QStringLiteral("640"));
}

TEST_F(EditorRowsTest, EachFinishedEditIsOneStepUndoneExactly) {
    std::vector<std::string> states{project()};
    auto* button = addKind<PushButton>("+ Taster");
    states.push_back(project());
    type(edit(QStringLiteral("Name")), QStringLiteral("Start"));
    ASSERT_EQ(button->denom, QStringLiteral("Start"));
    states.push_back(project());
    auto* bar = addKind<SwitchBar>("+ Schalter");
    states.push_back(project());
    select(bar);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->sheets.current()->elementList.size(), 3u);
    states.push_back(project());
    // Two nudges of the copy, each its own step.
    key(Qt::Key_Right);
    states.push_back(project());
    key(Qt::Key_Down);
    states.push_back(project());
    ASSERT_NE(states[5], states[6]);

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(project(), states[i - 1]) << "after undoing step " << i;
    }
    EXPECT_FALSE(session().history()->canUndo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(project(), states[i]) << "after redoing step " << i;
    }
}

// Edit mode's clicks reach the channel list through the main window.
TEST_F(EditorRowsTest, AClickOnAnInstrumentClosesTheChannelList) {
    auto* led = addKind<LedInstrument>("+ LED");
    QTest::mouseClick(form->button6, Qt::LeftButton); // "Kanalliste"
    settle();
    ASSERT_TRUE(form->panelChannelArea->isVisible());
    select(led);
    EXPECT_FALSE(form->panelChannelArea->isVisible());
    EXPECT_EQ(edited(), led);
}

// The background's edit colour, typed into its row, colours the sheet's tab.
TEST_F(EditorRowsTest, TheEditColourOfTheBackgroundColoursTheSheetTab) {
    QTest::mouseClick(form->button7, Qt::LeftButton); // "Hintergrund"
    settle();
    ASSERT_EQ(edited(), form->sheets.current()->background);
    type(edit(QStringLiteral("Bearbeiten")), QStringLiteral("$0080FF80"));
    EXPECT_EQ(form->sheets.current()->background->editColor, 0x80FF80);
    EXPECT_EQ(form->sheets.tabs->tabColour(), 0x80FF80);
}

} // namespace
