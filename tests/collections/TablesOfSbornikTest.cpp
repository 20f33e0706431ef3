// The tables of a collection as the table chooser lists them: names joined
// over their rows and units composed from the unit tables().

#include "collections/TablesOfSbornik.h"
#include "support/TablesFixture.h"

using namespace testing_support;

namespace {

using Row = std::map<QString, QByteArray>;

// Checks the list of a collection's tables: which rows it holds, how a name is joined from several
// rows and how a unit text is put together. SetUp writes a table list and two unit tables into a
// temporary base, then hands the base type, path and collection key to TablesOfSbornik. Each test
// calls Fill first and asks for names, keys or units by row index afterwards. Index 0 is the table
// numbered 1, so the cases can be matched to the rows in SetUp.
class Tables : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        base = dir.path() + "/base/";
        // Creates the base folder along with ZEN; both must exist before write puts files into
        // them.
        QDir().mkpath(base + "ZEN");
        const QByteArray e = CodePage::toOem(u"Е"), e1 = commondll::upacksU("     1");
        // By default a row has exponent 0 and the unit key that both unit tables contain, so a
        // case states just what differs.
        auto row = [&](const char* tabl, const char16_t* rost, const char16_t* name, const char* kei0 = "0") {
            return Row{{"TIP", e},
                       {"SBOR", e1},
                       {"TABL", commondll::upacksU(tabl)},
                       {"ROST", CodePage::toOem(rost)},
                       {"NAIM", CodePage::toOem(name)},
                       {"KEI_0", commondll::upacksU(kei0)},
                       {"KEI_1", "\x11"},
                       {"KEI_2", "\x11"}};
        };
        // The same table number under collection 2, which must stay out of the list of collection
        // 1.
        Row other = row("     1", u"А", u"Чужая");
        other["SBOR"] = commondll::upacksU("     2");
        Row noMeasure = row("     6", u"А", u"Без меры", "   2");
        // ei_1 has no row with this key, while KEI_2 still finds its text in ei_2.
        noMeasure["KEI_1"] = "\x12";
        // NAIM is 10 wide: "Разборка п" fills it, so "олов" follows without a blank.
        write(
            "ZEN/n_tabl.dbf",
            {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"ROST", 1}, {"NAIM", 10}, {"KEI_0", 2}, {"KEI_1", 2}, {"KEI_2", 2}},
            {row("     1", u"А", u"Разборка п"), row("     1", u"Б", u"олов"), row("     1", u"В", u"старых"),
             row("     2", u"А", u"Кладка"), row("     2", u"В", u"лишнее"), // no Б: the name ends at А
             row("     3", u"А", u"Сто", "   2"), row("     4", u"А", u"Много", "  19"),
             row("     5", u"А", u"Ноль", "    "), noMeasure, other});
        write("ei_1.dbf", {{"KEI", 2}, {"ED_IZ", 10}}, {{{"KEI", "\x11"}, {"ED_IZ", CodePage::toOem(u"м3")}}});
        write("ei_2.dbf", {{"KEI", 2}, {"ED_IZ", 10}, {"ED_IZ2", 10}},
              {{{"KEI", "\x11"}, {"ED_IZ", CodePage::toOem(u"грунта")}, {"ED_IZ2", CodePage::toOem(u"в отвал")}}});
        owned = std::make_unique<TablesOfSbornik>(*form);
        tables().SetParams('G', base, e, e1);
    }
    // The name is relative to the base folder, and every column is made a character field of the
    // given width.
    void write(const QString& name, const QList<std::pair<const char*, int>>& fields, const QList<Row>& rows)
    {
        QList<dbf::FieldDef> defs;
        for (const auto& [f, w] : fields)
            defs.append({f, 'C', w});
        dbf::createTable(base + name, defs);
        dbf::Table t;
        t.SetTableName(base + name);
        t.Open();
        for (const Row& r : rows) {
            t.Append();
            for (const auto& [f, v] : r)
                t.FieldByName(f).SetAsString(v);
            t.Post();
        }
    }

    QString base;
    std::unique_ptr<TablesOfSbornik> owned;
    TablesOfSbornik& tables() { return *owned; }
};

TEST_F(Tables, ListsTheCollectionsTablesWithNamesJoinedOverTheirRows)
{
    ASSERT_TRUE(tables().Fill());
    // Ten rows are stored: one belongs to another collection, and the other nine make up tables 1
    // to 6, of which table 1 takes three rows and table 2 takes two.
    ASSERT_EQ(tables().RowCount(), 6) << "base rows of the collection only";
    EXPECT_EQ(tables().NameOfRow(0).trimmed(), "Разборка полов старых") << "a full row goes on without a blank";
    EXPECT_EQ(tables().NameOfRow(1).trimmed(), "Кладка") << "row В without Б is not read";
    // The last valid index is 5, so 6 is the first one past the end and gives an empty name.
    EXPECT_EQ(tables().NameOfRow(6), "") << "outside the list";
    // Painting a name leaves the list where it is.
    QByteArray tip, sbor, tabl;
    ASSERT_TRUE(tables().KeyOfRow(1, tip, sbor, tabl));
    EXPECT_EQ(tabl.trimmed(), commondll::upacksU("     2").trimmed());
}

// The text is the power of ten, the measure from ei_1 and the two parts from ei_2. Exponent 2
// gives 100, whereas 10^19 is beyond the signed 64-bit limit of about 9.2 * 10^18.
TEST_F(Tables, UnitTextsFromTheExponentAndTheUnitTables)
{
    ASSERT_TRUE(tables().Fill());
    const struct {
        int row;
        const char* unit;
    } cases[] = {
        {0, " м3 грунта в отвал"},    // exponent 0: no multiplicity, the blank before the measure stays
        {2, "100 м3 грунта в отвал"}, // 10^2
        {3, " м3 грунта в отвал"},    // 19 would overflow: no multiplicity
        {4, " м3 грунта в отвал"},    // empty counts as 0
        {5, "100 грунта в отвал"},    // a measure the table lacks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(tables().EdIzmOfRow(c.row), QString::fromUtf8(c.unit));
    }
    // The list is closed before the file is removed and filled again after it. Row 2 then loses
    // its whole text, the 100 included, though the list itself still fills.
    tables().Close();
    QFile::remove(base + "ei_2.dbf");
    ASSERT_TRUE(tables().Fill());
    EXPECT_EQ(tables().EdIzmOfRow(2), "") << "a unit table missing";
}

} // namespace
