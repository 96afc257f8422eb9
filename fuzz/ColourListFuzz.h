#pragma once
// The body of the three colour list reader targets: open the input as a file of the given
// extension; when it reads, save the list in the same format, open that again and require the
// same entries (a saved and reopened list has the same colours in the same order).

#include "FuzzUtil.h"
#include "colourlist/ColourList.h"

#include <functional>

namespace fuzz {

using TSaver = std::function<void(const QString &, const TColorList &)>;

inline void OpenAndRoundTrip(const char *inputName, const char *savedName, const TSaver &save,
                             const uint8_t *data, size_t size)
{
    const QString input = WriteInput(inputName, data, size);
    TColorList list;
    const QString message = OpenColorList(input, list);
    if (!message.isEmpty()) {
        if (list.Count() != 0)
            Fail("a failed read left entries in the list");
        return;
    }
    const QString saved = ScratchDir() + QLatin1Char('/') + QLatin1String(savedName);
    save(saved, list);
    TColorList again;
    if (!OpenColorList(saved, again).isEmpty())
        Fail("a saved list does not open");
    if (again.Entries() != list.Entries())
        Fail("a saved and reopened list has other entries");
}

} // namespace fuzz
