// The images kept in gui/images are what the generators draw: running them again gives the same
// pixels, so a change to a generator cannot go unnoticed with stale pictures committed.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(GeneratedImagesTest, CommittedImagesMatchTheGenerators)
{
    const QDir committed(qEnvironmentVariable("TINTOREL_SOURCE_DIR") + "/gui/images");
    ASSERT_TRUE(committed.exists());
    for (const char *generator : {MAKE_DARK_IMAGES, MAKE_APP_ICON}) {
        QTemporaryDir fresh;
        ASSERT_EQ(QProcess::execute(QString::fromLocal8Bit(generator), {fresh.path()}), 0);
        const QStringList names = QDir(fresh.path()).entryList({"*.png"}, QDir::Files);
        EXPECT_FALSE(names.isEmpty());
        for (const QString &name : names) {
            const QImage drawn(QDir(fresh.path()).filePath(name));
            const QImage kept(committed.filePath(name));
            ASSERT_FALSE(kept.isNull()) << qPrintable(name) << " is not in gui/images";
            EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32),
                      kept.convertToFormat(QImage::Format_ARGB32))
                << qPrintable(name);
        }
    }
    EXPECT_EQ(committed.entryList({"*.png"}, QDir::Files).size(), 20 + 6);

    // The scalable icon, byte for byte.
    QTemporaryDir fresh;
    ASSERT_EQ(QProcess::execute(QString::fromLocal8Bit(MAKE_APP_ICON), {fresh.path()}), 0);
    QFile drawn(QDir(fresh.path()).filePath("tintorel.svg")),
        kept(committed.filePath("tintorel.svg"));
    ASSERT_TRUE(drawn.open(QIODevice::ReadOnly));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "tintorel.svg is not in gui/images";
    EXPECT_EQ(drawn.readAll(), kept.readAll());
}
