// The resource where-used index and the work-kind counts it gives the
// positions grid: norms counted once however many slots and rows name a
// resource, the open and the closed use of a resource together, counts by
// collection type, the total red when the three types do not add up; the
// price columns of resources and none for unit rates.

#include "positions/ViewFixture.h"

#include "basefiles/TForm1Texts.h"
#include "core/DeclaredTable.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "positions/TNormRes.h"

#include <QDirIterator>
#include <QHash>

using namespace testing_support;
using core_test::Row;

namespace {

// A resource-part row of a norm (SBOR's first byte names its type in these
// fixtures) with up to six resource keys.
Row partRow(const QByteArray& norm, const QList<QByteArray>& resources)
{
    QByteArray kod;
    for (const QByteArray& r : resources)
        kod += r.leftJustified(10, ' ');
    return {{"TIP", norm.left(1)},
            {"SBOR", norm.mid(1, 3)},
            {"TABL", norm.mid(4, 3)},
            {"POZ", norm.mid(7, 3)},
            {"KOD", kod}};
}

int typeOf(const QByteArray&, const QByteArray& sbor)
{
    return sbor.isEmpty() ? 0 : sbor[0] - '0';
}

// A resource part's key fields and KOD `kod` bytes wide, no tag.
QList<schema::Field> plainPartFields(int kod)
{
    QList<schema::Field> fields;
    for (const auto& [name, width] :
         {std::pair<const char*, int>{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}, {"KOD", kod}}) {
        schema::Field f;
        f.name = name;
        f.width = width;
        fields << f;
    }
    return fields;
}

class WorkKindCounts : public ViewFixture {
protected:
    // Norms of types 5, 5, 5, 6 and 9 using `resource` (the first twice in a
    // row and again in its second row, one of them in the closed form).
    QString makeParts(const QByteArray& resource)
    {
        const QByteArray closed = CodePage::toOem(CodePage::fromOem(resource.left(1)).toLower()) + resource.mid(1);
        const QString path = root + QStringLiteral("/parts_%1.dbf").arg(++m_files);
        core_test::makeDeclaredTable(path, schema::TableId::RPozC,
                                     {partRow(CodePage::toOem(u"Е") + "501001001", {resource, resource}),
                                      partRow(CodePage::toOem(u"Е") + "501001001", {closed}),
                                      partRow(CodePage::toOem(u"Е") + "502001001", {closed}),
                                      partRow(CodePage::toOem(u"Е") + "503001001", {"X", resource}),
                                      partRow(CodePage::toOem(u"Е") + "601001001", {resource}),
                                      partRow(CodePage::toOem(u"Е") + "901001001", {resource})});
        return path;
    }
    int m_files = 0;
    QMap<QString, QByteArray> baseFiles() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(StoredPath::resolve(part<MainWindowState>().Install.PathNB), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                files.insert(f.fileName(), f.readAll());
        }
        return files;
    }
};

// The norms of a resource listed by type: type by type in ascending number,
// within a type in key order (no display codes given), each norm once with
// the case of the later slot naming the resource.
TEST_F(WorkKindCounts, TheNormsOfAResourceByTypeWithTheCaseOfTheirLaterSlot)
{
    const QByteArray res = CodePage::toOem(u"С") + "101" + "001" + "002";
    const PositionKey key{res.left(1), res.mid(1, 3), res.mid(4, 3), res.mid(7, 3)};
    TNormRes index(typeOf);
    index.Build(makeParts(res));
    const QByteArray e = CodePage::toOem(u"Е");
    struct Listed {
        QByteArray norm;
        bool upper;
    };
    const auto keysOf = [](const std::vector<TNormRes::TNormInfo>& norms) {
        std::vector<std::pair<QByteArray, bool>> out;
        for (const TNormRes::TNormInfo& n : norms)
            out.emplace_back(n.key.tip + n.key.sbor + n.key.tabl + n.key.poz, n.upper);
        return out;
    };
    std::vector<TNormRes::TNormInfo> norms;
    // Е501001001 names it twice in its first row and closed in its second: the closed slot is later.
    EXPECT_EQ(index.GetNormsOfType(key, 5, norms), 3);
    EXPECT_EQ(keysOf(norms), (std::vector<std::pair<QByteArray, bool>>{
                                 {e + "501001001", false}, {e + "502001001", false}, {e + "503001001", true}}));
    EXPECT_EQ(index.GetNorms(key, norms), 5);
    EXPECT_EQ(keysOf(norms), (std::vector<std::pair<QByteArray, bool>>{{e + "501001001", false},
                                                                       {e + "502001001", false},
                                                                       {e + "503001001", true},
                                                                       {e + "601001001", true},
                                                                       {e + "901001001", true}}));
    // The statistics window's "Прочие": all but 5, 7 and 6.
    EXPECT_EQ(index.GetNormsExceptTypes(key, {5, 7, 6}, norms), 1);
    EXPECT_EQ(keysOf(norms), (std::vector<std::pair<QByteArray, bool>>{{e + "901001001", true}}));
    EXPECT_EQ(index.GetNormCountExceptTypes(key, {5, 5}), 2) << "a type listed twice is left out once";
    EXPECT_EQ(index.GetNormCountExceptTypes(key, {}), 5);
    QStringList codes{QStringLiteral("stale")};
    EXPECT_EQ(index.GetNormCodesOfType(key, 7, codes), 0);
    EXPECT_TRUE(codes.isEmpty()) << "a list is emptied first";
    EXPECT_EQ(index.GetNorms({res.left(1), "101", "001", "003"}, norms), 0) << "a resource nobody uses";
    EXPECT_TRUE(norms.empty());
}

// With display codes given, a type lists its norms in the natural order of
// their codes: digit runs as numbers ("-2" before "-10"), a code before its
// longer forms, codes equal in value ("-01", "-1") by their text, letters
// whatever their case and then the small letter first. Worked by hand:
// Е5-1 (a prefix of the rest), Е5-01-3 and Е5-1-3 (equal in value: "0"
// before "1"), Е5-2, Е5-10, Е5-10а, Е5-10А, Е5-10б; type 6 after them.
TEST_F(WorkKindCounts, ATypeListsItsNormsInTheNaturalOrderOfTheirDisplayCodes)
{
    const QByteArray res = CodePage::toOem(u"С") + "101" + "001" + "002";
    const PositionKey key{res.left(1), res.mid(1, 3), res.mid(4, 3), res.mid(7, 3)};
    const QByteArray e = CodePage::toOem(u"Е");
    // Stored key -> display code; the keys go in an order the codes do not.
    const std::vector<std::pair<QByteArray, QString>> norms = {
        {"501001001", QStringLiteral("Е5-10б")},  {"501001002", QStringLiteral("Е5-10")},
        {"501001003", QStringLiteral("Е5-2")},    {"501001004", QStringLiteral("Е5-1-3")},
        {"501001005", QStringLiteral("Е5-01-3")}, {"501001006", QStringLiteral("Е5-10А")},
        {"501001007", QStringLiteral("Е5-10а")},  {"501001008", QStringLiteral("Е5-1")},
        {"601001001", QStringLiteral("Е6-1")},
    };
    QList<Row> rows;
    QHash<QByteArray, QString> codeOf;
    for (const auto& [norm, code] : norms) {
        rows.push_back(partRow(e + norm, {res}));
        codeOf.insert(e + norm, code);
    }
    const QString path = root + QStringLiteral("/parts_codes.dbf");
    core_test::makeDeclaredTable(path, schema::TableId::RPozC, rows);
    TNormRes index(typeOf);
    index.SetCodeOf([&codeOf](const PositionKey& n) { return codeOf.value(n.tip + n.sbor + n.tabl + n.poz); });
    index.Build(path);
    const QStringList type5 = {QStringLiteral("Е5-1"),   QStringLiteral("Е5-01-3"), QStringLiteral("Е5-1-3"),
                               QStringLiteral("Е5-2"),   QStringLiteral("Е5-10"),   QStringLiteral("Е5-10а"),
                               QStringLiteral("Е5-10А"), QStringLiteral("Е5-10б")};
    QStringList codes;
    EXPECT_EQ(index.GetNormCodesOfType(key, 5, codes), 8);
    EXPECT_EQ(codes, type5);
    EXPECT_EQ(index.GetNormCodes(key, codes), 9);
    EXPECT_EQ(codes, type5 + QStringList{QStringLiteral("Е6-1")});
    // The keys come in the same order.
    std::vector<TNormRes::TNormInfo> infos;
    ASSERT_EQ(index.GetNormsOfType(key, 5, infos), 8);
    for (int i = 0; i < 8; ++i) {
        const PositionKey& n = infos[size_t(i)].key;
        EXPECT_EQ(codeOf.value(n.tip + n.sbor + n.tabl + n.poz), type5[i]) << i;
    }
}

// A resource part of four-byte slots (KOD of 24 bytes, six a row): a query
// by the resource's whole key compares its first four bytes, as the slots
// hold them, so such bases get their counts and lists.
TEST_F(WorkKindCounts, FourByteSlotsAreFoundByTheFirstFourBytesOfTheKey)
{
    const QString path = root + QStringLiteral("/parts4.dbf");
    const QByteArray e = CodePage::toOem(u"Е");
    const QByteArray c = CodePage::toOem(u"С");
    const QByteArray closed = CodePage::toOem(u"с");
    const QList<schema::Field> fields = plainPartFields(24);
    const auto row = [](const QByteArray& norm, const QByteArray& kod) {
        return Row{{"TIP", norm.left(1)},
                   {"SBOR", norm.mid(1, 3)},
                   {"TABL", norm.mid(4, 3)},
                   {"POZ", norm.mid(7, 3)},
                   {"KOD", kod}};
    };
    core_test::makeTableOfFields(path, fields,
                                 {row(e + "501001001", c + "101" + QByteArray("\x20\x11\x11\x11", 4) + closed + "101"),
                                  row(e + "601001001", c + "102" + c + "101")});
    TNormRes index(typeOf);
    index.Build(path);
    const PositionKey whole{c, "101", "001", "002"};
    EXPECT_EQ(index.GetNormCount(whole), 2);
    EXPECT_EQ(index.GetNormCountOfType(whole, 5), 1);
    EXPECT_EQ(index.GetNormCountOfType(whole, 6), 1);
    std::vector<TNormRes::TNormInfo> norms;
    EXPECT_EQ(index.GetNormsOfType(whole, 5, norms), 1);
    ASSERT_EQ(norms.size(), 1u);
    EXPECT_FALSE(norms[0].upper) << "the later slot holds the closed use";
    EXPECT_EQ(index.GetNormCount({c, "102", "", ""}), 1);
    EXPECT_EQ(index.GetNormCount({c, "103", "001", "002"}), 0);
}

TEST_F(WorkKindCounts, NormsAreCountedOnceByTypeAndTheTotalIsRedWhenTheTypesDoNotAddUp)
{
    PositionState& position = part<PositionState>();
    const QByteArray res = CodePage::toOem(u"С") + "101" + "001" + "002";
    TNormRes index(typeOf);
    index.Build(makeParts(res));
    struct Case {
        int type;
        int count;
    };
    for (const Case& c : {Case{5, 3}, Case{6, 1}, Case{7, 0}, Case{9, 1}})
        EXPECT_EQ(index.GetNormCountOfType({res.left(1), res.mid(1, 3), res.mid(4, 3), res.mid(7, 3)}, c.type), c.count)
            << c.type;
    EXPECT_EQ(index.GetNormCount({res.left(1), res.mid(1, 3), res.mid(4, 3), res.mid(7, 3)}), 5);
    EXPECT_EQ(index.GetNormCount({res.left(1), "101", "001", "003"}), 0) << "a resource nobody uses";

    // The positions grid of a material collection, the index over the fixture.
    make('G');
    openCollection(collectionOfKind('c'));
    grid::TableModel& model = grid().Model();
    ASSERT_GT(model.rowCount(), 0);
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    ASSERT_TRUE(grid().GotoRow(t, 0));
    const QByteArray key = t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString() +
                           t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                           t.FieldByName("POZ").AsString().leftJustified(3, ' ');
    auto index2 = std::make_shared<TNormRes>(typeOf);
    index2->Build(makeParts(key));
    // The window passes a colour; any marker serves here.
    const QVariant red(QStringLiteral("red"));
    grid().SetColumns(*form, red);
    QStringList counts;
    for (int c = 7; c <= 10; ++c)
        counts << model.data(model.index(0, c)).toString();
    EXPECT_EQ(counts, QStringList({"", "", "", ""})) << "no index, no counts";
    position.NormRes = index2;
    grid().Model().Invalidate();
    counts.clear();
    for (int c = 7; c <= 10; ++c)
        counts << model.data(model.index(0, c)).toString();
    EXPECT_EQ(counts, QStringList({"3", "1", "", "5"}));
    EXPECT_EQ(model.data(model.index(0, 10), Qt::ForegroundRole), red);
    EXPECT_FALSE(model.data(model.index(1, 10), Qt::ForegroundRole).isValid()) << "a resource nobody uses";

    // Prices of a material: C1 as the reader gives it, no box, the current
    // position untouched, no file of the base changed by painting.
    const QString code = position.Normativ.Kod;
    const auto values = position.CurValues;
    const auto bytes = baseFiles();
    model.Invalidate();
    for (int r = 0; r < 40 && r < model.rowCount(); ++r)
        for (int c = 0; c < 11; ++c)
            model.data(model.index(r, c));
    EXPECT_FALSE(model.data(model.index(0, 4)).toString().isEmpty());
    EXPECT_EQ(position.Normativ.Kod, code);
    EXPECT_EQ(position.CurValues, values);
    EXPECT_EQ(baseFiles(), bytes);
}

// A rate's list: each resource once, either case, over all its rows; a
// machine's part gives none. The index is current until its file changes.
// (A file opened again after every handle closed has a stamp of its own.)
TEST_F(WorkKindCounts, ARateListsItsResourcesOnceAndTheIndexKnowsWhenItIsStale)
{
    const QByteArray a = CodePage::toOem(u"С") + "101001002";
    const QByteArray b = CodePage::toOem(u"С") + "101001003";
    const QByteArray closedB = CodePage::toOem(u"с") + "101001003";
    const QByteArray rate = CodePage::toOem(u"Е") + "501001001";
    const QByteArray machine = CodePage::toOem(u"Х") + "501001001";
    const QString path = root + QStringLiteral("/parts_lists.dbf");
    core_test::makeDeclaredTable(path, schema::TableId::RPozC,
                                 {partRow(rate, {a, b, a}), partRow(rate, {closedB, a}), partRow(machine, {a})});
    // The table stays open from before the build, as the window's does.
    dbf::Table parts;
    parts.SetTableName(path);
    parts.Open();
    TNormRes index(typeOf);
    index.Build(path);
    const auto keyOf = [](const QByteArray& k) {
        return PositionKey(k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3));
    };
    const qsizetype na = index.ResourceNumber(keyOf(a));
    const qsizetype nb = index.ResourceNumber(keyOf(b));
    ASSERT_GE(na, 0);
    ASSERT_GE(nb, 0);
    EXPECT_EQ(index.ResourceNumber(keyOf(closedB)), nb);
    EXPECT_EQ(index.ResourceNumber(keyOf(CodePage::toOem(u"С") + "101001004")), -1);
    const std::span<const quint32> listed = index.RateResources(keyOf(rate));
    EXPECT_EQ(std::vector<quint32>(listed.begin(), listed.end()), (std::vector<quint32>{quint32(na), quint32(nb)}));
    EXPECT_TRUE(index.RateResources(keyOf(machine)).empty());
    EXPECT_EQ(index.GetNormCount(keyOf(a)), 2) << "the machine's part counts as a norm";

    EXPECT_TRUE(index.IsCurrent(parts));
    {
        dbf::Table other;
        other.SetTableName(path);
        other.Open();
        other.First();
        other.Edit();
        other.FieldByName("KOD").SetAsString(b);
        other.Post();
        other.Close();
    }
    EXPECT_FALSE(index.IsCurrent(parts));
    EXPECT_FALSE(TNormRes(typeOf).IsCurrent(parts)) << "an index never built";
}

TEST_F(WorkKindCounts, TwentyThousandResourcesDifferingInTheirLastDigitsAreEachCountedRight)
{
    // Norm k (of type 5, 6 or 9 by k % 3) uses resources 5k to 5k + 5, so
    // neighbours share one: more resources than the index first has room for.
    constexpr int kNorms = 4000;
    auto resource = [](int m) { return CodePage::toOem(u"С") + QByteArray::number(m).rightJustified(9, '0'); };
    QList<Row> rows;
    for (int k = 0; k < kNorms; ++k) {
        QList<QByteArray> used;
        for (int j = 0; j <= 5; ++j)
            used << resource(5 * k + j);
        const QByteArray norm = CodePage::toOem(u"Е") +
                                QByteArray::number(k % 3 == 0   ? 5
                                                   : k % 3 == 1 ? 6
                                                                : 9) +
                                "01" + QByteArray::number(k / 1000).rightJustified(3, '0') +
                                QByteArray::number(k % 1000).rightJustified(3, '0');
        rows << partRow(norm, used);
    }
    const QString path = root + QStringLiteral("/many.dbf");
    core_test::makeDeclaredTable(path, schema::TableId::RPozC, rows);
    TNormRes index(typeOf);
    index.Build(path);
    ASSERT_EQ(index.Resources(), 5 * kNorms + 1);
    for (int m = 0; m <= 5 * kNorms; ++m) {
        int byType[10] = {};
        for (int k = std::max(0, (m - 5 + 4) / 5); k <= m / 5 && k < kNorms; ++k)
            ++byType[k % 3 == 0 ? 5 : k % 3 == 1 ? 6 : 9];
        const QByteArray r = resource(m);
        const int total = byType[5] + byType[6] + byType[9];
        ASSERT_EQ(index.GetNormCount({r.left(1), r.mid(1, 3), r.mid(4, 3), r.mid(7, 3)}), total) << m;
        for (const int type : {5, 6, 7, 9})
            ASSERT_EQ(index.GetNormCountOfType({r.left(1), r.mid(1, 3), r.mid(4, 3), r.mid(7, 3)}, type), byType[type])
                << m << " type " << type;
    }
    const QByteArray missing = resource(5 * kNorms + 1);
    EXPECT_EQ(index.GetNormCount({missing.left(1), missing.mid(1, 3), missing.mid(4, 3), missing.mid(7, 3)}), 0);
}

// A resource part without its key tag, read as the file stands: a rate whose
// rows lie apart lists the resources of both, and the norm between them keeps
// its own (each norm's rows counted before the next norm starts).
TEST_F(WorkKindCounts, ARateWhoseRowsLieApartListsTheResourcesOfBoth)
{
    const QByteArray r1 = CodePage::toOem(u"С") + "101001001";
    const QByteArray r2 = CodePage::toOem(u"С") + "101001002";
    const QByteArray r3 = CodePage::toOem(u"С") + "101001003";
    const QByteArray a = CodePage::toOem(u"Е") + "501001001";
    const QByteArray b = CodePage::toOem(u"Е") + "601001001";
    const QString path = root + QStringLiteral("/unordered.dbf");
    QList<dbf::FieldDef> fields{{QStringLiteral("TIP"), 'C', 1},
                                {QStringLiteral("SBOR"), 'C', 3},
                                {QStringLiteral("TABL"), 'C', 3},
                                {QStringLiteral("POZ"), 'C', 3},
                                {QStringLiteral("KOD"), 'C', 60}};
    dbf::createTable(path, fields);
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const auto& [norm, kod] : {std::pair{a, r1}, {b, r2}, {a, r3}}) {
            t.Append();
            t.FieldByName("TIP").SetAsString(norm.left(1));
            t.FieldByName("SBOR").SetAsString(norm.mid(1, 3));
            t.FieldByName("TABL").SetAsString(norm.mid(4, 3));
            t.FieldByName("POZ").SetAsString(norm.mid(7, 3));
            t.FieldByName("KOD").SetAsString(kod);
            t.Post();
        }
    }
    TNormRes index(typeOf);
    index.Build(path);
    const auto keyOf = [](const QByteArray& k) {
        return PositionKey(k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3));
    };
    const auto number = [&](const QByteArray& r) { return quint32(index.ResourceNumber(keyOf(r))); };
    const auto listed = [&](const QByteArray& rate) {
        const std::span<const quint32> s = index.RateResources(keyOf(rate));
        return std::vector<quint32>(s.begin(), s.end());
    };
    EXPECT_EQ(listed(a), (std::vector<quint32>{number(r1), number(r3)}));
    EXPECT_EQ(listed(b), std::vector<quint32>{number(r2)});
    for (const QByteArray& r : {r1, r2, r3})
        EXPECT_EQ(index.GetNormCount(keyOf(r)), 1);
    EXPECT_EQ(index.GetNormCountOfType(keyOf(r2), 6), 1);
    EXPECT_EQ(index.GetNormCountOfType(keyOf(r3), 5), 1);
}

// Norm k names resources 5k .. 5k + 5 in its six slots (neighbours share
// one; slot j closed when k + j is a multiple of 4), every fifth norm once
// more in a second row naming 5k + 1 in the other case; its type is 5, 6 or
// 9 by k % 3 and every norm is a rate. Over thousands of resources each one
// lists the norms naming it (type by type, by key within a type, with the
// case of the later slot) and each rate its six resources in slot order,
// whether the part is read in TSTP_IND order or as the file stands, the
// norms written from the last (their keys then come in no order).
TEST_F(WorkKindCounts, EveryResourceListsItsNormsAndEveryRateItsResourcesInEitherOrderOfReading)
{
    constexpr int kNorms = 1500;
    const QByteArray e = CodePage::toOem(u"Е");
    const auto resource = [](int m, bool upper) {
        return CodePage::toOem(upper ? u"С" : u"с") + QByteArray::number(m).rightJustified(9, '0');
    };
    const auto typeOfNorm = [](int k) { return k % 3 == 0 ? 5 : k % 3 == 1 ? 6 : 9; };
    const auto normOf = [&](int k) {
        return e + QByteArray::number(typeOfNorm(k)) + "01" + QByteArray::number(k / 1000).rightJustified(3, '0') +
               QByteArray::number(k % 1000).rightJustified(3, '0');
    };
    const auto upperIn = [](int k, int j) {
        const bool first = (k + j) % 4 != 0;
        return k % 5 == 0 && j == 1 ? !first : first;
    };
    QList<Row> rows;
    for (int k = kNorms - 1; k >= 0; --k) {
        QList<QByteArray> used;
        for (int j = 0; j <= 5; ++j)
            used << resource(5 * k + j, (k + j) % 4 != 0);
        rows << partRow(normOf(k), used);
        if (k % 5 == 0)
            rows << partRow(normOf(k), {resource(5 * k + 1, !((k + 1) % 4 != 0))});
    }
    const auto keyOf = [](const QByteArray& k) {
        return PositionKey(k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3));
    };
    for (const bool tagged : {true, false}) {
        SCOPED_TRACE(tagged ? "in TSTP_IND order" : "as the file stands");
        const QString path = root + (tagged ? QStringLiteral("/many_tagged.dbf") : QStringLiteral("/many_plain.dbf"));
        if (tagged)
            core_test::makeDeclaredTable(path, schema::TableId::RPozC, rows);
        else
            core_test::makeTableOfFields(path, plainPartFields(60), rows);
        TNormRes index(typeOf);
        index.Build(path);
        ASSERT_EQ(index.Resources(), 5 * kNorms + 1);
        for (int m = 0; m <= 5 * kNorms; ++m) {
            // Its norms: m / 5 at slot m % 5, and m / 5 - 1 at slot 5 when m % 5 is 0.
            std::vector<std::pair<int, int>> users{{m / 5, m % 5}};
            if (m % 5 == 0 && m > 0)
                users.insert(users.begin(), {m / 5 - 1, 5});
            if (users.back().first == kNorms)
                users.pop_back();
            std::stable_sort(users.begin(), users.end(),
                             [&](const auto& a, const auto& b) { return typeOfNorm(a.first) < typeOfNorm(b.first); });
            std::vector<std::pair<QByteArray, bool>> expected;
            int byType[10] = {};
            for (const auto& [k, j] : users) {
                expected.emplace_back(normOf(k), upperIn(k, j));
                ++byType[typeOfNorm(k)];
            }
            const PositionKey key = keyOf(resource(m, true));
            std::vector<TNormRes::TNormInfo> norms;
            ASSERT_EQ(index.GetNorms(key, norms), int(expected.size())) << m;
            std::vector<std::pair<QByteArray, bool>> listed;
            for (const TNormRes::TNormInfo& n : norms)
                listed.emplace_back(n.key.tip + n.key.sbor + n.key.tabl + n.key.poz, n.upper);
            ASSERT_EQ(listed, expected) << m;
            for (const int type : {5, 6, 9})
                ASSERT_EQ(index.GetNormCountOfType(key, type), byType[type]) << m << " type " << type;
        }
        for (int k = 0; k < kNorms; ++k) {
            std::vector<quint32> expected;
            for (int j = 0; j <= 5; ++j)
                expected.push_back(quint32(index.ResourceNumber(keyOf(resource(5 * k + j, true)))));
            const std::span<const quint32> listed = index.RateResources(keyOf(normOf(k)));
            ASSERT_EQ(std::vector<quint32>(listed.begin(), listed.end()), expected) << k;
        }
        // Before the first rate, between two, differing from one in its last byte, after the last.
        for (const QByteArray& absent : {e + "401001000", e + "601000000", e + "501000001", e + "999999999"})
            EXPECT_TRUE(index.RateResources(keyOf(absent)).empty()) << absent.mid(1).constData();
    }
}

TEST_F(WorkKindCounts, AnEmptyResourcePartOfFourByteSlotsGivesAnEmptyIndex)
{
    const QString path = root + "/narrow.dbf";
    core_test::makeDeclaredTable(path, schema::TableId::RPozC, {}, true, QStringLiteral("4"));
    // Kind "4" keeps four bytes a slot.
    TNormRes index(typeOf);
    EXPECT_NO_THROW(index.Build(path));
    EXPECT_EQ(index.Resources(), 0);
}

TEST_F(WorkKindCounts, UnitRatesShowNoPriceInThePositionsGrid)
{
    make('G');
    openCollection(collectionOfKind('e'));
    grid::TableModel& model = grid().Model();
    ASSERT_GT(model.rowCount(), 0);
    EXPECT_TRUE(model.data(model.index(0, 4)).toString().isEmpty());
    EXPECT_TRUE(model.data(model.index(0, 5)).toString().isEmpty());
}

} // namespace
