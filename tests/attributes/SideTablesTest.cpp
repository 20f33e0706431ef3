// The technical indicators, the constructive elements and the other
// resources of enlarged norms, and the template helper.

#include "attributes/SideTablesFixture.h"
#include "attributes/TProchieResurs.h"
#include "attributes/TTechPokazatel.h"
#include "schema/Schema.h"
#include "tools/TableWriter.h"

#include <QFileInfo>

namespace {

using namespace testing_support;

using Pokazatel = TTechPokazatel::stPokazateli;
using Resurs = TProchieResurs::stResurs;

// Nothing is added to the fixture; the class gives the suite its name. The tests make a new
// TTechPokazatel or TProchieResurs for nearly every call, all over the same base, so what a later
// load returns has to come from the tables and not from an object that remembers what was stored.
class SideTables : public SideTablesFixture {};

TEST_F(SideTables, IndicatorsComeInTheOrderOfTheirCodeAndElementsInTableOrder)
{
    std::vector<Pokazatel> list;
    TTechPokazatel(base).LoadPokazateli(norms[0], list);
    QStringList ids;
    for (const Pokazatel& p : list)
        ids << p.ID;
    // The codes are four digits with leading zeros, so their order as text is also their numeric
    // order. The gaps after 0006 show that positions in the list are not codes: list[4] below is
    // 0005.
    EXPECT_EQ(ids.join(u','), QStringLiteral("0001,0002,0003,0004,0005,0006,0011,0016,0020"));
    EXPECT_EQ(list[4].DA_NET, QStringLiteral("*"));
    std::vector<TTechPokazatel::stTX> tx;
    TTechPokazatel(base).LoadTX(norms[0], tx);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(tx.size(), 3u);
    EXPECT_EQ(tx[1].NAIM, QStringLiteral("Стены наружные"));
    // The long text over two parts comes back whole, one blank after its last part.
    EXPECT_TRUE(tx[1].NAIMTECH.startsWith(QStringLiteral("Кирпичные стены толщиной 510 мм")));
    EXPECT_TRUE(tx[1].NAIMTECH.endsWith(QStringLiteral("по высоте этажа ")));
    // One part holds 240 characters, so a longer text proves that a second part was joined on.
    EXPECT_GT(tx[1].NAIMTECH.size(), 240);
    EXPECT_EQ(tx[1].PROCENT, QStringLiteral("24.0"));
}

TEST_F(SideTables, JoiningRestoresTheBlankLostAtAPartsEnd)
{
    // The table lies outside the base and is opened directly, so the rows hold exactly the parts
    // written here.
    const QString path = root + QStringLiteral("/tx.dbf");
    const QList<schema::Field> layout = schema::table(schema::TableId::NcsNb).fields;
    {
        // The inner scope ends the writer before the table is opened for reading.
        basegen::TableWriter w(path, layout);
        const struct {
            QString parts[4];
        } rows[] = {
            {{QString(240, u'а'), QStringLiteral("конец")}},                     // a full part: no blank between
            {{QStringLiteral("слово"), QStringLiteral("второе")}},               // a short part: one blank
            {{QStringLiteral("одно"), QString(), QStringLiteral("потерянное")}}, // an empty part ends it
        };
        for (const auto& r : rows) {
            w.append();
            const char* const names[] = {"NAIMTECH", "NAIMTECH2", "NAIMTECH3", "NAIMTECH4"};
            // Parts not given in a row are empty strings, so all four fields are written each
            // time.
            for (int i = 0; i < 4; ++i)
                w.setText(names[i], r.parts[i]);
            w.post();
        }
    }
    dbf::Table t;
    t.SetDatabaseName(root);
    t.SetTableName(QStringLiteral("tx.dbf"));
    t.Open();
    // In these rows a part shorter than 240 characters is followed by one blank and a full one by
    // none. Row one: 240 letters, then "конец" and its blank. Row two: "слово", blank, "второе",
    // blank. Row three stops at the empty second part, so the third is never reached.
    const QString want[] = {QString(240, u'а') + QStringLiteral("конец "), QStringLiteral("слово второе "),
                            QStringLiteral("одно ")};
    for (const QString& w : want) {
        // GetNaimTech works on the current record; no index is set, so the records come in the
        // order they were appended.
        EXPECT_EQ(TTechPokazatel::GetNaimTech(t), w);
        t.Next();
    }
}

TEST_F(SideTables, WritingIndicatorsChangesExistingRowsOnly)
{
    const QString path = file(QStringLiteral("UKRUP/ncs_f02_cena_nb.dbf"));
    // An older table without VALUE_TEK: current values give it the field first.
    {
        // The rows are read while the generated table still exists, then written back into a table
        // of the older layout.
        std::vector<Pokazatel> rows;
        TTechPokazatel(base).LoadPokazateli(norms[0], rows);
        // The handles have to be closed before the file can be replaced under the same name.
        base.Forget();
        ASSERT_TRUE(QFile::remove(path));
        basegen::TableWriter w(path, schema::table(schema::TableId::NcsCenaNb).fieldsFor(u"G", false));
        for (const Pokazatel& p : rows) {
            w.append();
            // Only rows of norms[0] are put back, so norms[1] has none in the new table; the end
            // of the test relies on that.
            w.set("TIP", norms[0].tip);
            w.set("SBOR", norms[0].sbor);
            w.set("TABL", norms[0].tabl);
            w.set("POZ", norms[0].poz);
            w.setText("ID", p.ID);
            w.setText("VALUE", p.VALUE);
            w.post();
        }
        // The writer is finished before the base gets its folders again and can open the table.
        w.close();
        base.SetFolders(folder, root + QStringLiteral("/NB"));
    }
    std::vector<Pokazatel> list(2);
    list[0].ID = QStringLiteral("0003");
    list[0].VALUE_TEK = QStringLiteral("12345.5");
    list[1].ID = QStringLiteral("0099"); // no row: none added
    list[1].VALUE_TEK = QStringLiteral("1");
    ASSERT_TRUE(TTechPokazatel(base).WritePokazateliValues(norms[0], 1, list));
    std::vector<Pokazatel> after;
    TTechPokazatel(base).LoadPokazateli(norms[0], after);
    // Still nine: 0099 had no row and none was added, yet the call reported success.
    ASSERT_EQ(after.size(), 9u);
    // By code order index 2 is 0003, the code written; 0004 beside it must keep an empty current
    // value.
    EXPECT_EQ(after[2].VALUE_TEK, QStringLiteral("12345.5"));
    EXPECT_EQ(after[3].VALUE_TEK, QString());
    // Writing to a norm without a single row is no failure, it just changes nothing.
    EXPECT_EQ(TTechPokazatel(base).WritePokazateliValues(norms[1], 0, list), true);
    std::vector<Pokazatel> none;
    TTechPokazatel(base).LoadPokazateli(norms[1], none);
    EXPECT_TRUE(none.empty());
}

TEST_F(SideTables, OtherResourcesReadByTheLetterOfTheirCode)
{
    struct Case {
        const char* kod;
        bool oborud;
        int vid; // -1: not read
    };
    // The letter decides: С gives 0, or 2 when marked as equipment; Х gives 1; a small з counts
    // like the capital and gives 3; Т is left out on reading. The unread case stands last, so the
    // four that come back keep the indexes of cases and list.
    const Case cases[] = {{"С101-0001", false, 0},
                          {"С101-0002", true, 2},
                          {"Х91-0001", true, 1},
                          {"з1-1", false, 3},
                          {"Т1-0001", false, -1}};
    std::vector<Resurs> list;
    for (const Case& c : cases) {
        Resurs r;
        r.kod = QString::fromUtf8(c.kod);
        r.isOborud = c.oborud;
        r.naim = QStringLiteral("ресурс");
        r.rash = QStringLiteral("1.5");
        list.push_back(r);
    }
    const PositionKey key("\x93", "zzz", "zzz", "zzz");
    ASSERT_TRUE(TProchieResurs(base).StoreProchieResurs(key, list));
    std::vector<Resurs> read;
    ASSERT_TRUE(TProchieResurs(base).LoadProchieResurs(key, read));
    ASSERT_EQ(read.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read[i].kod, list[i].kod);
        EXPECT_EQ(int(read[i].vid), cases[i].vid) << cases[i].kod;
    }
}

TEST_F(SideTables, ANameRunsOverTheNameFieldsAndComesBackAsItWas)
{
    // The width is taken from the schema, so the cases stay at the edge of the field if it
    // changes.
    const int w = schema::table(schema::TableId::Prochie).field("NAIM_W1")->width;
    struct Case {
        QString naim;
        QString back;
    };
    const QString full(w, u'ы');
    // In the second case the blank is the last character of the first field. A DBF character field
    // is padded with blanks, so this one looks like padding and has to be restored on reading. In
    // the third, five widths go in and four come back.
    const Case cases[] = {
        {full + QStringLiteral("хвост"), full + QStringLiteral("хвост")}, // fills NAIM_W1 exactly
        {QString(w - 1, u'ы') + QStringLiteral(" продолжение"),
         QString(w - 1, u'ы') + QStringLiteral(" продолжение")}, // a blank at the end of a piece
        {QString(5 * w, u'д'), QString(4 * w, u'д')},            // cut to the fields
    };
    const PositionKey key("\x93", "zzz", "zzz", "zzz");
    for (const Case& c : cases) {
        Resurs r;
        r.kod = QStringLiteral("С1-1");
        r.naim = c.naim;
        // The same key is stored again for each case; reading back a single row shows that a store
        // replaces the earlier rows of its position.
        ASSERT_TRUE(TProchieResurs(base).StoreProchieResurs(key, {r}));
        std::vector<Resurs> read;
        TProchieResurs(base).LoadProchieResurs(key, read);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].naim, c.back);
    }
}

TEST_F(SideTables, StoringOtherResourcesKeepsOtherPositionsAndFailsWhole)
{
    std::vector<Resurs> other;
    TProchieResurs(base).LoadProchieResurs(norms[1], other);
    ASSERT_FALSE(other.empty());
    // An empty list is a valid store: it removes the rows of norms[0], while those of norms[1]
    // must stay equal in every field.
    ASSERT_TRUE(TProchieResurs(base).StoreProchieResurs(norms[0], {}));
    std::vector<Resurs> none, again;
    TProchieResurs(base).LoadProchieResurs(norms[0], none);
    EXPECT_TRUE(none.empty());
    TProchieResurs(base).LoadProchieResurs(norms[1], again);
    EXPECT_EQ(again, other);

    // Failed writes bring up message boxes that are not under test here; without this handler they
    // would count as unexpected.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([this] { return files(); },
                  [&] {
                      // Each attempt begins with fresh handles, as the one before may have broken
                      // off in the middle of a write.
                      reopen();
                      return TProchieResurs(base).StoreProchieResurs(norms[1], {other[0], other[0], other[1]});
                  });
}

// Readers make nothing; a writer makes the table from its template, rows of
// the dictionaries' template included; a missing template is one box.
TEST_F(SideTables, WritersMakeTheTableFromItsTemplateReadersDoNot)
{
    ASSERT_TRUE(QDir(file(QStringLiteral("UKRUP"))).removeRecursively());
    std::vector<Resurs> list;
    // A table that does not exist reads as an empty list and still counts as success.
    EXPECT_TRUE(TProchieResurs(base).LoadProchieResurs(norms[0], list));
    std::vector<Pokazatel> p;
    TTechPokazatel(base).LoadPokazateli(norms[0], p);
    // Not even the folder may appear, since reading must leave the base as it was.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("UKRUP"))));

    dbf::Table* cena = TTechPokazatel(base).OpenCenaTable();
    ASSERT_TRUE(cena);
    EXPECT_EQ(cena->RecordCount(), 9); // the catalogue rows of the template
    // The handles are dropped before the template is taken away, so the next store has to look for
    // it again. cena is not used after this.
    base.Forget();
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/bin/Kalmora/Shablon/Ukrup/Prochie.dbf")));
    base.SetFolders(folder, root + QStringLiteral("/NB"));
    // The box must be announced before the call that shows it.
    ui.messages.expect(QStringLiteral("Не найден шаблон"));
    EXPECT_FALSE(TProchieResurs(base).StoreProchieResurs(norms[0], {Resurs()}));
    // Without a template no empty or partial table may stay behind.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("UKRUP/prochie.dbf"))));
}

} // namespace
