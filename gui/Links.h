#pragma once
// The web addresses the program opens: the online help, our home page (the About box shows it)
// and the partner's site.

#include <QString>

inline const QString HelpUrl = QStringLiteral("https://tintorel.org/help");
inline const QString HomePageUrl = QStringLiteral("https://tintorel.org");
inline const QString PartnerUrl = QStringLiteral("https://orvalen.com");
