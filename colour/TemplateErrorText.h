#pragma once
// The translated text of a mistake in a code template: "Character N: reason".

#include "colour/CodeTemplate.h"
#include "colour/TranslateText.h"

#include <QString>

QString TemplateErrorText(const TTemplateError &error, const TTranslateText &translate);
