// The resource grid's settings command: the thirteen SortResurs keys written
// in order on "Принять" and read back, nothing written on Cancel.

#include "positions/TForm1ResursSettings.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RecordingView.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "positions/PositionDialogPort.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands in for the dialogs. The settings one keeps what it was given, then lets `answer` edit the
// order in place and decide between accept (true) and cancel (false).
class ScriptedPort : public PositionDialogPort {
public:
    // Must be set before the command runs, because calling an empty std::function throws; run()
    // assigns it for each test.
    std::function<bool(PositionRecords::stResursOrder&)> answer;
    PositionRecords::stResursOrder shown;
    QString baseType;
    bool runSortResursDialog(PositionRecords::stResursOrder& order, const QString& type) override
    {
        // Copied before `answer` may change the order, so `shown` holds what the dialog was opened
        // with and not what came out of it.
        shown = order;
        baseType = type;
        return answer(order);
    }
    QString runFindWordsDialog(const FindWordsParams&) override { return {}; }
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ResursSettings : public testing::Test {
protected:
    void SetUp() override
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.IniFileName = dir.path() + "/kalmora.ini";
        state.Install.TipNB = "G";
        QFile f(state.IniFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only two of the thirteen keys are present, so a test can tell keys added by the command
        // from keys that were there. The [Other] section is there to show that foreign sections
        // survive.
        f.write("[SortResurs]\r\nEnabled=0\r\nPosOKP=3\r\n\r\n[Other]\r\nKey=value\r\n");
    }

    bool run(const std::function<bool(PositionRecords::stResursOrder&)>& answer)
    {
        port.answer = answer;
        return TForm1ResursSettings(form, view).SortResursSettings1Click(port, [this] { ++fonts; });
    }

    QTemporaryDir dir;
    // Members are built in the order of declaration: `form` binds to *madeForm and so has to come
    // after it.
    TForm1Ptr madeForm = MakeTForm1(QString());
    TForm1& form = *madeForm;
    RecordingView view;
    ScriptedPort port;
    // Counts calls of the callback given to the command: one is expected after an accept, none
    // after a cancel.
    int fonts = 0;
};

} // namespace

TEST_F(ResursSettings, acceptWritesTheThirteenKeysInOrderAndTheyReadBack)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    {
        // The file is rewritten without [SortResurs], so the order of the keys found later comes
        // from the command and not from lines that SetUp put there.
        QFile f(state.IniFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Other]\r\nKey=value\r\n");
    }
    PositionRecords::stResursOrder changed;
    changed.Enabled = true;
    changed.ShowMaterials = false;
    changed.bShowNachisl = false;
    // The three positions become 0, 1, 2 for materials, labour and machines, while an unchanged
    // order has 2, 0, 1. Each one moves, so a mix-up between them would show.
    changed.PosMaterials = 0;
    changed.PosZatratyTruda = 1;
    changed.PosMashine = 2;
    changed.ShowIcon = true;
    changed.SmallFont = true;
    ASSERT_TRUE(run([&](PositionRecords::stResursOrder& o) {
        o = changed;
        return true;
    }));
    EXPECT_EQ(port.baseType, "G");
    EXPECT_EQ(fonts, 1);

    const PositionRecords::stResursOrder read = TForm1Settings(state.IniFileName).ReadSortResurs();
    // Lists all thirteen fields for comparison as one tuple. A field added to the record is not
    // compared until it is added here as well.
    auto fields = [](const PositionRecords::stResursOrder& o) {
        return std::tuple(o.Enabled, o.ShowZatratyTruda, o.ShowMaterials, o.ShowMashine, o.bShowNachisl, o.ShowOKP,
                          o.PosZatratyTruda, o.PosMaterials, o.PosMashine, o.PosOKP, o.ShowFirstNeuchtenResurs,
                          o.ShowIcon, o.SmallFont);
    };
    EXPECT_EQ(fields(read), fields(changed));
    EXPECT_EQ(fields(PartOf<PositionState>(form).ResursOrder), fields(changed));

    // Keys in the fixed order, the other section untouched.
    const QByteArray text = bytesOf(state.IniFileName);
    const char* keys[] = {"Enabled=1",    "ShowZatratyTruda=1", "ShowMaterials=0",           "ShowMashine=1",
                          "ShowOKP=1",    "bShowNachisl=0",     "PosZatratyTruda=1",         "PosMaterials=0",
                          "PosMashine=2", "PosOKP=3",           "ShowFirstNeuchtenResurs=0", "ShowIcon=1",
                          "SmallFont=1"};
    qsizetype at = 0;
    for (const char* key : keys) {
        // The line breaks on both sides make this match a whole line, so PosOKP=3 would not be
        // found inside PosOKP=30. Each search starts at the beginning of the text, so neighbouring
        // keys can share one line break.
        const qsizetype found = text.indexOf(QByteArray("\r\n") + key + "\r\n");
        EXPECT_GE(found, 0) << key;
        if (found >= 0) {
            // Offsets must strictly grow: a key found at 20 sets `at` to 21, and the next one
            // passes only from 21 on.
            EXPECT_GT(found + 1, at) << key;
            at = found + 1;
        }
    }
    EXPECT_TRUE(text.contains("[Other]\r\nKey=value\r\n"));
}

TEST_F(ResursSettings, acceptWithoutChangesWritesEveryKey)
{
    ASSERT_TRUE(run([](PositionRecords::stResursOrder&) { return true; }));
    const QByteArray text = bytesOf(PartOf<MainWindowState>(form).IniFileName);
    // Eleven keys are looked for; Enabled and PosOKP are left out because the file from SetUp
    // already has them and finding them would prove nothing.
    for (const char* key :
         {"ShowZatratyTruda=1", "ShowMaterials=1", "ShowMashine=1", "ShowOKP=1", "bShowNachisl=1", "PosZatratyTruda=0",
          "PosMaterials=2", "PosMashine=1", "ShowFirstNeuchtenResurs=0", "ShowIcon=0", "SmallFont=0"})
        EXPECT_TRUE(text.contains(key)) << key;
}

TEST_F(ResursSettings, cancelLeavesTheFileAndTheWindowAsTheyWere)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    PositionState& position = PartOf<PositionState>(form);
    const QByteArray before = bytesOf(state.IniFileName);
    // Set in the window's state only, not in the file, so seeing it in port.shown proves that the
    // dialog starts from the window's state.
    position.ResursOrder.ShowIcon = true;
    EXPECT_FALSE(run([](PositionRecords::stResursOrder& o) {
        // The order is edited and then refused. Enabled staying false below shows that the
        // dialog's edits do not reach the window without an accept.
        o.Enabled = true;
        o.PosOKP = 0;
        return false;
    }));
    EXPECT_TRUE(port.shown.ShowIcon);
    EXPECT_EQ(bytesOf(state.IniFileName), before);
    EXPECT_TRUE(position.ResursOrder.ShowIcon);
    EXPECT_FALSE(position.ResursOrder.Enabled);
    EXPECT_EQ(fonts, 0);
}
