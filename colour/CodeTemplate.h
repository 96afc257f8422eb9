#pragma once
// The user's code template: text with placeholders that name a notation and a component.
//
//   rgb({r}, {g}, {b})       #{r:x}{g:x}{b:x}       oklch({oklch.l:1}% {oklch.c:3} {oklch.h:0})
//
// Text outside braces is copied as it stands; "{{" and "}}" give "{" and "}". A placeholder is
// {component}, {notation.component}, {component:format} or {notation.component:format}:
// - notation: rgb rgb01 rgbint hsv hsl hsl255 hsl240 hwb cmy cmyk tcolor lab lch oklab oklch p3
//   (any letter case); without one, rgb;
// - component: a letter of the notation (r g b, h s v, h s l, h w b, c m y k, l a b, l c h,
//   value for rgbint and tcolor); the units are those of the notation's code;
// - format: a number of decimals 0-9 (rounded, ties to even), or x / X for two hexadecimal
//   digits (lower / upper case) of a component that is a whole number 0-255. Without a format
//   the component has the decimals its notation's code prints.
// The template is written out exactly; the separator, case and CSS options do not change it.

#include "colour/ColourModel.h"

#include <QList>
#include <QString>

struct TComponentNotation;

// What is wrong with a template and where: Position is the index (from 0) of the first
// character in question; Name the notation or component not known, Notation its notation.
struct TTemplateError
{
    enum TKind {
        None,
        Empty,           // the template is empty
        Unclosed,        // "{" without "}"
        StrayBrace,      // "}" without "{"
        EmptyPlaceholder, // "{}" or "{:2}"
        UnknownNotation, // Name
        UnknownComponent, // Name in Notation
        BadFormat,       // after ":" neither 0-9 nor x / X
        HexNotByte,      // x / X for a component that is not a whole number 0-255
    };
    TKind Kind = None;
    int Position = 0;
    QString Name;
    QString Notation;
};

class TCodeTemplate
{
public:
    explicit TCodeTemplate(const QString &text = QString());
    const QString &Text() const { return FText; }
    bool IsValid() const { return FError.Kind == TTemplateError::None; }
    const TTemplateError &Error() const { return FError; }
    // The code of colour; empty when the template is not valid.
    QString Format(TColor colour) const;

private:
    struct TPiece
    {
        QString Literal; // copied when Notation is null
        const TComponentNotation *Notation = nullptr;
        int Component = 0;
        int Decimals = 0;
        char Hex = 0; // 'x', 'X' or 0
    };
    void Parse();
    TTemplateError ParsePlaceholder(qsizetype start, qsizetype end, TPiece &piece) const;

    QString FText;
    TTemplateError FError;
    QList<TPiece> FPieces;
};

// The template a fresh settings file holds.
QString DefaultCodeTemplate();

// The code of colour under the template text (empty when not valid); the last template parsed
// is kept, so formatting many colours under one template parses it once.
QString FormatTemplateCode(TColor colour, const QString &templateText);
