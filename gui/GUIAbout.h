#pragma once
// The About box: logo, name, version, copyright and the home page link.

#include "lang/AboutText.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TfmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfmAbout(QWidget *owner);

    QLabel *imLogo = nullptr;
    QLabel *LabelAbout = nullptr;
    QLabel *LabelWww = nullptr;
    QPushButton *ButtonOk = nullptr;

private:
    void FormCreate();
    void LabelWwwClick();
};

// Shows the About box modally over owner and frees it when it closes.
void ShowAbout(QWidget *owner);
