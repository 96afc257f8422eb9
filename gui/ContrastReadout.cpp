/*
 * Shows the contrast between a text colour and a background as labels that are built once.
 * SetColours stores the colours and size, then calls Retranslate. Retranslate computes every
 * figure from the stored fields, so a language change can redo all texts without new colours.
 */
#include "gui/ContrastReadout.h"

#include "colour/Contrast.h"
#include "lang/GUILang.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TContrastReadout::TContrastReadout(QWidget *parent) : QWidget(parent)
{
    lbRatio = new QLabel(this);
    QFont bold = lbRatio->font();
    bold.setBold(true);
    lbRatio->setFont(bold);
    lbApca = new QLabel(this);
    lbApca->setWordWrap(true);
    lbTextSize = new QLabel(this);
    lbTextSize->setWordWrap(true);

    auto *verdicts = new QGridLayout;
    verdicts->setContentsMargins(0, 0, 0, 0);
    verdicts->setHorizontalSpacing(16);
    verdicts->setVerticalSpacing(2);
    for (int i = 0; i < 5; ++i) {
        lbVerdict[i] = new QLabel(this);
        // The five verdicts fill a three-column grid: i / 3 is the row and i % 3 the column, so 0
        // to 2 go on row 0 and 3 to 4 on row 1.
        verdicts->addWidget(lbVerdict[i], i / 3, i % 3);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(lbRatio);
    layout->addLayout(verdicts);
    layout->addWidget(lbTextSize);
    layout->addWidget(lbApca);
}

void TContrastReadout::SetColours(TColor text, TColor background, int pointSize)
{
    FText = text;
    FBackground = background;
    FPointSize = pointSize;
    Retranslate();
}

void TContrastReadout::Retranslate()
{
    // The ratio is computed once, for the ratio line and the verdicts.
    const double ratio = ContrastRatio(FText, FBackground);
    lbRatio->setText(ContrastRatioLine(ratio, &Translate));
    const TWcagVerdicts v = WcagVerdicts(ratio);
    for (int i = 0; i < 5; ++i) {
        const bool passes = WcagVerdictPasses(v, i);
        // Each line reads as a tick (U+2713) or a cross (U+2717), then the translated name and
        // verdict.
        lbVerdict[i]->setText(QStringLiteral("%1 %2: %3")
                                  .arg(passes ? QChar(0x2713) : QChar(0x2717))
                                  .arg(Translate(QString::fromLatin1(WcagVerdictName(i))),
                                       WcagVerdictText(passes, &Translate)));
    }
    const auto kind = [](bool large) {
        return Translate(
            QString::fromLatin1(large ? "Text kind: large text" : "Text kind: normal text"));
    };
    lbTextSize->setText(
        Translate(QStringLiteral("Paragraph: %1, bold header: %2"))
            .arg(kind(IsLargeText(FPointSize, false)), kind(IsLargeText(FPointSize, true))));
    // APCA is computed from the two colours, not from the ratio, with text first and background
    // second.
    lbApca->setText(ApcaLine(ApcaContrast(FText, FBackground), &Translate));
}
