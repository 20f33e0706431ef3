// The missing price rows of demo base G: rows of planted positions appended
// with the golden protocol, nothing to add, the answers that decline, and a
// failed write or an undo leaving every byte as it was.

#include "RegionChangeFixture.h"

#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "regions/TAddRecordToZ.h"
#include "regions/TForm1AddNedostPosition.h"
#include "support/BaseSnapshot.h"
#include "support/PriceTextFields.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace region_change;

// A test makes a position "missing" by deleting its price row with plantMissing(), queues the
// answer with yes() and calls run(). The paths handed to the viewer callback collect in viewed, so
// an empty list means no protocol was shown.
class AddNedostPosition : public RegionChange {
protected:
    // Deletes the price row of the first position of a price kind; its key.
    QByteArray plantMissing(char kind)
    {
        MainWindowState& state = part<MainWindowState>();
        // The program's own tables are closed while the row is deleted through a separate table
        // object, and reopened before the command runs.
        const auto parked = state.Base.CloseBaseTables();
        dbf::Table t;
        t.SetTableName(priceFile(kind));
        t.Open();
        t.First();
        QByteArray key;
        // The four key fields are padded to their full widths, so the result can be compared byte
        // for byte with the first four columns of a row. It must be built before Delete(), while
        // the row is current.
        for (const char* part : {"TIP", "SBOR", "TABL", "POZ"})
            key += t.FieldByName(part).AsString().leftJustified(t.FieldByName(part).Def().width, ' ');
        t.Delete();
        t.Close();
        state.Base.ReopenBaseTables(parked);
        return key;
    }
    // The first two price kinds whose files have rows.
    std::pair<char, char> twoKinds() const
    {
        QByteArray kinds;
        // More than one row is required, so a file still has a row after one is deleted. A kind
        // that is not found comes back as '\0'.
        for (const char kind : QByteArray(schema::priceKinds))
            if (kinds.size() < 2 && QFileInfo::exists(priceFile(kind)) && readRows(priceFile(kind)).rows.size() > 1)
                kinds += kind;
        return {kinds.size() > 0 ? kinds[0] : '\0', kinds.size() > 1 ? kinds[1] : '\0'};
    }
    // Returns the number of rows added: 0 when nothing is missing, and a negative number when the
    // user declines or a write fails.
    int run()
    {
        return TForm1AddNedostPosition(*form).AddNedostPositionItem1Click([this](const QString& p) { viewed << p; });
    }
    void yes() { ui.messages.expect(QStringLiteral("Добавить недостающие позиции"), ui::MsgResult::Yes); }

    QStringList viewed;
};

TEST_F(AddNedostPosition, PlantedPositionsGetTheirRowsAndTheProtocolNamesThem)
{
    MainWindowState& state = part<MainWindowState>();
    const auto [first, second] = twoKinds();
    const QByteArray one = plantMissing(first);
    const QByteArray two = plantMissing(second);
    // A protocol left from earlier is planted first, so the match with the golden file proves that
    // the text is replaced and not appended to.
    QFile old(state.ProtocolFile());
    QDir().mkpath(QFileInfo(old).path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old protocol\r\n");
    old.close();
    const int changes = state.ChangeCount;

    yes();
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(viewed, QStringList{state.ProtocolFile()});
    EXPECT_EQ(bytesOf(state.ProtocolFile()),
              bytesOf(testing_support::sourceDir() + QStringLiteral("/tests/regions/golden/protocol_nedost.txt")));
    // Two rows in two files still count as a single change.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(view.texts.value("UndoItem1"),
              QStringLiteral("Отменить: Добавление недостающих позиций в ценовые файлы {по номенклатуре o_poz}"));

    // The appended rows' fields: AnAppendedRowOfEveryPriceFile.

    // Nothing missing now: no protocol, no change counted, the base open.
    viewed.clear();
    // The question is asked even when there is nothing to add, so an answer is queued again.
    yes();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(viewed.isEmpty());
    // The protocol of the first run is gone too, so an old list cannot be taken for the result of
    // this run.
    EXPECT_FALSE(QFileInfo::exists(state.ProtocolFile()));
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_TRUE(state.O_POZ_Table.Active());
}

// A planted position of every price file of the base gets a row: the only
// change, its key, the empty unit's code in the unit fields, text fields and
// numbers blank, 0x11 over every other (packed) field.
TEST_F(AddNedostPosition, AnAppendedRowOfEveryPriceFile)
{
    // The map is sorted by kind, and the expected list of changes below is built in that order.
    std::map<char, QByteArray> planted;
    for (const char kind : QByteArray(schema::priceKinds))
        if (QFileInfo::exists(priceFile(kind)) && readRows(priceFile(kind)).rows.size() > 1)
            planted[kind] = plantMissing(kind);
    // These three kinds must be present, or the branch for text fields below could pass without
    // checking anything.
    ASSERT_TRUE(planted.count('c') && planted.count('x') && planted.count('u')) << "the layouts with text fields";
    // Taken after the rows are deleted, so the appended rows are the only difference the
    // comparison may find.
    const testing_support::BaseSnapshot before = testing_support::BaseSnapshot::Take(base());
    yes();
    EXPECT_EQ(run(), int(planted.size()));

    QStringList expected;
    for (const auto& [kind, key] : planted)
        expected << QStringLiteral("zen/z_poz_%1.dbf <record>").arg(QLatin1Char(kind));
    const auto changes = testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(base()));
    EXPECT_EQ(testing_support::ChangedFields(changes), expected) << testing_support::Describe(changes).toStdString();
    // An empty "before" means the record did not exist, so no existing row was overwritten.
    for (const auto& d : changes)
        EXPECT_TRUE(d.before.isEmpty()) << "only appended: " << testing_support::Describe(d).toStdString();

    // Opened only after the snapshots are compared; it supplies the code of the empty unit that
    // the unit fields must hold.
    TAddRecordToZ job(*form);
    job.Open(base(), part<MainWindowState>().Install.TipNB);
    const QByteArray empty = job.GetEmptyUnitKei().toLatin1();
    for (const auto& [kind, key] : planted) {
        SCOPED_TRACE(kind);
        const Rows rows = readRows(priceFile(kind));
        // New rows go to the end of the file, so the last row is the one the command added.
        const QList<QByteArray>& row = rows.rows.last();
        const dbf::Header header = dbf::readHeader(priceFile(kind));
        EXPECT_EQ(row[0] + row[1] + row[2] + row[3], key);
        // Starts at 4 because the four key fields are already checked.
        for (int i = 4; i < rows.names.size(); ++i) {
            const QByteArray& name = rows.names[i];
            const dbf::FieldDef& def = header.fields[i];
            // The order of the branches matters: unit fields are picked by name first, since
            // otherwise they would be tested as blank or 0x11 fields. Of the rest, character
            // fields not listed as text must be 0x11 over their full width, so a width of 3 gives
            // 11 11 11 in hex.
            if (name.contains("_KEI"))
                EXPECT_EQ(row[i].trimmed(), empty) << name.constData();
            else if (def.type != 'C')
                EXPECT_EQ(row[i].trimmed(), QByteArray()) << name.constData();
            else if (testing_support::isPriceTextField(name))
                EXPECT_EQ(row[i], QByteArray(def.width, ' ')) << name.constData();
            else
                EXPECT_EQ(row[i], QByteArray(def.width, '\x11')) << name.constData();
        }
    }
}

// A row is really missing here, so the unchanged files are due to the answer and not to a lack of
// work. Both answers give -1, which differs from the 0 of a run that found nothing.
TEST_F(AddNedostPosition, NoOrCancelChangesNothing)
{
    plantMissing(twoKinds().first);
    const auto files = tablesUnder(base());
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(QStringLiteral("Добавить недостающие позиции"), answer);
        EXPECT_EQ(run(), -1);
    }
    EXPECT_EQ(tablesUnder(base()), files);
    EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
    EXPECT_TRUE(viewed.isEmpty());
}

TEST_F(AddNedostPosition, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    MainWindowState& state = part<MainWindowState>();
    plantMissing('l');
    plantMissing(twoKinds().first);
    // The state with the rows already deleted is the reference: the undo must return to it and not
    // bring the deleted rows back.
    const auto files = tablesUnder(base());
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return tablesUnder(base()); },
                                   [&] {
                                       // The answer is queued inside the action because each
                                       // attempt asks the question again.
                                       yes();
                                       const int added = run();
                                       // The base tables must be open again after a failed attempt
                                       // as well as after a successful one.
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       // A failed attempt must leave no protocol, which would
                                       // otherwise name rows that are not in the files.
                                       if (added < 0) {
                                           EXPECT_FALSE(QFileInfo::exists(state.ProtocolFile()));
                                       }
                                       return added > 0;
                                   });
    // One undo takes back the rows of the successful run in all the files together.
    undo->UndoItem1Click();
    EXPECT_EQ(tablesUnder(base()), files);
}

} // namespace
