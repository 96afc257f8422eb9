#pragma once
// `tintorel contrast [--json] TEXT BACKGROUND`: the WCAG 2 ratio with its five verdicts and the
// APCA Lc of text on background.

#include "app/cli/Command.h"

int RunContrast(const TArguments &arguments);
