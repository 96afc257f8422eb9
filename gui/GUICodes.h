#pragma once
// The Codes window: the current colour in every notation at once, one row each with its code and
// a copy button. The user ticks which notations show. It is recomputed only when the colour or
// the code options change while it is shown; a hidden window does no work.

#include "colour/ColourCode.h"

#include <QList>
#include <QWidget>

class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;

class TfmCodes : public QWidget
{
    Q_OBJECT
public:
    explicit TfmCodes(QWidget *parent = nullptr);

    // The colour and the options its codes are written with (css: the Show CSS Code option).
    void SetColour(TColor colour, bool css, const TCodeOptions &options);
    // The notations (display types) whose rows do not show.
    QList<int> HiddenTypes() const;
    void SetHiddenTypes(const QList<int> &types);
    void TranslateUI();

    // The code a row shows now, and the row of the current cell (-1: none).
    QString CodeOf(int type) const;
    int SelectedType() const;
    // Puts the code of the row on the clipboard.
    void CopyCode(int type);

    QLabel *lbName = nullptr; // the nearest CSS name and a plain description
    QTableWidget *tbCodes = nullptr;
    QToolButton *btnNotations = nullptr;
    QMenu *pmNotations = nullptr;

signals:
    // The user ticked or unticked a notation.
    void HiddenTypesChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Refresh();

    TColor FColour = NoColor;
    bool FCss = false;
    TCodeOptions FOptions;
    bool FStale = true; // the rows do not show the colour and options yet
};
