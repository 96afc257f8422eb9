#pragma once
// The texts that colour/ puts together for people take their words from the caller's catalogue
// through this function (English key in, text in the user's language out).

#include <QString>
#include <functional>

using TTranslateText = std::function<QString(const QString &)>;
