#include "platform/OS.h"

void TScreenFreezer::Freeze()
{
    if (FFrozen)
        return;
    DoFreeze();
    FFrozen = true;
}

void TScreenFreezer::Unfreeze()
{
    if (!FFrozen)
        return;
    DoUnfreeze();
    FFrozen = false;
}

void TScreenFreezer::Toggle()
{
    if (FFrozen)
        Unfreeze();
    else
        Freeze();
}
