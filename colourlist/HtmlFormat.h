#pragma once
// The colour list exported as a web page: one table row per entry with a sample cell, the code
// in the chosen notation and the comment.

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// The text with &, <, > and " replaced by their character references.
QString HtmlEscape(QStringView text);

// The whole page, UTF-8 with CR LF after every line. Codes and comments are escaped, so a
// comment read from a palette cannot add markup or script to the page.
QByteArray HtmlColorListPage(const TColorList &list, const TCodeOptions &options,
                             const QString &displayTypeName);
