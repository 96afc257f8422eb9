// Every window in another language shows no English text that has a translation; every control
// has a name for screen readers; menus have mnemonics without clashes in every language; the
// strips, the wheel and the list are walked and taken with the keyboard; the focus shows in
// light and dark; every dialog and tool window closes with Escape.

#include "MainWindowFixture.h"

#include "colour/Harmonic.h"
#include "gui/ColourCells.h"
#include "gui/DarkMode.h"
#include "gui/DarkStyle.h"
#include "gui/GUIAbout.h"
#include "gui/GUIFontSample.h"
#include "gui/GUIHotkey.h"
#include "gui/GUISelectLanguage.h"
#include "gui/GUIWheels.h"
#include "gui/Mnemonics.h"
#include "gui/mainwindow/ListCommands.h"
#include "gui/mainwindow/PaintBox.h"
#include "gui/mainwindow/RadioGroup.h"
#include "lang/GUILang.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

namespace {

// Every text a person sees or hears on widget and everything in it: titles, captions, items,
// placeholders, tooltips, status tips, accessible names and descriptions, menus and actions.
void CollectTexts(QWidget *widget, QStringList &out)
{
    // Empty texts are skipped, so out holds only texts a person would meet.
    const auto add = [&](const QString &text) {
        if (!text.isEmpty())
            out << text;
    };
    // A title counts only on a window, since other widgets show no title.
    if (widget->isWindow())
        add(widget->windowTitle());
    add(widget->toolTip());
    add(widget->statusTip());
    add(widget->whatsThis());
    add(widget->accessibleName());
    add(widget->accessibleDescription());
    if (auto *label = qobject_cast<QLabel *>(widget))
        add(label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        add(button->text());
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        add(group->title());
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        add(edit->placeholderText());
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        for (int i = 0; i < combo->count(); ++i)
            add(combo->itemText(i));
    if (auto *menu = qobject_cast<QMenu *>(widget))
        add(menu->title());
    for (QAction *action : widget->actions()) {
        add(action->text());
        add(action->toolTip());
        add(action->statusTip());
    }
    // Children with no QObject of their own, such as items a widget draws itself, are read here by
    // name. Widget children are reached by the recursion below.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget)) {
        add(iface->text(QAccessible::Name));
        add(iface->text(QAccessible::Description));
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface *child = iface->child(i); child && !child->object())
                add(child->text(QAccessible::Name));
    }
    // Only direct children are taken and each of them recurses, so every widget is visited once.
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        CollectTexts(child, out);
}

// The texts of the list shown in English although the language has a translation for them.
QStringList EnglishAmong(const QStringList &texts, const QString &language)
{
    // Maps each English text back to its catalogue key. When two keys share one English text, the
    // one inserted last wins.
    QHash<QString, QString> keyOfEnglish;
    const TLanguage &c = Catalogue();
    for (const QString &key : c.KeysOf("English") + c.ExtraKeysOf("English"))
        if (!key.isEmpty())
            keyOfEnglish.insert(c.TextOf("English", key), key);
    QStringList english;
    for (const QString &text : texts) {
        // The mnemonic, the outer spaces and one trailing "..." and ":" are removed, so "&Colour:"
        // is looked up as "Colour".
        QString plain = WithoutMnemonic(text).trimmed();
        for (const char *tail : {"...", ":"})
            if (plain.endsWith(QLatin1String(tail)))
                plain.chop(int(qstrlen(tail)));
        const auto key = keyOfEnglish.constFind(plain);
        // A text is flagged only when it is a known English text and the language's text for that
        // key differs. A text translated to the same spelling, or unknown to the catalogue,
        // passes.
        if (key != keyOfEnglish.constEnd() && c.TextOf(language, *key) != plain)
            english << text;
    }
    return english;
}

// The texts of the next modal window that open() shows; it is closed with Escape.
QStringList TextsOfModal(const std::function<void()> &open)
{
    QStringList texts;
    bool seen = false;
    // open() blocks in the modal's event loop, so a 5 ms timer polls from inside that loop for the
    // modal window to appear.
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || seen)
            return;
        // seen makes sure only the first modal is walked and Escape is sent to it once.
        seen = true;
        CollectTexts(modal, texts);
        // Escape goes to the focused widget so the dialog's own key handling closes it, and open()
        // can return.
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
    });
    timer.start();
    open();
    timer.stop();
    // Fails when open() returned without showing any modal window.
    EXPECT_TRUE(seen) << "no modal window opened";
    return texts;
}

class AccessibilityTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // Runs after the base teardown, so the next test starts in English.
        Catalogue().SetLanguage("English");
    }

    // The main window with two colours in its list, the first one selected.
    TfmColorPicker &OpenWithColours()
    {
        auto &w = Open();
        // The two pixels become the two list entries. The colour 200, 40, 10 reads as C8280A in
        // later checks.
        Fake->Screen.setPixel(5, 5, qRgb(200, 40, 10));
        Fake->Screen.setPixel(7, 7, qRgb(10, 90, 220));
        CaptureAt(QPoint(5, 5));
        CaptureAt(QPoint(7, 7));
        Child<TColorListView>(w, "lbDraw")
            ->selectionModel()
            ->select(w.ListModel()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        return w;
    }

    void ShowActive(QWidget &w)
    {
        w.show();
        w.activateWindow();
        // Key events go to the focus widget of the active window, so the keyboard tests need the
        // window active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

// The focusable controls of the main window in the order Tab visits them, from the swatch.
QList<QWidget *> TabChain(TfmColorPicker &w)
{
    // Walks the focus chain once around from the swatch. It keeps the widgets that take Tab, are
    // visible and enabled, and belong to the main window rather than to a tool window.
    QList<QWidget *> chain;
    QWidget *at = Child<QWidget>(w, "pbColor");
    do {
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&w) && at->isEnabled() &&
            at->window() == &w)
            chain << at;
        at = at->nextInFocusChain();
    } while (at != Child<QWidget>(w, "pbColor"));
    return chain;
}

} // namespace

TEST_F(AccessibilityTest, NoWindowShowsEnglishWhereATranslationExists)
{
    for (const char *language : {"German", "Japanese"}) {
        Catalogue().SetLanguage("English");
        // Every limit of the session shows, with its reason, and the hotkey is refused.
        Fake->NoGlobalClicks = "A Wayland desktop shows programs no clicks outside their own "
                               "windows. While the screen is frozen, a click on it captures.";
        Fake->NoStayOnTop = "A Wayland desktop decides itself which window stays on top.";
        // The window is built in English and then retranslated, so the test checks TranslateUI and
        // not only the first build.
        auto &w = OpenWithColours();
        Catalogue().SetLanguage(language);
        w.TranslateUI();
        QStringList texts;
        CollectTexts(&w, texts);

        // The dialogs are built after the language is set, so they start translated.
        TfmAbout about(nullptr);
        CollectTexts(&about, texts);
        TfmHotKey hotkeys(nullptr);
        hotkeys.SetGlobalShortcuts(false);
        CollectTexts(&hotkeys, texts);
        // Triggering the actions opens tool windows as children of w, which findChildren then
        // finds.
        Child<QAction>(w, "acRYBWheel")->trigger();
        Child<QAction>(w, "acText")->trigger();
        for (QWidget *window : w.findChildren<TfmWheels *>())
            CollectTexts(window, texts);
        for (QWidget *window : w.findChildren<TfmFontSample *>())
            CollectTexts(window, texts);
        ASSERT_FALSE(w.findChildren<TfmWheels *>().isEmpty());
        ASSERT_FALSE(w.findChildren<TfmFontSample *>().isEmpty());

        // The messages.
        texts << TextsOfModal([&] { ShowHotKeyConflict(&w, 0x8058); });
        texts << TextsOfModal([&] { ShowColourWheel(&w, PackColor(9, 9, 9), 6, false); });
        // A short .aco file that the reader refuses, so its error message is collected too.
        QFile bad(Dir.filePath("bad.aco"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray::fromHex("00030000"));
        bad.close();
        texts << TextsOfModal([&] { OpenColorListFile(&w, *w.ListModel(), bad.fileName()); });
        // The main window is closed before Open() builds it again.
        Window.reset();
        // Before the settings are read the locale's language speaks; here the one set.
        Fake->DirWritable = false;
        texts << TextsOfModal([&] { Open(); });
        Fake->DirWritable = true;
        Window.reset();

        // On failure, the comparison with an empty list prints the English texts it found.
        EXPECT_EQ(EnglishAmong(texts, language), QStringList()) << language;
        // Guards against a walk that passed only because it collected next to nothing.
        EXPECT_GT(texts.size(), 60) << "the walk reached the windows";
    }
    Fake->NoGlobalClicks.clear();
    Fake->NoStayOnTop.clear();
}

TEST_F(AccessibilityTest, EveryControlHasARoleAndAName)
{
    for (const char *language : {"English", "German"}) {
        Catalogue().SetLanguage(language);
        auto &w = OpenWithColours();
        w.TranslateUI();
        // The swatch and the picked-colour control are added because they are not in the Tab
        // chain.
        QList<QWidget *> controls = TabChain(w);
        controls << Child<QWidget>(w, "pbZoom") << Child<QWidget>(w, "pbPickedColor");
        ASSERT_GE(controls.size(), 12);
        for (QWidget *control : controls) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
                << language << " " << control->metaObject()->className();
            // Client and NoRole give a screen reader no specific role.
            EXPECT_NE(iface->role(), QAccessible::Client) << control->metaObject()->className();
            EXPECT_NE(iface->role(), QAccessible::NoRole) << control->metaObject()->className();
        }
        // The swatch says the colour under the pointer, the list rows "code, comment", the
        // strips each cell's code, the sliders their component.
        Fake->Pointer = QPoint(5, 5);
        // The pointer now rests on the pixel set to C8280A, and TimerTimer brings the swatch up to
        // date.
        w.TimerTimer();
        EXPECT_TRUE(Child<QWidget>(w, "pbColor")->accessibleName().endsWith("C8280A"))
            << Child<QWidget>(w, "pbColor")->accessibleName().toStdString();
        w.ListModel()->SetComment(PackColor(200, 40, 10), "brick");
        // The expectation puts the first capture in row 1, so captures are listed newest first.
        EXPECT_EQ(w.ListModel()->index(1).data(Qt::AccessibleTextRole).toString(), "C8280A, brick");
        QAccessibleInterface *strip =
            QAccessible::queryAccessibleInterface(Child<TColourCells>(w, "pbHarmonicColors"));
        // Each of the 12 harmonic cells is an accessible list item named by its code.
        ASSERT_EQ(strip->childCount(), 12);
        const QVector<TColor> harmonic = HarmonicColors(w.MixedColor());
        EXPECT_EQ(strip->child(4)->text(QAccessible::Name), w.FormatColorCode(harmonic[4], false));
        EXPECT_EQ(strip->child(4)->role(), QAccessible::ListItem);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Child<TColourCells>(w, "pbGradient"))
                      ->childCount(),
                  11);
        EXPECT_EQ(Child<QScrollBar>(w, "sbRValue")->accessibleName(), Translate("Red"));
        Window.reset();
    }
}

TEST_F(AccessibilityTest, MenusHaveMnemonicsWithoutClashesInEveryLanguage)
{
    auto &w = Open();
    // Every catalogue language is applied in turn to the same window and retranslated.
    for (const QString &language : Catalogue().GetLanguageNames()) {
        Catalogue().SetLanguage(language);
        w.TranslateUI();
        // pmColorOperations may also come back from findChildren, and checking a menu twice
        // changes nothing.
        QList<QWidget *> menus{w.menuBar(), Child<QMenu>(w, "pmColorOperations")};
        for (QMenu *menu : w.findChildren<QMenu *>())
            menus << menu;
        for (QWidget *menu : menus) {
            QSet<QString> letters;
            for (QAction *action : menu->actions()) {
                // Separators and hidden actions cannot be chosen, so they need no letter.
                if (action->isSeparator() || !action->isVisible())
                    continue;
                const QChar letter = MnemonicOf(action->text());
                EXPECT_FALSE(letter.isNull()) << qPrintable(language + ": " + action->text());
                // Case folding makes "S" and "s" count as a clash.
                const QString folded = QString(letter).toCaseFolded();
                EXPECT_FALSE(letters.contains(folded))
                    << qPrintable(language + ": " + action->text() + " clashes");
                letters.insert(folded);
            }
        }
        // The texts themselves stay the catalogue's.
        EXPECT_EQ(WithoutMnemonic(Child<QAction>(w, "acSave")->text()), Translate("Save As..."));
    }
}

TEST(Mnemonics, WordStartsFirstThenAnyLetterThenALatinLetterInBrackets)
{
    // "Options" cannot take O, which "Open" holds, so it takes its next letter p. "Colour" after
    // "Colour Sample Area" takes o in the same way.
    EXPECT_EQ(WithMnemonics({"Open", "Options", "Save As..."}),
              QStringList({"&Open", "O&ptions", "&Save As..."}));
    EXPECT_EQ(WithMnemonics({"Zoom", "Colour Sample Area", "Colour"}),
              QStringList({"&Zoom", "&Colour Sample Area", "C&olour"}));
    // Texts with no Latin letter get the English text's letter in brackets, placed before a
    // trailing "...".
    EXPECT_EQ(
        WithMnemonics({QString::fromUtf8("打开"), QString::fromUtf8("另存为..."), "RGB"},
                      {"Open", "Save As...", "RGB"}),
        QStringList({QString::fromUtf8("打开(&O)"), QString::fromUtf8("另存为(&S)..."), "&RGB"}));
    EXPECT_EQ(WithoutMnemonic(QString::fromUtf8("另存为(&S)...")), QString::fromUtf8("另存为..."));
    // "&&" is an escaped ampersand and never a mnemonic.
    EXPECT_EQ(WithoutMnemonic("Copy && &Paste"), "Copy & Paste");
    EXPECT_EQ(MnemonicOf("Copy && &Paste"), QChar('P'));
    // A text that already has a mnemonic keeps it.
    EXPECT_EQ(WithMnemonics({"&Open"}), QStringList({"&Open"}));
}

TEST_F(AccessibilityTest, StripsWheelsAndListAreWalkedAndTakenWithTheKeyboard)
{
    auto &w = OpenWithColours();
    ShowActive(w);
    const QVector<TColor> harmonic = HarmonicColors(w.MixedColor());
    Child<TColourCells>(w, "pbHarmonicColors")->setFocus(Qt::TabFocusReason);
    // Right twice from cell 0 moves to cell 2, and Return takes its colour.
    QTest::keyClick(Child<TColourCells>(w, "pbHarmonicColors"), Qt::Key_Right);
    QTest::keyClick(Child<TColourCells>(w, "pbHarmonicColors"), Qt::Key_Right);
    QTest::keyClick(Child<TColourCells>(w, "pbHarmonicColors"), Qt::Key_Return);
    EXPECT_EQ(w.CurrentColor(), harmonic[2]);
    EXPECT_EQ(Child<TColourCells>(w, "pbHarmonicColors")->CurrentCell(), 2);

    const TColor last = Child<TColourCells>(w, "pbGradient")->Cells().last().Colour;
    Child<TColourCells>(w, "pbGradient")->setFocus(Qt::TabFocusReason);
    // End moves to the last cell, and Space takes it as Return does.
    QTest::keyClick(Child<TColourCells>(w, "pbGradient"), Qt::Key_End);
    QTest::keyClick(Child<TColourCells>(w, "pbGradient"), Qt::Key_Space);
    EXPECT_EQ(w.CurrentColor(), last);

    // The list: Down selects the second entry, Enter takes it as a click does.
    Child<TColorListView>(w, "lbDraw")->setFocus(Qt::TabFocusReason);
    Child<TColorListView>(w, "lbDraw")->setCurrentIndex(w.ListModel()->index(0));
    // Down moves from row 0 to row 1, and Return takes that row's colour.
    QTest::keyClick(Child<TColorListView>(w, "lbDraw"), Qt::Key_Down);
    QTest::keyClick(Child<TColorListView>(w, "lbDraw"), Qt::Key_Return);
    EXPECT_EQ(w.CurrentColor(), w.ColorList().At(1));

    // A wheel: Left from the first wedge comes round to the last; Enter takes it.
    TColor taken = NoColor;
    // A red wheel of 6 wedges, whose callback records the colour taken. Left from wedge 0 wraps
    // round to wedge 5, and keypad Enter takes it.
    TfmWheels wheel(PackColor(255, 0, 0), 6, false, nullptr, {{}, [&](TColor c) { taken = c; }});
    ShowActive(wheel);
    EXPECT_TRUE(wheel.pbWheel->hasFocus());
    QTest::keyClick(wheel.pbWheel, Qt::Key_Left);
    QTest::keyClick(wheel.pbWheel, Qt::Key_Enter);
    const QVector<TColourCell> wedges = wheel.pbWheel->Cells();
    ASSERT_EQ(wedges.size(), 6);
    EXPECT_EQ(taken, wedges[5].Colour);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(wheel.pbWheel)->childCount(), 6);
}

TEST_F(AccessibilityTest, TabVisitsTheControlsInReadingOrderAndTheFocusShowsInBothThemes)
{
    auto &w = OpenWithColours();
    ShowActive(w);
    // Where Tab goes from the swatch, round to the swatch again.
    const auto tabWalk = [&] {
        QList<QWidget *> visited;
        Child<QWidget>(w, "pbColor")->setFocus(Qt::OtherFocusReason);
        // Stops after 40 steps, when focus is lost or when Tab returns to the swatch.
        for (int i = 0; i < 40 && QApplication::focusWidget(); ++i) {
            visited << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == Child<QWidget>(w, "pbColor"))
                break;
        }
        return visited;
    };
    const QList<QWidget *> chain = tabWalk();
    const QList<QWidget *> expected = {
        Child<QWidget>(w, "pbColor"), Child<TColorListView>(w, "lbDraw"),
        Child<QComboBox>(w, "cmbDisplayType"), Child<QLineEdit>(w, "edCurrentColor"),
        Child<QPushButton>(w, "bbCopy")};
    ASSERT_GE(chain.size(), 11) << chain.size();
    EXPECT_EQ(chain.mid(0, 5), expected);
    // Only the radio group's checked item is expected in the chain.
    EXPECT_TRUE(chain.contains(Child<TRadioGroup>(w, "rgMixingMode")
                                   ->Item(Child<TRadioGroup>(w, "rgMixingMode")->ItemIndex())));
    EXPECT_LT(chain.indexOf(Child<QPushButton>(w, "bbCopy")),
              chain.indexOf(Child<QScrollBar>(w, "sbRValue")));
    EXPECT_LT(chain.indexOf(Child<QScrollBar>(w, "sbRValue")),
              chain.indexOf(Child<QScrollBar>(w, "sbGValue")));
    EXPECT_LT(chain.indexOf(Child<QScrollBar>(w, "sbGValue")),
              chain.indexOf(Child<QScrollBar>(w, "sbBValue")));
    EXPECT_LT(chain.indexOf(Child<QScrollBar>(w, "sbBValue")),
              chain.indexOf(Child<TColourCells>(w, "pbGradient")));
    EXPECT_LT(chain.indexOf(Child<TColourCells>(w, "pbGradient")),
              chain.indexOf(Child<TColourCells>(w, "pbHarmonicColors")));
    EXPECT_EQ(chain.last(), Child<QLabel>(w, "lbOrvalen"));

    // The style is recreated later by its name, because the old style object is deleted.
    const QString light = QApplication::style()->name(); // setStyle deletes the old style
    const QPalette lightPalette = QApplication::palette();
    for (const bool dark : {false, true}) {
        if (dark) {
            QApplication::setStyle(new TDarkStyle);
            QApplication::setPalette(DarkQPalette());
        }
        // The focus arrives by the Tab key, as a keyboard user moves it (styles mark the focus
        // of buttons and boxes only after the keyboard has moved it).
        for (qsizetype i = 1; i < chain.size(); ++i) {
            QWidget *control = chain[i];
            // Focus is placed on the previous control without the keyboard, so only the Tab that
            // follows can change how the control looks.
            chain[i - 1]->setFocus(Qt::OtherFocusReason);
            const QImage before = control->grab().toImage();
            QTest::keyClick(chain[i - 1], Qt::Key_Tab);
            ASSERT_TRUE(control->hasFocus()) << control->metaObject()->className();
            const QImage after = control->grab().toImage();
            // The control's image before and after the Tab must differ, which shows that the focus
            // is visible.
            EXPECT_NE(before, after)
                << (dark ? "dark: " : "light: ") << control->metaObject()->className();
        }
    }
    // Restores the light style and palette for the tests that follow.
    QApplication::setStyle(QStyleFactory::create(light));
    QApplication::setPalette(lightPalette);
}

TEST_F(AccessibilityTest, EveryDialogAndToolWindowClosesWithEscape)
{
    auto &w = OpenWithColours();
    ShowActive(w);
    const auto closesModal = [](const std::function<void()> &open) {
        // The texts are not needed; only the closing is checked.
        const QStringList texts = TextsOfModal(open); // closed there with Escape
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    };
    closesModal([&] { ShowAbout(&w); });
    closesModal([&] { TfmHotKey(&w).exec(); });
    closesModal([&] { TfmSelectLanguage(&w).exec(); });
    closesModal([&] { ShowHotKeyConflict(&w, 0x8058); });
    closesModal([&] { ShowColourWheel(&w, PackColor(9, 9, 9), 6, false); });

    // Opens the RGB wheel and the text sample as tool windows, so exactly two are expected.
    Child<QAction>(w, "acRGBWheel")->trigger();
    Child<QAction>(w, "acText")->trigger();
    QList<QWidget *> tools;
    for (QWidget *window : w.findChildren<TfmWheels *>())
        tools << window;
    for (QWidget *window : w.findChildren<TfmFontSample *>())
        tools << window;
    ASSERT_EQ(tools.size(), 2);
    for (QWidget *tool : tools) {
        // QPointer follows the tool in case Escape deletes it, so a deleted tool also passes.
        QPointer<QWidget> alive = tool;
        tool->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
        QWidget *focus = tool->focusWidget() ? tool->focusWidget() : tool;
        QTest::keyClick(focus, Qt::Key_Escape);
        // Lets a deferred close or delete run before the check.
        ProcessEvents();
        EXPECT_TRUE(!alive || !alive->isVisible()) << tool->metaObject()->className();
    }
}
