// The rows of the resource-part comparison report: the collection and norm
// elements opened once, the lines of a kind left without a partner paired
// one to one or listed side by side, and a norm without differences left out.

#include "core/CcReportElement.h"
#include "core/DeclaredTable.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingFixture.h"
#include "edits/TForm1RplNorms.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"

using namespace testing_support;

namespace {

using RplRow = TForm1RplNorms::Row;

// Gives the tests a small base to report on: o_poz holds norms and resources with their source
// codes, n_knig the names of two collections. The static helpers turn byte keys into norms and
// resource lines, TForm1RplNorms fills a CcReportElement tree of collection, norm and row from
// them, and rows() reads the tree back as text.
class RplNormsTest : public EditingFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the lines below use its state and its folder.
        EditingFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        // The same letter goes into ROST of both tables below, so all their records are first rows
        // of their keys.
        state.RowLetterFirst = CodePage::toOem(QStringLiteral("А"));
        QList<core_test::Row> positions;
        // A key is ten bytes: type 1, collection 3, table 3, position 3, cut apart by the mid
        // calls below. The last two keys repeat kSbor as the table and have an empty SRC_NORM for
        // the test of blank source codes. They stay apart from e and c as long as kSbor and kTabl
        // differ.
        for (const auto& [key, src] : std::vector<std::pair<QByteArray, const char*>>{
                 {e + "001", "ГЭСН01-01-001-01"},
                 {e + "002", "ГЭСН01-01-001-02"},
                 {e2 + "001", "ГЭСН02-01-001-01"},
                 {z + "001", "1-100-10"},
                 {z + "002", "1-100-20"},
                 {c + "001", "101-0001"},
                 {c + "002", "101-0002"},
                 {c + "003", "101-0003"},
                 {key("Е", kSbor, kSbor) + "001", ""},
                 {key("С", kSbor, kSbor) + "001", ""},
             })
            positions.append({{"TIP", key.left(1)},
                              {"SBOR", key.mid(1, 3)},
                              {"TABL", key.mid(4, 3)},
                              {"POZ", key.mid(7, 3)},
                              {"ROST", state.RowLetterFirst},
                              {"SRC_NORM", CodePage::toOem(QString::fromUtf8(src))}});
        const QString poz = folder + QStringLiteral("/o_poz.dbf");
        core_test::makeDeclaredTable(poz, schema::TableId::OPoz, positions);
        state.O_POZ_Table2.Adopt(openAt(poz, QStringLiteral("TSTPR_IND")));
        const QString knig = folder + QStringLiteral("/n_knig.dbf");
        // The names are stored in ANSI, unlike the OEM text of o_poz. Two collections of type Е
        // show whether a norm lands under the right name; З and С need no record, since the tests
        // use them as resources, not as norms.
        core_test::makeDeclaredTable(knig, schema::TableId::NKnig,
                                     {{{"TIP", e.left(1)},
                                       {"SBOR", e.mid(1, 3)},
                                       {"ROST", state.RowLetterFirst},
                                       {"NAIM_W", CodePage::toAnsi(QStringLiteral("Земляные работы"))}},
                                      {{"TIP", e2.left(1)},
                                       {"SBOR", e2.mid(1, 3)},
                                       {"ROST", state.RowLetterFirst},
                                       {"NAIM_W", CodePage::toAnsi(QStringLiteral("Горновскрышные работы"))}}});
        sborniki = openAt(knig, QStringLiteral("TS_IND"));
    }

    // Builds the first seven bytes of a key; the caller appends the three of the position. The
    // letter has to become one OEM byte, since the cuts count bytes. Being static and free of
    // members, it can serve the member initializers of e, e2, z and c.
    static QByteArray key(const char* letter, const QByteArray& sbor, const QByteArray& tabl)
    {
        return CodePage::toOem(QString::fromUtf8(letter)) + sbor + tabl;
    }
    // Expects the full ten bytes; a prefix without its position would give an empty POZ.
    static PositionKey norm(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }
    // A resource line of either side: code, key, consumption and unit.
    template <typename Row> static Row line(const char* kod, const QByteArray& k, const char* rash, const QString& unit)
    {
        // One template serves both sides because the two row types share these field names. The
        // mark of a line that has a partner is named differently, Flag or Matched, so ter and gesn
        // set it themselves.
        Row r;
        r.Kod = QString::fromUtf8(kod);
        r.TIP = k.left(1);
        r.SBOR = k.mid(1, 3);
        r.TABL = k.mid(4, 3);
        r.POZ = k.mid(7, 3);
        r.RashodText = QString::fromLatin1(rash);
        r.EdIzm = unit;
        return r;
    }
    // The open base's lines get the unit т and those of gesn м3, so a row with its sides swapped
    // shows up in the expected text.
    static PositionRecords::RV ter(const char* kod, const QByteArray& k, const char* rash, bool found = false)
    {
        PositionRecords::RV r = line<PositionRecords::RV>(kod, k, rash, QStringLiteral("т"));
        r.Flag = found;
        return r;
    }
    static TForm1RplNorms::stRV gesn(const char* kod, const QByteArray& k, const char* rash, bool matched = false)
    {
        auto r = line<TForm1RplNorms::stRV>(kod, k, rash, QStringLiteral("м3"));
        r.Matched = matched;
        return r;
    }
    // Each row of a norm element: its six attributes, trimmed, joined by "|".
    static QStringList rows(const CcReportElement& normElement)
    {
        QStringList list;
        for (int i = 0; i < normElement.ChildCount(); ++i) {
            QStringList values;
            // The name is put before its value, so an empty attribute still shows as "TERCode="
            // and a value under the wrong name is noticed.
            for (const char* name : {"TERCode", "TERRash", "TERUnit", "GESNCode", "GESNRash", "GESNUnit"})
                values << QString::fromLatin1(name) + u'=' +
                              normElement.Child(i).Attribute(QString::fromLatin1(name)).trimmed();
            // An attribute outside the list of names would go unseen in the text, so the count is
            // checked apart. The cast allows GetAttributeCount to be called on the const child.
            EXPECT_EQ(const_cast<CcReportElement&>(normElement.Child(i)).GetAttributeCount(), 6);
            list << values.join(u'|');
        }
        return list;
    }

    // e and e2 share the type and differ in the collection; z and c lie in the collection of e
    // under other types. They are ready before SetUp runs, which reads them to fill the tables.
    const QByteArray e = key("Е", kSbor, kTabl), e2 = key("Е", kTabl, kTabl), z = key("З", kSbor, kTabl),
                     c = key("С", kSbor, kTabl);
    // n_knig open on TS_IND since SetUp, the source of the collection names for the calls under
    // test.
    WDbfFile::TablePtr sborniki;
};

TEST_F(RplNormsTest, TwoNormsOfACollectionShareItsElement)
{
    CcReportElement root;
    TForm1RplNorms::State state;
    TForm1RplNorms rpl(*form);
    const RplRow row{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("т"),
                     QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("т")};
    // The first two norms belong to one collection and the third to another, so root has to end
    // with two collection elements, holding two norms and one.
    for (const QByteArray& n : {e + "001", e + "002", e2 + "001"}) {
        // A null norma makes the next call open a norm element; the second call finds it set and
        // adds its row there. root and the rest of state carry over from norm to norm, so the
        // second norm can join the collection already open.
        state.norma = nullptr;
        rpl.AddRplNormsRow(norm(n), state, root, *sborniki, row);
        rpl.AddRplNormsRow(norm(n), state, root, *sborniki, row);
    }
    ASSERT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(root.Child(0).Tag(), QString());
    EXPECT_EQ(root.Child(0).Attribute(QStringLiteral("Name")).trimmed(), QStringLiteral("Земляные работы"));
    EXPECT_EQ(root.Child(1).Attribute(QStringLiteral("Name")).trimmed(), QStringLiteral("Горновскрышные работы"));
    ASSERT_EQ(root.Child(0).ChildCount(), 2);
    EXPECT_EQ(root.Child(0).Child(0).Attribute(QStringLiteral("Code")).trimmed(), QStringLiteral("ГЭСН01-01-001-01"));
    EXPECT_EQ(root.Child(0).Child(1).Attribute(QStringLiteral("Code")).trimmed(), QStringLiteral("ГЭСН01-01-001-02"));
    // Two equal rows, one from each call; a second norm element for the same norm would have split
    // them.
    EXPECT_EQ(rows(root.Child(0).Child(1)),
              QStringList(2, QStringLiteral("TERCode=a|TERRash=1|TERUnit=т|GESNCode=b|GESNRash=2|GESNUnit=т")));
    ASSERT_EQ(root.Child(1).ChildCount(), 1);
}

TEST_F(RplNormsTest, TheLinesOfAKindWithoutAPartner)
{
    // The expected codes are the SRC_NORM of the key, not the Kod of the line: З1-0010 with the
    // key z + "001" appears as 1-100-10. Kod decides the kind by its first letter, capital or
    // small, so з1-0020 counts as З while an empty Kod falls out even with a З key.
    const struct {
        const char* what;
        std::vector<PositionRecords::RV> ter;
        std::vector<TForm1RplNorms::stRV> gesn;
        QStringList rows; // empty: no norm element
    } cases[] = {
        {"one labour line on each side: a replacement",
         {ter("З1-0010", z + "001", "10.5"), ter("С101-0001", c + "001", "3")},
         {gesn("З1-0020", z + "002", "9")},
         {u8("TERCode=1-100-10|TERRash=10.5|TERUnit=т|GESNCode=1-100-20|GESNRash=9|GESNUnit=м3")}},
        {"two on the open base's side, one on the other: three rows, the open base's first",
         {ter("З1-0010", z + "001", "1"), ter("з1-0020", z + "002", "2")},
         {gesn("З1-0010", z + "001", "4")},
         {u8("TERCode=1-100-10|TERRash=1|TERUnit=т|GESNCode=|GESNRash=|GESNUnit="),
          u8("TERCode=1-100-20|TERRash=2|TERUnit=т|GESNCode=|GESNRash=|GESNUnit="),
          u8("TERCode=|TERRash=|TERUnit=|GESNCode=1-100-10|GESNRash=4|GESNUnit=м3")}},
        {"matched lines, other kinds and empty codes are no difference",
         {ter("З1-0010", z + "001", "1", true), ter("С101-0001", c + "001", "3"), ter("", z + "002", "1")},
         {gesn("З1-0010", z + "001", "1", true), gesn("Х91-0101", c + "002", "2")},
         {}},
        {"one side only",
         {},
         {gesn("з1-0010", z + "001", "7")},
         {u8("TERCode=|TERRash=|TERUnit=|GESNCode=1-100-10|GESNRash=7|GESNUnit=м3")}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        CcReportElement root;
        TForm1RplNorms::State state;
        // root and state are new in each case, so norma starts out null. One open line on each
        // side makes a common row; with two against one nothing is paired, even though З1-0010
        // stands on both sides.
        TForm1RplNorms(*form).AddRplNormsRowsForKind(QStringLiteral("З"), tc.ter, tc.gesn, norm(e + "001"), state, root,
                                                     *sborniki);
        // No element is opened ahead of the first row: without a difference root gets not even a
        // collection, and norma stays null.
        if (tc.rows.isEmpty()) {
            EXPECT_EQ(root.ChildCount(), 0);
            EXPECT_EQ(state.norma, nullptr);
            continue;
        }
        ASSERT_EQ(root.ChildCount(), 1);
        ASSERT_EQ(root.Child(0).ChildCount(), 1);
        EXPECT_EQ(rows(root.Child(0).Child(0)), tc.rows);
    }
}

} // namespace

namespace {

// A norm or a resource whose SRC_NORM is blank (a base that keeps no source
// codes) is named by its display code; a kept source code loses its padding.
TEST_F(RplNormsTest, ABlankSourceCodeGivesTheDisplayCodeAndNoCodeIsPadded)
{
    const QByteArray blank = key("Е", kSbor, kSbor) + "001", resource = key("С", kSbor, kSbor) + "001";
    TForm1RplNorms rpl(*form);
    const QString normCode = TForm1KodNormativa(*form).MakeKodNormativa(norm(blank));
    const QString resourceCode = TForm1KodNormativa(*form).MakeKodNormativa(norm(resource));
    // Both display codes must hold text, or the comparisons below could pass on two blanks.
    ASSERT_FALSE(normCode.trimmed().isEmpty());
    ASSERT_FALSE(resourceCode.trimmed().isEmpty());
    EXPECT_EQ(rpl.SrcKod(norm(blank)), normCode);
    EXPECT_EQ(rpl.SrcKod(norm(resource)), resourceCode);
    // Compared without trimmed(), unlike the attributes in the tests above, so blanks left over
    // from the field's width would fail here.
    EXPECT_EQ(rpl.SrcKod(norm(e + "001")), QStringLiteral("ГЭСН01-01-001-01")) << "no padding to 30";

    CcReportElement root;
    TForm1RplNorms::State state;
    // The line's own Kod, С101-0901, puts it into the kind С but is not what the row shows: the
    // code comes from the key, and as that has no source code, the display code takes its place.
    // The empty second list makes this a one-sided row.
    rpl.AddRplNormsRowsForKind(QStringLiteral("С"), {ter("С101-0901", resource, "3")}, {}, norm(blank), state, root,
                               *sborniki);
    ASSERT_EQ(root.ChildCount(), 1);
    ASSERT_EQ(root.Child(0).ChildCount(), 1);
    EXPECT_EQ(root.Child(0).Child(0).Attribute(QStringLiteral("Code")), normCode);
    EXPECT_EQ(root.Child(0).Child(0).Child(0).Attribute(QStringLiteral("TERCode")), resourceCode);
}

} // namespace
