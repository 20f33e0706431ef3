// The crew tables of a base: templates copied into a missing crew folder,
// profession names and keys, the members of a crew and their number of
// workers, the numbers as texts, and the writers all or nothing.

#include "attributes/TJobTime.h"
#include "attributes/SideTablesFixture.h"

#include "core/TWriteGuard.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFixture.h"

#include <QLocale>

#include <clocale>

using namespace testing_support;

namespace {

// The helpers build their paths from the crew folder of the generated base, so a test that removes
// the folder or rewrites a table works on the same files TJobTime is given.
class JobTime : public SideTablesFixture {
protected:
    QString crews() const { return folder + QStringLiteral("/Zveno"); }
    QString path(schema::TableId id) const { return TJobTime::FileName(crews(), id); }

    // Prof.dbf of these keys (names "Профессия <key>") and Zveno.dbf of
    // these members (crew, ID_PROF, KOL).
    void write(const QList<QByteArray>& profs, const std::vector<QList<QByteArray>>& members)
    {
        // The base lets go of its tables before the two files are removed and made anew; a table
        // kept open from an earlier call would otherwise stand beside the new file.
        base.Forget();
        QFile::remove(path(schema::TableId::Prof));
        QFile::remove(path(schema::TableId::Zveno));
        std::vector<QList<QByteArray>> rows;
        // The key is plain ASCII and goes in as it is, while the name is turned into OEM bytes:
        // key "001" gives the name "Профессия 001".
        for (const QByteArray& k : profs)
            rows.push_back({k, CodePage::toOem(QStringLiteral("Профессия ") + QString::fromLatin1(k))});
        dbf_test::makeTable(path(schema::TableId::Prof), {"ID_PROF:C:3", "NAIM:C:60"}, rows);
        std::vector<QList<QByteArray>> zveno;
        // A member is taken by value because it is padded here: a row needs one value for each of
        // the four fields, so {"1", "003", "1"} becomes {"1", "003", "1", ""} with an empty
        // UDEL_VES.
        for (QList<QByteArray> m : members) {
            while (m.size() < 4)
                m << QByteArray();
            zveno.push_back(m);
        }
        dbf_test::makeTable(path(schema::TableId::Zveno), {"KOD_ZVENA:C:10", "ID_PROF:C:3", "KOL:C:6", "UDEL_VES:C:6"},
                            zveno);
    }

    // Cuts the key of the plan's first norm into parts of 1, 3, 3 and 3 characters, the way
    // PositionKey takes them. A plan without a norm gives an empty key.
    PositionKey firstNorm() const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                return {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
        return {};
    }

    // Returns the stored bytes of the named fields, row by row. A table that can't be opened gives
    // the same empty result as a table without rows, so a test that expects emptiness has to prove
    // separately that the table exists.
    std::vector<QList<QByteArray>> rows(schema::TableId id, const QList<const char*>& fields) const
    {
        std::vector<QList<QByteArray>> out;
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, path(id), 0))
            return out;
        for (t->First(); !t->Eof(); t->Next()) {
            QList<QByteArray> row;
            for (const char* f : fields)
                row << t->FieldByName(f).AsString();
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(JobTime, DemoBaseHoldsCrewsProfessionsAndADuration)
{
    std::vector<TJobTime::stZveno> members;
    ASSERT_TRUE(TJobTime::LoadZveno(crews(), "1", members, QString()));
    EXPECT_EQ(members, (std::vector<TJobTime::stZveno>{{QStringLiteral("Монтажник"), "2", "0.4"},
                                                       {QStringLiteral("Машинист крана"), "3", "0.6"}}));
    WDbfFile::TablePtr t = TJobTime::OpenTable(crews(), schema::TableId::JobTime, "TSTP_IND");
    ASSERT_TRUE(t);
    // The search also places the table on the row it finds; the ALL_TIME read after it relies on
    // that position.
    ASSERT_TRUE(TJobTime::FindJobTime(*t, firstNorm()));
    EXPECT_EQ(t->FieldByName("ALL_TIME").AsString(), "2.5");
}

TEST_F(JobTime, MissingCrewFolderGetsTheTemplatesAndAnEmptyCrew)
{
    QDir(crews()).removeRecursively();
    // The list starts with an entry of its own, so that a look-up which clears it before finding
    // no rows would be noticed.
    std::vector<TJobTime::stZveno> members{{"kept", "1", "1"}};
    EXPECT_FALSE(TJobTime::LoadZveno(crews(), "1", members, QString()));
    EXPECT_EQ(members.size(), 1u) << "a crew without rows leaves the list";
    EXPECT_TRUE(QFileInfo(path(schema::TableId::Zveno)).isFile());
    EXPECT_TRUE(TJobTime::EnsureTable(crews(), schema::TableId::JobTime, QString()));
    // An empty result counts here because EnsureTable has just answered true; rows() alone would
    // also be empty for a missing file.
    EXPECT_TRUE(rows(schema::TableId::JobTime, {"TIP"}).empty());
    // The name look-up of the work-duration dialog copies nothing: a missing
    // Prof.dbf is reported and gives an empty name.
    ui.messages.expect(QStringLiteral("не найден"), ui::MsgResult::Ok);
    EXPECT_EQ(TJobTime::GetNameProf(crews(), "001"), QString());
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(QFileInfo(path(schema::TableId::Prof)).isFile());
}

TEST_F(JobTime, MissingTemplateIsOneBoxAndNoTable)
{
    QDir(crews()).removeRecursively();
    // With both the folder and the template gone there is nothing to copy from, so the load has to
    // end in a message and false.
    QFile::remove(OpenBase::TemplateFile(schema::TableId::Zveno).str());
    ui.messages.expect(QStringLiteral("Не найден шаблон"), ui::MsgResult::Ok);
    std::vector<TJobTime::stZveno> members;
    EXPECT_FALSE(TJobTime::LoadZveno(crews(), "1", members, QString()));
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(JobTime, NewProfessionKeyIsTheSmallestFreeOne)
{
    struct Case {
        const char* name;
        QList<QByteArray> profs;
        std::vector<QList<QByteArray>> members;
        QByteArray key;
    };
    // The expected key is the first number from 001 that stands neither in Prof.dbf nor with a
    // member. In "key a member holds" the professions take 001 and 002, a member takes 003, and
    // 004 is left.
    const Case cases[] = {
        {"empty table", {}, {}, "001"},
        {"gap", {"001", "002", "004"}, {}, "003"},
        {"after the gap is used", {"001", "002", "003", "004"}, {}, "005"},
        // A deleted profession's key stays with its members.
        {"key a member holds", {"001", "002"}, {{"1", "003", "1"}}, "004"},
        {"freed key nobody holds", {"001", "003"}, {{"1", "001", "1"}}, "002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are made anew for the case, so keys of the case before can't narrow the
        // choice.
        write(c.profs, c.members);
        EXPECT_EQ(TJobTime::NewIdProf(crews()), c.key);
    }
}

TEST_F(JobTime, ProfessionNamesByKey)
{
    write({"001", "002"}, {});
    // The table is opened in name order although the look-up goes by key; the look-up has to
    // change the order and restore it, or a caller's list would be left in key order.
    WDbfFile::TablePtr t = TJobTime::OpenTable(crews(), schema::TableId::Prof, "NAIM_IND");
    ASSERT_TRUE(t);
    EXPECT_EQ(TJobTime::GetNameProf(*t, "002").trimmed(), QStringLiteral("Профессия 002"));
    // An unknown key and an empty one give an empty name, not the name of the row the table
    // happens to stand on.
    EXPECT_EQ(TJobTime::GetNameProf(*t, "003"), QString());
    EXPECT_EQ(TJobTime::GetNameProf(*t, ""), QString());
    EXPECT_EQ(t->IndexName(), QStringLiteral("NAIM_IND")) << "the tag is put back";
}

TEST_F(JobTime, WorkersAreTheSumOfTheNumbersTheCountsBeginWith)
{
    struct Case {
        QStringList kol;
        long double workers;
        const char* shown;
    };
    // A count is read as far as it is a number: "2x" gives 2 and "abc" gives 0, together 2. Outer
    // blanks are skipped and a comma serves as the point, so " 4 " and "1,5" give 5.5. The sums
    // are exact in binary, which allows comparing them with ==.
    const Case cases[] = {
        {{"2", "3"}, 5, "5"},    {{"1.5", "1"}, 2.5L, "2.5"},   {{"", ""}, 0, "0"},
        {{"2x", "abc"}, 2, "2"}, {{" 4 ", "1,5"}, 5.5L, "5.5"},
    };
    for (const Case& c : cases) {
        std::vector<TJobTime::stZveno> members;
        for (const QString& k : c.kol)
            members.push_back({QString(), k, QString()});
        SCOPED_TRACE(c.kol.join(u'|').toStdString());
        EXPECT_EQ(TJobTime::Workers(members), c.workers);
        EXPECT_EQ(TJobTime::FormatG(TJobTime::Workers(members)), QLatin1String(c.shown));
    }
}

TEST_F(JobTime, NumbersKeepThePointUnderACommaLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The name is copied into a string, since the next setlocale call may overwrite the buffer the
    // pointer refers to.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    EXPECT_EQ(TJobTime::FormatG(5), QStringLiteral("5"));
    EXPECT_EQ(TJobTime::FormatG(2.5L), QStringLiteral("2.5"));
    // 12.5 / 5 is 2.5, written with two decimals as "2.50"; Number reads that text back to exactly
    // 2.5.
    EXPECT_EQ(TJobTime::Format2(12.5L / 5), QStringLiteral("2.50"));
    EXPECT_EQ(TJobTime::Number(QStringLiteral("2.50")), 2.5L);
    // Both settings hold for the whole process, so they are restored for the tests that follow.
    std::setlocale(LC_NUMERIC, old.c_str());
    QLocale::setDefault(saved);
}

TEST_F(JobTime, SavingAPositionEditsItsRowOrAppendsOne)
{
    const PositionKey key = firstNorm();
    PositionKey other = key;
    // This key differs from the norm's in its last part alone, so saving under it must append a
    // row instead of editing the norm's.
    other.poz = "zz ";
    WDbfFile::TablePtr t = TJobTime::OpenTable(crews(), schema::TableId::JobTime, "TSTP_IND");
    ASSERT_TRUE(t);
    struct Case {
        PositionKey key;
        QString kod;
        QString allTime;
        QByteArray stored;
    };
    // The cases run in order on one table: the first four rewrite the same row and the last adds a
    // second one. A zero and a text that isn't a number are stored as empty, and " 3.25 " loses
    // its blanks.
    const Case cases[] = {
        {key, QStringLiteral("2"), QStringLiteral("1.5"), "1.5"},
        {key, QString(), QStringLiteral("0"), ""},
        {key, QStringLiteral("1"), QStringLiteral(" 3.25 "), "3.25"},
        {key, QStringLiteral("1"), QStringLiteral("abc"), ""},
        {other, QString(), QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allTime.toStdString());
        ASSERT_TRUE(TWriteGuard::Run(QString(), [&] { TJobTime::SaveJobTime(*t, c.key, c.kod, c.allTime); }));
        // The row is searched for again, so the checks read what the key finds and not the record
        // where the writer stopped.
        ASSERT_TRUE(TJobTime::FindJobTime(*t, c.key));
        EXPECT_EQ(t->FieldByName("KOD_ZVENA").AsText(), c.kod);
        EXPECT_EQ(t->FieldByName("ALL_TIME").AsString(), c.stored);
    }
    EXPECT_EQ(rows(schema::TableId::JobTime, {"TIP"}).size(), 2u) << "one row a position";
}

TEST_F(JobTime, ProfessionIsFoundByItsNameOrAddedWithTheSmallestFreeKey)
{
    write({"001", "002", "004"}, {});
    WDbfFile::TablePtr t = TJobTime::OpenTable(crews(), schema::TableId::Prof, "NAIM_IND");
    ASSERT_TRUE(t);
    // Names are compared without regard to case and outer blanks, so this finds key 002 and the
    // count stays 3. "Сварщик" is new and takes the gap at 003; its upper-case form then finds
    // that row.
    EXPECT_EQ(TJobTime::StoreProf(*t, crews(), QStringLiteral("  профессия 002 ")), "002");
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(TJobTime::StoreProf(*t, crews(), QStringLiteral(" Сварщик ")), "003");
    EXPECT_EQ(TJobTime::StoreProf(*t, crews(), QStringLiteral("СВАРЩИК")), "003");
    EXPECT_EQ(t->RecordCount(), 4);
    EXPECT_TRUE(TJobTime::DeleteProf(*t, QStringLiteral("сварщик")));
    EXPECT_FALSE(TJobTime::DeleteProf(*t, QStringLiteral("сварщик")));
    EXPECT_EQ(t->RecordCount(), 3);
}

TEST_F(JobTime, CrewDeleteTakesEveryMemberOfThatCodeOnly)
{
    // Code "1" has two rows with another crew between them, "12" begins with the same digit, and
    // "1'2" carries an apostrophe that must be taken as part of the code. Deleting "1" and "1'2"
    // has to leave the row of "12".
    write({"001"}, {{"1", "001", "1"}, {"1'2", "001", "2"}, {"1", "001", "3"}, {"12", "001", "4"}});
    for (const char* code : {"1", "1'2"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(TJobTime::DeleteZveno(path(schema::TableId::Zveno), QString::fromLatin1(code)));
    }
    const auto left = rows(schema::TableId::Zveno, {"KOD_ZVENA", "KOL"});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], (QList<QByteArray>{"12", "4"}));
}

TEST_F(JobTime, EachWriteOfSavingADurationFailedInTurn)
{
    WDbfFile::TablePtr t;
    ui.messages.onUnexpected = [](const QString&) {}; // the failure's box
    failEachWrite([&] { return files(); },
                  [&] {
                      // The table is opened within the repeated step and closed at its end, so a
                      // run doesn't continue with the table of the run before.
                      t = TJobTime::OpenTable(crews(), schema::TableId::JobTime, "TSTP_IND");
                      PositionKey key = firstNorm();
                      key.poz = "new";
                      // Both saves share one guard: if the second fails, the edit made by the
                      // first has to be taken back as well.
                      const bool ok = TWriteGuard::Run(QString(), [&] {
                          TJobTime::SaveJobTime(*t, firstNorm(), QStringLiteral("2"), QStringLiteral("7"));
                          TJobTime::SaveJobTime(*t, key, QStringLiteral("1"), QStringLiteral("1.5"));
                      });
                      WDbfFile().Close(t);
                      return ok;
                  });
    const auto saved = rows(schema::TableId::JobTime, {"POZ", "KOD_ZVENA", "ALL_TIME"});
    ASSERT_EQ(saved.size(), 2u);
    // The first column is dropped from the comparison, since the norm's own POZ comes from the
    // generated plan.
    EXPECT_EQ(saved[0].mid(1), (QList<QByteArray>{"2", "7"}));
    EXPECT_EQ(saved[1], (QList<QByteArray>{"new", "1", "1.5"}));
}

} // namespace
