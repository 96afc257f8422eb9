/*
 * Builds the About dialog: the application icon on the left, and the about text, a home-page link
 * and an OK button stacked on the right. The constructor creates and lays out the widgets, then
 * FormCreate sets the translated texts and the logo. ShowAbout runs the dialog modally and deletes
 * it afterwards.
 */
#include "gui/GUIAbout.h"

#include "gui/AppIcon.h"
#include "gui/LinkLabel.h"
#include "gui/Links.h"
#include "lang/AboutText.h"
#include "lang/GUILang.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

TfmAbout::TfmAbout(QWidget *owner) : QDialog(owner)
{
    imLogo = new QLabel(this);
    LabelAbout = new QLabel(this);
    auto *www = new TLinkLabel(this);
    // The link opens the home page through the label's click callback, not through a rich-text
    // anchor.
    www->OnClick = [this] { LabelWwwClick(); };
    LabelWww = www;
    ButtonOk = new QPushButton(this);

    LabelAbout->setWordWrap(true);
    LabelAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelAbout->setText(AboutText(ProductVersionText()));

    // The URL itself is the link's visible text and its accessible name.
    LabelWww->setText(HomePageUrl);
    LabelWww->setAccessibleName(HomePageUrl);
    QFont linkFont = LabelWww->font();
    linkFont.setUnderline(true);
    LabelWww->setFont(linkFont);
    QPalette linkPalette = LabelWww->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(33, 150, 243));
    LabelWww->setPalette(linkPalette);

    ButtonOk->setMinimumWidth(120);
    // OK closes through accept, which ends the exec call in ShowAbout.
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *panel = new QVBoxLayout;
    panel->setContentsMargins(14, 0, 0, 0);
    panel->addWidget(LabelAbout);
    panel->addWidget(LabelWww);
    panel->addStretch(1);
    auto *buttonRow = new QHBoxLayout;
    // Indents the button 120 pixels from the panel's left edge; the stretch after it keeps the
    // button at its own width.
    buttonRow->setContentsMargins(120, 0, 0, 0);
    buttonRow->addWidget(ButtonOk);
    buttonRow->addStretch(1);
    panel->addLayout(buttonRow);

    auto *logoColumn = new QVBoxLayout;
    logoColumn->setContentsMargins(0, 0, 0, 0);
    logoColumn->addWidget(imLogo);
    logoColumn->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addLayout(logoColumn);
    layout->addLayout(panel, 1);

    // The size is fixed, so the wrapped about text has to fit within 331x202.
    setFixedSize(331, 202);
    FormCreate();
}

void TfmAbout::FormCreate()
{
    setWindowTitle(Translate(QStringLiteral("About")));
    // The leading "&" makes the first letter of the translated word the button's mnemonic.
    ButtonOk->setText(QStringLiteral("&") + Translate(QStringLiteral("OK")));
    LabelWww->setAccessibleDescription(
        Translate(QStringLiteral("Opens the web site in the browser.")));
    QIcon icon = QApplication::windowIcon();
    // An icon with no available sizes means no window icon was set, so the built-in application
    // icon is used instead.
    if (icon.availableSizes().isEmpty())
        icon = ApplicationIcon();
    imLogo->setPixmap(icon.pixmap(64, 64));
}

void TfmAbout::LabelWwwClick()
{
    QDesktopServices::openUrl(QUrl(HomePageUrl));
}

void ShowAbout(QWidget *owner)
{
    // The unique_ptr deletes the dialog as soon as exec returns, whatever the result.
    auto box = std::make_unique<TfmAbout>(owner);
    box->exec();
}
