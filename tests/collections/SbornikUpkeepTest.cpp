// Collections and tables kept in order on a generated base: adding and
// binding a collection, deleting collections and tables from every table,
// names over rows, the rows of a table, and every write failed in turn.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"

#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "contents/ContentsKeys.h"
#include "contents/WKniga.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"

#include <QDirIterator>

#include <functional>
#include <map>

using namespace testing_support;
using Key = TForm1SbornikUpkeep::Key;

namespace {

// The whole file is read as raw bytes, so comparing two results also catches a difference outside
// the live rows, such as in the table header or in a record marked as deleted.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Both sides of the key comparisons in rowsOf, namesOf and contentsOf go through this, so a stored
// field whose trailing padding differs from that of the wanted key still matches it.
QByteArray chop(QByteArray b)
{
    return kniga::chopBlanks(b);
}

// Every live row of a table file: its fields joined, and whether it holds the
// key. A table of code ranges (TIP .. TIP_DO, the overheads and profit) holds
// no collection's rows: its rows are all kept.
struct Rows {
    QList<QByteArray> kept, ofKey;
};

// Splits the rows of one table by a single walk. A key with a blank TABL stands for the whole
// collection, its tables included; a key with a TABL matches nothing in a file that has no TABL
// field. Where tip or sbor is null no row can match, so the whole table lands in kept.
Rows rowsOf(const QString& path, const Key& key)
{
    Rows rows;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    const dbf::Field* tip = t.FindField("TIP_DO") ? nullptr : t.FindField("TIP");
    const dbf::Field* sbor = t.FindField("SBOR");
    const dbf::Field* tabl = t.FindField("TABL");
    for (t.First(); !t.Eof(); t.Next()) {
        QByteArray all;
        // The separator keeps field boundaries visible: the fields "ab" and "c" give "ab|c|",
        // while "a" and "bc" give "a|bc|", so text moving from one field to its neighbour still
        // shows as a change.
        for (int i = 0; i < t.FieldCount(); ++i)
            all += t.Fields(i)->AsString() + '|';
        const bool match = tip && sbor && chop(tip->AsString()) == chop(key.TIP) &&
                           chop(sbor->AsString()) == chop(key.SBOR) &&
                           (chop(key.TABL).isEmpty() || (tabl && chop(tabl->AsString()) == chop(key.TABL)));
        (match ? rows.ofKey : rows.kept) << all;
    }
    return rows;
}

class Upkeep : public DemoBaseFixture {
protected:
    // The base has to be open before the folder is taken from Install.PathNB. The emptiness test
    // on works.tip makes the first collection of type Е win; a plan without one stops the test
    // here, since the tests below build their keys from works.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        open('G');
        folder = QDir::cleanPath(StoredPath::resolve(state.Install.PathNB));
        for (const basegen::Collection& c : plan.collections)
            if (c.tip == CodePage::toOem(u"Е") && works.tip.isEmpty())
                works = c;
        ASSERT_FALSE(works.tip.isEmpty());
    }

    // Gives a new object on each call, so a test sees what an earlier command left in the tables
    // and in the form's state, not what the earlier object held in its own members.
    TForm1SbornikUpkeep upkeep() { return TForm1SbornikUpkeep(*form); }
    QString file(const char* relative) const { return folder + u'/' + QLatin1StringView(relative); }

    // Every table file of the base.
    QStringList tableFiles() const
    {
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.dbf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }
    // Maps each table path to its content, so two snapshots differ when a table file appears or
    // vanishes as well as when its bytes change. Files with another extension are not compared.
    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> bytes;
        for (const QString& f : tableFiles())
            bytes[f] = bytesOf(f);
        return bytes;
    }

    // The code is taken apart by the program's own parser, which fills the three key parts in
    // place. A code that does not parse marks the test as failed but does not stop it, and the key
    // is returned as the parser left it.
    Key keyOf(const QString& code)
    {
        Key k;
        EXPECT_TRUE(TForm1Sbornik(*form).ParseKodSbornika(code, k.TIP, k.SBOR, k.TABL, QString()));
        return k;
    }

    // Main rows (ROST "А") of the contents whose ID is the key.
    struct ContentsRow {
        // id and ded are held without trailing blanks, while rost, vid and poryadok are held as
        // stored. An expected order number must therefore be given with its leading zeros, as in
        // "000008".
        QByteArray rost, id, ded, vid, poryadok;
        QString name;
    };
    // Collects the main row and the continuation rows of one node in the order of the walk;
    // callers rely on that order when they expect rows[0] to carry growth::Letter(0) and rows[1]
    // growth::Letter(1). The code page for the name follows the field that NameField picks: ANSI
    // for NAIM_W, OEM otherwise.
    QList<ContentsRow> contentsOf(const QByteArray& id)
    {
        QList<ContentsRow> rows;
        dbf::Table t;
        t.SetTableName(file("ZEN/n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (chop(t.FieldByName("ID").AsString()) == chop(id))
                rows.append({t.FieldByName("ROST").AsString(), chop(t.FieldByName("ID").AsString()),
                             chop(t.FieldByName("DED").AsString()), t.FieldByName("VID").AsString(),
                             t.FieldByName("PORYADOK").AsString(),
                             TForm1SbornikUpkeep::NameField(t).AsText(
                                 TForm1SbornikUpkeep::NameField(t).FieldName() == u"NAIM_W" ? dbf::TextCodec::Ansi
                                                                                            : dbf::TextCodec::Oem)});
        return rows;
    }
    // The rows of a key in a table, by ROST, with their names.
    std::map<QByteArray, QString> namesOf(const char* relative, const Key& key)
    {
        // Keyed by ROST, so the pieces of a long name come out sorted by their letter and the size
        // is the number of distinct letters, not of records: two matching rows with the same ROST
        // would count as one. Pass a key with a TABL when the rows of a single table are wanted.
        std::map<QByteArray, QString> names;
        dbf::Table t;
        t.SetTableName(file(relative));
        t.Open();
        const bool ansi = t.FindField("NAIM_W") != nullptr;
        for (t.First(); !t.Eof(); t.Next()) {
            const bool match = chop(t.FieldByName("TIP").AsString()) == chop(key.TIP) &&
                               chop(t.FieldByName("SBOR").AsString()) == chop(key.SBOR) &&
                               (chop(key.TABL).isEmpty() || chop(t.FieldByName("TABL").AsString()) == chop(key.TABL));
            if (match)
                names[t.FieldByName("ROST").AsString()] =
                    TForm1SbornikUpkeep::NameField(t).AsText(ansi ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem);
        }
        return names;
    }
    // The tests take this width as the number of characters one row can hold: a name of exactly
    // this length is expected to fill one row, and one more character needs a second row. Lengths
    // are built from it so that they do not depend on the table's structure.
    int nameWidth(const char* relative)
    {
        dbf::Table t;
        t.SetTableName(file(relative));
        t.Open();
        return TForm1SbornikUpkeep::NameField(t).Def().width;
    }
    // The key of a table listed in the contents under the collection `c`, and its node's parent.
    Key tableOf(const basegen::Collection& c, QByteArray* ded = nullptr)
    {
        // Takes the first contents row of VID "T" under the collection. Its DED is handed out on
        // request because DeleteTables needs the parent as well as the key.
        dbf::Table t;
        t.SetTableName(file("ZEN/n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("TIP").AsString() == c.tip && chop(t.FieldByName("SBOR").AsString()) == chop(c.sbor) &&
                t.FieldByName("VID").AsString() == "T") {
                if (ded)
                    *ded = chop(t.FieldByName("DED").AsString());
                return {c.tip, c.sbor, t.FieldByName("TABL").AsString()};
            }
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and an empty key goes back to the caller.
        ADD_FAILURE() << "no table";
        return {};
    }

    // Runs `command` with write n failing, for every n, and checks that every
    // table file is as before each time; then runs it whole.
    void failEachWrite(const std::function<bool()>& command)
    {
        // A failed write may bring up messages whose texts the test does not list. The empty
        // handler takes them, and the run is judged by the table files.
        ui.messages.onUnexpected = [](const QString&) {};
        // The command runs many times over, so it must be repeatable from the same starting state
        // and must not depend on anything an earlier run changed in its captures. After the last,
        // whole run the base holds the command's result, which later checks and commands build on.
        testing_support::failEachWrite([this] { return snapshot(); }, command);
    }

    QString folder;
    basegen::Collection works; // a collection of construction works, with tables
};

TEST_F(Upkeep, ANewCollectionIsBoundByTheTypeOfItsCode)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // This is the DED expected below for the node of the bound collection, Е45.
    const QByteArray root = TForm1Oglavl::GetOglavlenieRootID(5);
    int largest = 0;
    {
        // The largest order number is read before anything is added, and the block lets go of the
        // table before AddSbornik works on the same file.
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        ASSERT_TRUE(OpenBase::OpenFile(t, file("ZEN/n_tabl.dbf"), o));
        largest = TForm1SbornikUpkeep::GetMaxPoryadok(*t, root);
    }
    const int width = nameWidth("ZEN/n_tabl.dbf");
    // One character longer than a name field of the contents, so the node needs a second row and
    // that row holds just "б".
    const QString name = QString(width, u'а') + QStringLiteral("б");
    // AddSbornik is expected to return true in all three cases: the collection is stored even when
    // its type has no place in the contents. What differs is bound, and for Ю5 also a message; a
    // caller has to look at bound to learn whether a node was written.
    const struct {
        const char16_t* code;
        bool bound;
        const char* warning;
    } cases[] = {
        {u"Е45", true, nullptr},
        {u"Х45", false, nullptr},
        {u"Ю5", false, "тип не определен"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        const Key key = keyOf(QString::fromUtf16(c.code));
        if (c.warning)
            ui.messages.expect(QString::fromUtf8(c.warning));
        const int changes = state.ChangeCount;
        // Starts as true so that the cases expecting false show that AddSbornik really sets it.
        bool bound = true;
        ASSERT_TRUE(upkeep().AddSbornik(key, name, bound));
        EXPECT_EQ(bound, c.bound);
        EXPECT_EQ(state.ChangeCount, changes + 1);
        const auto stored = namesOf("ZEN/n_knig.dbf", key);
        // The two tables may have name fields of different widths. With 100 in the contents the
        // name has 101 characters: a field of 150 in n_knig.dbf takes it in one row, a field of
        // 100 needs two.
        ASSERT_EQ(stored.size(), size_t(nameWidth("ZEN/n_knig.dbf") > width ? 1 : 2)) << "the name in all its rows";
        EXPECT_EQ(stored.begin()->first, growth::Letter(0));
        // The ID of a collection's node is its type followed by its number, so an unbound
        // collection is recognised by the lack of rows under that ID.
        const QList<ContentsRow> rows = contentsOf(key.TIP + key.SBOR);
        if (!c.bound) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        ASSERT_EQ(rows.size(), 2) << "the name takes two rows of the contents";
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(rows[r].rost, growth::Letter(r));
            EXPECT_EQ(rows[r].ded, root);
            EXPECT_EQ(rows[r].vid, "S");
            // Both rows of the node repeat one order number, the next after the largest, padded to
            // six digits: 41 before the addition gives "000042".
            EXPECT_EQ(rows[r].poryadok, QByteArray::number(largest + 1).rightJustified(6, '0'));
        }
        EXPECT_EQ(rows[1].name, "б");
    }
}

namespace {

// NAIM and NAIM_W of the rows of a collection, by ROST (in the contents, its
// node: the rows whose TABL is blank).
std::map<QByteArray, std::pair<QString, QString>> bothNames(const QString& path, const Key& key)
{
    std::map<QByteArray, std::pair<QString, QString>> names;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    const bool contents = path.endsWith(QStringLiteral("n_tabl.dbf"), Qt::CaseInsensitive);
    for (t.First(); !t.Eof(); t.Next()) {
        if (chop(t.FieldByName("TIP").AsString()) == chop(key.TIP) &&
            chop(t.FieldByName("SBOR").AsString()) == chop(key.SBOR) &&
            (!contents || chop(t.FieldByName("TABL").AsString()).isEmpty())) {
            const QString dos = t.FieldByName("NAIM").AsText(dbf::TextCodec::Oem).trimmed();
            const dbf::Field* w = t.FindField("NAIM_W");
            // In a table without NAIM_W the NAIM text fills both halves of the pair, so the same
            // expected value serves either structure.
            names[t.FieldByName("ROST").AsString()] = {dos, w ? w->AsText(dbf::TextCodec::Ansi).trimmed() : dos};
        }
    }
    return names;
}

} // namespace

TEST_F(Upkeep, ACollectionsNameIsWrittenWhereEveryReaderReadsItAndARenameReachesItsNode)
{
    const Key key = keyOf(QStringLiteral("Е45"));
    bool bound = false;
    ASSERT_TRUE(upkeep().AddSbornik(key, QStringLiteral("Новый сборник"), bound));
    ASSERT_TRUE(bound);
    using Names = std::map<QByteArray, std::pair<QString, QString>>;
    // The name is short, so a single row is expected. Comparing the whole map also rejects a
    // left-over continuation row, which a look at the first row alone would miss.
    const Names added = {{growth::Letter(0), {QStringLiteral("Новый сборник"), QStringLiteral("Новый сборник")}}};
    EXPECT_EQ(bothNames(file("ZEN/n_knig.dbf"), key), added) << "NAIM as well as NAIM_W";
    EXPECT_EQ(bothNames(file("ZEN/n_tabl.dbf"), key), added);

    ASSERT_EQ(upkeep().StoreName(key, false, QStringLiteral("Переименованный")),
              TForm1SbornikUpkeep::NameResult::Stored);
    const Names renamed = {{growth::Letter(0), {QStringLiteral("Переименованный"), QStringLiteral("Переименованный")}}};
    EXPECT_EQ(bothNames(file("ZEN/n_knig.dbf"), key), renamed);
    EXPECT_EQ(bothNames(file("ZEN/n_tabl.dbf"), key), renamed) << "the table chooser reads the node";

    // A generated collection too: its node follows the rename.
    const Key works{this->works.tip, this->works.sbor, {}};
    // Without this check a collection that has no node would give an empty map, and the loop below
    // would pass without comparing anything.
    ASSERT_FALSE(bothNames(file("ZEN/n_tabl.dbf"), works).empty());
    ASSERT_EQ(upkeep().StoreName(works, false, QStringLiteral("Работы")), TForm1SbornikUpkeep::NameResult::Stored);
    for (const auto& [rost, names] : bothNames(file("ZEN/n_tabl.dbf"), works))
        EXPECT_EQ(names, std::make_pair(QStringLiteral("Работы"), QStringLiteral("Работы")));
}

TEST_F(Upkeep, ATableIsNotAddedUnderACollectionTheBaseLacks)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const Key missing = keyOf(QStringLiteral("Е87"));
    // Both answers of SbornikExists are tried first, so the refusal that follows can be put down
    // to the absent parent and not to a lookup that finds no collection at all.
    ASSERT_FALSE(upkeep().SbornikExists(missing.TIP, missing.SBOR));
    ASSERT_TRUE(upkeep().SbornikExists(works.tip, works.sbor));
    TForm1SbornikUpkeep::TableRows rows;
    rows.TIP = missing.TIP;
    rows.SBOR = missing.SBOR;
    rows.TABL = "\x7f\x7f\x06";
    rows.Name = QStringLiteral("Таблица без сборника");
    const auto before = snapshot();
    const int changes = state.ChangeCount;
    ui.messages.expect(QStringLiteral("отсутствует в нормативной базе"));
    // An empty ID is how AddTableRows reports a refusal. The unchanged snapshot and ChangeCount
    // then show that it refused before writing, not that it wrote and left a trace.
    EXPECT_TRUE(upkeep().AddTableRows(rows).isEmpty());
    EXPECT_TRUE(ui.messages.shown().last().text.contains(QStringLiteral("Е87")));
    EXPECT_EQ(snapshot(), before) << "no row under a parent that does not exist";
    EXPECT_EQ(state.ChangeCount, changes);
}

TEST_F(Upkeep, DeletingACollectionTakesExactlyItsRowsFromEveryTable)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const Key key{works.tip, works.sbor, {}};
    std::map<QString, Rows> before;
    for (const QString& f : tableFiles())
        before[f] = rowsOf(f, key);
    // The key must have rows in these three tables beforehand; otherwise the check that none are
    // left would hold without any deletion.
    ASSERT_FALSE(before.at(file("ZEN/o_poz.dbf")).ofKey.isEmpty());
    ASSERT_FALSE(before.at(file("ZEN/n_knig.dbf")).ofKey.isEmpty());
    ASSERT_FALSE(before.at(file("ZEN/n_tabl.dbf")).ofKey.isEmpty());

    ui.messages.onUnexpected = [](const QString&) {};
    const int changes = state.ChangeCount;
    ASSERT_TRUE(upkeep().DeleteSborniki({key}));
    // The command counts as one change however many tables and rows it touches.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    for (const QString& f : tableFiles()) {
        SCOPED_TRACE(f.toStdString());
        const Rows after = rowsOf(f, key);
        EXPECT_TRUE(after.ofKey.isEmpty());
        // The kept rows are compared field by field and in walk order, so a change to a remaining
        // row, its order number included, fails here.
        EXPECT_EQ(after.kept, before.at(f).kept);
    }
}

TEST_F(Upkeep, AFailedDeletionPutsEveryTableBack)
{
    const basegen::Collection& c = works;
    failEachWrite([&] { return upkeep().DeleteSborniki({{c.tip, c.sbor, {}}}); });
}

TEST_F(Upkeep, DeletingTablesNumbersTheRemainingChildrenAgain)
{
    QByteArray ded;
    const Key table = tableOf(works, &ded);
    ASSERT_FALSE(ded.isEmpty());
    ui.messages.onUnexpected = [](const QString&) {};
    // The parent is passed along with the key because its remaining children are the ones to be
    // renumbered.
    ASSERT_TRUE(upkeep().DeleteTables({table}, ded));
    EXPECT_TRUE(namesOf("ZEN/n_tabl.dbf", table).empty());
    EXPECT_TRUE(rowsOf(file("ZEN/o_poz.dbf"), table).ofKey.isEmpty());
    // The children left are numbered 1, 2, 3 ... in their order.
    dbf::Table t;
    t.SetTableName(file("ZEN/n_tabl.dbf"));
    t.Open();
    QList<int> numbers;
    // Only the first row of each child is taken, because continuation rows repeat its order
    // number: a child with a two-row name would otherwise put the same number in the list twice.
    for (t.First(); !t.Eof(); t.Next())
        if (chop(t.FieldByName("DED").AsString()) == ded && t.FieldByName("ROST").AsString() == growth::Letter(0))
            numbers << t.FieldByName("PORYADOK").AsString().toInt();
    // Sorting makes the check independent of where the records lie in the file: 2, 1, 3 becomes 1,
    // 2, 3 and passes, while 1, 3 (a gap) or 1, 1, 2 (a duplicate) fails.
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], i + 1);
}

TEST_F(Upkeep, NamesAreStoredInAllTheirRowsAndShortenedAgain)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const basegen::Collection& c = works;
    const Key collection{c.tip, c.sbor, {}};
    const Key table = tableOf(c);
    const struct {
        const char* relative;
        Key key;
        bool isTable;
    } cases[] = {{"ZEN/n_knig.dbf", collection, false}, {"ZEN/n_tabl.dbf", table, true}};
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.relative);
        const int w = nameWidth(cs.relative);
        // Two and a half row widths. With a width of 100 that is 250 characters in rows of 100,
        // 100 and 50, so the third row must hold only the last letter's run.
        const QString longName = QString(w, u'х') + QString(w, u'у') + QString(w / 2, u'ф');
        const int changes = state.ChangeCount;
        ASSERT_EQ(upkeep().StoreName(cs.key, cs.isTable, longName), TForm1SbornikUpkeep::NameResult::Stored);
        EXPECT_EQ(state.ChangeCount, changes + 1);
        auto rows = namesOf(cs.relative, cs.key);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[growth::Letter(2)].trimmed(), QString(w / 2, u'ф'));
        // Storing the name already there must be recognised as no change, so that ChangeCount does
        // not report a write that never happened.
        EXPECT_EQ(upkeep().StoreName(cs.key, cs.isTable, longName), TForm1SbornikUpkeep::NameResult::Unchanged);
        EXPECT_EQ(state.ChangeCount, changes + 1) << "nothing written, no change";

        // A name of exactly one width needs no continuation row, so the two rows left from the
        // longer name must go; if they stayed, readers would append their text to the new name.
        ASSERT_EQ(upkeep().StoreName(cs.key, cs.isTable, QString(w, u'к')), TForm1SbornikUpkeep::NameResult::Stored);
        rows = namesOf(cs.relative, cs.key);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.begin()->first, growth::Letter(0));
        EXPECT_EQ(rows.begin()->second, QString(w, u'к'));

        ui.messages.expect(QStringLiteral("слишком длинное"));
        // One character more than 64 rows can hold: with a width of 100 that is 6401 characters,
        // which would need a 65th row. The name is refused whole, not cut, and the single row
        // stored before stays.
        EXPECT_EQ(upkeep().StoreName(cs.key, cs.isTable, QString(w * 64 + 1, u'ж')),
                  TForm1SbornikUpkeep::NameResult::Refused);
        EXPECT_EQ(namesOf(cs.relative, cs.key).size(), 1u);
    }
    // The book shows a collection with continuation rows once.
    ASSERT_EQ(upkeep().StoreName(collection, false, QString(250, u'я')), TForm1SbornikUpkeep::NameResult::Stored);
    WKniga kniga;
    kniga.Init(*state.CommonDll, state.Install.TipNB, state.Install.PathNB, {});
    kniga.Fill();
    const QString kod = TForm1Sbornik(*form).MakeKodSbornikaByType(c.tip, c.sbor, "   ", "G");
    // The search is recursive and unlimited (-1), so a continuation row shown as an item of its
    // own would turn up as a second hit. The text of the one hit must end with all 250 characters,
    // joined from the rows.
    const QModelIndexList found = kniga.Model()->match(kniga.Model()->index(0, 0), Qt::DisplayRole, kod + ": ", -1,
                                                       Qt::MatchStartsWith | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found.first().data().toString().endsWith(QString(250, u'я')));
}

TEST_F(Upkeep, AKeyHoldingAnApostropheIsRenamedAndDeleted)
{
    // The number begins and ends with an apostrophe (0x27 is that character too), which would
    // close a quoted string early if the key were put into a filter text as it stands.
    const Key key{CodePage::toOem(u"Е"), QByteArray("'\x12\x27", 3), QByteArray("\x11\x11 ", 3)};
    // Differs from the key in the last byte of SBOR alone, so its survival shows that the deletion
    // compared the whole number and did not stop at an apostrophe.
    const Key neighbour{CodePage::toOem(u"Е"), QByteArray("'\x12\x28", 3), QByteArray("\x11\x11 ", 3)};
    bool bound = false;
    ASSERT_TRUE(upkeep().AddSbornik(key, QStringLiteral("С апострофом"), bound));
    ASSERT_TRUE(upkeep().AddSbornik(neighbour, QStringLiteral("Сосед"), bound));
    const int w = nameWidth("ZEN/n_knig.dbf");
    // Three characters over one width give the collection a continuation row, so the deletion
    // below has two rows to find by this key.
    ASSERT_EQ(upkeep().StoreName(key, false, QString(w + 3, u'ю')), TForm1SbornikUpkeep::NameResult::Stored);
    EXPECT_EQ(namesOf("ZEN/n_knig.dbf", key).size(), 2u);
    ui.messages.onUnexpected = [](const QString&) {};
    ASSERT_TRUE(upkeep().DeleteSborniki({{key.TIP, key.SBOR, {}}}));
    EXPECT_TRUE(namesOf("ZEN/n_knig.dbf", key).empty());
    EXPECT_EQ(namesOf("ZEN/n_knig.dbf", neighbour).size(), 1u);
}

TEST_F(Upkeep, TableRowsTakeTheNextOrderNumberAndOneRowPerPiece)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const basegen::Collection& c = works;
    const QByteArray ded = c.tip + c.sbor;
    const int w = nameWidth("ZEN/n_tabl.dbf");
    // The collection's children numbered 001, 002, 007 (children added
    // when it has fewer than three).
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        ASSERT_TRUE(OpenBase::OpenFile(t, file("ZEN/n_tabl.dbf"), o));
        std::vector<quint32> children;
        for (t->First(); !t->Eof(); t->Next())
            if (chop(t->FieldByName("DED").AsString()) == ded)
                children.push_back(t->RecNo());
        // The numbering below needs at least three children. Missing ones are appended with just
        // the fields that make them children of this collection; a collection without any gets N0,
        // N1 and N2.
        while (children.size() < 3) {
            t->Append();
            t->FieldByName("ID").SetAsString("N" + QByteArray::number(int(children.size())));
            t->FieldByName("DED").SetAsString(ded);
            t->FieldByName("ROST").SetAsString(growth::Letter(0));
            t->Post();
            children.push_back(t->RecNo());
        }
        const char* numbers[] = {"000001", "000002", "000007"};
        for (size_t k = 0; k < children.size(); ++k) {
            ASSERT_TRUE(t->GotoBookmark({children[k]}));
            t->Edit();
            // The index is capped at 2, so the third child and those after it share "000007". The
            // gap is deliberate: with three children a count would give 4 as the next number,
            // while the largest plus one gives 8.
            t->FieldByName("PORYADOK").SetAsString(numbers[std::min<size_t>(k, 2)]);
            t->Post();
        }
    }
    const struct {
        const char* tabl;
        int length;
        int rows;
    } cases[] = {{"\x7f\x7f\x01", w, 1}, {"\x7f\x7f\x02", w + 1, 2}};
    int expected = 8;
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.length);
        TForm1SbornikUpkeep::TableRows rows;
        rows.TIP = c.tip;
        rows.SBOR = c.sbor;
        rows.TABL = cs.tabl;
        rows.Name = QString(cs.length, u'ш');
        rows.KEI = "!";
        rows.Prefix = QStringLiteral("Таблица");
        rows.PrintedKod = QStringLiteral("01-999");
        const int changes = state.ChangeCount;
        // The returned ID is the one handle on the new node, and the stored rows are looked up by
        // it.
        const QByteArray id = upkeep().AddTableRows(rows);
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(state.ChangeCount, changes + 1);
        const QList<ContentsRow> stored = contentsOf(id);
        ASSERT_EQ(stored.size(), cs.rows);
        for (const ContentsRow& r : stored) {
            EXPECT_EQ(r.ded, ded);
            EXPECT_EQ(r.vid, "T");
            EXPECT_EQ(r.poryadok, QByteArray::number(expected).rightJustified(6, '0'));
        }
        EXPECT_EQ(stored.last().rost, growth::Letter(cs.rows - 1));
        // The second table follows the first under the same parent, so it must get 9: the number
        // is worked out afresh from the rows present at each addition.
        ++expected;
        EXPECT_TRUE(upkeep().TableExists({c.tip, c.sbor, cs.tabl}));
    }
}

TEST_F(Upkeep, UnitsAreWrittenOnlyOutsideKindM)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    for (const char* kind : {"G", "M"}) {
        SCOPED_TRACE(kind);
        // The same open base plays both kinds; the kind in Install at the time of the call decides
        // whether units are written.
        state.Install.TipNB = QString::fromLatin1(kind);
        TForm1SbornikUpkeep::TableRows rows;
        rows.TIP = works.tip;
        rows.SBOR = works.sbor;
        // Each kind gets a table code of its own, because both rows end up in the same file and
        // the second must not meet the first.
        rows.TABL = QByteArray(kind) == "G" ? "\x7f\x7f\x03" : "\x7f\x7f\x04";
        rows.Name = QStringLiteral("Единицы");
        rows.KEI = "!";
        // KEI_0 is stored in packed form, so the test packs "3" here and unpacks the field before
        // comparing. For kind M the same units are handed over and the fields must still stay
        // empty.
        rows.KEI_0 = upkeep().PackKei0(QStringLiteral("3"));
        rows.KEI_1 = "\x12";
        rows.KEI_2 = "\x13";
        const QByteArray id = upkeep().AddTableRows(rows);
        ASSERT_FALSE(id.isEmpty());
        dbf::Table t;
        t.SetTableName(file("ZEN/n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (chop(t.FieldByName("ID").AsString()) == id) {
                const bool units = QByteArray(kind) == "G";
                EXPECT_EQ(t.FieldByName("KEI").AsString(), units ? "!" : "");
                EXPECT_EQ(upkeep().UnpackKei0(t.FieldByName("KEI_0").AsString()), units ? "3" : "");
                EXPECT_EQ(t.FieldByName("KEI_1").AsString(), units ? "\x12" : "");
            }
    }
}

TEST_F(Upkeep, AFailedTableEditLeavesTheOldRows)
{
    const Key table = tableOf(works);
    TForm1SbornikUpkeep::TableRows rows;
    rows.TIP = table.TIP;
    rows.SBOR = table.SBOR;
    rows.TABL = table.TABL;
    rows.Name = QString(150, u'э');
    // ReplaceTableRows takes the node's ID, parent and order number from the caller. These values
    // differ from those of a generated node, so finding them afterwards shows that the old rows
    // were replaced.
    rows.ID = "X1";
    rows.DED = "X";
    rows.PORYADOK = "000003";
    rows.NumberMode = false;
    failEachWrite([&] { return upkeep().ReplaceTableRows(rows); });
    // These checks look at the result of the final, undisturbed run: the name of 150 characters
    // lies in two rows, and the given order number "000003" is kept with NumberMode off.
    const auto names = namesOf("ZEN/n_tabl.dbf", table);
    ASSERT_EQ(names.size(), 2u);
    const QList<ContentsRow> stored = contentsOf("X1");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].poryadok, "000003");
}

TEST_F(Upkeep, AFailedTableDeletionOrAdditionPutsEveryTableBack)
{
    QByteArray ded;
    const Key table = tableOf(works, &ded);
    // The last run of this deletion succeeds, so the additions below start from a base that no
    // longer has this table.
    failEachWrite([&] { return upkeep().DeleteTables({table}, ded); });
    TForm1SbornikUpkeep::TableRows rows;
    rows.TIP = works.tip;
    rows.SBOR = works.sbor;
    rows.TABL = "\x7f\x7f\x05";
    rows.Name = QString(150, u'ю');
    // AddTableRows reports success by a non-empty ID, which is turned here into the bool that
    // failEachWrite expects.
    failEachWrite([&] { return !upkeep().AddTableRows(rows).isEmpty(); });
}

TEST_F(Upkeep, AFailedAddOrRenamePutsEveryTableBack)
{
    const basegen::Collection& c = works;
    failEachWrite([&] {
        // Declared inside the lambda so that each repeated run starts with the same value and not
        // with the one an earlier run left.
        bool bound = false;
        return upkeep().AddSbornik(keyOf(QStringLiteral("Е46")), QString(300, u'ц'), bound);
    });
    failEachWrite([&] {
        // Only Stored counts as success; Refused and Unchanged both become false, so a run that
        // wrote nothing cannot pass for a completed rename.
        return upkeep().StoreName({c.tip, c.sbor, {}}, false, QString(250, u'ц')) ==
               TForm1SbornikUpkeep::NameResult::Stored;
    });
}

TEST_F(Upkeep, WellFormedCollectionCodes)
{
    // The cases mark the limits on both sides. Kind G takes a type letter and up to six digits:
    // Е123456 passes, Е1234567 does not. Kind M wants a point with at most two digits before it
    // and four after: Е12.1234 passes, while Е123.1, Е3.12345 and Е3 fail.
    const struct {
        const char* type;
        const char16_t* code;
        bool good;
    } cases[] = {
        {"G", u"Е45", true},     {"G", u"Е123456", true}, {"G", u"Е1234567", false}, {"G", u"Е4-5", false},
        {"G", u"45", false},     {"G", u"Е", false},      {"M", u"Е3.12", true},     {"M", u"Е12.1234", true},
        {"M", u"Е123.1", false}, {"M", u"Е3", false},     {"M", u"Е3.12345", false}, {"4", u"Х5", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1Sbornik::IsWellFormedKodSbornika(QString::fromUtf16(c.code), c.type), c.good)
            << QString::fromUtf16(c.code).toStdString() << " " << c.type;
}

} // namespace
