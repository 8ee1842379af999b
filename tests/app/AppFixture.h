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

// A UDP port of the panel on 127.0.0.1:LocalPort talking to 127.0.0.1:PeerPort,
// added to the port list.
inline TUdpPort* NewLoopbackPort(TPortManager& Ports, int LocalPort, int PeerPort) {
    auto* port = Ports.Add<TUdpPort>();
    port->SetSettings({QStringLiteral("127.0.0.1"), QString::number(LocalPort),
                       QStringLiteral("127.0.0.1"), QString::number(PeerPort)});
    return port;
}

// The title as the window shows it: "[*]" becomes "*" while the project
// has unsaved changes.
inline QString ShownTitle(const QWidget& W) {
    QString t = W.windowTitle();
    return t.replace(QStringLiteral("[*]"), W.isWindowModified() ? QStringLiteral("*") : QString());
}

// A main window as the program starts it, with every dialog and message
// box answered by the test.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<TTestDialogs>(&messages);
        dialogs = d.get();
        form = std::make_unique<TMainWindow>(std::move(d));
        form->InitProgram();
        form->show();
        form->ShowPortMessage = [this](const QString& T) { messages << T; };
        TFileHandling* fh = form->FileHandling;
        fh->OpenDialog = [this](QString& Name) {
            ++openDialogs;
            if (openName.isEmpty())
                return false;
            Name = openName;
            return true;
        };
        fh->SaveDialog = [this](QString& Name) {
            ++saveDialogs;
            if (saveName.isEmpty())
                return false;
            Name = saveName;
            return true;
        };
        fh->AskSaveChanges = [this] {
            ++questions;
            return answer;
        };
    }
    void TearDown() override {
        form->FileHandling->AskSaveChanges = [] { return TFileHandling::Answer::Discard; };
        form.reset();
    }

    // The instrument the add button with Caption puts on the sheet shown.
    template <class K>
    K* Add(const char* Caption) {
        for (const TAddButton& b : form->AddButtons)
            if (b.Caption == QString::fromUtf8(Caption))
                b.Button->click();
        const auto& list = form->Sheets.Current()->ElementList;
        const auto it = std::find_if(list.rbegin(), list.rend(),
                                     [](TElement* e) { return !e->IsSubElement; });
        return it == list.rend() ? nullptr : dynamic_cast<K*>(*it);
    }

    // The window's edit mode: marks, clipboard, undo history.
    TEditSession& Session() const { return *form->EditSession; }
    // The editor of the window and the object it is open on.
    TPropertyEditor& Editor() const { return *form->PropertyEditor; }
    QObject* Edited() const { return Editor().IsShown() ? Editor().Target() : nullptr; }

    QStringList messages;
    TTestDialogs* dialogs = nullptr;
    std::unique_ptr<TMainWindow> form;
    QString openName, saveName;
    int openDialogs = 0, saveDialogs = 0, questions = 0;
    TFileHandling::Answer answer = TFileHandling::Answer::Cancel;
};
