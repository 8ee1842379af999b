/*
 * Declares the Dialogs implementation that puts real dialogs on screen; it adds no data of its
 * own, and a cancelled choice returns false with the reference parameter unchanged.
 */
#pragma once

#include "Dialogs.h"

// The real dialogs, parented to the window the user works in.
class WidgetDialogs final : public Dialogs {
public:
    void message(const QString& text, MessageKind kind) const override;
    bool chooseColor(QColor& inOut) const override;
    bool chooseFont(ElementFont& inOut) const override;
    bool chooseSaveFile(const QString& startFolder, QString& name) const override;
    bool choosePicture(const QString& startFolder, QString& name) const override;
    bool chooseExportFile(const QString& filter, const QString& startFolder,
                          QString& name) const override;
};
