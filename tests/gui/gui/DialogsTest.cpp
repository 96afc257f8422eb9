// The About box and the language dialog.
#include "gui/GUIAbout.h"
#include "gui/GUISelectLanguage.h"
#include "gui/Links.h"

#include "ModalCloser.h"
#include "lang/GUILang.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(AboutTest, TextAndControls)
{
    const QString licence =
        "This program is free software under the GNU General Public License, version 3 or later.";
    EXPECT_EQ(AboutText("1.2.3"),
              "Tintorel\nVersion: 1.2.3\nCopyright \u00A9 2026 Tintorel developers\n" + licence);
    // An empty version still leaves the "Version: " line in place.
    EXPECT_EQ(AboutText(""),
              "Tintorel\nVersion: \nCopyright \u00A9 2026 Tintorel developers\n" + licence);
    // The version text is the build's TINTOREL_VERSION unchanged.
    EXPECT_EQ(ProductVersionText(), TINTOREL_VERSION);

    TfmAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.LabelAbout->text(), AboutText(TINTOREL_VERSION));
    EXPECT_EQ(about.LabelWww->text(), HomePageUrl);
    EXPECT_TRUE(about.LabelWww->font().underline());
    EXPECT_EQ(about.LabelWww->palette().color(QPalette::WindowText), QColor(33, 150, 243));
    EXPECT_EQ(about.LabelWww->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(about.ButtonOk->text(), "&OK");
    EXPECT_GE(about.ButtonOk->minimumWidth(), 120);
    EXPECT_EQ(about.size(), QSize(331, 202));
    EXPECT_FALSE(about.imLogo->pixmap().isNull()); // the program's icon
    // Equal minimum and maximum sizes make the box fixed at 331x202.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
}

TEST(AboutTest, FollowsTheLanguage)
{
    // The German values are captured first and English restored before any check, so a failure
    // cannot leave later tests in German.
    Catalogue().SetLanguage("German");
    const QString german = AboutText("9");
    const QString caption = TfmAbout(nullptr).windowTitle();
    Catalogue().SetLanguage("English");
    // Only the wording changes: the program name stays first.
    EXPECT_TRUE(german.startsWith("Tintorel\n"));
    EXPECT_NE(german, AboutText("9"));
    EXPECT_NE(caption, "About");
}

TEST(LanguageDialogTest, ListsTheCatalogueWithTheCurrentSelected)
{
    // English is restored right after SetEntries, yet Swedish stays selected, so the selection
    // comes from SetEntries' argument, not the live catalogue.
    Catalogue().SetLanguage("Swedish");
    TfmSelectLanguage dialog(nullptr);
    dialog.SetEntries(Catalogue().GetLanguageNames(), Catalogue().CurrentLanguage());
    Catalogue().SetLanguage("English");
    EXPECT_EQ(dialog.windowTitle(), "Language");
    // All 20 catalogue languages are listed, and with maxVisibleItems also 20 they show without
    // scrolling.
    ASSERT_EQ(dialog.cmbLanguage->count(), 20);
    EXPECT_EQ(dialog.cmbLanguage->itemText(0), "Chinese (Simplified)");
    EXPECT_EQ(dialog.SelectedLanguage(), "Swedish");
    EXPECT_FALSE(dialog.cmbLanguage->isEditable());
    EXPECT_EQ(dialog.cmbLanguage->maxVisibleItems(), 20);
    EXPECT_EQ(dialog.btnOK->text(), "OK");
    EXPECT_EQ(dialog.size(), QSize(497, 106));
}

// OK sets the chosen language; closing the window changes nothing.
TEST(LanguageDialogTest, OkChoosesClosingCancels)
{
    // Runs the close path first, then OK, each starting from English and picking German, so only
    // OK may change the language and make RunLanguageDialog return true.
    for (const bool ok : {false, true}) {
        Catalogue().SetLanguage("English");
        TModalCloser closer([ok](QWidget *modal) {
            auto *dialog = qobject_cast<TfmSelectLanguage *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->SelectedLanguage(), "English");
            dialog->cmbLanguage->setCurrentIndex(dialog->cmbLanguage->findText("German"));
            if (ok)
                dialog->btnOK->click();
            else
                dialog->close();
        });
        EXPECT_EQ(RunLanguageDialog(nullptr), ok);
        EXPECT_TRUE(closer.Seen());
        EXPECT_EQ(Catalogue().CurrentLanguage(), ok ? "German" : "English");
    }
    // Leaves English for later tests after the OK pass set German.
    Catalogue().SetLanguage("English");
}
