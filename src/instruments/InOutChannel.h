#pragma once

#include "Element.h"
#include "TextLabel.h"

#include <QImage>

// Computes its input formula whenever one of its channels changes and sends
// the result at once as a number command to its output channel. A small
// silver box (name, input, output) that is normally hidden while running.
//
// setValue runs on the thread that decoded the command and sends from
// there through the port list; nothing is drawn and no indicator runs.
class InOutChannel : public Element {
    Q_OBJECT
public:
    std::vector<const TextLabel*> paintedTexts() const override {
        return {&nameLabel_, &inLabel_, &outLabel_};
    }
    explicit InOutChannel(QWidget* owner);
    ~InOutChannel() override;

    static constexpr int kindNumber = 0;
    static constexpr int heightWithName = 60;
    static constexpr int heightWithoutName = 40;

    static PropertyList properties();

    // Stores the value, then forwards it to the output channel while
    // connected and the output compiled.
    void setValue(double V) override;
    // "Werte löschen" leaves the channel alone.
    void resetValue() override {}
    void denomChanged() override;
    void sourceChanged() override { denomChanged(); }
    void panelResize() override;
    // Judges input and output together.
    void showCompileState() override;

    // The output part: its Source is the output channel ("#7"); the
    // dependency build compiles it and sets its outChannel.
    Element* lineOut() const { return lineOut_; }

    QString getOutSource() const;
    void setOutSource(const QString& V);
    bool getShowDenom() const { return showDenom_; }
    void setShowDenom(bool V);
    bool getHideInRun() const { return hideInRun; }
    void setHideInRun(bool V) { hideInRun = V; }

    const TextLabel& nameLabel() const { return nameLabel_; }
    const TextLabel& inLabel() const { return inLabel_; }
    const TextLabel& outLabel() const { return outLabel_; }
    bool nameLabelVisible() const { return showDenom_; }
    QRect arrowGeometry() const { return arrowRect_; }

    // The bent arrow from the input line to the output line, 20 x 28.
    static const QImage& forwardPicture();

protected:
    void paintFace(QPainter& P) override;

private:
    Element* lineOut_ = nullptr;
    TextLabel nameLabel_;
    TextLabel inLabel_;
    TextLabel outLabel_;
    QRect arrowRect_;
    bool showDenom_ = true;
};
