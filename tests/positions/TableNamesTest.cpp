// Names of tables, contents nodes and collections over small fixtures of
// both layouts (NAIM_W and NAIM only), and the look-ups of one position by
// key on the demo base G: rows joined with or without a blank, prefix, code
// and name, the units of a node without a units table, the current
// collection left alone, a lower-case type letter.

#include "support/DemoBaseFixture.h"

#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1PozNames.h"
#include "positions/TForm1TableNames.h"

using namespace testing_support;
using core_test::Row;

namespace {

// Adds to the demo base small contents tables made by row() and contents(), so that a test
// controls the exact rows, layout and tag that a look-up sees.
class TableNames : public DemoBaseFixture {
protected:
    // A contents table with the rows given, opened on `tag`.
    dbf::Table& contents(const QList<Row>& rows, bool withOptional, const QString& tag)
    {
        // The declared tags are found by the file's name.
        const QString folder = root + QStringLiteral("/fixture%1").arg(++files);
        // The file name has to stay n_tabl.dbf, so each call gets a folder of its own, fixture1,
        // fixture2 and so on, and several tables can be open in one test.
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/n_tabl.dbf");
        core_test::makeDeclaredTable(path, schema::TableId::NTabl, rows, withOptional);
        OpenBase::Options o;
        o.index = tag;
        // The empty pointer is stored first and OpenFile fills it in place. The caller gets a
        // reference to the table, which stays open as long as `held` keeps it.
        held.push_back({});
        EXPECT_TRUE(OpenBase::OpenFile(held.back(), path, o));
        return *held.back();
    }
    static Row row(const QByteArray& rost, const QString& name, bool ansi, const QString& prefix = {},
                   const QString& code = {})
    {
        // Type, collection and table number are the same in each row, so rows differing only in
        // ROST are the continuation lines of one name, and a look-up of any other table number
        // finds nothing.
        Row r{{"TIP", CodePage::toOem(u"Е")}, {"SBOR", "001"}, {"TABL", "002"}, {"ROST", rost}};
        if (ansi) // the older layout has neither NAIM_W nor ID
            r.insert("ID", "00000007");
        // The field and its encoding change together: NAIM_W takes ANSI bytes and NAIM takes OEM
        // bytes. Mixing them would give unreadable Cyrillic.
        r.insert(ansi ? "NAIM_W" : "NAIM", ansi ? CodePage::toAnsi(name) : CodePage::toOem(name));
        // An empty prefix or code is not put into the row at all, which is how the cases without
        // one are made.
        if (!prefix.isEmpty())
            r.insert("TABLPREF_W", CodePage::toAnsi(prefix));
        if (!code.isEmpty())
            r.insert("TABL_KOD_W", CodePage::toAnsi(code));
        return r;
    }
    // Row letters in order: 0 gives А, 1 gives Б. They go into ROST, which keeps the lines of a
    // name in sequence.
    static QByteArray letter(int i) { return CodePage::toOem(QString(QChar(u'А' + i))); }

    std::vector<WDbfFile::TablePtr> held;
    int files = 0;
};

TEST_F(TableNames, RowsAreJoinedWithABlankOnlyAfterARowShorterThanItsField)
{
    make('G');
    const QString full(100, u'ж');   // fills NAIM
    const QString shorter(99, u'ж'); // one short
    // The two readers differ at the end of the text. ReadLongNaimById leaves the blank after a
    // last row that is shorter than the field, so "Полы" comes back as "Полы ", while
    // MakeFullNameTablicy returns it without that blank. Between rows they agree: 100 characters
    // are followed directly by the next row, 99 get a blank.
    struct Case {
        const char* name;
        QList<QString> rows;
        bool ansi;
        QString joined;   // ReadLongNaimById
        QString fullName; // MakeFullNameTablicy
    };
    const Case cases[] = {
        {"a full row goes on without a blank",
         {full, QStringLiteral("конец")},
         true,
         full + QStringLiteral("конец "),
         full + QStringLiteral("конец")},
        {"a shorter row gets one",
         {shorter, QStringLiteral("конец")},
         true,
         shorter + QStringLiteral(" конец "),
         shorter + QStringLiteral(" конец")},
        {"NAIM only: decoded",
         {QStringLiteral("Стены"), QStringLiteral("кирпичные")},
         false,
         QStringLiteral("Стены кирпичные"),
         QStringLiteral("Стены кирпичные")},
        {"one row", {QStringLiteral("Полы")}, true, QStringLiteral("Полы "), QStringLiteral("Полы")},
    };
    TForm1TableNames names(*form);
    for (const Case& c : cases) {
        QList<Row> rows;
        for (int i = 0; i < c.rows.size(); ++i)
            rows << row(letter(i), c.rows[i], c.ansi);
        if (c.ansi) { // the older layout has no identifiers
            // Each look-up gets a newly built table opened on the tag it searches by: IDR_IND for
            // the identifier, TSTR_IND for type, collection and table.
            EXPECT_EQ(TForm1TableNames::ReadLongNaimById(contents(rows, true, QStringLiteral("IDR_IND")), "00000007"),
                      c.joined)
                << c.name;
        }
        QString name;
        EXPECT_EQ(names.MakeFullNameTablicy(contents(rows, c.ansi, QStringLiteral("TSTR_IND")), CodePage::toOem(u"Е"),
                                            "001", "002", name),
                  c.fullName)
            << c.name;
    }
}

TEST_F(TableNames, PrefixCodeAndNameAreBlankJoinedAndAMissingTableGivesNothing)
{
    make('G');
    // The four combinations of a present and an absent prefix and code. A missing part must take
    // its blank with it, so without a prefix the result starts with "01-02" and not with a blank.
    struct Case {
        QString prefix, code, expected;
    };
    const Case cases[] = {
        {QStringLiteral("Таблица"), QStringLiteral("01-02"), QStringLiteral("Таблица 01-02 Кладка")},
        {QString(), QStringLiteral("01-02"), QStringLiteral("01-02 Кладка")},
        {QStringLiteral("Таблица"), QString(), QStringLiteral("Таблица Кладка")},
        {QString(), QString(), QStringLiteral("Кладка")},
    };
    TForm1TableNames names(*form);
    for (const Case& c : cases) {
        QString name;
        dbf::Table& t = contents({row(letter(0), QStringLiteral("Кладка"), true, c.prefix, c.code)}, true,
                                 QStringLiteral("TSTR_IND"));
        EXPECT_EQ(names.MakeFullNameTablicy(t, CodePage::toOem(u"Е"), "001", "002", name), c.expected);
        // The output argument holds the bare name as joined from the rows, trailing blank
        // included; prefix and code appear in the return value only.
        EXPECT_EQ(name, QStringLiteral("Кладка "));
    }
    // Filled beforehand, so that an empty string after the failed look-up proves the output was
    // cleared and not just left untouched.
    QString name = QStringLiteral("x");
    dbf::Table& t = contents({row(letter(0), QStringLiteral("Кладка"), true)}, true, QStringLiteral("TSTR_IND"));
    EXPECT_TRUE(names.MakeFullNameTablicy(t, CodePage::toOem(u"Е"), "001", "009", name).isEmpty());
    EXPECT_TRUE(name.isEmpty());
    // Without a units table a node has no units, even with codes.
    dbf::Table& ids = contents({row(letter(0), QStringLiteral("Кладка"), true)}, true, QStringLiteral("IDR_IND"));
    EXPECT_TRUE(names.GetEdIzmTablicy(nullptr, nullptr, ids, "00000007").isEmpty());
}

TEST_F(TableNames, TheCollectionsNameLeavesTheCurrentCollectionAlone)
{
    SbornikState& sbornik = part<SbornikState>();
    open('G');
    const basegen::Collection current = plan.collections[0];
    const basegen::Collection other = plan.collections[1];
    // std::pair makes copies here, so the later comparison is with the values before the look-up
    // and not with the live state.
    const auto before = std::pair{sbornik.CurSbornik.TIP, sbornik.CurSbornik.SBOR};
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = QStringLiteral("TS_IND");
    // The look-up works on a handle opened for this test, on the tag TS_IND.
    ASSERT_TRUE(OpenBase::OpenFile(t, part<MainWindowState>().Base.File(schema::TableId::NKnig).str(), o));
    QString kod, name;
    ASSERT_TRUE(TForm1TableNames(*form).ReadSbornikName(*t, other.tip, other.sbor, kod, name));
    EXPECT_FALSE(kod.isEmpty());
    // Compares only the beginning, at most 20 characters of the name that was read, so this does
    // not check the whole text.
    EXPECT_TRUE(other.name.startsWith(name.trimmed().left(20)));
    EXPECT_EQ(std::pair(sbornik.CurSbornik.TIP, sbornik.CurSbornik.SBOR), before);
    // A collection number made of control bytes matches no collection. Both outputs must come back
    // empty, although `kod` was just shown to hold text from the successful call.
    EXPECT_FALSE(TForm1TableNames(*form).ReadSbornikName(*t, other.tip, "\x01\x01\x01", kod, name));
    EXPECT_TRUE(kod.isEmpty() && name.isEmpty());
    Q_UNUSED(current);
}

TEST_F(TableNames, TheWorkCompositionOfANormIsItsOwnElseItsTables)
{
    open('G');
    const basegen::Position* own = nullptr;
    const basegen::Position* shared = nullptr;
    for (const basegen::Position& p : plan.positions) {
        // The test for a negative node must stay before the indexing: a position without a node
        // would otherwise be turned into a huge index by size_t. Nodes without a composition are
        // of no use here either.
        if (p.role != basegen::Role::Norm || p.node < 0 || plan.nodes[size_t(p.node)].composition.isEmpty())
            continue;
        if (p.normComposition && !own)
            own = &p;
        if (!p.normComposition && !shared)
            shared = &p;
    }
    ASSERT_TRUE(own && shared);
    dbf::Table* sostav = part<MainWindowState>().SOSTAV_Table.get();
    ASSERT_NE(sostav, nullptr);
    // The table is the one the window holds open, so a look-up that switched its tag and left it
    // so would disturb later users of that table.
    const QString tag = sostav->IndexName();
    auto text = [sostav](const basegen::Position& p) {
        // Byte 0 of the key is the type, bytes 1 to 3 the collection and 4 to 6 the table. The
        // norm itself is given by its code in OEM, not by the last three bytes.
        return TForm1TableNames::GetSostavRabotText(sostav, p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3),
                                                    CodePage::toOem(p.code))
            .trimmed();
    };
    const QString tableText = plan.nodes[size_t(shared->node)].composition;
    EXPECT_EQ(text(*shared), tableText.trimmed());
    // This check alone would also pass if the table's text were returned; the ending tested next
    // is what tells the norm's own text apart.
    EXPECT_TRUE(text(*own).startsWith(plan.nodes[size_t(own->node)].composition.trimmed()));
    EXPECT_TRUE(text(*own).endsWith(QStringLiteral("уборка мусора.")));
    EXPECT_EQ(sostav->IndexName(), tag) << "the tag is put back";
    // Without a table the answer is an empty text, so a base lacking one needs no check by the
    // caller.
    EXPECT_TRUE(TForm1TableNames::GetSostavRabotText(nullptr, "", "", "", "").isEmpty());
}

TEST_F(TableNames, ALowerCaseTypeLetterIsFoundByTheUnitAndSourceLookUpsOnly)
{
    open('G');
    const basegen::Position* material = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Material) {
            material = &p;
            break;
        }
    ASSERT_NE(material, nullptr);
    const QByteArray upper = material->key.left(1);
    // The letter goes through Unicode because QByteArray's own toLower does not change OEM
    // Cyrillic bytes; without the detour `lower` would equal `upper`.
    const QByteArray lower = CodePage::toOem(CodePage::fromOem(upper).toLower());
    const QByteArray sbor = material->key.mid(1, 3), tabl = material->key.mid(4, 3), poz = material->key.mid(7, 3);
    TForm1PozNames names(*form);
    // The direct search takes the letter exactly as given, so the same position is found with the
    // capital and missed with the small one.
    EXPECT_TRUE(names.FindPozInOPoz2({upper, sbor, tabl, poz}));
    EXPECT_FALSE(names.FindPozInOPoz2({lower, sbor, tabl, poz}));
    const QString unit = names.GetEdIzmPoz({upper, sbor, tabl, poz});
    // Checked first, since otherwise the next comparison could pass with two empty strings.
    EXPECT_FALSE(unit.isEmpty());
    EXPECT_EQ(names.GetEdIzmPoz({lower, sbor, tabl, poz}), unit);
    EXPECT_EQ(names.ReadSrcNorm({lower, sbor, tabl, poz}), names.ReadSrcNorm({upper, sbor, tabl, poz}));
    EXPECT_TRUE(names.GetEdIzmPoz({upper, sbor, tabl, "\x01\x01\x01"}).isEmpty());
}

} // namespace
