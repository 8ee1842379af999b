// The instruments in English: every kind's add button caption, every row,
// choice and help text the editor shows for it and for the sheet
// background, and the file messages of the project. Nothing German may be
// left, nothing shown may still be a German source text, and nothing may
// be cut off where the German text fits.
#include "EditPageTest.h"
#include "EnglishForTest.h"
#include "LeftoverGerman.h"

#include "InstrumentKinds.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "PropertyRow.h"
#include "SheetBackground.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

class EnglishKindsTest : public EditPageTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(english_.loaded);
        EditPageTest::SetUp();
    }
    QPushButton* buttonOf(const InstrumentKind& kind) const {
        for (const AddButton& b : form->addButtons)
            if (b.create == kind.create)
                return b.button;
        return nullptr;
    }
    // The kind's instrument, added by its button on the edit page.
    Element* addKind(const InstrumentKind& kind) {
        if (QPushButton* b = buttonOf(kind))
            QTest::mouseClick(b, Qt::LeftButton);
        settle();
        const auto& list = form->sheets.current()->elementList;
        const auto it = std::find_if(list.rbegin(), list.rend(),
                                     [](Element* e) { return !e->isSubElement; });
        return it == list.rend() ? nullptr : *it;
    }

    // A shown text: English, and not cut off in Room pixels.
    void checkText(const QString& text, int needed, int room, const QString& where) {
        if (text.isEmpty())
            return;
        const std::string at = where.toStdString() + ": \"" + text.toStdString() + "\"";
        EXPECT_TRUE(leftoverGerman(text).isEmpty()) << at;
        EXPECT_FALSE(untranslated_.contains(text)) << "untranslated " << at;
        EXPECT_LE(needed, room) << "cut off " << at;
    }
    // The room of a caption: up to the next thing on show to its right
    // (the "=" of a formula row, the edit over a second caption).
    static int roomOf(const QLabel* label) {
        int right = label->geometry().right() + 1;
        const QWidget* row = label->parentWidget();
        for (const QWidget* w : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != label && w->isVisibleTo(row) && w->x() > label->x() && w->x() < right &&
                w->geometry().intersects(label->geometry()))
                right = w->x();
        return right - label->x();
    }
    // Every caption, box, choice and help text of the rows on show.
    void checkEditor(const QString& what) {
        const QWidget* area = editor().area();
        ASSERT_TRUE(editor().isShown()) << what.toStdString();
        for (const PropertyRow* row : editor().rows()) {
            if (!row->isVisibleTo(area))
                continue;
            for (const QLabel* l : row->findChildren<QLabel*>())
                if (l->isVisibleTo(area) && l->textFormat() != Qt::RichText)
                    checkText(l->text(), l->fontMetrics().horizontalAdvance(l->text()), roomOf(l),
                              what);
            for (const QCheckBox* b : row->findChildren<QCheckBox*>())
                checkText(b->text(), b->sizeHint().width(), b->width(), what);
            for (const QComboBox* c : row->findChildren<QComboBox*>())
                for (int i = 0; i < c->count(); ++i) {
                    const QString item = c->itemText(i);
                    // The arrow takes about 30 pixels.
                    checkText(item, c->fontMetrics().horizontalAdvance(item) + 30, c->width(), what);
                }
            for (const QPlainTextEdit* m : row->findChildren<QPlainTextEdit*>()) {
                checkText(m->toPlainText(), 0, 0, what);
                // The help text's box has no scroll bar: all of it must show.
                EXPECT_EQ(m->verticalScrollBar()->maximum(), 0)
                    << "help text too long: " << what.toStdString();
            }
        }
        const QLabel* help = editor().helpLink();
        if (help->isVisibleTo(area)) {
            EXPECT_TRUE(help->text().contains(QStringLiteral(">Help…<")))
                << help->text().toStdString();
            checkText(help->toolTip(), 0, 0, what);
        }
    }

    EnglishForTest english_;
    QSet<QString> untranslated_ = translatedSources(QStringLiteral(TELORIX_TRANSLATIONS));
};

TEST_F(EnglishKindsTest, EveryKindsCaptionRowsAndHelpTextAreEnglish) {
    ASSERT_FALSE(untranslated_.isEmpty());
    QSet<QString> captions;
    for (const InstrumentKind& kind : instrumentKinds()) {
        const QString caption = kind.shownCaption();
        SCOPED_TRACE(caption.toStdString());
        // On its add button, where the German caption fits.
        const QPushButton* button = buttonOf(kind);
        ASSERT_NE(button, nullptr);
        const QFontMetrics fm(button->font());
        const int room = std::max(fm.horizontalAdvance(kind.caption), button->width() - 12);
        checkText(caption, fm.horizontalAdvance(caption), room, QStringLiteral("add button"));
        EXPECT_TRUE(caption.startsWith(QStringLiteral("+ ")));
        EXPECT_FALSE(captions.contains(caption)) << "two kinds, one caption";
        captions.insert(caption);

        Element* e = addKind(kind);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(edited(), e);
        checkEditor(caption);
        checkText(e->denom, 0, 0, QStringLiteral("default name"));
    }
    QTest::mouseClick(form->button7, Qt::LeftButton);
    settle();
    ASSERT_EQ(edited(), form->sheets.current()->background);
    checkEditor(QStringLiteral("sheet background"));
}

TEST_F(EnglishKindsTest, ProjectFilesThatCannotBeOpenedOrSavedAreToldInEnglish) {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& data) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    QDir(dir.path()).mkdir(QStringLiteral("folder.tlrx"));
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("folder.tlrx")), "this is a folder, not a project file"},
        {write("empty.tlrx", QByteArray()), "the file is empty"},
        {write("program.tlrx", QByteArray("\x7f" "ELF\0PXSHEET\n", 12)),
         "this is not a text file (it holds binary data)"},
        {write("notes.tlrx", "Shopping\nMilk\n"), "the file holds no Telorix project data"},
    };
    for (const auto& c : cases) {
        messages.clear();
        openName = c.file;
        form->fileHandling->openProject();
        ASSERT_EQ(messages.size(), 1);
        const QString reason = QString::fromUtf8(c.reason);
        EXPECT_EQ(messages[0], QStringLiteral("Could not open the file.\n\n%1: %2")
                                   .arg(QDir::toNativeSeparators(c.file), reason));
    }

    messages.clear();
    const QString missing = dir.filePath(QStringLiteral("none"));
    saveName = QDir(missing).filePath(QStringLiteral("plant.tlrx"));
    form->fileHandling->saveProjectAs();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Could not save: the file cannot be opened.\n\n%1: "
                                          "the folder %2 does not exist")
                               .arg(QDir::toNativeSeparators(saveName), missing));
}

} // namespace
