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
class QWidget;
class TComments;

using TFormatCode = std::function<QString(TColor colour, bool css)>;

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

// Opens a new sample window over mainWindow (freed with it at the latest).
void ShowTextSample(QWidget *mainWindow, const QString &caption, const TComments &comments,
                    const QVector<TColor> &entries, TFormatCode formatCode);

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
    // The text of the size box as a whole number, 12 when it is not one.
    int SampleFontSize() const;

    QWidget *pnMain = nullptr;
    QComboBox *cmbFont = nullptr;
    QComboBox *cmbFontSize = nullptr;
    QLabel *lbFore = nullptr;
    QComboBox *cmbForeColor = nullptr;
    QLabel *lbBack = nullptr;
    QComboBox *cmbBackColor = nullptr;
    QLabel *lbHeader = nullptr;
    QLabel *lbBody = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FillColorBox(QComboBox *box);
    void InputChange();

    QVector<TColor> FColourEntries;
    const TComments &FColorComments;
    TFormatCode FFormatCode;
    bool FShown = false;
};
