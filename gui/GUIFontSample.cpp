#include "gui/GUIFontSample.h"

#include "colourlist/ColourList.h"
#include "lang/GUILang.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

namespace {

const char *const SampleHeader = "Lazy Jumping";
const char *const SampleBody =
    "Quick brown fox jumps over the lazy dog. Every good cow, fox, squirrel, and zebra likes to "
    "jump over happy dogs. Now is the time for all quick brown dogs to jump over the lazy lynx.";

QColor ToQColor(TColor colour)
{
    const TColorRGB rgb = UnpackColor(colour);
    return QColor(rgb.R, rgb.G, rgb.B);
}

QIcon Swatch(TColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(ToQColor(colour));
    return QIcon(pixmap);
}

void SetColours(QLabel *label, const QColor &text, const QColor &background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
}

} // namespace

QStringList FontFamilyNames(const QStringList &families)
{
    static const QRegularExpression foundryTag(QStringLiteral("^(.+) \\[[^\\[\\]]*\\]$"));
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : families) {
        const QRegularExpressionMatch tagged = foundryTag.match(family);
        const QString name = tagged.hasMatch() ? tagged.captured(1) : family;
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

void ShowTextSample(QWidget *mainWindow, const QString &caption, const TComments &comments,
                    const QVector<TColor> &entries, TFormatCode formatCode)
{
    TfmFontSample *sample =
        TfmFontSample::CreateSample(comments, entries, std::move(formatCode), mainWindow);
    sample->setWindowTitle(caption);
    sample->lbFore->setText(Translate(QStringLiteral("Text")));
    sample->lbBack->setText(Translate(QStringLiteral("Background")));
    if (mainWindow) {
        QRect frame = sample->frameGeometry();
        frame.moveCenter(mainWindow->frameGeometry().center());
        sample->move(frame.topLeft());
    }
    sample->show();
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
    panel->setContentsMargins(0, 0, 0, 10);
    panel->setSpacing(8);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(cmbFont);
    fontRow->addWidget(cmbFontSize);
    fontRow->addStretch(1);
    panel->addLayout(fontRow);
    for (const auto &[label, box] :
         {std::pair{lbFore, cmbForeColor}, std::pair{lbBack, cmbBackColor}}) {
        auto *labelled = new QVBoxLayout;
        labelled->setSpacing(2);
        labelled->addWidget(label);
        labelled->addWidget(box, 0, Qt::AlignLeft);
        panel->addLayout(labelled);
    }
    pnMain->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    lbHeader = new QLabel(this);
    lbHeader->setWordWrap(true);
    lbHeader->setAutoFillBackground(true);
    lbBody = new QLabel(this);
    lbBody->setWordWrap(true);
    lbBody->setAutoFillBackground(true);
    lbBody->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbBody->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(pnMain);
    layout->addWidget(lbHeader);
    layout->addWidget(lbBody, 1);

    resize(540 + 20, 288 + 20);
    FormCreate();

    connect(cmbFont, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
    connect(cmbFontSize, &QComboBox::currentTextChanged, this, &TfmFontSample::InputChange);
    connect(cmbForeColor, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
    connect(cmbBackColor, &QComboBox::currentIndexChanged, this, &TfmFontSample::InputChange);
}

TfmFontSample *TfmFontSample::CreateSample(const TComments &comments,
                                           const QVector<TColor> &entries, TFormatCode formatCode,
                                           QWidget *parent)
{
    return new TfmFontSample(comments, entries, std::move(formatCode), parent);
}

void TfmFontSample::FormCreate()
{
    cmbFont->addItems(FontFamilyNames(QFontDatabase::families()));
    cmbFont->setCurrentIndex(cmbFont->count() > 0 ? 0 : -1);
    cmbFontSize->addItems({"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                           "26", "28", "36", "48", "72", "96"});
    cmbFontSize->setCurrentIndex(6);
    lbFore->setText(Translate(QStringLiteral("Text")));
    lbBack->setText(Translate(QStringLiteral("Background")));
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
    FillColorBox(cmbForeColor);
    FillColorBox(cmbBackColor);
}

QVector<TColorBoxItem> TfmFontSample::ColorBoxColorGetColors() const
{
    QVector<TColorBoxItem> items;
    items.reserve(FColourEntries.size());
    for (const TColor colour : FColourEntries) {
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
    const QSignalBlocker blocker(box);
    box->clear();
    for (const TColorBoxItem &item : ColorBoxColorGetColors())
        box->addItem(Swatch(item.Colour), item.Name, QVariant::fromValue(item.Colour));
    box->setCurrentIndex(-1);
}

void TfmFontSample::showEvent(QShowEvent *event)
{
    if (!FShown) {
        FShown = true;
        FormShow();
    }
    QWidget::showEvent(event);
}

void TfmFontSample::FormShow()
{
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
    ApplySampleStyle();
}

int TfmFontSample::SampleFontSize() const
{
    bool isNumber = false;
    const int size = cmbFontSize->currentText().toInt(&isNumber);
    // A size below 1 cannot be shown and counts like a text that is no number.
    return isNumber && size > 0 ? size : 12;
}

void TfmFontSample::ApplySampleStyle()
{
    if (cmbFont->currentIndex() < 0 || cmbForeColor->currentIndex() < 0 ||
        cmbBackColor->currentIndex() < 0)
        return;
    QFont font = lbBody->font();
    font.setFamily(cmbFont->currentText());
    font.setPointSize(SampleFontSize());
    lbBody->setFont(font);
    const QColor text = ToQColor(cmbForeColor->currentData().value<TColor>());
    const QColor background = ToQColor(cmbBackColor->currentData().value<TColor>());
    SetColours(lbBody, text, background);

    QFont headerFont = font;
    headerFont.setBold(true);
    headerFont.setItalic(false);
    headerFont.setUnderline(false);
    headerFont.setStrikeOut(false);
    lbHeader->setFont(headerFont);
    SetColours(lbHeader, text, background);
}
