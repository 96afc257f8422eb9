#include "ListFixture.h"

#include "colourlist/TextColours.h"
