// Opening and saving a large colour list in each readable format. ACO sections count at most
// 65535 colours, so that format is measured at its largest list.

#include "colourlist/ACOImpExp.h"
#include "colourlist/ColourList.h"
#include "colourlist/PaletteFiles.h"
#include "colourlist/TextColours.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using Saver = std::function<void(const QString &, const TColorList &)>;

// Distinct colours, every third one with a comment.
TColorList LargeList(int count)
{
    TColorList list;
    for (int i = 0; i < count; ++i)
        list.Append(TColor(i * 167u & 0xFFFFFF),
                    i % 3 == 0 ? QStringLiteral("swatch number %1").arg(i) : QString());
    return list;
}

void Save(benchmark::State &state, const char *extension, const Saver &save)
{
    // The list is built before the loop, so only the saving is timed.
    const TColorList list = LargeList(int(state.range(0)));
    // The directory and its file are removed when the function returns.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.") + extension);
    for (auto _ : state)
        save(fileName, list);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Open(benchmark::State &state, const char *extension, const Saver &save)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.") + extension);
    // The file is written once, untimed, and then only opening is measured.
    save(fileName, LargeList(int(state.range(0))));
    for (auto _ : state) {
        // A fresh list each time, so the count check sees a single open and not an accumulation.
        TColorList list;
        const QString message = OpenColorList(fileName, list);
        // An empty message means the open succeeded; a row count that differs from the saved count
        // also counts as a failure.
        if (!message.isEmpty() || list.Count() != state.range(0))
            state.SkipWithError("the list did not open");
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SaveAseColorList(const QString &fileName, const TColorList &list)
{
    SavePalette(fileName, TPaletteFormat::Ase, list, TCodeOptions(), QString());
}

// A stylesheet of about the given size: rules with custom properties in every syntax, comments,
// url() and selectors, a few colours repeating.
QString Stylesheet(qsizetype size)
{
    QString text;
    text.reserve(size + 200);
    // Whole rules are appended until the text reaches size, so the result is at least size and at
    // most one rule longer.
    for (int i = 0; text.size() < size; ++i) {
        // For example, c = 0x123456 gives "--brand: #123456" and rgb(86 52 18 / 80%): the low byte
        // comes first.
        const int c = i * 2654435761u & 0xFFFFFF;
        text += QStringLiteral(".card-%1 > .title:hover, #main .item-%1 {\n"
                               "  /* card %1, see the design notes */\n"
                               "  --brand-%1: #%2;\n"
                               "  color: rgb(%3 %4 %5 / 80%);\n"
                               "  background: url(images/bg-%1.png) no-repeat, "
                               "linear-gradient(to right, hsl(%6 50% 40%), transparent);\n"
                               "  border: 1px solid darkslategray;\n"
                               "  font: 14px/1.4 \"Helvetica Neue\", sans-serif;\n"
                               "}\n")
                    .arg(i)
                    .arg(c, 6, 16, QLatin1Char('0'))
                    .arg(c & 0xFF)
                    .arg(c >> 8 & 0xFF)
                    .arg(c >> 16 & 0xFF)
                    .arg(i % 360);
    }
    return text;
}

void TextColours(benchmark::State &state)
{
    const QString text = Stylesheet(state.range(0));
    const QByteArray bytes = text.toUtf8();
    qsizetype found = 0;
    for (auto _ : state) {
        const TColorPairs pairs = ReadTextColours(bytes);
        // Only the count from the last iteration is reported.
        found = pairs.size();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["colours"] = double(found);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK_CAPTURE(Save, Text, "txt", SaveTextColorList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, Text, "txt", SaveTextColorList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, Gpl, "gpl", SaveGplColorList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, Gpl, "gpl", SaveGplColorList)->Arg(100000)->Unit(benchmark::kMillisecond);
// ACO lists cannot go past MaxColors, so ACO is measured at that size; ASE uses the same size.
BENCHMARK_CAPTURE(Save, Aco, "aco", SaveAcoColorList)
    ->Arg(TACOReadWrite::MaxColors)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, Aco, "aco", SaveAcoColorList)
    ->Arg(TACOReadWrite::MaxColors)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Save, Ase, "ase", SaveAseColorList)
    ->Arg(TACOReadWrite::MaxColors)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, Ase, "ase", SaveAseColorList)
    ->Arg(TACOReadWrite::MaxColors)
    ->Unit(benchmark::kMillisecond);
// 5 << 20 is 5 242 880 characters. The stylesheet is ASCII, so it is the same number of UTF-8
// bytes.
BENCHMARK(TextColours)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
