#pragma once

// Dialogs answered by the test: messages are collected, and a dialog the
// test did not expect fails it.

#include "Dialogs.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

struct TElementFont;

class TTestDialogs : public TDialogs {
public:
    explicit TTestDialogs(QStringList* Messages = nullptr) : messages_(Messages) {}

    // Set by a test that expects the dialog; the answer it gives.
    std::function<bool(QColor&)> Color;
    std::function<bool(TElementFont&)> Font;
    std::function<bool(const QString& StartFolder, QString& Name)> SaveFile;
    std::function<bool(const QString& StartFolder, QString& Name)> Picture;
    std::function<bool(const QString& Filter, QString& Name)> ExportFile;

    void Message(const QString& Text) const override {
        if (messages_) *messages_ << Text;
    }
    bool ChooseColor(QColor& InOut) const override { return Ask(Color, "colour", InOut); }
    bool ChooseFont(TElementFont& InOut) const override { return Ask(Font, "font", InOut); }
    bool ChooseSaveFile(const QString& StartFolder, QString& Name) const override {
        return Ask(SaveFile, "save file", StartFolder, Name);
    }
    bool ChoosePicture(const QString& StartFolder, QString& Name) const override {
        return Ask(Picture, "picture", StartFolder, Name);
    }
    bool ChooseExportFile(const QString& Filter, QString& Name) const override {
        return Ask(ExportFile, "export file", Filter, Name);
    }

private:
    template <class F, class... A> static bool Ask(const F& Answer, const char* What, A&... Args) {
        if (!Answer) {
            ADD_FAILURE() << "unexpected " << What << " dialog";
            return false;
        }
        return Answer(Args...);
    }

    QStringList* messages_;
};

// A window that hands out Dialogs to what it holds, as the main window
// does; Guest is held for the window's lifetime and given back after.
class TDialogsWindow : public QWidget, public TDialogsOwner {
public:
    TDialogsWindow(const TDialogs& Dialogs, QWidget* Guest) : dialogs_(Dialogs), guest_(Guest) {
        Guest->setParent(this);
    }
    ~TDialogsWindow() override {
        if (guest_) guest_->setParent(nullptr);
    }
    const TDialogs& Dialogs() const override { return dialogs_; }

private:
    const TDialogs& dialogs_;
    QWidget* guest_;
};
