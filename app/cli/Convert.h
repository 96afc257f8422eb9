#pragma once
// `tintorel convert [FORMAT] [--from NOTATION] COLOUR...`: each colour as a code, one a line.

#include "app/cli/Command.h"

int RunConvert(const TArguments &arguments);
