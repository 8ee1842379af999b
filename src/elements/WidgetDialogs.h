#pragma once

#include "Dialogs.h"

// The real dialogs, parented to the window the user works in.
class TWidgetDialogs final : public TDialogs {
public:
    void Message(const QString& Text) const override;
    bool ChooseColor(QColor& InOut) const override;
    bool ChooseFont(TElementFont& InOut) const override;
    bool ChooseSaveFile(const QString& StartFolder, QString& Name) const override;
    bool ChoosePicture(const QString& StartFolder, QString& Name) const override;
    bool ChooseExportFile(const QString& Filter, QString& Name) const override;
};
