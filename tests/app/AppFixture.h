#pragma once

#include "uFileHandling.h"
#include "uMain.h"
#include "uPorts.h"
#include "uPropertyEditor.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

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
        form = std::make_unique<TMainForm>();
        form->InitProgram();
        form->show();
        TPropertyEditor::MessageHook = [this](const QString& T) { messages << T; };
        PortMessageHook = [this](const QString& T) { messages << T; };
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
        TPropertyEditor::MessageHook = &TPropertyEditor::ShowMessage;
    }

    std::unique_ptr<TMainForm> form;
    QStringList messages;
    QString openName, saveName;
    int openDialogs = 0, saveDialogs = 0, questions = 0;
    TFileHandling::Answer answer = TFileHandling::Answer::Cancel;
};
