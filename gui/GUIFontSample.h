#pragma once
// The text sample window: a header and a paragraph in a chosen font and size, in one colour of
// the colour list on a background of another. It works on its own copy of the list's colours.

#include "colour/ColourModel.h"

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TComments;
class TContrastReadout;

using TFormatCode = std::function<QString(TColor colour, bool css)>;
// Adds a colour to the main window's colour list.
using TAddColour = std::function<void(TColor colour)>;

class TfmFontSample;

// One drop-down item: its text and its colour.
struct TColorBoxItem
{
    QString Name;
    TColor Colour = 0;
};

// The font families as people know them: the foundry that fontconfig appends to a family name
// found at more than one foundry ("C059 [UKWN]") is dropped, and each family is listed once,
// in the given order.
QStringList FontFamilyNames(const QStringList &families);

// Opens a new sample window over mainWindow (freed with it at the latest). addColour receives
// a fixed text colour the user adds to the list.
TfmFontSample *ShowTextSample(QWidget *mainWindow, const QString &caption,
                              const TComments &comments, const QVector<TColor> &entries,
                              TFormatCode formatCode, TAddColour addColour = {});

class TfmFontSample : public QWidget
{
    Q_OBJECT
public:
    // The entries are copied; comments and formatCode must outlive the window.
    TfmFontSample(const TComments &comments, const QVector<TColor> &entries, TFormatCode formatCode,
                  QWidget *parent);
    static TfmFontSample *CreateSample(const TComments &comments, const QVector<TColor> &entries,
                                       TFormatCode formatCode, QWidget *parent);

    // The items of both colour drop-downs: " " + code, then " " + comment when there is one.
    QVector<TColorBoxItem> ColorBoxColorGetColors() const;
    void ApplySampleStyle();
    // The colours the sample shows: the chosen ones, or the fixed text colour after Fix.
    TColor SampleTextColor() const;
    TColor SampleBackColor() const;
    // Exchanges the text and background choices.
    void btnSwapClick();
    // Shows the nearest text colour that passes AA for normal text in the sample.
    void btnFixClick();
    // Adds the fixed text colour to the colour list and to both drop-downs, and chooses it.
    void btnAddFixedClick();
    bool HasFixedColor() const { return FHasFixed; }
    TColor FixedColor() const { return FFixedColour; }
    TAddColour OnAddColour;
    // The text of the size box as a whole number, 12 when it is not one.
    int SampleFontSize() const;

    QWidget *pnMain = nullptr;
    QComboBox *cmbFont = nullptr;
    QComboBox *cmbFontSize = nullptr;
    QLabel *lbFore = nullptr;
    QComboBox *cmbForeColor = nullptr;
    QLabel *lbBack = nullptr;
    QComboBox *cmbBackColor = nullptr;
    TContrastReadout *Readout = nullptr;
    QPushButton *btnSwap = nullptr;
    QPushButton *btnFix = nullptr;
    QPushButton *btnAddFixed = nullptr;
    QLabel *lbFixed = nullptr;
    QLabel *lbSimulated = nullptr; // says which colour vision the sample shows, when one is on
    QLabel *lbHeader = nullptr;
    QLabel *lbBody = nullptr;

    // The texts of the window's own controls in the current language.
    void TranslateTexts();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FillColorBox(QComboBox *box);
    void InputChange();
    void ShowFixState();

    QVector<TColor> FColourEntries;
    const TComments &FColorComments;
    TFormatCode FFormatCode;
    bool FShown = false;
    bool FHasFixed = false;
    TColor FFixedColour = 0;
    bool FAlreadyPasses = false; // the last Fix found nothing to change
};
