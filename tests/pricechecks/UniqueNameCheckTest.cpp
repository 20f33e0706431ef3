// "Проверить уникальность наименований материалов и машин..." on demo base G
// with --plant-faults. Before the base opens the test gives the first six
// materials of one row (key order) names that make the edge cases
// (golden/unique_names.py lists them and gives the sixth another unit); the
// protocols for three settings are the golden files that script wrote from the
// base's tables with python3-dbfread. The grouping by prepared name gives the
// pairs of comparing every record with every later one (a table of records
// and the records of bases G, M and 4).
#include "pricechecks/UniqueNameCheck.h"

#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

using testing_support::RecordingProtocols;

// Entry i goes to the i-th chosen material. Against the first name, the second differs in case, a
// doubled blank and a Latin M, the third in a hyphen, the fourth in a comma and a full stop, the
// fifth in a comma inside the number. The sixth equals the first, so only its unit sets it apart.
const QString kPlantedNames[] = {
    QStringLiteral("Кирпич керамический М100"),  QStringLiteral("КИРПИЧ  КЕРАМИЧЕСКИЙ M100"),
    QStringLiteral("Кирпич-керамический М100"),  QStringLiteral("Кирпич керамический, М100."),
    QStringLiteral("Кирпич керамический М1,00"), QStringLiteral("Кирпич керамический М100")};

// The pairs by comparing every record with every later one.
std::vector<std::pair<int, int>> pairwise(const std::vector<UniqueNameCheck::Record>& r, bool edIzm)
{
    // The slow reference result. It comes out ordered by i, then by j, and the vectors are
    // compared element by element, so UniqueNameCheck::Pairs has to deliver that same order.
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < int(r.size()); ++i)
        for (int j = i + 1; j < int(r.size()); ++j)
            if (r[size_t(i)].prepared == r[size_t(j)].prepared &&
                (!edIzm || r[size_t(i)].edIzmKey == r[size_t(j)].edIzmKey))
                out.emplace_back(i, j);
    return out;
}

// Plays the options dialog: it keeps what it was offered in shown, then hands back answer. An
// empty answer is a cancel and leaves the caller's options as they were.
class ScriptedUniqueNameOptions final : public UniqueNameOptionsPort {
public:
    bool runSravnitNormaName(UniqueNameOptions& options) override
    {
        shown = options;
        ++runs;
        if (!answer)
            return false;
        options = *answer;
        return true;
    }
    std::optional<UniqueNameOptions> answer = UniqueNameOptions{};
    UniqueNameOptions shown;
    int runs = 0;
};

class UniqueNameCheckTest : public testing_support::DemoBaseFixture {
protected:
    static void openTable(dbf::Table& t, const QString& path)
    {
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
    }
    // Ten bytes, each field padded or cut to its width. Without the fixed widths SBOR "1" with
    // TABL "23" would give the same text as SBOR "12" with TABL "3", and the byte order would not
    // follow the fields one by one.
    static QByteArray keyOf(dbf::Table& t)
    {
        const auto part = [&t](const char* name, int width) {
            return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
        };
        return part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
    }
    // The names and the sixth's unit as golden/unique_names.py plants them: the
    // first six materials of one row, a first row.
    void plantNames()
    {
        const QString base = root + QStringLiteral("/NB/DEMO_G");
        const QString oPoz = base + QStringLiteral("/ZEN/o_poz.dbf");
        QMap<QByteArray, int> rows;
        QMap<QByteArray, QByteArray> kei;
        {
            dbf::Table t;
            openTable(t, oPoz);
            for (t.First(); !t.Eof(); t.Next()) {
                // A row that is not a first row counts twice: never chosen.
                rows[keyOf(t)] += t.FieldByName("ROST").AsString() == CodePage::toOem(u"А") ? 1 : 2;
                kei[keyOf(t)] = t.FieldByName("KEI").AsString();
            }
            t.Close();
        }
        QList<QByteArray> chosen;
        // The map runs in key order, so these are the six smallest keys that qualify. The value 1
        // can only come from one single first row: a second row makes it at least 2, and so does a
        // lone row of another kind.
        for (auto it = rows.begin(); it != rows.end() && chosen.size() < 6; ++it)
            if (it.key().startsWith(CodePage::toOem(u"С")) && it.value() == 1)
                chosen << it.key();
        ASSERT_EQ(chosen.size(), 6);
        QByteArray other, firstKei;
        {
            dbf::Table u;
            openTable(u, base + QStringLiteral("/ei_1.dbf"));
            QMap<QByteArray, QString> names;
            for (u.First(); !u.Eof(); u.Next())
                if (!names.contains(u.FieldByName("KEI").AsString()))
                    names[u.FieldByName("KEI").AsString()] = u.FieldByName("ED_IZ_W").AsText(dbf::TextCodec::Ansi);
            u.First();
            firstKei = u.FieldByName("KEI").AsString();
            const QByteArray kei0 = kei.value(chosen[0]);
            for (; !u.Eof() && other.isEmpty(); u.Next()) {
                const QByteArray k = u.FieldByName("KEI").AsString();
                // The unit must differ from the first chosen material's in name as well as in
                // code, since two codes carrying one name would read as the same unit. The first
                // code of the table is passed over too.
                if (k != firstKei && k != kei0 &&
                    u.FieldByName("ED_IZ_W").AsText(dbf::TextCodec::Ansi) != names.value(kei0))
                    other = k;
            }
            u.Close();
        }
        ASSERT_FALSE(other.isEmpty());
        dbf::Table t;
        openTable(t, oPoz);
        for (t.First(); !t.Eof(); t.Next()) {
            const qsizetype i = chosen.indexOf(keyOf(t));
            if (i < 0)
                continue;
            t.Edit();
            t.FieldByName("NAIM").SetAsString(CodePage::toOem(kPlantedNames[i]));
            t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(kPlantedNames[i]));
            t.FieldByName("KOD_NAIM").SetAsString("\xFE\xFE\xFE");
            if (i == 5)
                t.FieldByName("KEI").SetAsString(other);
            t.Post();
        }
        t.Close();
    }
    QByteArray protocolBytes() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    static QByteArray golden(const char* name)
    {
        QFile file(testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/") +
                   QString::fromLatin1(name));
        // EXPECT, not ASSERT: the function returns a value, and a fatal assertion only compiles in
        // a void one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    RecordingProtocols protocols;
    ScriptedUniqueNameOptions dialog;
};

TEST(UniqueNamePairs, TheGroupsGiveThePairsOfEveryRecordWithEveryLaterOne)
{
    using R = UniqueNameCheck::Record;
    // The third field is the prepared name and the fifth the unit key; the other texts must not
    // influence the pairs. X stands at 0, 2 and 3 and gives three pairs, Y at 1 and 4 gives one, Z
    // none. With units compared, кг at 3 and т at 4 drop out and (0, 2) remains.
    const std::vector<R> records = {
        {"1", "a", "X", "м", "м"},   {"2", "b", "Y", "м", "м"}, {"3", "c", "X", "М ", "м"},
        {"4", "d", "X", "кг", "кг"}, {"5", "e", "Y", "т", "т"}, {"6", "f", "Z", "м", "м"},
    };
    for (const bool edIzm : {false, true}) {
        SCOPED_TRACE(edIzm);
        EXPECT_EQ(UniqueNameCheck::Pairs(records, edIzm), pairwise(records, edIzm));
    }
    // Three equal names: every pair once, i before j; units that differ only
    // in case and blanks still pair.
    EXPECT_EQ(UniqueNameCheck::Pairs(records, false),
              (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {1, 4}, {2, 3}}));
    EXPECT_EQ(UniqueNameCheck::Pairs(records, true), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_TRUE(UniqueNameCheck::Pairs({}, false).empty());
}

TEST(UniqueNamePairs, TheLinesAreRightAlignedAndLongTextsWrittenWhole)
{
    const UniqueNameCheck::Record a{"С101-0001", "Имя", "", "м3", "м3"};
    const UniqueNameCheck::Record b{"С101-0001-1234567", "Имя", "", "единица измерения длинная", ""};
    // Code and unit are right-aligned to a least width, so С101-0001 gets three blanks in front to
    // make 12, while the 17-character code is kept whole and pushes the rest along. The number 12
    // stands on the first line alone, and an empty line closes the finding.
    EXPECT_EQ(UniqueNameCheck::FindingLines(12, a, b),
              (QStringList{"   12 |    С101-0001 |                   м3 | Имя",
                           "      | С101-0001-1234567 | единица измерения длинная | Имя", ""}));
}

TEST_F(UniqueNameCheckTest, TheProtocolsOfThePlantedNamesAreTheGoldenOnes)
{
    options.plantFaults = true;
    make('G');
    // The order matters: the names go into the tables after make has provided them and while the
    // collection is still closed.
    plantNames();
    openCollection(0);
    // Empty braces take the option defaults, four options on and bCompareEdIzm off, as the next
    // test checks.
    const struct {
        const char* golden;
        UniqueNameOptions options;
    } cases[] = {
        {"unique_names_default.txt", {}},
        {"unique_names_exact.txt", {false, false, false, false, false}},
        {"unique_names_edizm.txt", {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        dialog.answer = c.options;
        protocols.shown.clear();
        EXPECT_EQ(UniqueNameCheck(*form).Check(dialog, &protocols), UniqueNameCheck::Outcome::Text);
        EXPECT_EQ(CodePage::fromAnsi(protocolBytes()), CodePage::fromAnsi(golden(c.golden)));
        EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
    }
    // The last options are kept and offered again.
    const UniqueNameOptions kept = UniqueNameOptions::Read(part<MainWindowState>().IniFileName);
    EXPECT_TRUE(kept.bCompareEdIzm && kept.bRegister);
    // dialog.answer is still the last case's, but shown is filled before the answer is given, so
    // bCompareEdIzm can only be true there if Check offered the kept options; its default is
    // false.
    UniqueNameCheck(*form).Check(dialog, &protocols);
    EXPECT_TRUE(dialog.shown.bCompareEdIzm);
}

TEST_F(UniqueNameCheckTest, WithoutAFindingTheSuccessNoteAndACancelReadsNothing)
{
    open('G');
    // Unplanted, no two names are equal.
    EXPECT_EQ(UniqueNameCheck(*form).Check(dialog, &protocols), UniqueNameCheck::Outcome::Success);
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_EQ(protocolBytes(), QByteArray());
    // Defaults when nothing is kept yet.
    EXPECT_TRUE(dialog.shown.bRegister && dialog.shown.bProbel && dialog.shown.bComma && dialog.shown.bEngToRus);
    EXPECT_FALSE(dialog.shown.bCompareEdIzm);

    // Both files are removed first, so that if either exists after the cancelled run, that run
    // wrote it.
    QFile::remove(part<MainWindowState>().ProtocolFile());
    const QString ini = part<MainWindowState>().IniFileName;
    QFile::remove(ini);
    dialog.answer.reset();
    EXPECT_EQ(UniqueNameCheck(*form).Check(dialog, &protocols), UniqueNameCheck::Outcome::NotStarted);
    EXPECT_FALSE(QFile::exists(part<MainWindowState>().ProtocolFile()));
    EXPECT_FALSE(QFile::exists(ini)) << "nothing written";
}

TEST_F(UniqueNameCheckTest, OnTheDemoBasesTheGroupsGiveThePairwiseResult)
{
    for (const char kind : {'G', 'M', '4'}) {
        SCOPED_TRACE(kind);
        open(kind);
        for (const UniqueNameOptions& o : {UniqueNameOptions{}, UniqueNameOptions{false, false, false, false, false},
                                           UniqueNameOptions{true, false, true, false, true}}) {
            std::vector<UniqueNameCheck::Record> records;
            bool cancelled = false;
            ASSERT_TRUE(UniqueNameCheck(*form).Records(o, records, cancelled));
            // Two truth values are compared: base 4 must give exactly one record, and G and M must
            // not. A single record has no partner, so for base 4 both pair lists are empty.
            EXPECT_EQ(records.size() == 1, kind == '4') << "base 4 holds one material, С1, and no machines";
            EXPECT_EQ(UniqueNameCheck::Pairs(records, o.bCompareEdIzm), pairwise(records, o.bCompareEdIzm));
        }
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
    }
}

} // namespace
