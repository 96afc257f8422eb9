// The standard dialogs speak the language chosen for the program: Qt's own translations follow
// the catalogue at start and when the language changes.

#include "MainWindowFixture.h"

#include "gui/GUISelectLanguage.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QPushButton>

namespace {

class QtTranslationsTest : public MainWindowTest
{
protected:
    QByteArray Settings() const override { return "[Main]\r\nLanguage=German\r\n"; }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        Catalogue().SetLanguage("English");
    }

    // The Cancel button's text of the modal dialog that opening starts (the dialog is closed).
    QString CancelTextOf(const std::function<void()> &opening)
    {
        QString text = "(no dialog)";
        WhenModal([&](QWidget *modal) {
            if (auto *buttons = modal->findChild<QDialogButtonBox *>()) {
                if (QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel))
                    text = cancel->text();
            }
            qobject_cast<QDialog *>(modal)->reject();
        });
        opening();
        return text;
    }

    // The program's own colour dialog (double click on an entry) and comment box.
    QString ColourDialogCancel()
    {
        return CancelTextOf([this] { Child<TColorListView>(*Window, "lbDraw")->lbDrawDblClick(); });
    }
    QString CommentBoxCancel()
    {
        return CancelTextOf([this] { Child<QAction>(*Window, "acComment")->trigger(); });
    }

    void ChooseLanguage(const QString &name)
    {
        WhenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfmSelectLanguage *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->cmbLanguage->setCurrentText(name);
            dialog->accept();
        });
        Child<QAction>(*Window, "acLanguage")->trigger();
        ProcessEvents();
    }
};

TEST_F(QtTranslationsTest, StandardDialogsFollowTheChosenLanguage)
{
    Open();
    CaptureAt({1, 1});
    Child<TColorListView>(*Window, "lbDraw")
        ->selectionModel()
        ->select(Window->ListModel()->index(0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(ColourDialogCancel(), "Abbrechen");
    EXPECT_EQ(CommentBoxCancel(), "Abbrechen");

    ChooseLanguage("English");
    EXPECT_EQ(ColourDialogCancel(), "Cancel");
    EXPECT_EQ(CommentBoxCancel(), "Cancel");

    ChooseLanguage("German");
    EXPECT_EQ(ColourDialogCancel(), "Abbrechen");
}

} // namespace
