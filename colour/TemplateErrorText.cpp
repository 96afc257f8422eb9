/*
 * Builds the translated message for a template error. Reason picks the translated text of the
 * error kind and fills in the offending names. TemplateErrorText prefixes that text with the
 * one-based character position, except for None and Empty, which come back without a position.
 */
#include "colour/TemplateErrorText.h"

namespace {

QString Reason(const TTemplateError &error, const TTranslateText &translate)
{
    switch (error.Kind) {
    case TTemplateError::None:
        return QString();
    case TTemplateError::Empty:
        return translate(QStringLiteral("The template is empty."));
    case TTemplateError::Unclosed:
        return translate(QStringLiteral("This { has no closing }."));
    case TTemplateError::StrayBrace:
        return translate(QStringLiteral("This } has no opening { (write }} for a brace)."));
    case TTemplateError::EmptyPlaceholder:
        return translate(QStringLiteral("The placeholder names no component."));
    case TTemplateError::UnknownNotation:
        // The key is translated with its %1 still in place, so the catalogue entry keeps the
        // placeholder and the name is inserted afterwards.
        return translate(QStringLiteral("There is no notation \"%1\".")).arg(error.Name);
    case TTemplateError::UnknownComponent:
        return translate(QStringLiteral("The notation %1 has no component \"%2\"."))
            .arg(error.Notation, error.Name);
    case TTemplateError::BadFormat:
        return translate(
            QStringLiteral("After the colon comes a number of decimals (0-9), x or X."));
    case TTemplateError::HexNotByte:
        return translate(
            QStringLiteral("x and X are for components that are whole numbers 0-255."));
    }
    return QString();
}

} // namespace

QString TemplateErrorText(const TTemplateError &error, const TTranslateText &translate)
{
    if (error.Kind == TTemplateError::None || error.Kind == TTemplateError::Empty)
        return Reason(error, translate);
    // Position is zero-based, so an error at index 0 reads as Character 1.
    return translate(QStringLiteral("Character %1: %2"))
        .arg(QString::number(error.Position + 1), Reason(error, translate));
}
