#pragma once
// The codes area of the main window: the notation list, the code field with the current
// colour's code (a typed code becomes the current colour), the "Copy Value" button, the note
// that a typed colour was mapped into sRGB, the code template and the Codes window.

#include "colour/ColourCode.h"
#include "colour/ColourModel.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCodeField;
class TfmCodes;

// The controls of the area.
struct TCodesWidgets
{
    QComboBox *cmbDisplayType = nullptr;
    TCodeField *edCurrentColor = nullptr;
    QLabel *lbMapped = nullptr; // under the code field: a typed wide colour was gamut-mapped
    QPushButton *bbCopy = nullptr;
};

// The options of the Options menu that codes are written with.
struct TCodeActions
{
    QAction *acShowCss = nullptr;
    QAction *acLowercaseCode = nullptr;
    QAction *acSeparatorComma = nullptr;
    QAction *acSeparatorSemicolon = nullptr;
    QAction *acSeparatorSpace = nullptr;
};

class TCodesArea : public QObject
{
    Q_OBJECT
public:
    // window: the main window, the Codes window's owner.
    TCodesArea(const TCodesWidgets &widgets, const TCodeActions &actions, QWidget *window,
               QObject *parent = nullptr);

    // The code options as the actions and the notation list hold them now.
    TCodeOptions CodeOptions() const;
    QString FormatColorCode(TColor colour, bool css) const;
    bool ShowCss() const;
    int DisplayType() const;
    QString DisplayTypeName() const;
    // The stored notation, set before anything is shown: no refresh of the code field.
    void SetDisplayType(int displayType);

    // The current colour, whose code the field and the Codes window show.
    TColor CurrentColor() const { return FCurrentColor; }
    void SetCurrentColor(TColor colour);
    QString CodeText() const;
    // The current colour's code written anew (another notation or option).
    void ShowCode();
    void FocusCode();
    // Copy Value: the field's selection, or its whole text, to the clipboard.
    void bbCopyClick();
    // The capture hotkey's text, shown in the empty field.
    void ShowHotKeyHint(const QString &text);

    QString CodeTemplate() const { return FCodeTemplate; }
    void SetCodeTemplate(const QString &codeTemplate) { FCodeTemplate = codeTemplate; }

    // The Codes window once opened (it is kept, hidden, when closed), or nullptr.
    TfmCodes *CodesWindow() const { return FCodes; }
    void OpenCodesWindow();
    // The Codes window follows the current colour and the code options (nothing when closed).
    void UpdateCodesWindow();
    // The notations the Codes window does not show.
    QList<int> HiddenCodes() const { return FHiddenCodes; }
    void SetHiddenCodes(const QList<int> &codes) { FHiddenCodes = codes; }

    void TranslateUI();

signals:
    // Another notation was chosen.
    void NotationChanged();
    // A typed code was taken with Enter.
    void ColourTyped(TColor colour);

private:
    void ApplyTypedColorCode();

    TCodesWidgets W;
    TCodeActions A;
    QWidget *FWindow;
    TColor FCurrentColor = NoColor;
    QString FCodeTemplate = DefaultCodeTemplate();
    QList<int> FHiddenCodes; // as read from the settings, until the Codes window exists
    TfmCodes *FCodes = nullptr;
};
