// A .doc turned into RTF by an office program: stand-in converters (small
// shell scripts the test writes) show the arguments, the copy under a plain
// name, a failure, the time limit and the cancel; no converter on the path
// gives NoConverter.
#include "checks/DocToRtf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

class DocToRtfTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        doc = dir.filePath(QStringLiteral("a'b; touch HACKED $(id).doc"));
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("binary document");
    }
    // A converter whose body runs with the arguments in "$@".
    QString converter(const QString& name, const QByteArray& body)
    {
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        const QString path = dir.filePath(QStringLiteral("bin/") + name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QTemporaryDir dir;
    QString doc;
};

// Writes an RTF of the input's bytes to <outdir>/<input name>.rtf and its arguments to args.txt.
const QByteArray kConverts = "for a in \"$@\"; do echo \"$a\"; done > \"$ARGS\"\n"
                             "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                             "name=$(basename \"$1\" .doc)\n"
                             "printf '{\\\\rtf1 %s}' \"$(cat \"$1\")\" > \"$out/$name.rtf\"\n";

TEST_F(DocToRtfTest, TheConverterGetsACopyUnderAPlainNameAndItsRtfComesBack)
{
    const QString args = dir.filePath(QStringLiteral("args.txt"));
    qputenv("ARGS", args.toLocal8Bit());
    const QString program = converter(QStringLiteral("soffice"), kConverts);
    EXPECT_EQ(doctorf::FindConverter({dir.filePath(QStringLiteral("bin"))}), program);

    const doctorf::Result r = doctorf::Convert(program, doc, 10000);
    EXPECT_EQ(r.outcome, doctorf::Outcome::Converted);
    EXPECT_EQ(r.rtf, QByteArray("{\\rtf1 binary document}"));
    QFile f(args);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "--headless");
    EXPECT_TRUE(lines[2].startsWith("-env:UserInstallation=file:///")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "--convert-to");
    EXPECT_EQ(lines[4], "rtf");
    EXPECT_TRUE(lines[7].endsWith("/document.doc")) << lines[7].toStdString();
    // The work folder is gone, the document's name ran nowhere.
    EXPECT_FALSE(QDir(QString::fromLocal8Bit(lines[6])).exists());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("HACKED"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("HACKED")));
    qunsetenv("ARGS");
}

TEST_F(DocToRtfTest, WithoutAConverterOrItsOutputNothingIsConverted)
{
    EXPECT_EQ(doctorf::FindConverter({dir.path()}), QString());
    EXPECT_EQ(doctorf::Convert(QString(), doc, 1000).outcome, doctorf::Outcome::NoConverter);
    struct Case {
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {{"exits 0 with no file", "exit 0\n"}, {"exits 1", "exit 1\n"}};
    for (const Case& c : cases)
        EXPECT_EQ(doctorf::Convert(converter(QStringLiteral("libreoffice"), c.body), doc, 5000).outcome,
                  doctorf::Outcome::Failed)
            << c.name;
    EXPECT_EQ(doctorf::Convert(dir.filePath(QStringLiteral("missing")), doc, 1000).outcome, doctorf::Outcome::Failed);
}

TEST_F(DocToRtfTest, TheTimeLimitAndTheCancelEndTheConverter)
{
    const QString sleeper = converter(QStringLiteral("soffice"), "exec sleep 30\n");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(doctorf::Convert(sleeper, doc, 300).outcome, doctorf::Outcome::TimedOut);
    EXPECT_LT(clock.elapsed(), 5000);
    int asked = 0;
    clock.restart();
    EXPECT_EQ(doctorf::Convert(sleeper, doc, 60000, [&asked] { return ++asked > 3; }).outcome,
              doctorf::Outcome::Cancelled);
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
