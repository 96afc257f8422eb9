// The program's CSS against a real browser: chromium headless loads one page that tries every code
// (CSS.supports, and the computed colour of an element in 8 bits) and writes its
// answers into the page, which --dump-dom prints.

#include "CssCases.h"

#include "colour/ColourCode.h"
#include "colour/ColourParser.h"
#include "colourlist/CodeExports.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Blacks, whites and greys at the rounding edges, primaries, a web framework's palette, named
// colours and a few others.
constexpr quint32 TestRgbs[] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0x808080,
    0x7F7F7F, 0x010101, 0xFEFEFE, 0xFF8000, 0x4D4D4D, 0x4C4C4C, 0x123456, 0xABCDEF, 0x0D6EFD,
    0xF9FAFB, 0x6610F2, 0x198754, 0xDC3545, 0xFFC107, 0x0DCAF0, 0x212529, 0xC0FFEE, 0xBADA55,
    0x7FFF00, 0x8B4513, 0x2E8B57, 0x4682B4, 0xD2691E, 0xFA8072, 0x9400D3, 0x00CED1, 0xB22222,
    0x556B2F, 0xFFD700, 0x708090, 0x010203, 0xFDFEFF, 0x3F3F3F, 0xE0E0E1};

// The notations with a CSS form browsers know (CMYK's is no browser's) and the separators.
constexpr int CssTypes[] = {dtHEX, dtRGB,   dtHSL,   dtHWB,      dtLab,
                            dtLCh, dtOKLab, dtOKLCH, dtDisplayP3};
const char *const Separators[] = {", ", "; ", " "};

TCodeOptions Options(int type, const char *separator)
{
    TCodeOptions options;
    options.DisplayType = type;
    options.Separator = QString::fromLatin1(separator);
    return options;
}

QString Hex(TColor colour)
{
    return FormatColorCode(colour, true, Options(dtHEX, " "));
}

// One thing the page tries: a colour code, or a custom property of one of the page's styles
// (read through an element inside the style's scope).
struct TProbe
{
    QString Code;     // a colour code, or empty
    QString Scope;    // the id of the element the style applies to
    QString Property; // "--name"
    TColor Expected = 0;
    bool CheckColour = true;
    QString What; // what a failure reports
};

struct TAnswer
{
    bool Supported = false;
    std::optional<TColor> Colour; // the computed colour; nothing when it is no sRGB colour
};

// The page: the styles, then a script that answers each probe with "S RRGGBB" (S 1 when the
// browser takes the code, a property's computed colour is not the scope's own), or "S x".
QString Page(const QList<TProbe> &probes, const QString &styles, const QStringList &scopes)
{
    QJsonArray items;
    for (const TProbe &p : probes)
        items.append(QJsonArray{p.Code, p.Scope, p.Property});
    QString body;
    for (const QString &scope : scopes)
        body += QStringLiteral("<div id=\"%1\"></div>").arg(scope);
    QString json = QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
    json.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return QStringLiteral(R"(<!DOCTYPE html>
<html><head><style>
div { color: rgba(1, 2, 3, 0.5); }
#probe { --bs-text-opacity: 1; }
%1
</style></head><body>%2<div id="probe"></div><div id="srgb"></div><pre id="out"></pre><script>
const items = %3;
const probe = document.getElementById('probe');
const srgb = document.getElementById('srgb');
const unset = 'rgba(1, 2, 3, 0.5)';
// A computed colour in 8 bits: rgb()'s own whole numbers, or else the browser's conversion of
// the colour to sRGB, rounded as CSS rounds (halves up).
function eightBit(computed) {
  let m = /^rgba?\((\d+), (\d+), (\d+)/.exec(computed);
  if (!m) {
    srgb.style.color = '';
    srgb.style.color = 'color(from ' + computed + ' srgb r g b)';
    const c = /^color\(srgb (\S+) (\S+) ([^ )]+)/.exec(getComputedStyle(srgb).color);
    if (!c)
      return 'x';
    m = [0, c[1], c[2], c[3]].map(
        v => Math.min(255, Math.max(0, Math.floor(parseFloat(v) * 255 + 0.5))));
  }
  return ((m[1] << 16) | (m[2] << 8) | m[3]).toString(16).padStart(6, '0');
}
const lines = [];
for (const [code, scope, property] of items) {
  let ok, computed;
  if (code) {
    ok = CSS.supports('color', code);
    probe.style.color = '';
    probe.style.color = code;
    computed = getComputedStyle(probe).color;
  } else {
    const e = document.createElement('div');
    document.getElementById(scope).appendChild(e);
    e.style.color = 'var(' + property + ')';
    computed = getComputedStyle(e).color;
    ok = computed !== unset;
  }
  lines.push((ok ? '1 ' : '0 ') + eightBit(computed));
}
document.getElementById('out').textContent = lines.join('\n');
</script></body></html>
)")
        .arg(styles, body, json);
}

// The children of this process, orphans included (the test is their subreaper).
QList<pid_t> Children()
{
    QList<pid_t> children;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : file.readAll().split(' '))
            if (!pid.trimmed().isEmpty())
                children.append(pid_t(pid.trimmed().toInt()));
    }
    return children;
}

// Runs chromium headless on the page and returns the text it wrote, or an error. Every process
// the browser started is gone when this returns: they are killed and reaped, orphans included.
std::optional<QString> RunBrowser(const QString &chromium, const QString &html, QString &error)
{
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("page.html")));
    if (!dir.isValid() || !page.open(QIODevice::WriteOnly) || page.write(html.toUtf8()) < 0) {
        error = QStringLiteral("cannot write the page");
        return std::nullopt;
    }
    page.close();
    const QByteArray out = dir.filePath(QStringLiteral("dom.html")).toLocal8Bit();
    const QByteArray home = dir.path().toLocal8Bit();
    const QByteArray profile =
        "--user-data-dir=" + dir.filePath(QStringLiteral("profile")).toLocal8Bit();
    const QByteArray url = "file://" + page.fileName().toLocal8Bit();
    const QByteArray program = chromium.toLocal8Bit();
    const char *const argv[] = {program.constData(),
                                "--headless",
                                "--no-sandbox",
                                "--disable-gpu",
                                "--no-first-run",
                                "--disable-extensions",
                                "--disable-crash-reporter",
                                "--disable-breakpad",
                                profile.constData(),
                                "--dump-dom",
                                url.constData(),
                                nullptr};

    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int fd = open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_WRONLY);
        dup2(fd, 1);
        dup2(null, 2);
        setenv("HOME", home.constData(), 1);
        execv(argv[0], const_cast<char *const *>(argv));
        _exit(127);
    }
    int status = 0;
    if (pid > 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    if (pid > 0)
        kill(-pid, SIGKILL);
    for (QList<pid_t> children = Children(); !children.isEmpty(); children = Children())
        for (const pid_t child : children) {
            kill(child, SIGKILL);
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = QStringLiteral("chromium failed (status %1)").arg(status);
        return std::nullopt;
    }
    QFile dom(QString::fromLocal8Bit(out));
    if (!dom.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("no page printed");
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(dom.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<pre id=\"out\">([^<]*)</pre>")).match(text);
    if (!m.hasMatch()) {
        error = QStringLiteral("the page wrote no answers");
        return std::nullopt;
    }
    return m.captured(1);
}

QList<TAnswer> Ask(const QList<TProbe> &probes, const QString &styles, const QStringList &scopes)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        return {};
    QString error;
    const std::optional<QString> text = RunBrowser(chromium, Page(probes, styles, scopes), error);
    EXPECT_TRUE(text.has_value()) << error.toStdString();
    if (!text)
        return {};
    QList<TAnswer> answers;
    for (const QString &line : text->split(u'\n')) {
        TAnswer a;
        a.Supported = line.startsWith(u'1');
        bool ok = false;
        const uint rgb = line.mid(2).toUInt(&ok, 16);
        if (ok)
            a.Colour = CssCaseColour(rgb);
        answers.append(a);
    }
    EXPECT_EQ(answers.size(), probes.size());
    return answers;
}

// Compares every answer with its probe; reports the first few failures in full and the count.
void Check(const QList<TProbe> &probes, const QList<TAnswer> &answers)
{
    int failures = 0;
    for (qsizetype i = 0; i < std::min(probes.size(), answers.size()); ++i) {
        const TProbe &p = probes[i];
        const TAnswer &a = answers[i];
        QString problem;
        if (!a.Supported)
            problem = QStringLiteral("refused");
        else if (!a.Colour)
            problem = QStringLiteral("no computed colour");
        else if (p.CheckColour && *a.Colour != p.Expected)
            problem =
                QStringLiteral("computed %1, expected %2").arg(Hex(*a.Colour), Hex(p.Expected));
        if (problem.isEmpty())
            continue;
        if (++failures <= 25)
            ADD_FAILURE() << p.What.toStdString() << ": " << problem.toStdString();
    }
    EXPECT_EQ(failures, 0) << "of " << probes.size();
}

class CssBrowser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
            GTEST_SKIP() << "chromium is not installed (scripts/deps.sh installs it)";
    }
};

TProbe CodeProbe(const QString &code, TColor expected, bool checkColour, const QString &what)
{
    TProbe p;
    p.Code = code;
    p.Expected = expected;
    p.CheckColour = checkColour;
    p.What = what + QStringLiteral(" ") + code;
    return p;
}

} // namespace

// Every CSS form the program prints, in every notation with every separator: the browser takes
// it, and computes the colour the program reads from it (the colour itself, but for the whole
// numbers of hsl() and hwb()).
TEST_F(CssBrowser, EveryCssFormIsTaken)
{
    QList<TProbe> probes;
    for (const quint32 rgb : TestRgbs)
        for (const int type : CssTypes)
            for (const char *separator : Separators) {
                const TColor colour = CssCaseColour(rgb);
                const QString code = FormatColorCode(colour, true, Options(type, separator));
                const std::optional<TColorResult> read = ParseCssColor(code);
                ASSERT_TRUE(read.has_value()) << code.toStdString();
                probes.append(CodeProbe(code, read->Colour, true,
                                        QStringLiteral("%1 as %2").arg(Hex(colour)).arg(type)));
                EXPECT_TRUE(read->Colour == colour || type == dtHSL || type == dtHWB)
                    << code.toStdString();
            }
    Check(probes, Ask(probes, QString(), {}));
}

// Every code file: each custom property's computed colour is its entry's colour; JSON's codes
// alike.
TEST_F(CssBrowser, ExportsCarryTheListColours)
{
    TColorList list;
    for (const quint32 rgb : TestRgbs)
        list.Append(CssCaseColour(rgb), QStringLiteral("c%1").arg(rgb, 6, 16, QLatin1Char('0')));
    const QList<TColor> colours = list.Entries();

    QList<TProbe> probes;
    QString styles;
    QStringList scopes;
    // A file's properties, as declared in it: "--name: CODE;" (SCSS's "$name: CODE;").
    const QRegularExpression declaration(QStringLiteral("^\\s*(--|\\$)([a-z0-9-]+): ([^;]*);"),
                                         QRegularExpression::MultilineOption);
    auto addFile = [&](const QString &what, const QByteArray &bytes) {
        const QString scope = QStringLiteral("f%1").arg(scopes.size());
        scopes.append(scope);
        QString text = QString::fromUtf8(bytes);
        QStringList properties;
        for (auto it = declaration.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            properties.append(QStringLiteral("--") + m.captured(2));
        }
        if (text.startsWith(u'$')) // SCSS variables as the custom properties they stand for
            text = QStringLiteral(":root {\n") +
                   text.replace(QRegularExpression(QStringLiteral("^\\$"),
                                                   QRegularExpression::MultilineOption),
                                QStringLiteral("--")) +
                   QStringLiteral("}\n");
        text.replace(QStringLiteral(":root {"), QStringLiteral("#%1 {").arg(scope));
        text.replace(QStringLiteral("@theme {"), QStringLiteral("#%1 {").arg(scope));
        styles += text;
        EXPECT_EQ(properties.size(), colours.size()) << what.toStdString();
        for (qsizetype i = 0; i < properties.size() && i < colours.size(); ++i) {
            TProbe p;
            p.Scope = scope;
            p.Property = properties[i];
            p.Expected = colours[i];
            p.What = what + QStringLiteral(" ") + properties[i];
            probes.append(p);
        }
    };
    for (int type = 0; type < dtTemplate; ++type)
        for (const char *separator : Separators) {
            const TCodeOptions options = Options(type, separator);
            const QString what =
                QStringLiteral("type %1 separator \"%2\"").arg(type).arg(separator);
            addFile(QStringLiteral("CSS, ") + what, CssPalette(list, options));
            addFile(QStringLiteral("SCSS, ") + what, ScssPalette(list, options));
            const QJsonArray json = QJsonDocument::fromJson(JsonPalette(list, options)).array();
            EXPECT_EQ(json.size(), colours.size());
            for (qsizetype i = 0; i < json.size() && i < colours.size(); ++i)
                probes.append(CodeProbe(json[i].toObject()[QStringLiteral("code")].toString(),
                                        colours[i], true, QStringLiteral("JSON, ") + what));
        }
    addFile(QStringLiteral("Tailwind"), TailwindPalette(list));
    Check(probes, Ask(probes, styles, scopes));
}

// CSS as pages write it (rounding, clamping, color-mix(), var() alphas) and the round grid of
// hsl() and hwb(): the program reads each as the browser computes it.
TEST_F(CssBrowser, TypedCssReadsAsTheBrowserComputesIt)
{
    QList<TProbe> probes;
    for (const TCssCase &c : CssCases) {
        const QString code = QString::fromUtf8(c.Css);
        const std::optional<TColorResult> read = ParseCssColor(code);
        ASSERT_TRUE(read.has_value()) << c.Css;
        EXPECT_EQ(read->Colour, CssCaseColour(c.Rgb)) << c.Css;
        probes.append(CodeProbe(code, read->Colour, true, QStringLiteral("typed")));
    }
    for (const QString &code : RoundGrid())
        probes.append(CodeProbe(code, ParseCssColor(code)->Colour, true, QStringLiteral("grid")));
    Check(probes, Ask(probes, QString(), {}));
}
