#pragma once

// Dialogs answered by the test: messages are collected, and a dialog the
// test did not expect fails it.

#include "Dialogs.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

struct ElementFont;

class TestDialogs : public Dialogs {
public:
    explicit TestDialogs(QStringList* messages = nullptr) : messages_(messages) {}

    // Set by a test that expects the dialog; the answer it gives.
    std::function<bool(QColor&)> color;
    std::function<bool(ElementFont&)> font;
    std::function<bool(const QString& startFolder, QString& name)> saveFile;
    std::function<bool(const QString& startFolder, QString& name)> picture;
    std::function<bool(const QString& filter, const QString& startFolder, QString& name)>
        exportFile;

    void message(const QString& text, MessageKind kind) const override {
        if (messages_) *messages_ << text;
        kinds << kind;
    }
    // The kind of every message, in order.
    mutable QList<MessageKind> kinds;
    bool chooseColor(QColor& inOut) const override { return ask(color, "colour", inOut); }
    bool chooseFont(ElementFont& inOut) const override { return ask(font, "font", inOut); }
    bool chooseSaveFile(const QString& startFolder, QString& name) const override {
        return ask(saveFile, "save file", startFolder, name);
    }
    bool choosePicture(const QString& startFolder, QString& name) const override {
        return ask(picture, "picture", startFolder, name);
    }
    bool chooseExportFile(const QString& filter, const QString& startFolder,
                          QString& name) const override {
        return ask(exportFile, "export file", filter, startFolder, name);
    }

private:
    template <class F, class... A> static bool ask(const F& Answer, const char* what, A&... args) {
        if (!Answer) {
            ADD_FAILURE() << "unexpected " << what << " dialog";
            return false;
        }
        return Answer(args...);
    }

    QStringList* messages_;
};

// A window that hands out Dialogs to what it holds, as the main window
// does; Guest is held for the window's lifetime and given back after.
class DialogsWindow : public QWidget, public DialogsOwner {
public:
    DialogsWindow(const Dialogs& dialogs, QWidget* guest) : dialogs_(dialogs), guest_(guest) {
        guest->setParent(this);
    }
    ~DialogsWindow() override {
        if (guest_) guest_->setParent(nullptr);
    }
    const Dialogs& dialogs() const override { return dialogs_; }

private:
    const Dialogs& dialogs_;
    QWidget* guest_;
};
