/*
 * Turns a template parse error into a translated message for the user. Reason picks the sentence
 * for the error kind and fills in the notation or component name. TemplateErrorText puts the
 * character position in front, except for None and Empty, which point at no character.
 */
#include "gui/TemplateErrorText.h"

#include "lang/GUILang.h"

namespace {

QString Reason(const TTemplateError &error)
{
    switch (error.Kind) {
    case TTemplateError::None:
        return QString();
    case TTemplateError::Empty:
        return Translate(QStringLiteral("The template is empty."));
    case TTemplateError::Unclosed:
        return Translate(QStringLiteral("This { has no closing }."));
    case TTemplateError::StrayBrace:
        return Translate(QStringLiteral("This } has no opening { (write }} for a brace)."));
    case TTemplateError::EmptyPlaceholder:
        return Translate(QStringLiteral("The placeholder names no component."));
    case TTemplateError::UnknownNotation:
        return Translate(QStringLiteral("There is no notation \"%1\".")).arg(error.Name);
    case TTemplateError::UnknownComponent:
        return Translate(QStringLiteral("The notation %1 has no component \"%2\"."))
            .arg(error.Notation, error.Name);
    case TTemplateError::BadFormat:
        return Translate(
            QStringLiteral("After the colon comes a number of decimals (0-9), x or X."));
    case TTemplateError::HexNotByte:
        return Translate(
            QStringLiteral("x and X are for components that are whole numbers 0-255."));
    }
    // This is reached only for a Kind outside the listed cases, and gives an empty text.
    return QString();
}

} // namespace

QString TemplateErrorText(const TTemplateError &error)
{
    // None gives an empty text and Empty gives its sentence alone, with no position.
    if (error.Kind == TTemplateError::None || error.Kind == TTemplateError::Empty)
        return Reason(error);
    // Position counts from zero, so Position 0 is shown as "Character 1".
    return Translate(QStringLiteral("Character %1: %2"))
        .arg(QString::number(error.Position + 1), Reason(error));
}
