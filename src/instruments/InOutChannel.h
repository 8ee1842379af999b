#pragma once

#include "Element.h"
#include "TextLabel.h"

#include <QImage>

// Computes its input formula whenever one of its channels changes and sends
// the result at once as a number command to its output channel. A small
// silver box (name, input, output) that is normally hidden while running.
//
// SetValue runs on the thread that decoded the command and sends from
// there through the port list; nothing is drawn and no indicator runs.
class TInOutChannel : public TElement {
    Q_OBJECT
public:
    explicit TInOutChannel(QWidget* Owner);
    ~TInOutChannel() override;

    static constexpr int KindNumber = 0;
    static constexpr int HeightWithName = 60;
    static constexpr int HeightWithoutName = 40;

    static TPropertyList Properties();

    // Stores the value, then forwards it to the output channel while
    // connected and the output compiled.
    void SetValue(double V) override;
    // "Werte löschen" leaves the channel alone.
    void ResetValue() override {}
    void DenomChanged() override;
    void SourceChanged() override { DenomChanged(); }
    void PanelResize() override;
    // Judges input and output together.
    void ShowCompileState() override;

    // The output part: its Source is the output channel ("#7"); the
    // dependency build compiles it and sets its OutChannel.
    TElement* LineOut() const { return lineOut_; }

    QString GetOutSource() const;
    void SetOutSource(const QString& V);
    bool GetShowDenom() const { return showDenom_; }
    void SetShowDenom(bool V);
    bool GetHideInRun() const { return HideInRun; }
    void SetHideInRun(bool V) { HideInRun = V; }

    const TTextLabel& NameLabel() const { return nameLabel_; }
    const TTextLabel& InLabel() const { return inLabel_; }
    const TTextLabel& OutLabel() const { return outLabel_; }
    bool NameLabelVisible() const { return showDenom_; }
    QRect ArrowGeometry() const { return arrowRect_; }

    // The bent arrow from the input line to the output line, 20 x 28.
    static const QImage& ForwardPicture();

protected:
    void PaintFace(QPainter& P) override;

private:
    TElement* lineOut_ = nullptr;
    TTextLabel nameLabel_;
    TTextLabel inLabel_;
    TTextLabel outLabel_;
    QRect arrowRect_;
    bool showDenom_ = true;
};
