#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

// fontconfig keeps one current configuration, set once however many threads ask for it; Qt's
// font database takes the same one.
TFontWarmUp::TFontWarmUp() : FThread([] { FcInit(); }) {}

TFontWarmUp::~TFontWarmUp()
{
    Wait();
}

void TFontWarmUp::Wait()
{
    if (FThread.joinable())
        FThread.join();
}
