// Fuzzes the translation catalogue loader, then every language of a catalogue that loads.
#include "FuzzUtil.h"
#include "lang/GUILang.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The same input bytes are both the catalogue to load and, through the last probe, text to
    // translate.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        // A catalogue the loader rejects throws TLanguageError, which the outer catch accepts as a
        // normal outcome.
        TLanguage catalogue(bytes);
        const QStringList names = catalogue.GetLanguageNames();
        // The probes also include an empty string and up to the first 64 input bytes decoded as
        // UTF-8.
        const QStringList probes = {QStringLiteral("Options"), QStringLiteral("Save As..."),
                                    QStringLiteral("..."), QString(),
                                    QString::fromUtf8(bytes.left(64))};
        for (const QString &name : names) {
            catalogue.SetLanguage(name);
            // Every name the catalogue lists must become the current language when set.
            if (catalogue.CurrentLanguage() != name)
                fuzz::Fail("SetLanguage did not make the language current");
            for (const QString &probe : probes)
                (void)catalogue.Translate(probe);
        }
        try {
            // An unknown name may throw TLanguageError; any other exception leaves the function.
            catalogue.SetLanguage(QStringLiteral("\x01no such language"));
        } catch (const TLanguageError &) {
        }
    } catch (const TLanguageError &) {
    }
    return 0;
}
