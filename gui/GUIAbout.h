#pragma once
// The About box: logo, name, version, copyright and the home page link.

#include <QDialog>

class QLabel;
class QPushButton;

// "Tintorel", Translate("Version") + ": " + version, Translate("Copyright") + " © 2026 Tintorel
// developers", one per line.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void LabelWwwClick();
};

// Shows the About box modally over owner and frees it when it closes.
void ShowAbout(QWidget *owner);
