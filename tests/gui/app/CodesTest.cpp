// The Codes window (every notation at once, ticks kept, copies, follows the current colour) and
// the Code Template dialog (live preview, refusal with place and reason).

#include "MainWindowFixture.h"

#include "gui/GUICodeTemplate.h"
#include "gui/GUICodes.h"
#include "gui/Mnemonics.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class CodesTest : public MainWindowTest
{
protected:
    // Starts every test with a template and with rows 3 and 11 hidden, so both the loading and the
    // saving of these keys can be checked.
    QByteArray Settings() const override
    {
        return "[Main]\r\nLanguage=English\r\nCodeTemplate=\"<{r} {g:x}>\"\r\n"
               "HiddenCodes=3,11\r\n";
    }

    // Every row that shows holds the code the main window writes for its notation.
    void ExpectRowsShowTheCurrentColour(TfmCodes &codes)
    {
        // Copies the window's code options and changes only DisplayType per row. Each visible row
        // must then equal what the main field would show in that notation, with the same CSS flag.
        TCodeOptions options = Window->CodeOptions();
        for (int type = 0; type < DisplayTypeCount; ++type) {
            if (codes.tbCodes->isRowHidden(type))
                continue;
            options.DisplayType = type;
            EXPECT_EQ(codes.CodeOf(type),
                      FormatColorCode(Window->CurrentColor(),
                                      Child<QAction>(*Window, "acShowCss")->isChecked(), options))
                << type;
        }
    }
};

TEST_F(CodesTest, ListsEveryNotationFollowsTheColourAndKeepsItsTicks)
{
    auto &w = Open();
    w.show();
    // The Codes window is created on first use and is not built with the main window.
    EXPECT_EQ(w.CodesWindow(), nullptr) << "made when first asked for";
    EXPECT_TRUE(Child<QMenu>(w, "mmiTools")->actions().contains(Child<QAction>(w, "acCodes")));
    Child<QAction>(w, "acCodes")->trigger();
    TfmCodes *codes = w.CodesWindow();
    ASSERT_NE(codes, nullptr);
    EXPECT_TRUE(codes->isVisible());
    EXPECT_EQ(codes->windowTitle(), "Codes");
    ASSERT_EQ(codes->tbCodes->rowCount(), DisplayTypeCount);
    for (int type = 0; type < DisplayTypeCount; ++type) {
        EXPECT_EQ(codes->tbCodes->item(type, 0)->text(), DisplayTypeNames().at(type));
        EXPECT_EQ(codes->tbCodes->isRowHidden(type), type == 3 || type == 11) << type;
    }
    ExpectRowsShowTheCurrentColour(*codes);

    Fake->Screen.setPixel(7, 7, qRgb(255, 128, 0));
    CaptureAt({7, 7});
    EXPECT_EQ(codes->CodeOf(dtHEX), "FF8000");
    // Worked template: "<{r} {g:x}>" on (255, 128, 0) writes r as 255 and g in hex as 80, giving
    // "<255 80>".
    EXPECT_EQ(codes->CodeOf(dtTemplate), "<255 80>");
    EXPECT_TRUE(codes->lbName->text().startsWith(QString::fromUtf8("≈ ")))
        << codes->lbName->text().toStdString();
    Fake->Screen.setPixel(9, 9, qRgb(0x46, 0x82, 0xB4));
    CaptureAt({9, 9});
    EXPECT_TRUE(codes->lbName->text().startsWith("steelblue (exact match); "))
        << codes->lbName->text().toStdString();
    // Back to orange, so the option changes below are checked against known codes.
    CaptureAt({7, 7});
    ExpectRowsShowTheCurrentColour(*codes);
    Child<QAction>(w, "acShowCss")->trigger();
    EXPECT_EQ(codes->CodeOf(dtHEX), "#FF8000");
    Child<QAction>(w, "acSeparatorSpace")->trigger();
    EXPECT_EQ(codes->CodeOf(dtRGB), "rgb(255 128 0)");
    Child<QAction>(w, "acLowercaseCode")->trigger();
    EXPECT_EQ(codes->CodeOf(dtHEX), "#ff8000");
    ExpectRowsShowTheCurrentColour(*codes);

    // Copies: the row's button, a double click, Ctrl+C on the selected row.
    QApplication::clipboard()->clear();
    // Column 2 holds each row's copy button as a cell widget.
    static_cast<QToolButton *>(codes->tbCodes->cellWidget(dtHSL, 2))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "hsl(30 100% 50%)");
    const QRect cell = codes->tbCodes->visualItemRect(codes->tbCodes->item(dtRGB, 1));
    // The first click selects the cell, and the double click then copies the row's code.
    QTest::mouseClick(codes->tbCodes->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(codes->tbCodes->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(QApplication::clipboard()->text(), "rgb(255 128 0)");
    codes->tbCodes->selectRow(dtCMYK);
    codes->tbCodes->setFocus();
    QTest::keyClick(codes->tbCodes, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "cmyk(0% 50% 100% 0%)");

    // Ticks: a notation unticked leaves the list, one ticked comes back with its code.
    codes->pmNotations->actions().at(dtHSV)->trigger();
    codes->pmNotations->actions().at(dtRGBInteger)->trigger();
    EXPECT_TRUE(codes->tbCodes->isRowHidden(dtHSV));
    EXPECT_FALSE(codes->tbCodes->isRowHidden(dtRGBInteger));
    // Worked number: 33023 is 128 * 256 + 255, green in the second byte and red in the low byte,
    // with blue 0.
    EXPECT_EQ(codes->CodeOf(dtRGBInteger), "33023");
    EXPECT_EQ(w.HiddenCodes(), QList<int>({4, 11}));

    // Closed, it does no work; shown again, it shows the colour of now.
    codes->close();
    Fake->Screen.setPixel(8, 8, qRgb(0, 0, 255));
    CaptureAt({8, 8});
    // A closed window is not refreshed, so it still holds the orange after blue is captured.
    EXPECT_EQ(codes->CodeOf(dtHEX), "#ff8000");
    Child<QAction>(w, "acCodes")->trigger();
    EXPECT_EQ(w.CodesWindow(), codes) << "one window, shown again";
    // Showing it again brings it up to date with the current blue.
    EXPECT_EQ(codes->CodeOf(dtHEX), "#0000ff");
    ExpectRowsShowTheCurrentColour(*codes);

    Window.reset();
    QFile file(Dir.filePath("tintorel.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray settings = file.readAll();
    // The template and the changed hidden rows are both written back on close.
    EXPECT_TRUE(settings.contains("\nCodeTemplate=\"<{r} {g:x}>\"\n")) << settings.constData();
    EXPECT_TRUE(settings.contains("\nHiddenCodes=4,11\n")) << settings.constData();
}

TEST_F(CodesTest, NewNotationsAreInTheListAndStoredAsIndices)
{
    auto &w = Open();
    ASSERT_EQ(Child<QComboBox>(w, "cmbDisplayType")->count(), DisplayTypeCount);
    EXPECT_EQ(Child<QComboBox>(w, "cmbDisplayType")->itemText(dtTemplate), "Template");
    for (int type = 0; type < DisplayTypeCount; ++type)
        EXPECT_EQ(Child<QComboBox>(w, "cmbDisplayType")->itemText(type),
                  DisplayTypeNames().at(type));
    Fake->Screen.setPixel(7, 7, qRgb(255, 128, 0));
    CaptureAt({7, 7});
    Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(dtTemplate);
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "<255 80>");
    // Makes entry 0 the list's current item, so acCopy copies that entry in the Template notation.
    Child<TColorListView>(w, "lbDraw")->setCurrentIndex(w.ListModel()->index(0));
    Child<QAction>(w, "acCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "<255 80>");
    Window.reset();

    QFile file(Dir.filePath("tintorel.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The notation is stored as its index; dtTemplate is 17, and reopening selects it again.
    EXPECT_TRUE(file.readAll().contains("\nColorChart=17\n"));
    file.close();
    EXPECT_EQ(Child<QComboBox>(Open(), "cmbDisplayType")->currentIndex(), dtTemplate);
}

TEST_F(CodesTest, TemplateDialogPreviewsRefusesAndKeepsThePreviousTemplate)
{
    auto &w = Open();
    w.show();
    Fake->Screen.setPixel(7, 7, qRgb(255, 128, 0));
    CaptureAt({7, 7});
    Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(dtTemplate);
    EXPECT_TRUE(
        Child<QMenu>(w, "mmiOptions")->actions().contains(Child<QAction>(w, "acCodeTemplate")));
    EXPECT_EQ(WithoutMnemonic(Child<QAction>(w, "acCodeTemplate")->text()), "Code Template...");

    // Cancel: nothing changes.
    WhenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TfmCodeTemplate *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->edTemplate->text(), "<{r} {g:x}>");
        EXPECT_EQ(dialog->lbPreview->text(), "<255 80>");
        dialog->edTemplate->setText("{b}");
        dialog->reject();
    });
    Child<QAction>(w, "acCodeTemplate")->trigger();
    // Rejecting keeps the template that was in place before the dialog opened.
    EXPECT_EQ(w.CodeTemplate(), "<{r} {g:x}>");

    // A mistake is refused in the dialog, with the place and the reason; then a good one.
    bool refusedStayedOpen = false;
    QString reason;
    WhenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfmCodeTemplate *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->edTemplate->setText("#{r:x}{hsl.q}");
        reason = dialog->lbPreview->text();
        // OK on a bad template leaves the dialog open and selects the faulty part.
        dialog->bbButtons->button(QDialogButtonBox::Ok)->click();
        refusedStayedOpen = dialog->isVisible();
        EXPECT_EQ(dialog->edTemplate->selectedText(), "q");
        dialog->edTemplate->setText("#{r:x}{g:x}{b:x} {hsl.h:1}");
        EXPECT_EQ(dialog->lbPreview->text(), "#ff8000 30.1");
        dialog->bbButtons->button(QDialogButtonBox::Ok)->click();
    });
    Child<QAction>(w, "acCodeTemplate")->trigger();
    EXPECT_TRUE(refusedStayedOpen);
    // Worked place: in "#{r:x}{hsl.q}", counting from 1, character 12 is "q", which is also the
    // text left selected.
    EXPECT_EQ(reason, "Character 12: The notation hsl has no component \"q\".");
    EXPECT_EQ(w.CodeTemplate(), "#{r:x}{g:x}{b:x} {hsl.h:1}");
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "#ff8000 30.1");
}

} // namespace
