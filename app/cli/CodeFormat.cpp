#include "app/cli/CodeFormat.h"

#include "colour/ColourComponents.h"
#include "gui/TemplateErrorText.h"
#include "lang/GUILang.h"

#include <QCommandLineParser>
#include <QJsonDocument>

const QStringList &NotationNames()
{
    static const QStringList names = {
        QStringLiteral("hex"),    QStringLiteral("rgb"),    QStringLiteral("rgb01"),
        QStringLiteral("rgbint"), QStringLiteral("hsv"),    QStringLiteral("hsl"),
        QStringLiteral("hsl255"), QStringLiteral("hsl240"), QStringLiteral("hwb"),
        QStringLiteral("cmy"),    QStringLiteral("cmyk"),   QStringLiteral("tcolor"),
        QStringLiteral("lab"),    QStringLiteral("lch"),    QStringLiteral("oklab"),
        QStringLiteral("oklch"),  QStringLiteral("p3"),     QStringLiteral("template")};
    static_assert(DisplayTypeCount == 18);
    return names;
}

int NotationIndex(const QString &name)
{
    return int(NotationNames().indexOf(name.toLower()));
}

TCodeFormatOptions::TCodeFormatOptions()
    : FNotation({QStringLiteral("n"), QStringLiteral("notation")}, QString(),
                QStringLiteral("NOTATION")),
      FCss(QStringLiteral("css")), FLower(QStringLiteral("lower")),
      FSeparator(QStringLiteral("separator"), QString(), QStringLiteral("SEPARATOR")),
      FTemplate({QStringLiteral("t"), QStringLiteral("template")}, QString(),
                QStringLiteral("TEMPLATE")),
      FJson(QStringLiteral("json"))
{
}

void TCodeFormatOptions::AddTo(QCommandLineParser &parser) const
{
    auto add = [&parser](QCommandLineOption option, const char *description) {
        option.setDescription(Translate(QString::fromUtf8(description)));
        parser.addOption(option);
    };
    QCommandLineOption notation = FNotation;
    notation.setDescription(
        Translate(QStringLiteral("Notation of the codes (default hex): %1."))
            .arg(NotationNames().join(u' ')));
    parser.addOption(notation);
    add(FCss, "Writes the CSS form of the notation.");
    add(FLower, "Writes the codes in lower case.");
    add(FSeparator, "Separator between the components: space, comma (default) or semicolon.");
    add(FTemplate, "Writes the codes with this template, such as \"rgb({r}, {g}, {b})\".");
    add(FJson, "Writes one JSON object per colour, one a line, with the colour in every "
               "notation.");
}

bool TCodeFormatOptions::Read(const QCommandLineParser &parser, TCodeFormat &format,
                              QString &error) const
{
    format = TCodeFormat();
    if (parser.isSet(FNotation)) {
        const QString name = parser.value(FNotation);
        format.Options.DisplayType = NotationIndex(name);
        if (format.Options.DisplayType < 0) {
            error = Translate(QStringLiteral("Unknown notation \"%1\"; the notations are: %2."))
                        .arg(name, NotationNames().join(u' '));
            return false;
        }
    }
    if (parser.isSet(FTemplate)) {
        const TCodeTemplate codeTemplate(parser.value(FTemplate));
        if (!codeTemplate.IsValid()) {
            error = TemplateErrorText(codeTemplate.Error());
            return false;
        }
        if (parser.isSet(FNotation) && format.Options.DisplayType != dtTemplate) {
            error = Translate(QStringLiteral("-t writes a template; -n names another notation."));
            return false;
        }
        format.Options.DisplayType = dtTemplate;
        format.Options.Template = codeTemplate.Text();
    }
    if (parser.isSet(FSeparator)) {
        const QString name = parser.value(FSeparator).toLower();
        if (name == u"space")
            format.Options.Separator = SeparatorText(false, false, true);
        else if (name == u"comma")
            format.Options.Separator = SeparatorText(true, false, false);
        else if (name == u"semicolon")
            format.Options.Separator = SeparatorText(false, true, false);
        else {
            error = Translate(QStringLiteral(
                                  "Unknown separator \"%1\"; it is space, comma or semicolon."))
                        .arg(parser.value(FSeparator));
            return false;
        }
    }
    format.Options.Lowercase = parser.isSet(FLower);
    format.Css = parser.isSet(FCss);
    format.Json = parser.isSet(FJson);
    return true;
}

QString FormatCode(TColor colour, const TCodeFormat &format)
{
    return FormatColorCode(colour, format.Css, format.Options);
}

QJsonObject CodeJson(TColor colour, const TCodeFormat &format)
{
    QJsonObject object;
    TCodeOptions options = format.Options;
    for (int type = 0; type < DisplayTypeCount; ++type) {
        if (type == dtTemplate)
            continue;
        options.DisplayType = type;
        const QString code = FormatColorCode(colour, true, options);
        const QString &name = NotationNames().at(type);
        if (type == dtHEX) {
            object.insert(name, code);
            continue;
        }
        QJsonObject notation{{QStringLiteral("code"), code}};
        if (const TComponentNotation *components = FindComponentNotation(name)) {
            double values[4];
            ComponentValues(colour, *components, values);
            for (size_t i = 0; i < components->Components.size(); ++i)
                notation.insert(QLatin1StringView(components->Components[i].Name), values[i]);
        }
        object.insert(name, notation);
    }
    if (format.Options.DisplayType == dtTemplate)
        object.insert(QStringLiteral("template"), FormatCode(colour, format));
    return object;
}

QByteArray JsonLine(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
