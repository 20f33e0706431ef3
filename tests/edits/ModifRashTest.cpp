// The consumption fields of the resource part and of the replacement history
// brought to the template's layout on demo base G (its resource part cut to a
// few records): slices repacked wider, a field the template lacks dropped and
// one it adds left empty, the .mdx gone; a value too wide for the template
// refused with nothing written; No and a missing template change nothing;
// every write and every rename failed in turn leaves every file as it was and
// the base open.

#include "edits/TForm1ModifRash.h"

#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/NoticeRecorder.h"

#include <QDirIterator>

using namespace testing_support;

namespace {

// Fails the N-th rename; everything else goes to the disk as usual.
class FailingRename final : public dbf::ForwardingFileSystem {
public:
    // Renames are counted from 1, so at = 1 fails the first.
    explicit FailingRename(int at) : m_at(at) {}
    bool rename(const QString& from, const QString& to, QString* error) override
    {
        // True for a single call only. Later renames reach the disk again, so a command that
        // undoes its work by renaming files back is able to do so.
        if (++m_seen == m_at) {
            m_fired = true;
            if (error)
                *error = QStringLiteral("rename failed");
            return false;
        }
        return ForwardingFileSystem::rename(from, to, error);
    }
    // False means the run made fewer than N renames, which is how the test loop learns that it has
    // tried them all.
    bool fired() const { return m_fired; }

private:
    int m_at;
    int m_seen = 0;
    bool m_fired = false;
};

// Takes the layout from the header of the file on disk, so that tables and templates can be
// rebuilt with the very fields the demo base has.
QList<schema::Field> fieldsOf(const QString& path)
{
    QList<schema::Field> out;
    for (const dbf::FieldDef& d : dbf::readHeader(path).fields) {
        schema::Field f;
        f.name = d.name.toLatin1();
        f.type = d.type;
        f.width = d.width;
        f.decimals = d.decimals;
        out.push_back(f);
    }
    return out;
}

// SetUp cuts the resource part to four records and the history to two, then opens the base on
// them. A test calls templates to write the target layouts, derived from the current files, and
// run to answer the question and start the command. files and baseOpen then show what became of
// the folder and of the open tables.
class ModifRashTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        make('G');
        zen = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        parts = zen + QStringLiteral("r_poz_c.dbf");
        zamena = zen + QStringLiteral("r_zamena.dbf");
        ASSERT_TRUE(QFileInfo::exists(parts));
        // The first records of the resource part, the last one with a
        // consumption of many digits; two records of history.
        QList<core_test::Row> rows;
        {
            dbf::Table t;
            t.SetDatabaseName(zen);
            t.SetTableName(QStringLiteral("r_poz_c.dbf"));
            t.Open();
            for (t.First(); !t.Eof() && rows.size() < 4; t.Next()) {
                core_test::Row row;
                for (int i = 0; i < t.FieldCount(); ++i)
                    row[t.Fields(i)->FieldName().toLatin1()] = t.Fields(i)->AsString();
                rows.push_back(row);
            }
            t.Close();
        }
        // rows.back() below needs a record, and the history takes its keys from the first two.
        ASSERT_EQ(rows.size(), 4);
        const QList<schema::Field> fields = fieldsOf(parts);
        // RASH_6 holds six slices of 6 bytes, 36 in all. Twelve digits pack into 6 bytes, so the
        // new value replaces the first slice and mid(6) keeps the other five. The padding restores
        // the full width in case the value was read shorter.
        rows.back()["RASH_6"] = pack("12345.678", 12) + rows.back()["RASH_6"].leftJustified(36, ' ').mid(6);
        // Copied after the change; the refusal test builds the code of this record from its key
        // fields.
        longNorm = rows.back();
        dbf::deleteTableFiles(parts);
        core_test::makeTableOfFields(parts, fields, rows);
        // The layout has to be read before the next line deletes the file.
        const QList<schema::Field> history = fieldsOf(zamena);
        dbf::deleteTableFiles(zamena);
        core_test::makeTableOfFields(zamena, history,
                                     {{{"TIP", rows[0]["TIP"]},
                                       {"SBOR", rows[0]["SBOR"]},
                                       {"TABL", rows[0]["TABL"]},
                                       {"POZ", rows[0]["POZ"]},
                                       {"ID", "0001"},
                                       {"RASH_OLD", pack("1.5", 12)},
                                       {"RASH_NEW", pack("0.25", 12)}},
                                      {{"TIP", rows[1]["TIP"]}, {"RASH_OLD", pack("7", 12)}}});
        // Opened only now, so that the window works on the shortened tables.
        openCollection(0);
        ASSERT_TRUE(state.R_POZ_C_Table && state.R_POZ_C_Table->Active());
        world->keep(std::make_unique<NoticeRecorder>(state.Base, snapshots));
    }
    // Two digits go into a byte: 12 digits give the 6 bytes of a slice.
    QByteArray pack(const QString& text, int digits) const
    {
        return PackFieldText(*part<MainWindowState>().CommonDll, text, digits);
    }
    // The digit count follows from the length of the slice and the blanks are trimmed, so the same
    // number compares equal from slices of 6 and of 8 bytes.
    QString unpacked(QByteArrayView slice) const
    {
        return QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(slice, 2 * int(slice.size())).trimmed());
    }
    // Templates: the resource part with slices of `slice` bytes, without
    // ID_RES and with NEWF; the history with consumptions of `history` bytes.
    void templates(int slice, int history)
    {
        // The templates hold a layout and no records. They start from the present files, so they
        // differ from the base only in the fields changed here.
        const QString folder = root + QStringLiteral("/bin/Kalmora/Shablon/Resurs/");
        QList<schema::Field> fields;
        for (schema::Field f : fieldsOf(parts)) {
            if (f.name == "ID_RES")
                continue;
            if (f.name == "RASH_6")
                f.width = 6 * slice;
            // Six slices: slice = 8 makes the field 48 bytes wide, slice = 4 makes it 24.
            fields.push_back(f);
        }
        schema::Field extra;
        extra.name = "NEWF";
        extra.width = 5;
        fields.push_back(extra);
        QFile::remove(folder + QStringLiteral("r_poz_c.dbf"));
        core_test::makeTableOfFields(folder + QStringLiteral("r_poz_c.dbf"), fields, {});
        QList<schema::Field> zfields = fieldsOf(zamena);
        for (schema::Field& f : zfields)
            if (f.name == "RASH_OLD" || f.name == "RASH_NEW")
                f.width = history;
        QFile::remove(folder + QStringLiteral("r_zamena.dbf"));
        core_test::makeTableOfFields(folder + QStringLiteral("r_zamena.dbf"), zfields, {});
    }
    FileBytes files() const
    {
        // Hidden files are included, so a temporary table left behind shows up as an extra entry.
        // Subfolders are not searched.
        FileBytes out;
        for (QDirIterator it(zen, QDir::Files | QDir::Hidden); it.hasNext();) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            out[path] = f.readAll();
        }
        return out;
    }
    // Answers the question Yes; `then` is the box expected after it.
    bool run(const QString& then = QString())
    {
        // The answers are queued before the command starts, because its boxes come up while the
        // click is still running.
        ui.messages.expect(QStringLiteral("Модифицировать поля с расходом ресурсов?"), ui::MsgResult::Yes);
        if (!then.isEmpty())
            ui.messages.expect(then);
        return TForm1ModifRash(*form).ModifRASHrpozcdbfItem1Click();
    }
    bool baseOpen() const
    {
        MainWindowState& state = part<MainWindowState>();
        return state.R_POZ_C_Table && state.R_POZ_C_Table->Active() && state.O_POZ_Table && state.O_POZ_Table->Active();
    }

    QString zen, parts, zamena;
    core_test::Row longNorm;
    QStringList snapshots;
};

} // namespace

TEST_F(ModifRashTest, TheSlicesAreRepackedWiderAndTheLayoutIsTheTemplates)
{
    MainWindowState& state = part<MainWindowState>();
    templates(8, 8);
    std::vector<QByteArray> oldRash;
    std::vector<core_test::Row> oldRows; // the fields copied as they are
    {
        // The table lives only inside this block, so it is gone before the command rewrites the
        // file.
        const std::unique_ptr<dbf::Table> t = std::make_unique<dbf::Table>();
        t->SetDatabaseName(zen);
        t->SetTableName(QStringLiteral("r_poz_c.dbf"));
        t->Open();
        for (t->First(); !t->Eof(); t->Next()) {
            // Padded to 36 bytes so that each of the six slices can be cut at its fixed place.
            oldRash.push_back(t->FieldByName("RASH_6").AsString().leftJustified(36, ' '));
            core_test::Row row;
            for (int i = 0; i < t->FieldCount(); ++i)
                if (const QByteArray name = t->Fields(i)->FieldName().toLatin1(); name != "RASH_6" && name != "ID_RES")
                    row[name] = t->Fields(i)->AsString();
            oldRows.push_back(row);
        }
    }
    QFile mdx(zen + QStringLiteral("r_poz_c.mdx"));
    const int changes = state.ChangeCount;
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Модификация полей с расходом ресурсов")});
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_TRUE(baseOpen()) << "opened again";
    EXPECT_FALSE(mdx.exists());
    for (const QString& f : QDir(zen).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(dbf::isEngineTempFile(f)) << f.toStdString();

    const dbf::Header h = dbf::readHeader(parts);
    QStringList names;
    for (const dbf::FieldDef& d : h.fields)
        names << d.name;
    EXPECT_FALSE(names.contains(QStringLiteral("ID_RES")));
    EXPECT_TRUE(names.contains(QStringLiteral("NEWF")));
    // This is the table the window holds after the command, so the checks also read through the
    // reopened base.
    dbf::Table& t = *state.R_POZ_C_Table;
    EXPECT_EQ(t.FieldByName("RASH_6").Size(), 48);
    // Stops the test on a different count, since the loop uses the record number as an index into
    // oldRash and oldRows.
    ASSERT_EQ(t.RecordCount(), qint64(oldRash.size()));
    std::size_t i = 0;
    const QString index = t.IndexName();
    // The old rows were read with no index set. Without one here too, record i is compared with
    // record i; the index is put back after the loop.
    t.SetIndexName(QString());
    for (t.First(); !t.Eof(); t.Next(), ++i) {
        const QByteArray now = t.FieldByName("RASH_6").AsString().leftJustified(48, ' ');
        // Slice k starts at byte 8 * k in the new field and at 6 * k in the old one: for k = 2,
        // bytes 16 to 23 against bytes 12 to 17.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(unpacked(now.mid(8 * k, 8)), unpacked(oldRash[i].mid(6 * k, 6))) << i << ' ' << k;
        EXPECT_TRUE(t.FieldByName("NEWF").IsNull());
        for (auto it = oldRows[i].cbegin(); it != oldRows[i].cend(); ++it)
            EXPECT_EQ(t.FieldByName(it.key()).AsString(), it.value()) << i << ' ' << it.key().toStdString();
    }
    t.SetIndexName(index);
    // Makes sure the long value was really among the data compared above.
    EXPECT_EQ(unpacked(oldRash.back().left(6)), QStringLiteral("12345.678"));

    dbf::Table z;
    z.SetDatabaseName(zen);
    z.SetTableName(QStringLiteral("r_zamena.dbf"));
    z.Open();
    ASSERT_EQ(z.RecordCount(), 2);
    z.First();
    EXPECT_EQ(z.FieldByName("ID").AsString(), "0001");
    EXPECT_EQ(z.FieldByName("RASH_OLD").AsString().size(), 8);
    EXPECT_EQ(unpacked(z.FieldByName("RASH_OLD").AsString().leftJustified(8, ' ')), QStringLiteral("1.5"));
    EXPECT_EQ(unpacked(z.FieldByName("RASH_NEW").AsString().leftJustified(8, ' ')), QStringLiteral("0.25"));
}

TEST_F(ModifRashTest, AValueTooWideForTheTemplateIsRefusedAndNothingIsWritten)
{
    templates(4, 8); // eight digits a slice: 12345.678 does not fit
    const FileBytes before = files();
    // The message names the record by its code, so the expected text is built from the key of the
    // record that carries the long value.
    const QString norm = TForm1KodNormativa(*form).MakeKodNormativa(
        {longNorm["TIP"], longNorm["SBOR"], longNorm["TABL"], longNorm["POZ"]});
    EXPECT_FALSE(run(QStringLiteral("Значение поля RASH_6 норматива ") + norm));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(snapshots.isEmpty()) << "refused before the snapshot";
    EXPECT_EQ(files(), before);
    // A refusal must also leave the window's tables usable.
    EXPECT_TRUE(baseOpen());
}

TEST_F(ModifRashTest, NoOrAMissingTemplateChangesNothing)
{
    templates(8, 8);
    const FileBytes before = files();
    // Cancel counts as No: neither answer may lead to a write.
    for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(QStringLiteral("Модифицировать поля с расходом ресурсов?"), answer);
        EXPECT_FALSE(TForm1ModifRash(*form).ModifRASHrpozcdbfItem1Click());
    }
    QFile::remove(root + QStringLiteral("/bin/Kalmora/Shablon/Resurs/r_poz_c.dbf"));
    // The question still comes first; the missing file is reported only after Yes, so run queues
    // both boxes.
    EXPECT_FALSE(run(QStringLiteral("Не найден файл: ")));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(snapshots.isEmpty());
}

TEST_F(ModifRashTest, AMissingHistoryTemplateConvertsTheResourcePartAlone)
{
    templates(8, 8);
    QFile::remove(root + QStringLiteral("/bin/Kalmora/Shablon/Resurs/r_zamena.dbf"));
    const FileBytes before = files();
    ASSERT_TRUE(run());
    // Without its template the history is skipped, not refused: its bytes stay the same while the
    // resource part changes, and the command still reports success.
    EXPECT_EQ(files().at(zamena), before.at(zamena));
    EXPECT_NE(files().at(parts), before.at(parts));
}

TEST_F(ModifRashTest, EachFailedWriteOrRenameLeavesEveryFileAndTheBaseOpen)
{
    templates(8, 8);
    ui.messages.onUnexpected = [](const QString&) {}; // the one box of each failure
    const FileBytes before = files();
    // Run after each failure as well: the next attempt needs an open base, and a file too many
    // means a temporary table was left.
    const auto check = [&] {
        EXPECT_TRUE(baseOpen());
        EXPECT_EQ(files().size(), before.size()) << "no temporary table is left";
    };
    failEachWrite([this] { return files(); }, [this] { return run(); },
                  [&] {
                      check();
                      // Each attempt may add its own entry, so the list is emptied between them.
                      snapshots.clear();
                  });
    // Back to the old layout for the renames.
    const FileBytes converted = files();
    // With three renames in a run, n = 1, 2 and 3 each fail one, and n = 4 never fires, must
    // succeed and ends the loop. The limit of 100 only keeps the loop finite.
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE(n);
        FailingRename renames(n);
        bool done = false;
        {
            // The faulty file system is in force for the run alone and is declared outside the
            // block, so fired can still be asked afterwards.
            dbf::ScopedFileSystem scope(&renames);
            done = run();
        }
        if (!renames.fired()) {
            EXPECT_TRUE(done);
            // At least one rename was made and failed; otherwise the loop would have proved
            // nothing.
            EXPECT_GT(n, 1);
            break;
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(files(), converted);
        check();
    }
}
