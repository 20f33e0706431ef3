// "Создать список уникальных слов" on demo base G with --plant-faults: the
// file equals golden/unique_words_G.txt, written by golden/unique_words.py
// from the base's tables with python3-dbfread (the words of the first rows'
// names in record order, each once, case and punctuation counting). The
// folder chosen is proposed again; an unwritable file gets one box.
#include "pricechecks/UniqueWords.h"

#include "core/WIniFile.h"
#include "support/DemoBaseFixture.h"

#include <QDir>
#include <QFile>

namespace {

class ScriptedSave final : public UniqueWordsFilePort {
public:
    QString runSaveWords(const QString& proposed) override
    {
        offered << proposed;
        return answer;
    }
    QString answer;
    QStringList offered;
};

class UniqueWordsTest : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        open('G');
    }
    ScriptedSave save;
};

TEST_F(UniqueWordsTest, TheFileHoldsEachWordOnceInTheOrderItFirstOccurs)
{
    const QString folder = root + QStringLiteral("/out");
    QDir().mkpath(folder);
    save.answer = folder + QStringLiteral("/words.txt");
    ASSERT_EQ(UniqueWords(*form).MakeUniqueWordsItem1Click(save), UniqueWords::Outcome::Written);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    QFile written(save.answer),
        golden(testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/unique_words_G.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes, golden.readAll());
    EXPECT_TRUE(bytes.contains("\r\n"));

    // The next run proposes words.txt in the folder chosen.
    save.answer.clear();
    EXPECT_EQ(UniqueWords(*form).MakeUniqueWordsItem1Click(save), UniqueWords::Outcome::NotStarted);
    ASSERT_EQ(save.offered.size(), 2);
    EXPECT_EQ(save.offered[1], QDir(folder).filePath(QStringLiteral("words.txt")));
}

TEST_F(UniqueWordsTest, AFileThatCannotBeWrittenGetsOneBox)
{
    const QString folder = root + QStringLiteral("/out");
    // A folder in the file's place cannot be opened for writing.
    save.answer = folder + QStringLiteral("/words.txt");
    QDir().mkpath(save.answer);
    ui.messages.expect(QStringLiteral("Не удается записать файл \"") + save.answer);
    EXPECT_EQ(UniqueWords(*form).MakeUniqueWordsItem1Click(save), UniqueWords::Outcome::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
}

} // namespace
