#pragma once

#include "EditSession.h"
#include "FileHandling.h"
#include "MainWindow.h"
#include "PortManager.h"
#include "SettingsEdit.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "TestDialogs.h"
#include "PropertyEditor.h"
#include "UdpPort.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <memory>

// A UDP port of the panel on 127.0.0.1:localPort talking to 127.0.0.1:peerPort,
// added to the port list.
inline UdpPort* newLoopbackPort(PortManager& ports, int localPort, int peerPort) {
    auto* port = ports.add<UdpPort>();
    port->setSettings({QStringLiteral("127.0.0.1"), QString::number(localPort),
                       QStringLiteral("127.0.0.1"), QString::number(peerPort)});
    return port;
}

// The title as the window shows it: "[*]" becomes "*" while the project
// has unsaved changes.
inline QString shownTitle(const QWidget& W) {
    QString t = W.windowTitle();
    return t.replace(QStringLiteral("[*]"), W.isWindowModified() ? QStringLiteral("*") : QString());
}

// A main window as the program starts it, with every dialog and message
// box answered by the test.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<TestDialogs>(&messages);
        dialogs = d.get();
        form = std::make_unique<MainWindow>(std::move(d));
        form->initProgram();
        form->show();
        form->showPortMessage = [this](const QString& T) { messages << T; };
        FileHandling* fh = form->fileHandling;
        fh->openDialog = [this](QString& name) {
            ++openDialogs;
            if (openName.isEmpty())
                return false;
            name = openName;
            return true;
        };
        fh->saveDialog = [this](QString& name) {
            ++saveDialogs;
            if (saveName.isEmpty())
                return false;
            name = saveName;
            return true;
        };
        fh->askSaveChanges = [this] {
            ++questions;
            return answer;
        };
    }
    void TearDown() override {
        form->fileHandling->askSaveChanges = [] { return FileHandling::Answer::Discard; };
        form.reset();
    }

    // The instrument the add button with Caption puts on the sheet shown.
    template <class K>
    K* add(const char* caption) {
        for (const AddButton& b : form->addButtons)
            if (b.caption == QString::fromUtf8(caption))
                b.button->click();
        const auto& list = form->sheets.current()->elementList;
        const auto it = std::find_if(list.rbegin(), list.rend(),
                                     [](Element* e) { return !e->isSubElement; });
        return it == list.rend() ? nullptr : dynamic_cast<K*>(*it);
    }

    // The window's edit mode: marks, clipboard, undo history.
    EditSession& session() const { return *form->editSession; }
    // The editor of the window and the object it is open on.
    PropertyEditor& editor() const { return *form->propertyEditor; }
    QObject* edited() const { return editor().isShown() ? editor().target() : nullptr; }

    QStringList messages;
    TestDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> form;
    QString openName, saveName;
    int openDialogs = 0, saveDialogs = 0, questions = 0;
    FileHandling::Answer answer = FileHandling::Answer::Cancel;
};
