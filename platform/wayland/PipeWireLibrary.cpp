#include "platform/wayland/PipeWireLibrary.h"

#include "platform/PlatformText.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Unavailable(const char *reason)
{
    throw std::runtime_error(
        PlatformText(QStringLiteral("the screen stream could not be opened")).toStdString() + " (" +
        (reason ? reason : "libpipewire-0.3.so.0") + ")");
}

TPipeWire Open()
{
    // Kept open for the rest of the run: the streams' thread may still be ending at exit.
    void *library = dlopen("libpipewire-0.3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        Unavailable(dlerror());
    TPipeWire pw;
#define TINTOREL_PIPEWIRE_RESOLVE(name)                                                            \
    pw.name = reinterpret_cast<decltype(pw.name)>(dlsym(library, #name));                          \
    if (!pw.name)                                                                                  \
        Unavailable(dlerror());
    TINTOREL_PIPEWIRE_FUNCTIONS(TINTOREL_PIPEWIRE_RESOLVE)
#undef TINTOREL_PIPEWIRE_RESOLVE
    pw.pw_init(nullptr, nullptr);
    return pw;
}

} // namespace

const TPipeWire &PipeWire()
{
    static const TPipeWire pw = Open(); // a failed open throws and is tried again next time
    return pw;
}
