#pragma once
// The contrast readout of the text sample window: the WCAG ratio (cut to two decimals), the five
// verdicts, which of the sample's texts counts as large, and the APCA Lc with the use it allows.

#include "colour/ColourModel.h"

#include <QWidget>

class QLabel;

class TContrastReadout : public QWidget
{
    Q_OBJECT
public:
    explicit TContrastReadout(QWidget *parent = nullptr);

    // The readout for text on background; pointSize is the paragraph's size (the header is the
    // same size in bold).
    void SetColours(TColor text, TColor background, int pointSize);
    // The texts again in the current language.
    void Retranslate();

    QLabel *lbRatio = nullptr;
    QLabel *lbVerdict[5] = {};
    QLabel *lbTextSize = nullptr;
    QLabel *lbApca = nullptr;

private:
    TColor FText = 0, FBackground = 0;
    int FPointSize = 12;
};
