// Replays the fuzz seeds and the reproducers of past findings through the fuzz targets' own
// checks: a broken property or a crash fails the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

// Each fuzz target's entry point for one input. The return value is ignored here, so only the
// target's own checks, or a crash, can fail a replay.
extern "C" int FuzzOne_text(const uint8_t *, size_t);
extern "C" int FuzzOne_aco(const uint8_t *, size_t);
extern "C" int FuzzOne_gpl(const uint8_t *, size_t);
extern "C" int FuzzOne_ini(const uint8_t *, size_t);
extern "C" int FuzzOne_catalogue(const uint8_t *, size_t);
extern "C" int FuzzOne_code(const uint8_t *, size_t);
extern "C" int FuzzOne_ase(const uint8_t *, size_t);
extern "C" int FuzzOne_textcolours(const uint8_t *, size_t);

namespace {

// Pairs a target's folder suffix with its entry point. Name also becomes the suffix of each
// instance's test name.
struct TTarget
{
    const char *Name;
    int (*Run)(const uint8_t *, size_t);
};

class FuzzReplay : public testing::TestWithParam<TTarget>
{
};

TEST_P(FuzzReplay, SeedsAndReproducersPass)
{
    // The seed folders are found under the source tree named by this variable. If it is unset or
    // empty, the test fails here at once.
    const QString root = qEnvironmentVariable("TINTOREL_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty());
    int replayed = 0;
    for (const char *folder : {"corpus", "regressions"}) {
        // For the target "gpl" this visits ROOT/fuzz/corpus/fuzz_gpl and then
        // ROOT/fuzz/regressions/fuzz_gpl. A folder that does not exist lists no files and adds
        // nothing.
        const QDir dir(QString("%1/fuzz/%2/fuzz_%3").arg(root, folder, GetParam().Name));
        // Files are sorted by name, so the replay order, and with it the first failing input, is
        // the same on every run.
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = file.readAll();
            // Any failure raised inside the target during this replay is reported with the file's
            // path.
            SCOPED_TRACE(dir.filePath(name).toStdString());
            GetParam().Run(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size());
            ++replayed;
        }
    }
    // Fails when no file was found anywhere, so a wrong root or empty folders cannot pass
    // unnoticed.
    EXPECT_GT(replayed, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         testing::Values(TTarget{"text", FuzzOne_text}, TTarget{"aco", FuzzOne_aco},
                                         TTarget{"gpl", FuzzOne_gpl}, TTarget{"ini", FuzzOne_ini},
                                         TTarget{"catalogue", FuzzOne_catalogue},
                                         TTarget{"code", FuzzOne_code}, TTarget{"ase", FuzzOne_ase},
                                         TTarget{"textcolours", FuzzOne_textcolours}),
                         [](const testing::TestParamInfo<TTarget> &run) {
                             // Names the instances after the target, for example
                             // Targets/FuzzReplay.SeedsAndReproducersPass/gpl.
                             return std::string(run.param.Name);
                         });

} // namespace
