/*
 * Builds the HTML export line by line in a TTextLinesWriter: a header row naming the notation,
 * then one row per list entry in list order with a sample cell, the code and the colour's comment.
 * HtmlEscape is applied to the notation name, each code and each comment before they go into the
 * page.
 */
#include "colourlist/HtmlFormat.h"

#include "colourlist/TextFormat.h"
#include "colourlist/TextLines.h"

QString HtmlEscape(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Escaped text goes only into element content here, where these four references suffice.
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QByteArray HtmlColorListPage(const TColorList &list, const TCodeOptions &options,
                             const QString &displayTypeName)
{
    TTextLinesWriter page;
    page.AddLine(u"<!DOCTYPE html>");
    page.AddLine(u"<html lang=\"en\">");
    page.AddLine(u"<head>");
    page.AddLine(u"<meta charset=\"UTF-8\">");
    page.AddLine(QStringLiteral("<title>%1 - Colour List</title>").arg(u"Tintorel"));
    page.AddLine(u"</head>");
    page.AddLine(u"<body>");
    page.AddLine(u"<table style=\"text-align:left; font-family:Verdana, Courier, monospace; "
                 u"border-collapse:separate; border-spacing:2ex 0.5ex;\">");
    page.AddLine(u"<tr>");
    page.AddLine(u"<th>Colour Sample</th>");
    page.AddLine(QStringLiteral("<th>%1 Colour Code</th>").arg(HtmlEscape(displayTypeName)));
    page.AddLine(u"<th>Comment</th>");
    page.AddLine(u"</tr>");
    for (const TColor colour : list.Entries()) {
        page.AddLine(u"<tr>");
        // The sample cell holds no text; it shows the colour only through its background style.
        page.AddLine(
            QStringLiteral("<td style=\"background-color:#%1\"></td>").arg(UpperHexRGB(colour)));
        page.AddLine(
            QStringLiteral("<td>%1</td>").arg(HtmlEscape(FormatColorCode(colour, false, options))));
        // Entries of the same colour repeat the same comment, since comments belong to colours.
        page.AddLine(
            QStringLiteral("<td>%1</td>").arg(HtmlEscape(list.Comments().GetComment(colour))));
        page.AddLine(u"</tr>");
    }
    page.AddLine(u"</table>");
    page.AddLine(u"</body>");
    page.AddLine(u"</html>");
    return page.Bytes();
}
