// A load from an exchange folder with a damaged table, or one without a field its
// step reads: refused before anything is written, with the step's letter in the
// box and the reason in the report.

#include "export/ExportBaseFixture.h"
#include "import/OtherSeedExchange.h"

#include "import/CcImport.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

using namespace testing_support;
using ImpEx::CcImport;

namespace exchange_check {

// Damages one table of an exported exchange folder at a time and checks that loading the folder
// into base G fails with nothing written. SetUp builds the base and the folder. Each case then
// keeps the table's bytes, damages it, runs the load with writes counted, checks the box, the
// report and the base's files, and puts the bytes back. The cases share one base and one folder,
// so each relies on the one before having restored its table. A last load of the restored folder
// must succeed, which ties the refusals to the damage.
class ExchangeCheckTest : public ExportBaseFixture {
protected:
    void SetUp() override
    {
        ExportBaseFixture::SetUp();
        makeBase('G');
        plantResourceTables(base);
        // The closing slash is needed: table names are appended to this string directly.
        exchange = root + "/wr/";
        ASSERT_TRUE(exportOtherSeed(options, folders(), root, exchange));
    }
    std::unique_ptr<CcImport> prepared()
    {
        // EXPECT is used here because ASSERT needs a function returning void; a failed Init is
        // recorded and the object is still returned.
        auto run = std::make_unique<CcImport>(folders());
        EXPECT_TRUE(run->Init(false));
        EXPECT_TRUE(run->InitSbornik({QStringLiteral("Е01"), QString(), QStringLiteral("G")}, exchange));
        return run;
    }
    // Every file of the base folder and the units table, with their bytes.
    FileBytes files()
    {
        // Keyed by path, so a file added or removed makes two snapshots differ just as changed
        // bytes do.
        FileBytes all;
        all[units()] = readAll(units());
        QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            all[p] = readAll(p);
        }
        return all;
    }
    QString units() { return CcImport(folders()).UnitsTablePath(); }

    QString exchange;
};

// Gives an empty array when the file cannot be opened. The header helpers below index bytes 8 to
// 11 unchecked, so they need a file that exists and has a header.
QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Low byte first. The quint8 casts keep a byte above 0x7F from turning negative: C1 02 gives 0xC1
// + 0x200 = 705.
int headerLengthOf(const QByteArray& b)
{
    return quint8(b[8]) | (quint8(b[9]) << 8);
}
int recordLengthOf(const QByteArray& b)
{
    return quint8(b[10]) | (quint8(b[11]) << 8);
}

// Rebuilds the table from its own field list less the named one, matched by its exact name. The
// inner block ends the life of the open table before the restructure works on the same file.
void dropField(const QString& path, const char* name)
{
    QList<dbf::RestructField> kept;
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (int i = 0; i < t.FieldDefs().size(); ++i)
            if (t.FieldDefs()[i].name != QLatin1String(name)) {
                dbf::RestructField f{t.FieldDefs()[i], i, ' '};
                f.def.offset = 0;
                kept.push_back(f);
            }
    }
    ASSERT_LT(kept.size(), 100);
    dbf::restructureTable(path, kept);
}

// Moves the assumed start of the records by one byte, so that the second byte of each record is
// read where its deletion flag should be.
void headerAByteLong(const QString& path)
{
    QByteArray b = readFileBytes(path);
    const int length = headerLengthOf(b) + 1; // the records still fit: the table ends with 0x1A
    // Both bytes are written because the added one can carry: 0x01FF becomes 0x0200, stored as 00
    // 02.
    b[8] = char(length & 0xFF);
    b[9] = char(length >> 8);
    writeFileBytes(path, b);
}

// Bytes that are no records put between two records past the middle, the count unchanged.
void junkInTheRecords(const QString& path)
{
    QByteArray b = readFileBytes(path);
    const int count = int(quint8(b[4]) | (quint8(b[5]) << 8));
    // With 10 records the junk goes in after the sixth. Its first byte, 0x07, then stands where
    // the seventh record's deletion flag is due, while the file only grows, so it is not too short
    // for its count.
    b.insert(headerLengthOf(b) + (count / 2 + 1) * recordLengthOf(b), QByteArray(37, '\x07'));
    writeFileBytes(path, b);
}

void lastRecordCut(const QString& path)
{
    QByteArray b = readFileBytes(path);
    // Takes off the end byte 0x1A and half a record: for a record of 30 bytes 16 go, leaving 15 of
    // the last one. The header still counts that record.
    b.chop(1 + recordLengthOf(b) / 2);
    writeFileBytes(path, b);
}

TEST_F(ExchangeCheckTest, ADamagedTableOrAMissingFieldFailsTheLoadBeforeAnyWrite)
{
    struct Case {
        const char* what;
        const char* table; // the exchange table's file name
        std::function<void(const QString&)> damage;
        char letter;
        const char* reason; // in the report
    };
    // The reason need not repeat the dropped field's name: RASH_6 is reported as RASH, and ROST of
    // KE01.dbf as "TABL or ROST".
    const Case cases[] = {
        {"a resource part without KOD", "RE01.dbf", [](const QString& p) { dropField(p, "KOD"); }, 'R',
         "Не найдено поле KOD в таблице"},
        {"a resource part without its consumptions", "RE01.dbf", [](const QString& p) { dropField(p, "RASH_6"); }, 'R',
         "Не найдено поле RASH в таблице"},
        {"abstract resources, header length a byte long", "PE01.dbf", headerAByteLong, 'P', "deletion flag"},
        {"positions with junk bytes", "OE01.dbf", junkInTheRecords, 'O', "deletion flag"},
        {"positions cut in their last record", "OE01.dbf", lastRecordCut, 'O', "past the end of the file"},
        {"names without ROST", "NE01.dbf", [](const QString& p) { dropField(p, "ROST"); }, 'N',
         "Не найдено поле ROST в таблице"},
        {"units without KEI", "EE01.dbf", [](const QString& p) { dropField(p, "KEI"); }, 'E',
         "Не найдено поле KEI в таблице"},
        {"work compositions, header length a byte long", "SE01.dbf", headerAByteLong, 'S', "deletion flag"},
        {"tables without ROST", "KE01.dbf", [](const QString& p) { dropField(p, "ROST"); }, 'K',
         "Не найдено поле TABL или ROST в таблице"},
    };
    // Taken once, before the first case, so a change left by one case would also show in those
    // after it.
    const FileBytes start = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = exchange + c.table;
        ASSERT_TRUE(QFileInfo::exists(path));
        const QByteArray sound = readFileBytes(path);
        c.damage(path);
        const QString box = QStringLiteral("Ошибка при импорте таблицы ") + QChar::fromLatin1(c.letter);
        ui.messages.expect(box);
        // Runs on the damaged folder and still has to succeed: the refusal is expected from
        // ImportSbornik, not from the preparation, whose own writes stay outside the count.
        auto run = prepared();
        // Declared outside the block so that its count can be read after the file system is
        // switched back. Fault::None makes it count without failing a call.
        dbf::FaultyFileSystem counting;
        bool loaded = true;
        {
            dbf::ScopedFileSystem scope(&counting);
            counting.arm(dbf::FaultyFileSystem::Fault::None, 0);
            loaded = run->ImportSbornik(false);
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(counting.writes(), 0) << "nothing written, not even a journal";
        // ASSERT, because back() on the next line needs a non-empty list.
        ASSERT_FALSE(ui.messages.shown().isEmpty());
        EXPECT_EQ(ui.messages.shown().back().text, box);
        // The report is in the ANSI code page and the expected reasons are UTF-8, so both are
        // turned into QString before they are compared.
        const QString report = CodePage::fromAnsi(readFileBytes(run->GetReportFile()));
        EXPECT_TRUE(report.contains(QString::fromUtf8(c.reason))) << report.toStdString();
        EXPECT_TRUE(report.contains(path)) << report.toStdString();
        EXPECT_TRUE(files() == start);
        // The load object goes before the table is rewritten, so nothing of the failed run is
        // alive while its input changes.
        run.reset();
        writeFileBytes(path, sound);
    }
    // The sound folder loads.
    auto run = prepared();
    EXPECT_TRUE(run->ImportSbornik(false)) << readFileBytes(run->GetReportFile()).constData();
}

} // namespace exchange_check
