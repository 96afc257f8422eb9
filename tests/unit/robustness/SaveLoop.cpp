// Saves a large colour list in the three list formats and a large settings file, either once or
// for ever, alternating between two generations of content. The kill test runs it and stops it
// with SIGKILL at random moments.
//   robustness_saver DIR once GENERATION   writes generation 0 or 1 once
//   robustness_saver DIR loop              writes generation 1, 0, 1, ... until killed; prints "r"
//                                          when it starts saving, then "b"/"e" around each save
#include "colourlist/ColourList.h"
#include "settings/IniFile.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Generation 1 is longer than generation 0, so a cut-off new file never equals the old one.
TColorList MakeList(int generation)
{
    TColorList list;
    const int count = generation == 0 ? 20000 : 30000;
    for (int i = 0; i < count; ++i) {
        const TColor colour = (TColor(i) * 7919u + TColor(generation) * 104729u) & 0xFFFFFFu;
        list.Append(
            colour,
            i % 3 == 0
                ? QStringLiteral("generation %1 entry %2 with a comment").arg(generation).arg(i)
                : QString());
    }
    return list;
}

TIniFile MakeSettings(int generation)
{
    TIniFile ini;
    const QString main = QStringLiteral("Main");
    ini.WriteInteger(main, QStringLiteral("Separator"), 44 + generation);
    ini.WriteBool(main, QStringLiteral("AutoSave"), generation == 1);
    ini.WriteString(main, QStringLiteral("Language"), QStringLiteral("English"));
    const int keys = generation == 0 ? 3000 : 4000;
    for (int i = 0; i < keys; ++i)
        ini.WriteString(QStringLiteral("Extra%1").arg(i % 10), QStringLiteral("Key%1").arg(i),
                        QStringLiteral("value of generation %1 number %2").arg(generation).arg(i));
    return ini;
}

// Each save is bracketed by "b" and "e" on standard output, written unbuffered, so that the
// killer can tell whether the kill fell inside a save.
template <typename Save> void Bracketed(Save save)
{
    (void)!write(1, "b", 1);
    save();
    (void)!write(1, "e", 1);
}

void SaveAll(const QString &dir, const TColorList &list, const TIniFile &ini)
{
    Bracketed([&] { SaveTextColorList(dir + QStringLiteral("/list.txt"), list); });
    Bracketed([&] { SaveAcoColorList(dir + QStringLiteral("/list.aco"), list); });
    Bracketed([&] { SaveGplColorList(dir + QStringLiteral("/list.gpl"), list); });
    Bracketed([&] { ini.Save(dir + QStringLiteral("/settings.ini")); });
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR once GENERATION | DIR loop\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (std::strcmp(argv[2], "once") == 0 && argc == 4) {
        const int generation = std::strcmp(argv[3], "1") == 0 ? 1 : 0;
        SaveAll(dir, MakeList(generation), MakeSettings(generation));
        return 0;
    }
    if (std::strcmp(argv[2], "loop") != 0)
        return 2;
    const TColorList lists[2] = {MakeList(0), MakeList(1)};
    const TIniFile settings[2] = {MakeSettings(0), MakeSettings(1)};
    (void)!write(1, "r", 1); // ready: the saves start now
    for (int generation = 1;; generation ^= 1)
        SaveAll(dir, lists[generation], settings[generation]);
}
