#pragma once
// The About box: logo, name, version, copyright and the home page link.

#include <QDialog>

class QLabel;
class QPushButton;

// Translate("Copyright") + " © 2026 Tintorel developers".
QString CopyrightLine();
// The licence in one short sentence, translated.
QString LicenceLine();
// "Tintorel", Translate("Version") + ": " + version, the copyright line and the licence line, one
// per line.
QString AboutText(const QString &version);
// The version compiled into the program.
QString ProductVersionText();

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
