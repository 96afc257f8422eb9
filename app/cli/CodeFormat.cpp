/*
 * Maps the command line's notation names to display-type indices and reads the options into a
 * TCodeFormat. It then formats a colour either as one code or as a JSON object covering every
 * notation. The JSON form walks all display types. Where a component notation is found under the
 * same name, it adds that notation's component values.
 */
#include "app/cli/CodeFormat.h"

#include "colour/ColourComponents.h"
#include "colour/TemplateErrorText.h"
#include "lang/GUILang.h"

#include <QJsonDocument>

const QStringList &NotationNames()
{
    // A name's position is its display-type index, so this order must follow the display types;
    // the static_assert below checks only the count.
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
    // The lookup ignores case and gives -1 for an unknown name; for example, "OKLCH" gives 15.
    return int(NotationNames().indexOf(name.toLower()));
}

QString NotationList()
{
    return NotationNames().join(u' ');
}

QString UnknownNotationText(const QString &name, const QString &notations)
{
    return Translate(QStringLiteral("Unknown notation \"%1\"; the notations are: %2."))
        .arg(name, notations);
}

bool ReadCodeFormat(const TArguments &arguments, TCodeFormat &format, QString &error)
{
    // Starting from defaults means any option not given keeps TCodeFormat's default value.
    format = TCodeFormat();
    const bool notation = arguments.IsSet("notation");
    if (notation) {
        const QString name = arguments.Value("notation");
        format.Options.DisplayType = NotationIndex(name);
        if (format.Options.DisplayType < 0) {
            error = UnknownNotationText(name, NotationList());
            return false;
        }
    }
    if (arguments.IsSet("template")) {
        const TCodeTemplate codeTemplate(arguments.Value("template"));
        // The template's validity is checked before any clash with -n, so a bad template reports
        // its own error first.
        if (!codeTemplate.IsValid()) {
            error = TemplateErrorText(codeTemplate.Error(), &Translate);
            return false;
        }
        // -t may be combined with "-n template", but not with another notation.
        if (notation && format.Options.DisplayType != dtTemplate) {
            error = Translate(QStringLiteral("-t writes a template; -n names another notation."));
            return false;
        }
        format.Options.DisplayType = dtTemplate;
        format.Options.Template = codeTemplate.Text();
    }
    if (arguments.IsSet("separator")) {
        const QString name = arguments.Value("separator").toLower();
        // Separator names are compared in lowercase, so "Comma" is accepted as well.
        if (name == u"space")
            format.Options.Separator = SeparatorText(false, false, true);
        else if (name == u"comma")
            format.Options.Separator = SeparatorText(true, false, false);
        else if (name == u"semicolon")
            format.Options.Separator = SeparatorText(false, true, false);
        else {
            error = Translate(QStringLiteral(
                                  "Unknown separator \"%1\"; it is space, comma or semicolon."))
                        .arg(arguments.Value("separator"));
            return false;
        }
    }
    format.Options.Lowercase = arguments.IsSet("lower");
    format.Css = arguments.IsSet("css");
    format.Json = arguments.IsSet("json");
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
    // The template type is skipped here. HEX is stored as a plain string, and each other notation
    // becomes an object with "code" and any component values.
    for (int type = 0; type < DisplayTypeCount; ++type) {
        if (type == dtTemplate)
            continue;
        options.DisplayType = type;
        // These codes always use the CSS form, whatever format.Css says.
        const QString code = FormatColorCode(colour, true, options);
        const QString &name = NotationNames().at(type);
        if (type == dtHEX) {
            object.insert(name, code);
            continue;
        }
        QJsonObject notation{{QStringLiteral("code"), code}};
        if (const TComponentNotation *components = FindComponentNotation(name)) {
            // ComponentValues writes one value per component into this four-place array.
            double values[4];
            ComponentValues(colour, *components, values);
            for (size_t i = 0; i < components->Components.size(); ++i)
                notation.insert(QLatin1StringView(components->Components[i].Name), values[i]);
        }
        object.insert(name, notation);
    }
    // The template entry appears only when the template was chosen, and it follows format.Css.
    if (format.Options.DisplayType == dtTemplate)
        object.insert(QStringLiteral("template"), FormatCode(colour, format));
    return object;
}

QByteArray JsonLine(const QJsonObject &object)
{
    // One compact object followed by a newline, so each colour takes one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
