// Item 7.1 on demo base G: offered only while the current position has a
// status; Yes empties the STATUS of that one row in one undo step, No and
// Cancel change nothing, every write failed in turn leaves the table whole.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/status/TForm1StatusPoz.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/PositionRows.h"
#include "support/TestUi.h"
#include "support/UndoDemoFixture.h"

#include <QFile>

using namespace testing_support;

namespace {

// Uses two positions of one letter, so that a test can see the second one stay as it is. setStatus
// writes to the file by its path, while the command works on the window's current position, so the
// order is setStatus, then goTo, then the command.
class ClearStatus : public UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        // A box that no test announced is a failure; expectQuestion announces the one the command
        // asks.
        ui.messages.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        folder = part<MainWindowState>().Base.BaseFolder().str();
        // The plan's order decides which two are taken; the size test lets no third one in.
        for (const basegen::Position& p : plan.positions)
            if (p.key.left(1) == CodePage::toOem(u"С") && keys.size() < 2)
                keys << p.key;
        ASSERT_EQ(keys.size(), 2);
    }
    QString positionsPath() const { return folder + QStringLiteral("/ZEN/o_poz.dbf"); }
    void setStatus(const QByteArray& key, const char16_t* letter)
    {
        ASSERT_GE(forEachRowOfKey(positionsPath(), key,
                                  [&](dbf::Table& t) {
                                      // Continuation rows are passed by, so the letter is written
                                      // to the base row alone.
                                      if (t.FieldByName("ROST").AsString() != CodePage::toOem(u"А"))
                                          return;
                                      t.Edit();
                                      t.FieldByName("STATUS").SetAsString(CodePage::toOem(letter));
                                      t.Post();
                                  }),
                  1);
    }
    // The window's positions table on the base row of a key.
    void goTo(const QByteArray& key)
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        // The letter was written past this table, so it is read afresh before the search.
        t.Refresh();
        for (t.First(); !t.Eof(); t.Next())
            if (storedKeyOf(t) == key && t.FieldByName("ROST").AsString() == CodePage::toOem(u"А"))
                return;
        ADD_FAILURE() << "no base row";
    }
    QByteArray fileBytes() const
    {
        QFile f(positionsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void expectQuestion(ui::MsgResult answer)
    {
        ui.messages.expect(QStringLiteral("Очистить статус у текущей позиции?"), answer);
    }

    QString folder;
    QList<QByteArray> keys;
};

TEST_F(ClearStatus, OfferedOnlyWhileTheCurrentPositionHasAStatus)
{
    const struct {
        const char16_t* letter;
        bool offered;
    } cases[] = {{u"", false}, {u"З", true}, {u"К", true}};
    for (const auto& c : cases) {
        setStatus(keys[0], c.letter);
        // Moved again after each write: the check looks at the current row, which has to show the
        // new letter.
        goTo(keys[0]);
        EXPECT_EQ(TForm1StatusPoz::CanClearStatus(*form), c.offered) << QString::fromUtf16(c.letter).toStdString();
    }
}

TEST_F(ClearStatus, YesEmptiesThatRowOnlyAndOneUndoBringsItBack)
{
    setStatus(keys[0], u"З");
    setStatus(keys[1], u"К");
    goTo(keys[0]);
    // Taken after both letters are set, so that they are not counted as differences. The number of
    // undo steps is likewise a starting value to compare with, not assumed to be 0.
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    const qsizetype steps = undo->ListUndoSnapshots().size();
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        expectQuestion(answer);
        EXPECT_FALSE(TForm1StatusPoz(*form, view).ClearStatusIem1Click());
        EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
    }
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps);

    expectQuestion(ui::MsgResult::Yes);
    ASSERT_TRUE(TForm1StatusPoz(*form, view).ClearStatusIem1Click());
    const std::vector<RecordDifference> changed = CompareSnapshots(before, BaseSnapshot::Take(folder));
    // The whole base is compared, so a change to the second position, which holds "К", would make
    // a second entry here.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].table, QStringLiteral("zen/o_poz.dbf"));
    EXPECT_EQ(changed[0].field, QByteArray("STATUS"));
    EXPECT_EQ(changed[0].before.trimmed(), CodePage::toOem(u"З"));
    EXPECT_TRUE(changed[0].after.trimmed().isEmpty());
    // The window's table must see the empty status without another goTo.
    EXPECT_FALSE(TForm1StatusPoz::CanClearStatus(*form));
    ASSERT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
    undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
}

TEST_F(ClearStatus, AFailedWriteLeavesTheTableAsItWas)
{
    setStatus(keys[0], u"З");
    goTo(keys[0]);
    // Replaces the handler from SetUp, which would fail the test on the first error box.
    ui.messages.onUnexpected = [](const QString&) {}; // the failure boxes
    failEachWrite(
        [&] {
            FileBytes out;
            out[positionsPath()] = fileBytes();
            return out;
        },
        [&] {
            // Queued inside the command because each run asks the question again.
            expectQuestion(ui::MsgResult::Yes);
            return TForm1StatusPoz(*form, view).ClearStatusIem1Click();
        });
}

} // namespace
