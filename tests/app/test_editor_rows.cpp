// The property editor as a user meets it: the rows shown belong to the
// instrument being edited, what is typed stays until Enter, and every
// finished edit is one undo step that puts back exactly what was there.
// All input goes through the window, to whatever has the focus.
#include "AppFixture.h"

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

class EditorRowsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        form->MainTabs->SelectTab(TPageSwitch::PageEdit);
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Settle();
    }
    static void Settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QWindow* Window() const { return form->windowHandle(); }

    template <class K>
    K* AddKind(const char* Caption) {
        K* k = Add<K>(Caption);
        Settle();
        return k;
    }
    // A click on the instrument's handle, as the user selects it.
    void Select(TElement* E) {
        QTest::mouseClick(E->EditComp, Qt::LeftButton, {}, QPoint(3, 3));
        Settle();
    }
    void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(Window(), K, M);
        Settle();
    }
    // The shown row whose caption (its first label) is Caption.
    QWidget* Row(const QString& Caption) const {
        for (QLabel* l : Editor().Area()->findChildren<QLabel*>())
            if (l->text() == Caption && l->isVisibleTo(Editor().Area()))
                return l->parentWidget();
        return nullptr;
    }
    QStringList ShownCaptions(const QString& Prefix) const {
        QStringList r;
        for (QLabel* l : Editor().Area()->findChildren<QLabel*>())
            if (l->text().startsWith(Prefix) && l->isVisibleTo(Editor().Area()))
                r << l->text();
        return r;
    }
    QLineEdit* Edit(const QString& Caption, int I = 0) const {
        QWidget* row = Row(Caption);
        if (!row)
            return nullptr;
        const auto edits = row->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
        return I < edits.size() ? edits[I] : nullptr;
    }
    // Clicks into the field, replaces its text key by key, and presses Enter.
    void Type(QLineEdit* E, const QString& Text) {
        ASSERT_NE(E, nullptr);
        QTest::mouseClick(E, Qt::LeftButton);
        Key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), Text);
        Key(Qt::Key_Return);
    }
    std::string Project() const { return form->FileHandling->ProjectText().toStdString(); }
};

TEST_F(EditorRowsTest, ArrayRowsFollowTheInstrumentBeingEdited) {
    auto* many = AddKind<TLedInstrument>("+ LED");
    Type(Edit(QStringLiteral("Anzahl Farben")), QStringLiteral("4"));
    int qty = 0;
    qty = many->GetColorQty();
    ASSERT_EQ(qty, 4);
    auto* few = AddKind<TLedInstrument>("+ LED");
    ASSERT_NE(few, many);
    Select(many);
    ASSERT_EQ(Edited(), many);
    EXPECT_EQ(ShownCaptions(QStringLiteral("Leuchtfarbe")).size(), 4);
    // An edit of this lamp is saved for undo with every other lamp: the
    // rows stay this lamp's.
    Type(Edit(QStringLiteral("Name")), QStringLiteral("viel"));
    EXPECT_EQ(many->Denom, QStringLiteral("viel"));
    EXPECT_EQ(ShownCaptions(QStringLiteral("Leuchtfarbe")).size(), 4);
    Select(few);
    EXPECT_EQ(ShownCaptions(QStringLiteral("Leuchtfarbe")).size(), 1);
    Type(Edit(QStringLiteral("Name")), QStringLiteral("wenig"));
    EXPECT_EQ(ShownCaptions(QStringLiteral("Leuchtfarbe")).size(), 1);

    // The same for the switch bar's captions and the picture's files.
    auto* bar = AddKind<TSwitchBar>("+ Schalter");
    Type(Edit(QStringLiteral("Schaltflächen")), QStringLiteral("5"));
    auto* bar2 = AddKind<TSwitchBar>("+ Schalter");
    Select(bar);
    Type(Edit(QStringLiteral("Name")), QStringLiteral("fuenf"));
    EXPECT_EQ(ShownCaptions(QStringLiteral("Beschriftung")).size(), 5);
    Select(bar2);
    EXPECT_EQ(ShownCaptions(QStringLiteral("Beschriftung")).size(), 2);

    auto* pic = AddKind<TPictureDisplay>("+ Bildanzeige");
    Type(Edit(QStringLiteral("Anzahl Bilder")), QStringLiteral("3"));
    AddKind<TPictureDisplay>("+ Bildanzeige");
    Select(pic);
    Type(Edit(QStringLiteral("Name")), QStringLiteral("drei"));
    EXPECT_EQ(ShownCaptions(QStringLiteral("Bilddatei")).size(), 3);
}

TEST_F(EditorRowsTest, SizesCanBeTypedIntoTheirFields) {
    auto* pic = AddKind<TPictureDisplay>("+ Bildanzeige");
    // "Feste Breite": the height follows the picture.
    EXPECT_FALSE(Edit(QStringLiteral("Abmaße"), 0)->isReadOnly());
    EXPECT_TRUE(Edit(QStringLiteral("Abmaße"), 1)->isReadOnly());
    Type(Edit(QStringLiteral("Abmaße"), 0), QStringLiteral("123"));
    EXPECT_EQ(pic->width(), 123);
    EXPECT_EQ(Edit(QStringLiteral("Abmaße"), 0)->text(), QStringLiteral("123"));

    auto* mode = Row(QStringLiteral("Bildmodus"))->findChild<QComboBox*>();
    ASSERT_NE(mode, nullptr);
    QTest::keyClick(mode, Qt::Key_Up); // "Strecken"
    Settle();
    ASSERT_FALSE(Edit(QStringLiteral("Abmaße"), 1)->isReadOnly());
    Type(Edit(QStringLiteral("Abmaße"), 0), QStringLiteral("140"));
    Type(Edit(QStringLiteral("Abmaße"), 1), QStringLiteral("77"));
    EXPECT_EQ(pic->size(), QSize(140, 77));
    EXPECT_EQ(Edit(QStringLiteral("Abmaße"), 1)->text(), QStringLiteral("77"));

    // The same on the sheet background, whose size fields work alike.
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    Settle();
    ASSERT_EQ(Edited(), form->Sheets.Current()->Background);
    Type(Edit(QStringLiteral("Abmaße"), 0), QStringLiteral("640"));
    EXPECT_EQ(form->Sheets.Current()->Background->PicWidth, 640);
    EXPECT_EQ(Edit(QStringLiteral("Abmaße"), 0)->text(), QStringLiteral("640"));
}

TEST_F(EditorRowsTest, EachFinishedEditIsOneStepUndoneExactly) {
    std::vector<std::string> states{Project()};
    auto* button = AddKind<TPushButton>("+ Taster");
    states.push_back(Project());
    Type(Edit(QStringLiteral("Name")), QStringLiteral("Start"));
    ASSERT_EQ(button->Denom, QStringLiteral("Start"));
    states.push_back(Project());
    auto* bar = AddKind<TSwitchBar>("+ Schalter");
    states.push_back(Project());
    Select(bar);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->Sheets.Current()->ElementList.size(), 3u);
    states.push_back(Project());
    // Two nudges of the copy, each its own step.
    Key(Qt::Key_Right);
    states.push_back(Project());
    Key(Qt::Key_Down);
    states.push_back(Project());
    ASSERT_NE(states[5], states[6]);

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Project(), states[i - 1]) << "after undoing step " << i;
    }
    EXPECT_FALSE(Session().History()->CanUndo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Project(), states[i]) << "after redoing step " << i;
    }
}

// Edit mode's clicks reach the channel list through the main window.
TEST_F(EditorRowsTest, AClickOnAnInstrumentClosesTheChannelList) {
    auto* led = AddKind<TLedInstrument>("+ LED");
    QTest::mouseClick(form->Button6, Qt::LeftButton); // "Kanalliste"
    Settle();
    ASSERT_TRUE(form->PanelChannelArea->isVisible());
    Select(led);
    EXPECT_FALSE(form->PanelChannelArea->isVisible());
    EXPECT_EQ(Edited(), led);
}

// The background's edit colour, typed into its row, colours the sheet's tab.
TEST_F(EditorRowsTest, TheEditColourOfTheBackgroundColoursTheSheetTab) {
    QTest::mouseClick(form->Button7, Qt::LeftButton); // "Hintergrund"
    Settle();
    ASSERT_EQ(Edited(), form->Sheets.Current()->Background);
    Type(Edit(QStringLiteral("Bearbeiten")), QStringLiteral("$0080FF80"));
    EXPECT_EQ(form->Sheets.Current()->Background->EditColor, 0x80FF80);
    EXPECT_EQ(form->Sheets.Tabs->TabColour(), 0x80FF80);
}

} // namespace
