#include "gui/ContrastReadout.h"

#include "colour/Contrast.h"
#include "lang/GUILang.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

const char *ApcaUseText(int level)
{
    switch (level) {
    case 90:
        return "preferred for body text";
    case 75:
        return "body text";
    case 60:
        return "content text other than body text";
    case 45:
        return "large text and headlines";
    case 30:
        return "spot text such as placeholders, and icons";
    case 15:
        return "non-text elements such as dividers only";
    default:
        return "not enough for any use";
    }
}

const char *WcagVerdictName(int index)
{
    static const char *const names[5] = {"AA normal text", "AAA normal text", "AA large text",
                                         "AAA large text", "UI components and graphics"};
    return index >= 0 && index < 5 ? names[index] : "";
}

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
    const double ratio = ContrastRatio(FText, FBackground);
    lbRatio->setText(
        Translate(QStringLiteral("Contrast ratio %1:1")).arg(ContrastRatioText(ratio)));
    const TWcagVerdicts v = WcagVerdicts(ratio);
    const bool passes[5] = {v.AANormal, v.AAANormal, v.AALarge, v.AAALarge, v.NonText};
    for (int i = 0; i < 5; ++i) {
        const QString verdict =
            Translate(QString::fromLatin1(passes[i] ? "Verdict: pass" : "Verdict: fail"));
        lbVerdict[i]->setText(
            QStringLiteral("%1 %2: %3")
                .arg(passes[i] ? QChar(0x2713) : QChar(0x2717))
                .arg(Translate(QString::fromLatin1(WcagVerdictName(i))), verdict));
    }
    const auto kind = [](bool large) {
        return Translate(
            QString::fromLatin1(large ? "Text kind: large text" : "Text kind: normal text"));
    };
    lbTextSize->setText(
        Translate(QStringLiteral("Paragraph: %1, bold header: %2"))
            .arg(kind(IsLargeText(FPointSize, false)), kind(IsLargeText(FPointSize, true))));
    const double lc = ApcaContrast(FText, FBackground);
    lbApca->setText(Translate(QStringLiteral("APCA Lc %1: %2"))
                        .arg(QString::number(lc, 'f', 1),
                             Translate(QString::fromLatin1(ApcaUseText(ApcaLevel(lc))))));
}
