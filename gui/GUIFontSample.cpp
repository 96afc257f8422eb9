/*
 * A window that previews sample text in a chosen font and size, with a text and a background
 * colour taken from a colour list, shows their contrast, and can fix the text colour's lightness
 * so it passes. Every control change goes to InputChange, which drops any fix and calls
 * ApplySampleStyle to restyle the labels and update the readout. Fix stores the fixed colour in
 * FFixedColour and sets FHasFixed, after which SampleTextColor answers the fixed colour instead of
 * the box's colour. Add to List hands that colour to the caller's callback, appends it to the
 * window's own list and chooses it in the text box. The window deletes itself when closed, and the
 * vision simulation's Changed signal restyles the sample.
 */
#include "gui/GUIFontSample.h"

#include "colour/Contrast.h"
#include "colour/ContrastFix.h"
#include "colourlist/ColourList.h"
#include "gui/ContrastReadout.h"
#include "gui/VisionSimulation.h"
#include "lang/GUILang.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

namespace {

const char *const SampleHeader = "Lazy Jumping";
const char *const SampleBody =
    "Quick brown fox jumps over the lazy dog. Every good cow, fox, squirrel, and zebra likes to "
    "jump over happy dogs. Now is the time for all quick brown dogs to jump over the lazy lynx.";

// Builds an opaque QColor from the unpacked red, green and blue.
QColor ToQColor(TColor colour)
{
    const TColorRGB rgb = UnpackColor(colour);
    return QColor(rgb.R, rgb.G, rgb.B);
}

// A 16x16 square filled with the colour, used as a combo item's icon.
QIcon Swatch(TColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(ToQColor(colour));
    return QIcon(pixmap);
}

// The sample's colours as the colour vision simulation shows them.
void SetColours(QLabel *label, TColor text, TColor background)
{
    // Only the palette the labels paint with goes through the simulation; the contrast readout is
    // given the true colours.
    const TVisionSimulation &simulation = TVisionSimulation::Instance();
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, simulation.ShownQColor(text));
    palette.setColor(QPalette::Window, simulation.ShownQColor(background));
    label->setPalette(palette);
}

} // namespace

QStringList FontFamilyNames(const QStringList &families)
{
    // Matches a name followed by a space and a final bracketed tag that itself holds no brackets,
    // capturing the name. For example "Sans [Foundry]" gives "Sans", and "Sans" with no tag stays
    // as it is.
    static const QRegularExpression foundryTag(QStringLiteral("^(.+) \\[[^\\[\\]]*\\]$"));
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : families) {
        const QRegularExpressionMatch tagged = foundryTag.match(family);
        const QString name = tagged.hasMatch() ? tagged.captured(1) : family;
        // The first occurrence keeps its place, so input order survives while duplicates drop out:
        // "A [x]", "A [y]", "B" give "A", "B".
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

TfmFontSample *ShowTextSample(QWidget *mainWindow, const QString &caption,
                              const TComments &comments, const QVector<TColor> &entries,
                              TFormatCode formatCode, TAddColour addColour)
{
    // OnAddColour is set after construction; the constructor never reads it, so nothing can be
    // added before it is set.
    TfmFontSample *sample =
        TfmFontSample::CreateSample(comments, entries, std::move(formatCode), mainWindow);
    sample->OnAddColour = std::move(addColour);
    sample->setWindowTitle(caption);
    sample->lbFore->setText(Translate(QStringLiteral("Text")));
    sample->lbBack->setText(Translate(QStringLiteral("Background")));
    if (mainWindow) {
        // Centres the sample's frame on the main window's frame before showing it.
        QRect frame = sample->frameGeometry();
        frame.moveCenter(mainWindow->frameGeometry().center());
        sample->move(frame.topLeft());
    }
    // Shown without a modal loop; the window deletes itself when closed, so the returned pointer
    // is only good until then.
    sample->show();
    return sample;
}

TfmFontSample::TfmFontSample(const TComments &comments, const QVector<TColor> &entries,
                             TFormatCode formatCode, QWidget *parent)
    : QWidget(parent, Qt::Window), FColourEntries(entries), FColorComments(comments),
      FFormatCode(std::move(formatCode))
{
    setAttribute(Qt::WA_DeleteOnClose);

    pnMain = new QWidget(this);
    cmbFont = new QComboBox(pnMain);
    cmbFont->setEditable(false);
    cmbFont->setFixedWidth(382);
    cmbFontSize = new QComboBox(pnMain);
    cmbFontSize->setEditable(true);
    cmbFontSize->setFixedWidth(101);
    cmbFontSize->setMaxVisibleItems(20);
    // NoInsert: a typed size is used as it stands but is never added to the list.
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    lbFore = new QLabel(pnMain);
    cmbForeColor = new QComboBox(pnMain);
    cmbForeColor->setFixedWidth(240);
    lbBack = new QLabel(pnMain);
    cmbBackColor = new QComboBox(pnMain);
    cmbBackColor->setFixedWidth(240);

    // From the top: the font and its size side by side, then each colour under its label. The
    // panel is as high as its rows, so no empty band opens between them.
    auto *panel = new QVBoxLayout(pnMain);
    // The bottom margin of 10 separates the control panel from the sample header.
    panel->setContentsMargins(0, 0, 0, 10);
    panel->setSpacing(8);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(cmbFont);
    fontRow->addWidget(cmbFontSize);
    fontRow->addStretch(1);
    panel->addLayout(fontRow);
    // Each colour box sits under its label with 2 pixels between them, aligned left so the box
    // keeps its fixed width.
    for (const auto &[label, box] :
         {std::pair{lbFore, cmbForeColor}, std::pair{lbBack, cmbBackColor}}) {
        auto *labelled = new QVBoxLayout;
        labelled->setSpacing(2);
        labelled->addWidget(label);
        labelled->addWidget(box, 0, Qt::AlignLeft);
        panel->addLayout(labelled);
    }
    // Under the colour choices: Swap and Fix, then the contrast of the colours the sample shows.
    btnSwap = new QPushButton(pnMain);
    btnFix = new QPushButton(pnMain);
    btnAddFixed = new QPushButton(pnMain);
    // Stays disabled until a fix changes the colour; ShowFixState keeps it in step with FHasFixed.
    btnAddFixed->setEnabled(false);
    lbFixed = new QLabel(pnMain);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSwap);
    buttons->addWidget(btnFix);
    buttons->addWidget(btnAddFixed);
    buttons->addWidget(lbFixed, 1);
    panel->addLayout(buttons);
    Readout = new TContrastReadout(pnMain);
    panel->addWidget(Readout);
    lbSimulated = new QLabel(pnMain);
    lbSimulated->setWordWrap(true);
    lbSimulated->setVisible(false);
    panel->addWidget(lbSimulated);
    // The fixed vertical policy keeps the panel at the height of its rows, so any extra height
    // goes to the body text.
    pnMain->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    lbHeader = new QLabel(this);
    lbHeader->setWordWrap(true);
    lbHeader->setAutoFillBackground(true);
    lbBody = new QLabel(this);
    lbBody->setWordWrap(true);
    lbBody->setAutoFillBackground(true);
    lbBody->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The Ignored policy stops the long wrapped body text from setting the window's size; the body
    // takes the layout's stretch instead.
    lbBody->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(pnMain);
    layout->addWidget(lbHeader);
    layout->addWidget(lbBody, 1);

    FormCreate();
    // At this point no colour is chosen, so the ApplySampleStyle call inside returns early;
    // TranslateTexts only sets the button texts and the readout language here.
    TranslateTexts();
    // The sample keeps the height it had before the readout came under the colour choices.
    resize(540 + 20, 288 + 20 + Readout->sizeHint().height() + btnFix->sizeHint().height());

    // Connected after FormCreate, so filling the boxes and choosing the default size do not run
    // InputChange.
    connect(cmbFont, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
    connect(cmbFontSize, &QComboBox::currentTextChanged, this, &TfmFontSample::InputChange);
    connect(cmbForeColor, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
    connect(cmbBackColor, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
    connect(btnSwap, &QPushButton::clicked, this, &TfmFontSample::btnSwapClick);
    connect(btnFix, &QPushButton::clicked, this, &TfmFontSample::btnFixClick);
    connect(btnAddFixed, &QPushButton::clicked, this, &TfmFontSample::btnAddFixedClick);
    // A change in the simulated vision restyles the sample without dropping a fix.
    connect(&TVisionSimulation::Instance(), &TVisionSimulation::Changed, this,
            &TfmFontSample::ApplySampleStyle);
}

void TfmFontSample::TranslateTexts()
{
    btnSwap->setText(Translate(QStringLiteral("Swap")));
    btnSwap->setToolTip(Translate(QStringLiteral("Exchange the text and background colours")));
    btnFix->setText(Translate(QStringLiteral("Fix")));
    btnFix->setToolTip(Translate(QStringLiteral(
        "Show the nearest text colour that passes AA for normal text, changing only its "
        "lightness")));
    btnAddFixed->setText(Translate(QStringLiteral("Add to List")));
    btnAddFixed->setToolTip(
        Translate(QStringLiteral("Add the fixed text colour to the colour list")));
    // The fix label is rewritten too, so it also follows the new language.
    Readout->Retranslate();
    ShowFixState();
    ApplySampleStyle();
}

void TfmFontSample::changeEvent(QEvent *event)
{
    // Both labels are set here; TranslateTexts covers the buttons, the readout and the simulation
    // note.
    if (event->type() == QEvent::LanguageChange) {
        lbFore->setText(Translate(QStringLiteral("Text")));
        lbBack->setText(Translate(QStringLiteral("Background")));
        TranslateTexts();
    }
    QWidget::changeEvent(event);
}

TfmFontSample *TfmFontSample::CreateSample(const TComments &comments,
                                           const QVector<TColor> &entries, TFormatCode formatCode,
                                           QWidget *parent)
{
    return new TfmFontSample(comments, entries, std::move(formatCode), parent);
}

void TfmFontSample::FormCreate()
{
    // Foundry tags are stripped and duplicates dropped; the first family is chosen, or none when
    // there are no families.
    cmbFont->addItems(FontFamilyNames(QFontDatabase::families()));
    cmbFont->setCurrentIndex(cmbFont->count() > 0 ? 0 : -1);
    cmbFontSize->addItems({"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                           "26", "28", "36", "48", "72", "96"});
    // Index 6 is "12", the same size that SampleFontSize falls back to.
    cmbFontSize->setCurrentIndex(6);
    lbFore->setText(Translate(QStringLiteral("Text")));
    lbBack->setText(Translate(QStringLiteral("Background")));
    // Buddies let each label's mnemonic move focus to its colour box.
    lbFore->setBuddy(cmbForeColor);
    lbBack->setBuddy(cmbBackColor);
    cmbFont->setAccessibleName(Translate(QStringLiteral("Font")));
    cmbFontSize->setAccessibleName(Translate(QStringLiteral("Font size")));
    cmbForeColor->setAccessibleName(Translate(QStringLiteral("Text colour")));
    cmbBackColor->setAccessibleName(Translate(QStringLiteral("Background colour")));
    lbHeader->setAccessibleDescription(Translate(QStringLiteral("Sample text")));
    lbBody->setAccessibleDescription(Translate(QStringLiteral("Sample text")));
    lbHeader->setText(QString::fromLatin1(SampleHeader));
    lbBody->setText(QString::fromLatin1(SampleBody));
    // Both boxes start with no choice; FormShow picks the defaults on the first show.
    FillColorBox(cmbForeColor);
    FillColorBox(cmbBackColor);
}

QVector<TColorBoxItem> TfmFontSample::ColorBoxColorGetColors() const
{
    QVector<TColorBoxItem> items;
    items.reserve(FColourEntries.size());
    for (const TColor colour : FColourEntries) {
        // The item text is a space, the code FFormatCode writes with its flag false, then the
        // colour's comment after a space when it has one.
        QString name = QStringLiteral(" ") + FFormatCode(colour, false);
        const QString comment = FColorComments.GetComment(colour);
        if (!comment.isEmpty())
            name += QStringLiteral(" ") + comment;
        items.append({name, colour});
    }
    return items;
}

void TfmFontSample::FillColorBox(QComboBox *box)
{
    // Blocking keeps clear and addItem from running InputChange for every item; the box ends with
    // index -1, no choice.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const TColorBoxItem &item : ColorBoxColorGetColors())
        box->addItem(Swatch(item.Colour), item.Name, QVariant::fromValue(item.Colour));
    box->setCurrentIndex(-1);
}

void TfmFontSample::showEvent(QShowEvent *event)
{
    // FShown makes the defaults apply only on the first show, so hiding and showing again keeps
    // the user's choice.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
    QWidget::showEvent(event);
}

void TfmFontSample::FormShow()
{
    // The text takes the first entry and the background the second; with a single entry the
    // background stays unchosen and the sample is never styled. These calls are not blocked, so
    // they also run InputChange.
    cmbForeColor->setCurrentIndex(cmbForeColor->count() > 0 ? 0 : -1);
    cmbBackColor->setCurrentIndex(cmbBackColor->count() > 1 ? 1 : -1);
    ApplySampleStyle();
}

void TfmFontSample::keyPressEvent(QKeyEvent *event)
{
    // The sample closes with Escape, as a dialog does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfmFontSample::InputChange()
{
    // A fix belongs to the colours it was made for.
    FHasFixed = false;
    // FAlreadyPasses is cleared too, so the label stops saying that the old colours pass.
    FAlreadyPasses = false;
    ShowFixState();
    ApplySampleStyle();
}

TColor TfmFontSample::SampleTextColor() const
{
    // While a fix is in force the sample shows the fixed colour, but the text box still shows the
    // colour the fix was made from.
    return FHasFixed ? FFixedColour : cmbForeColor->currentData().value<TColor>();
}

TColor TfmFontSample::SampleBackColor() const
{
    return cmbBackColor->currentData().value<TColor>();
}

void TfmFontSample::btnSwapClick()
{
    // Swaps the indexes, which is the same as swapping the colours only because FillColorBox gives
    // both boxes the same list; text 0 and background 1 become 1 and 0.
    const int text = cmbForeColor->currentIndex(), background = cmbBackColor->currentIndex();
    {
        // Both boxes are blocked so InputChange runs once after the swap, never on a half-swapped
        // pair.
        const QSignalBlocker blockText(cmbForeColor), blockBackground(cmbBackColor);
        cmbForeColor->setCurrentIndex(background);
        cmbBackColor->setCurrentIndex(text);
    }
    InputChange();
}

void TfmFontSample::btnFixClick()
{
    // Both a text and a background colour must be chosen.
    if (cmbForeColor->currentIndex() < 0 || cmbBackColor->currentIndex() < 0)
        return;
    const TContrastFix fix =
        FixTextContrast(cmbForeColor->currentData().value<TColor>(), SampleBackColor());
    FHasFixed = fix.Changed;
    // Changed false means the colour already passes, and the label says so in place of a fixed
    // colour.
    FAlreadyPasses = !fix.Changed;
    FFixedColour = fix.Colour;
    ShowFixState();
    ApplySampleStyle();
}

void TfmFontSample::btnAddFixedClick()
{
    if (!FHasFixed)
        return;
    const TColor colour = FFixedColour;
    // The callback is optional; without one the colour is added to this window's list only.
    if (OnAddColour)
        OnAddColour(colour);
    // The window's own copy gains the colour too, and the sample keeps showing it, now chosen.
    FColourEntries.append(colour);
    // The new colour is the last entry, at index size - 1 in the refilled boxes; the background
    // keeps its index because entries are only appended.
    const int text = int(FColourEntries.size()) - 1, background = cmbBackColor->currentIndex();
    // Refilling leaves both boxes at -1 with signals blocked, so the choices are set back just
    // after.
    FillColorBox(cmbForeColor);
    FillColorBox(cmbBackColor);
    {
        const QSignalBlocker blockText(cmbForeColor), blockBackground(cmbBackColor);
        cmbForeColor->setCurrentIndex(text);
        cmbBackColor->setCurrentIndex(background);
    }
    // InputChange clears FHasFixed and disables Add to List, yet the sample keeps the same look
    // because the fixed colour is now the chosen text colour.
    InputChange();
}

void TfmFontSample::ShowFixState()
{
    // The label names the fixed colour's code, says the colour already passes, or is blank when
    // there is no fix.
    btnAddFixed->setEnabled(FHasFixed);
    if (FHasFixed)
        lbFixed->setText(Translate(QStringLiteral("Fixed text colour: %1"))
                             .arg(FFormatCode(FFixedColour, false)));
    else if (FAlreadyPasses)
        lbFixed->setText(Translate(QStringLiteral("The text colour passes already")));
    else
        lbFixed->clear();
}

int TfmFontSample::SampleFontSize() const
{
    bool isNumber = false;
    // For example "14" gives 14, while "abc", "0" or "-3" all give 12.
    const int size = cmbFontSize->currentText().toInt(&isNumber);
    // A size below 1 cannot be shown and counts like a text that is no number.
    return isNumber && size > 0 ? size : 12;
}

void TfmFontSample::ApplySampleStyle()
{
    // Nothing is styled until a font and both colours are chosen, as during construction and
    // before the first show.
    if (cmbFont->currentIndex() < 0 || cmbForeColor->currentIndex() < 0 ||
        cmbBackColor->currentIndex() < 0)
        return;
    QFont font = lbBody->font();
    font.setFamily(cmbFont->currentText());
    font.setPointSize(SampleFontSize());
    lbBody->setFont(font);
    const TColor text = SampleTextColor();
    const TColor background = SampleBackColor();
    SetColours(lbBody, text, background);

    QFont headerFont = font;
    // The header uses the body's font and size, made bold and stripped of italic, underline and
    // strike-out.
    headerFont.setBold(true);
    headerFont.setItalic(false);
    headerFont.setUnderline(false);
    headerFont.setStrikeOut(false);
    lbHeader->setFont(headerFont);
    SetColours(lbHeader, text, background);

    // The readout is about the true colours, whatever the simulation shows.
    Readout->SetColours(text, background, SampleFontSize());
    const TVisionSimulation &simulation = TVisionSimulation::Instance();
    // The note is visible only while a simulation is active, and it names the simulated vision.
    lbSimulated->setVisible(simulation.Active());
    if (simulation.Active())
        lbSimulated->setText(
            Translate(QStringLiteral("The sample shows the colours as seen with %1"))
                .arg(Translate(QString::fromLatin1(VisionCaption(simulation.Vision())))));
}
