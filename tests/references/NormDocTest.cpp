// "Нормативная документация": the viewer missing gives the warning and starts
// nothing; a viewer in the program folder is started there, detached (the
// command returns before it ends). The viewer's window: the index of the
// folder's documents, a fixture document shown, and links that leave the
// folder refused.

#include "references/TNormDoc.h"
#include "references/viewhtml/TViewHtml.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/Scripted.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// Empty permissions leave the file with its defaults. A failed ASSERT returns from this helper
// only, and the calling test goes on.
void plantFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions perms = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    if (perms)
        f.setPermissions(perms);
}

// Each test gets its own temporary program folder. The message recorder is installed by pointer,
// so TearDown removes it before the member goes.
class NormDocCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ui::installMessages(&messages);
        ui::setApplicationTitle(QStringLiteral("Калмора"));
    }
    void TearDown() override { ui::installMessages(nullptr); }
    QTemporaryDir dir;
    ui::ScriptedMessages messages;
};

} // namespace

TEST_F(NormDocCommand, AMissingViewerIsAWarningAndNothingStarts)
{
    // The empty handler keeps the box from counting as a failure, so its text, caption and icon
    // can be looked at afterwards.
    messages.onUnexpected = [](const QString&) {};
    EXPECT_FALSE(NormDoc::NormDoc1Click(dir.path()));
    ASSERT_EQ(messages.shown().size(), 1);
    const ui::MessageRequest& box = messages.shown().front();
    EXPECT_EQ(box.text, QStringLiteral("Файл: ") + dir.path() + QStringLiteral("/kalmora-viewhtml не найден!"));
    EXPECT_EQ(box.caption, QStringLiteral("Калмора"));
    EXPECT_EQ(box.icon, ui::MsgIcon::Warning);
}

// The planted viewer notes the folder it runs in, then waits: the command
// has returned long before it ends.
TEST_F(NormDocCommand, TheViewerStartsInTheProgramFolderAndIsNotWaitedFor)
{
    const QString marker = dir.filePath(QStringLiteral("started"));
    // The script writes started.tmp and renames it, so the marker appears only once its content is
    // complete. The execute permission is needed because the file is started as a program.
    plantFile(dir.filePath(QStringLiteral("kalmora-viewhtml")),
              "#!/bin/sh\npwd > started.tmp\nmv started.tmp started\nsleep 3\n",
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(NormDoc::NormDoc1Click(dir.path()));
    // The script sleeps for 3 seconds, so a command that waited for its end could not return
    // within 2.5.
    EXPECT_LT(clock.elapsed(), 2500) << "the command waited for the viewer";
    EXPECT_TRUE(messages.shown().isEmpty());
    QDeadlineTimer deadline(10000);
    // The start is detached, so the marker may come at any time after the return; the test polls
    // for it for up to ten seconds.
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QTest::qWait(20);
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the viewer did not start";
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link and the shell may print its other path.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(f.readAll().trimmed())).canonicalPath(), QDir(dir.path()).canonicalPath());
}

TEST_F(NormDocCommand, TheViewerShowsTheIndexThenADocumentAndKeepsToItsFolder)
{
    const QString docs = dir.filePath(QStringLiteral("NormDoc"));
    ASSERT_TRUE(QDir().mkpath(docs));
    plantFile(docs + QStringLiteral("/mds81.htm"),
              "<html><body><h1>MDS 81-35</h1><p>Methodology of estimate prices</p></body></html>");
    plantFile(docs + QStringLiteral("/gesn.html"), "<html><body><p>GESN</p></body></html>");
    plantFile(docs + QStringLiteral("/notes.txt"), "not a document");
    // This file really exists one level above the documents, so a refusal of "../secret.htm" comes
    // from the folder rule and not from a missing file.
    plantFile(dir.filePath(QStringLiteral("secret.htm")), "<p>outside</p>");

    TViewHtmlBrowser browser(docs);
    browser.ShowIndex();
    // The index: the two documents by name, no other file.
    const QString index = browser.toPlainText();
    EXPECT_TRUE(index.contains(QStringLiteral("Нормативная документация")));
    const qsizetype gesn = index.indexOf(QStringLiteral("gesn.html")), mds = index.indexOf(QStringLiteral("mds81.htm"));
    // indexOf gives -1 for a text not found, so this check has to stand beside the order check
    // below, which alone would pass with gesn.html absent.
    EXPECT_GE(gesn, 0);
    EXPECT_GT(mds, gesn);
    EXPECT_FALSE(index.contains(QStringLiteral("notes.txt")));

    struct Case {
        const char* name;
        QString file;
        bool opens;
        // The text on show after the attempt. A refused or missing file must leave the last opened
        // document in place.
        QString shows;
    };
    const QList<Case> cases = {
        {"a document of the folder", QStringLiteral("mds81.htm"), true,
         QStringLiteral("Methodology of estimate prices")},
        {"a file above the folder", QStringLiteral("../secret.htm"), false,
         QStringLiteral("Methodology of estimate prices")},
        {"a missing file", QStringLiteral("none.htm"), false, QStringLiteral("Methodology of estimate prices")},
        {"another document", QStringLiteral("gesn.html"), true, QStringLiteral("GESN")},
    };
    // The order of the cases matters, since they share one browser: the two refusals expect the
    // text of mds81.htm, which the first case opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(browser.Open(c.file), c.opens);
        EXPECT_TRUE(browser.toPlainText().contains(c.shows)) << browser.toPlainText().toStdString();
    }
    // A resource outside the folder or off the machine gives nothing.
    EXPECT_FALSE(
        browser.loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile(dir.filePath("secret.htm"))).isValid());
    // An address on another host gives an invalid value, so a document cannot pull in pictures
    // from the network.
    EXPECT_FALSE(
        browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.com/a.png"))).isValid());
}
