// Generated bases read back through our engine: resource parts name positions
// of the base, positions hang in the contents, regions have their price fields,
// names and codes come back as planned, and the same seed gives the same bytes.

#include "tools/BaseGenerator.h"
#include "core/SchemaTags.h"
#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/commondll/CodeGrammar.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/TestUi.h"
#include "tools/BasePlan.h"
#include "tools/EditionFiles.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

using namespace basegen;
using testing_support::filesUnder;
using testing_support::TempDir;

namespace {

// The growth letter of the first row of a name. Longer names go on in rows Б, В and so on with the
// same key, so a test that means one row a position filters or searches by this letter.
const QByteArray kMainRow = CodePage::toOem(u"А");

// The tests below count on these sizes: at least 200 main position rows, at least 400 resource
// part rows and exactly four regions. The fixed default seed makes every run build the same base.
Options smallBase(const QString& root, char kind, quint64 seed = 11, bool withOptional = true)
{
    Options o;
    o.seed = seed;
    o.kind = kind;
    o.size = {220, 500, 4};
    o.withOptional = withOptional;
    o.installRoot = root;
    return o;
}

// Runs the generator without any progress display. Exceptions pass through, which the refusal
// tests rely on; a test of cancelling calls generateBase itself, as it needs its own feedback
// object.
Result generate(const Options& o)
{
    ui::SilentFeedback feedback;
    return generateBase(o, feedback);
}

// An open table of a generated base, with a declared tag active.
std::unique_ptr<dbf::Table> open(const QString& folder, const QString& file, const QString& index = {})
{
    // The table comes back open on its first record, so several loops below start without First().
    // A tag is passed only by the GeneratedBase tests, the suite that installs the schema's tag
    // provider; the other tests scan instead.
    auto t = std::make_unique<dbf::Table>();
    t->SetDatabaseName(folder);
    t->SetTableName(file);
    t->Open();
    if (!index.isEmpty())
        t->SetIndexName(index);
    return t;
}

// Brings the value to the full width of its field, because Bytes() can be shorter than the field.
// Keys are built by joining such values and cut by fixed offsets, so one short piece would shift
// all that follows.
QByteArray bytes(dbf::Table& t, const char* field)
{
    dbf::Field& f = t.FieldByName(field);
    return commondll::setDlina(f.Bytes(), f.Size());
}

// The default suits the OEM fields. Windows text such as NAIM_W has to be asked for with the Ansi
// codec.
QString text(dbf::Table& t, const char* field, dbf::TextCodec codec = dbf::TextCodec::Oem)
{
    return t.FieldByName(field).AsText(codec);
}

// Packed numbers hold two digits in a byte, so a field of n bytes is unpacked to 2n characters.
// Text that is no number, a blank field included, gives 0, so a test that needs a real price
// checks that it is above 0.
double unpack(dbf::Table& t, const QByteArray& field)
{
    dbf::Field& f = t.FieldByName(QLatin1StringView(field));
    return commondll::upacksR(bytes(t, field.constData()), 2 * f.Size()).trimmed().toDouble();
}

// The upper-case form of an OEM type letter.
char upperLetter(char c)
{
    // Goes through Unicode, as the OEM letters lie outside ASCII: "а" is 0xA0 in code page 866 and
    // "А" is 0x80. A lower-case letter marks an open resource, while positions are keyed by the
    // capital one.
    return CodePage::toOem(CodePage::fromOem(QByteArray(1, c)).toUpper())[0];
}

// Reads a name over its growth-letter rows as the system does: a piece shorter
// than its field is followed by one blank.
QString joinedName(dbf::Table& t, const QList<QByteArray>& key, const char* field, dbf::TextCodec codec)
{
    QString name;
    // At most the 32 letters from А (U+0410) to Я, stopping at the first one that has no row. The
    // key is given without its growth letter, which is added here for each row.
    for (int row = 0; row < 32; ++row) {
        QList<QByteArray> values = key;
        values.append(CodePage::toOem(QString(QChar(0x0410 + row))));
        if (!t.FindKey(values))
            break;
        const QString piece = t.FieldByName(field).AsText(codec);
        name += piece;
        // A piece that fills its field may end inside a word and is joined directly. A shorter one
        // lost its trailing blank in storage, so one is put back; the blank after the last piece
        // goes with the final trim.
        if (t.FieldByName(field).Bytes().size() < t.FieldByName(field).Size())
            name += QLatin1Char(' ');
    }
    return name.trimmed();
}

// A kind, and for kind "G" the 2022 code mode or not.
struct Profile {
    char kind;
    bool code2022 = false;
};

// Builds a whole base for each test and each profile, so no test sees what another one did. The
// tests open its tables by tag, hence the tag provider set for the suite and taken off again
// afterwards.
class GeneratedBase : public ::testing::TestWithParam<Profile> {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }
    static void TearDownTestSuite() { dbf::setDefaultTagProvider({}); }

    void SetUp() override
    {
        // The options are kept in a member because the names test makes its plan from them again.
        // The code mode is set before generating, so that the plan and the written base agree.
        options = smallBase(dir.path(), kind());
        options.code2022 = GetParam().code2022;
        result = generate(options);
        zen = result.baseFolder + QStringLiteral("/ZEN");
    }

    char kind() const { return GetParam().kind; }

    TempDir dir;
    testing_support::ScopedScriptedUi ui;
    Options options;
    Result result;
    QString zen;
};

TEST_P(GeneratedBase, EveryResourceOfAResourcePartIsInTheBase)
{
    // Kind "4" differs from the others in the width of a resource code and in the tables that have
    // to know the resource, so it takes its own branch in several steps below.
    const bool kind4 = kind() == '4';
    auto parts = open(zen, QStringLiteral("r_poz_c.dbf"));
    auto positions = open(zen, QStringLiteral("o_poz.dbf"), QStringLiteral("TSTPR_IND"));
    // Null for the other kinds; both ABC tables are used only behind kind4.
    auto abcPrices = kind4 ? open(zen, QStringLiteral("z_poz_a.dbf"), QStringLiteral("TS_INDEX")) : nullptr;
    auto abcNames =
        kind4 ? open(dir.path() + QStringLiteral("/NB/DOP"), QStringLiteral("abc_0.dbf"), QStringLiteral("ABC_IND"))
              : nullptr;
    // Filled for kind "M" only, the one kind whose resource lines are checked for a unit of their
    // own.
    QSet<QByteArray> units;
    if (kind() == 'M')
        for (auto u = open(result.baseFolder, QStringLiteral("Ei2.dbf")); !u->Eof(); u->Next())
            units.insert(bytes(*u, "KEI"));

    // A code is a letter and three groups of 3 bytes, 10 in all; in kind "4" it is a letter and
    // one group. KOD holds six of them, so 60 or 24 bytes, which the assertion below checks before
    // the field is cut up.
    const int width = kind4 ? 4 : 10;
    qint64 openResources = 0, closedResources = 0;
    QByteArray norm;
    QSet<QByteArray> ids;
    for (parts->First(); !parts->Eof(); parts->Next()) {
        const QByteArray key =
            bytes(*parts, "TIP") + bytes(*parts, "SBOR") + bytes(*parts, "TABL") + bytes(*parts, "POZ");
        // A norm with more than six resources takes several records, and identifiers must not
        // repeat across them. The set is therefore emptied only when the key changes, which relies
        // on the records of a norm standing together.
        if (key != norm)
            ids.clear();
        norm = key;
        const QByteArray kod = bytes(*parts, "KOD");
        const QByteArray rash = bytes(*parts, "RASH_6");
        const QByteArray id = bytes(*parts, "ID_RES");
        ASSERT_EQ(kod.size(), 6 * width);
        for (int s = 0; s < 6; ++s) {
            const QByteArray slot = kod.mid(s * width, width);
            // A blank letter marks an unused slot. The loop goes on rather than stopping, so a gap
            // between two used slots is allowed.
            if (slot[0] == ' ')
                continue;
            // Closed lines have a capital letter and open ones a small one. The capital form is
            // used in the searches below, since the position tables hold no separate rows for open
            // codes.
            const char upper = upperLetter(slot[0]);
            (upper == slot[0] ? closedResources : openResources)++;
            // Kind "4": ABC codes of the dictionary and the material С1, a
            // position keyed as its four bytes read back (a blank table and
            // position); the ABC price file prices both.
            if (kind4)
                EXPECT_TRUE(abcPrices->FindKey({QByteArray(1, upper), slot.mid(1, 3)})) << slot.toHex(' ').constData();
            if (kind4 && CodePage::fromOem(QByteArray(1, upper)) == u"А") {
                EXPECT_TRUE(abcNames->FindKey({slot.mid(1, 3)})) << slot.toHex(' ').constData();
            } else if (kind4) {
                EXPECT_EQ(CodePage::fromOem(QByteArray(1, upper)), u"С") << slot.toHex(' ').constData();
                // The shorter code of kind "4" fills only the collection, so table and position
                // are searched as three blanks each.
                EXPECT_TRUE(positions->FindKey({QByteArray(1, upper), slot.mid(1, 3), "   ", "   ", kMainRow}))
                    << slot.toHex(' ').constData();
            } else {
                EXPECT_TRUE(positions->FindKey(
                    {QByteArray(1, upper), slot.mid(1, 3), slot.mid(4, 3), slot.mid(7, 3), kMainRow}))
                    << "resource " << slot.toHex(' ').constData() << " of " << key.toHex(' ').constData();
            }
            // Six bytes a slot give twelve digits: slot 2, for example, is bytes 12 to 17 of
            // RASH_6. The text is kept beside the number because "---" is a valid amount too.
            const QByteArray amount = commondll::upacksR(rash.mid(s * 6, 6), 12).trimmed();
            bool number = false;
            amount.toDouble(&number);
            EXPECT_TRUE(number || amount == "---") << amount.constData();
            // A consumption by project is an open line's; kind "G" has no
            // equipment lines (no product classifier).
            if (amount == "---")
                EXPECT_NE(upper, slot[0]) << key.toHex(' ').constData();
            if (kind() == 'G')
                EXPECT_NE(CodePage::fromOem(QByteArray(1, upper)), u"О") << key.toHex(' ').constData();
            // Every resource has an identifier ("\x11\x11" and blanks read as none), unique in its norm.
            EXPECT_NE(id.mid(s * 2, 2), QByteArray("\x11\x11"));
            EXPECT_NE(id.mid(s * 2, 2).trimmed(), QByteArray());
            EXPECT_FALSE(ids.contains(id.mid(s * 2, 2))) << "identifier repeated in " << key.toHex(' ').constData();
            ids.insert(id.mid(s * 2, 2));
            if (kind() == 'M') {
                // R_KEI runs parallel to KOD with two bytes a slot, so slot 3 has its unit in
                // bytes 6 and 7.
                EXPECT_TRUE(units.contains(bytes(*parts, "R_KEI").mid(s * 2, 2)));
            }
        }
    }
    // The loop above would pass on an empty table, so the amount of data is checked too: enough
    // records, both sorts of lines, and more closed than open ones.
    EXPECT_GE(parts->RecordCount(), 400);
    EXPECT_GT(openResources, 0);
    EXPECT_GT(closedResources, openResources);
}

// A table's unit in the contents is its multiplicity as a power of ten
// (KEI_0), a measure of ei_1 and an extension of ei_2: together they spell the
// unit its positions carry ("100 м3 бетона").
TEST_P(GeneratedBase, TableUnitsSpellTheUnitOfTheirPositions)
{
    auto nodes = open(zen, QStringLiteral("n_tabl.dbf"));
    auto measures = open(result.baseFolder, QStringLiteral("ei_1.dbf"), QStringLiteral("KEI_IND"));
    auto extensions = open(result.baseFolder, QStringLiteral("ei_2.dbf"), QStringLiteral("KEI_IND"));
    auto units = open(result.baseFolder, kind() == 'M' ? QStringLiteral("Ei2.dbf") : QStringLiteral("Ei1.dbf"),
                      QStringLiteral("KEI_IND"));
    int tables = 0, multiplied = 0;
    for (nodes->First(); !nodes->Eof(); nodes->Next()) {
        // The contents hold nodes of other sorts and further rows of long names; only the main row
        // of a table node is counted.
        if (bytes(*nodes, "VID") != "T" || bytes(*nodes, "ROST") != kMainRow)
            continue;
        ++tables;
        bool ok = false;
        const int exponent = commondll::upacksR(bytes(*nodes, "KEI_0"), 4).trimmed().toInt(&ok);
        // The power is converted to a 64-bit integer below: 10 to the 18th still fits, 10 to the
        // 19th would not. The flag also tells a stored 0 from text that is no number.
        ASSERT_TRUE(ok && exponent >= 0 && exponent <= 18) << bytes(*nodes, "KEI_0").toHex(' ').constData();
        QStringList parts;
        if (exponent > 0) {
            // An exponent of 2 gives "100", which joined with "м3" and "бетона" spells "100 м3
            // бетона". With an exponent of 0 nothing is added.
            parts << QString::number(qint64(std::pow(10.0, exponent)));
            ++multiplied;
        }
        ASSERT_TRUE(measures->FindKey({bytes(*nodes, "KEI_1")}));
        parts << text(*measures, "ED_IZ").trimmed();
        // The extension is optional: a key that is not found and a blank text both leave the unit
        // at its measure.
        if (extensions->FindKey({bytes(*nodes, "KEI_2")}) && !text(*extensions, "ED_IZ").trimmed().isEmpty())
            parts << text(*extensions, "ED_IZ").trimmed();
        ASSERT_TRUE(units->FindKey({bytes(*nodes, "KEI")}));
        QString unit = text(*units, "ED_IZ").trimmed();
        // "1 м3 кладки" becomes "м3 кладки", so that it can equal the parts, which carry no
        // multiplicity here.
        if (exponent == 0 && unit.startsWith(u"1 "))
            unit = unit.mid(2); // "1 м3 кладки": a multiplicity of one is not stored
        EXPECT_EQ(parts.join(u' '), unit);
    }
    EXPECT_GT(tables, 10);
    EXPECT_GT(multiplied, 0) << "some tables count in hundreds or thousands";
}

TEST_P(GeneratedBase, EveryPositionHangsInTheContentsOfItsCollection)
{
    // The positions are walked without a tag and the other tables searched by theirs. From each
    // main row the test climbs the contents by DED until it meets a category, and on the way it
    // has to pass the node of the position's own collection.
    auto positions = open(zen, QStringLiteral("o_poz.dbf"));
    auto nodes = open(zen, QStringLiteral("n_tabl.dbf"), QStringLiteral("ID_IND"));
    auto collections = open(zen, QStringLiteral("n_knig.dbf"), QStringLiteral("TS_IND"));
    auto units = open(result.baseFolder, kind() == 'M' ? QStringLiteral("Ei2.dbf") : QStringLiteral("Ei1.dbf"),
                      QStringLiteral("KEI_IND"));
    int mainRows = 0;
    for (positions->First(); !positions->Eof(); positions->Next()) {
        // Further rows carry only the rest of a long name, so one row a position is enough.
        if (bytes(*positions, "ROST") != kMainRow)
            continue;
        ++mainRows;
        const QByteArray tip = bytes(*positions, "TIP"), sbor = bytes(*positions, "SBOR");
        EXPECT_TRUE(collections->FindKey({tip, sbor})) << "collection of " << (tip + sbor).toHex(' ').constData();
        EXPECT_TRUE(units->FindKey({bytes(*positions, "KEI")}));

        // Up the tree to a category key: a letter (or 0x11) and three bytes 0x11.
        QByteArray id = positions->FieldByName("DED").AsString();
        ASSERT_FALSE(id.isEmpty());
        bool collectionNode = false;
        // Eight steps at most, so a loop in the tree ends the climb instead of hanging the test.
        // The checks after the loop then fail, because the last key is no category.
        for (int depth = 0; depth < 8 && !id.endsWith("\x11\x11\x11"); ++depth) {
            ASSERT_TRUE(nodes->FindKey({id})) << "node " << id.toHex(' ').constData();
            // Remembered over the whole climb, as the collection's node may stand at any height.
            // Both its type and its collection have to match those of the position.
            collectionNode = collectionNode || (bytes(*nodes, "VID") == "S" && bytes(*nodes, "TIP") == tip &&
                                                bytes(*nodes, "SBOR") == sbor);
            id = nodes->FieldByName("DED").AsString();
        }
        EXPECT_EQ(id.size(), 4);
        EXPECT_TRUE(id.endsWith("\x11\x11\x11"));
        EXPECT_TRUE(collectionNode) << "no collection node above " << (tip + sbor).toHex(' ').constData();
    }
    EXPECT_GE(mainRows, 200);
}

TEST_P(GeneratedBase, EveryRegionHasItsFieldsInEveryPriceFile)
{
    QStringList codes;
    for (auto rayon = open(result.baseFolder, QStringLiteral("rayon.dbf")); !rayon->Eof(); rayon->Next())
        codes << text(*rayon, "RAYON").trimmed();
    ASSERT_EQ(codes.size(), 4);
    // The price kinds are one letter each in a string that ends with a zero character, so the loop
    // stops there.
    for (const char* k = schema::priceKinds; *k; ++k) {
        const schema::Table& table = *schema::priceTable(*k);
        auto prices = open(result.baseFolder, table.place.path);
        // The field names come from the schema for each region code, and the file only has to
        // contain them. Their place in the record is not checked here.
        for (const QString& code : codes)
            for (const schema::Field& f : schema::regionFields(table, schema::RegionCodes::same(code)).fields)
                EXPECT_NE(prices->FindField(QLatin1StringView(f.name)), nullptr)
                    << table.key.constData() << " " << f.name.constData();
    }
    // The ABC price file and the files of the zones are looked for in kind "4" only.
    if (kind() != '4')
        return;
    auto abc = open(zen, QStringLiteral("z_poz_a.dbf"));
    for (const QString& code : codes)
        EXPECT_NE(abc->FindField(QStringLiteral("C5_R") + code), nullptr);
    int zones = 0;
    for (auto zona = open(result.baseFolder, QStringLiteral("zona.dbf")); !zona->Eof(); zona->Next(), ++zones) {
        // The name is built with a backslash, as stored paths have it, and resolved afterwards.
        // Region 01 with zone a, for example, gives ZON\01-A.dbf.
        const QString file = QStringLiteral("ZON\\") + text(*zona, "RAYON").trimmed() + QLatin1Char('-') +
                             text(*zona, "ZONA").trimmed().toUpper() + QStringLiteral(".dbf");
        EXPECT_TRUE(QFileInfo::exists(StoredPath::resolve(result.baseFolder + QLatin1Char('/') + file)))
            << file.toStdString();
    }
    // Two zones for each region, so 8 for the four regions here. The count also keeps an empty
    // zona.dbf from passing.
    EXPECT_EQ(zones, 2 * codes.size());
}

// Names split over growth-letter rows read back whole, in both code pages, and
// display codes made from the keys are the planned codes.
TEST_P(GeneratedBase, NamesAndCodesReadBackAsPlanned)
{
    // The plan is made a second time from the same options. As it follows from the seed, it equals
    // the one the base was written from, and names and codes can be compared one to one.
    const Plan plan = makePlan(options);
    auto positions = open(zen, QStringLiteral("o_poz.dbf"), QStringLiteral("TSTPR_IND"));
    int longNames = 0; // names that need more than one row
    for (const Position& p : plan.positions) {
        // Adds 1 for a name longer than its field. Comparing characters with bytes holds because
        // both code pages take one byte a character.
        longNames += p.name.size() > positions->FieldByName("NAIM").Size();
        // The planned key is cut into letter, collection, table and position as 1 + 3 + 3 + 3
        // bytes, the columns of the tag. The growth letter is left to joinedName.
        const QList<QByteArray> key = {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
        EXPECT_EQ(joinedName(*positions, key, "NAIM", dbf::TextCodec::Oem), p.name);
        EXPECT_EQ(joinedName(*positions, key, "NAIM_W", dbf::TextCodec::Ansi), p.name);
        // Only the letter changes its code page; the packed groups are not text and have to stay
        // as they are. A key that cannot be shown gives an empty code, which then differs from the
        // planned one.
        const QByteArray printable = commondll::sborNormUp(CodePage::oemToAnsi(p.key.left(1)) + p.key.mid(1), kind(),
                                                           {false, GetParam().code2022})
                                         .value_or(QByteArray());
        EXPECT_EQ(CodePage::fromOem(printable), p.code);
    }
    auto common = open(result.baseFolder, QStringLiteral("n_poz.dbf"), QStringLiteral("KNR_IND"));
    for (int i = 0; i < plan.commonNames.size(); ++i) {
        longNames += plan.commonNames[i].size() > common->FieldByName("NAIM").Size();
        // The common names are numbered from 1. The number is set right in six digits and packed,
        // so name 0 of the list is searched as the packed form of "     1".
        const QByteArray code = commondll::upacksU(QByteArray::number(i + 1).rightJustified(6, ' '));
        EXPECT_EQ(joinedName(*common, {code}, "NAIM_W", dbf::TextCodec::Ansi), plan.commonNames[i]);
    }
    // Without a name over several rows, the joining checked above would not be exercised at all.
    EXPECT_GT(longNames, 0) << "no name long enough to need a second row";
}

// A determinant is stored as its letter, the OEM byte 0x81 + its number:
// row n of Opred.dbf holds determinant n, every norm names one of them and
// every resource (a letter other than Е, Ц, У) determinant 0, "Б".
TEST_P(GeneratedBase, DeterminantsAreLettersOfTheDeterminantsTable)
{
    auto opred = open(dir.path() + QStringLiteral("/NB/DOP"), QStringLiteral("Opred.dbf"));
    int rows = 0;
    for (opred->First(); !opred->Eof(); opred->Next(), ++rows)
        EXPECT_EQ(bytes(*opred, "OPR"), QByteArray(1, char(0x81 + rows))) << rows;
    ASSERT_GT(rows, 1);
    auto positions = open(zen, QStringLiteral("o_poz.dbf"));
    QSet<QByteArray> used;
    int resources = 0;
    for (positions->First(); !positions->Eof(); positions->Next()) {
        const QByteArray opr = bytes(*positions, "OPR");
        ASSERT_EQ(opr.size(), 1);
        // The cast is needed where char is signed: byte 0x83 would be negative there, while as an
        // unsigned value it gives determinant 2.
        const int n = quint8(opr.at(0)) - 0x81;
        EXPECT_TRUE(n >= 0 && n < rows) << "OPR " << opr.toHex().constData();
        // The letters in the list belong to the norms, which may name any determinant in the
        // table. All other types are resources and have to carry the first one.
        if (!QStringLiteral("ЕЦУ").contains(CodePage::fromOem(bytes(*positions, "TIP")).toUpper())) {
            EXPECT_EQ(opr, QByteArray("\x81")) << bytes(*positions, "TIP").toHex().constData();
            ++resources;
        }
        used.insert(opr);
    }
    // More than one letter has to be in use, or a generator that gave each norm determinant 0
    // would pass.
    EXPECT_GT(used.size(), 1);
    if (kind() == '4')
        EXPECT_EQ(resources, 1) << "the material С1";
    else
        EXPECT_GT(resources, 0);
}

// The ABC book read as its dialog reads it: NAIM, one blank when it is shorter
// than the field, then the abc_n.dbf record that N_NAIM numbers; 11 11 11 when
// the name fits, as the book's own writer stores it.
TEST(BaseGenerator, AbcNamesReadBackWithTheirContinuations)
{
    TempDir dir;
    const Options o = smallBase(dir.path(), '4');
    generate(o);
    const QString dop = dir.path() + QStringLiteral("/NB/DOP");
    auto codes = open(dop, QStringLiteral("abc_0.dbf"));
    auto rest = open(dop, QStringLiteral("abc_n.dbf"));
    QHash<QByteArray, QString> planned;
    // Keyed by the ABC code, so that the records can be read in file order whatever order the plan
    // has.
    for (const AbcCode& a : makePlan(o).abc)
        planned.insert(a.sbor, a.name);
    const int width = codes->FieldByName("NAIM").Size();
    int continued = 0, fitting = 0;
    for (codes->First(); !codes->Eof(); codes->Next()) {
        const QByteArray code = bytes(*codes, "KOD_ABC");
        QString name = text(*codes, "NAIM");
        if (codes->FieldByName("NAIM").Bytes().size() < width)
            name += QLatin1Char(' ');
        const QByteArray number = bytes(*codes, "N_NAIM");
        // Bytes 0x11 do not unpack to a number, so the conversion gives 0 and the name counts as
        // complete. The other branch then checks that it is exactly this filler.
        const int record = commondll::upacksR(number, 6).trimmed().toInt();
        if (record > 0) {
            ++continued;
            rest->First();
            // Records are numbered from 1: number 3 means the first record and two steps on.
            // Reaching the end means that the number points past the table.
            for (int i = 1; i < record; ++i)
                rest->Next();
            ASSERT_FALSE(rest->Eof()) << record;
            name += text(*rest, "NAIM");
        } else {
            ++fitting;
            EXPECT_EQ(number, QByteArray(3, '\x11')) << code.toHex(' ').constData();
        }
        EXPECT_EQ(name.trimmed(), planned.value(code)) << code.toHex(' ').constData();
    }
    // The first check finds a code left out or written twice, the second a continuation that no
    // name points to. The last two make sure that both branches were taken.
    EXPECT_EQ(continued + fitting, planned.size());
    EXPECT_EQ(continued, rest->RecordCount());
    EXPECT_GT(continued, 0);
    EXPECT_GT(fitting, 0);
}

// Kind "G" runs twice, the second time in the 2022 code mode.
INSTANTIATE_TEST_SUITE_P(Kinds, GeneratedBase,
                         ::testing::Values(Profile{'G'}, Profile{'M'}, Profile{'4'}, Profile{'G', true}),
                         [](const auto& info) {
                             // The names have to be unique and made of letters and digits, so the
                             // code mode is part of them: KindG and KindGCode2022.
                             return std::string("Kind") + info.param.kind + (info.param.code2022 ? "Code2022" : "");
                         });

// Rounds to two places, halves away from zero: 22.226 becomes 2222.6, then 2223, then 22.23. The
// tests use it to repeat the arithmetic of stored prices, which are compared after rounding.
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// The labour grid: every grade is the first-grade rate times its coefficient,
// in every region, so recalculating the grid changes nothing.
TEST(BaseGenerator, LabourGridIsConsistentInEveryRegion)
{
    TempDir dir;
    const Result r = generate(smallBase(dir.path(), 'G'));
    auto labour = open(r.baseFolder + QStringLiteral("/ZEN"), QStringLiteral("z_poz_l.dbf"));
    // The code as people write it is first split by the grammar and then packed to the 10 stored
    // bytes, so it can be compared with the joined key fields below.
    const QByteArray rateKey =
        *commondll::upakNorm(commondll::razlNorm(CodePage::toOem(u"З0-0001"), 'G', {})->text, 'G');
    QStringList codes;
    for (auto rayon = open(r.baseFolder, QStringLiteral("rayon.dbf")); !rayon->Eof(); rayon->Next())
        codes << text(*rayon, "RAYON").trimmed();
    for (const QString& code : codes) {
        const QByteArray c2 = "C2_R" + code.toLatin1(), k2 = "K2_R" + code.toLatin1();
        // A value no price can have, so a rate row that is not found stops the test before the
        // grid is compared with it.
        double rate = -1;
        for (labour->First(); !labour->Eof(); labour->Next())
            if (bytes(*labour, "TIP") + bytes(*labour, "SBOR") + bytes(*labour, "TABL") + bytes(*labour, "POZ") ==
                rateKey)
                rate = unpack(*labour, c2);
        ASSERT_GT(rate, 0) << code.toStdString();
        int grades = 0;
        // A second walk, because the rate may stand after grades that depend on it. The rate's own
        // row is compared as well, so its coefficient has to reproduce the rate itself.
        for (labour->First(); !labour->Eof(); labour->Next(), ++grades)
            EXPECT_DOUBLE_EQ(unpack(*labour, c2), round2(rate * unpack(*labour, k2))) << code.toStdString();
        EXPECT_GE(grades, 10);
    }
}

// A machine's machinists' wage is its resource part priced: the labour lines
// of its crew, each count times the grade's price of the region to 2 places,
// in every region; only the carriage norms (no crew) have none.
TEST(BaseGenerator, EveryMachinesWageIsItsCrewPriced)
{
    for (const char kind : {'G', 'M'}) {
        TempDir dir;
        const Result r = generate(smallBase(dir.path(), kind));
        const QString zen = r.baseFolder + QStringLiteral("/ZEN");
        QStringList codes;
        for (auto rayon = open(r.baseFolder, QStringLiteral("rayon.dbf")); !rayon->Eof(); rayon->Next())
            codes << text(*rayon, "RAYON").trimmed();
        const auto keyOf = [](dbf::Table& t) {
            return bytes(t, "TIP") + bytes(t, "SBOR") + bytes(t, "TABL") + bytes(t, "POZ");
        };
        // The prices are added in the order of codes, so index i means the same region here, in
        // the sums below and in the price file.
        QHash<QByteArray, QList<double>> grades; // C2_R by region
        for (auto labour = open(zen, QStringLiteral("z_poz_l.dbf")); !labour->Eof(); labour->Next())
            for (const QString& code : codes)
                grades[keyOf(*labour)] << unpack(*labour, "C2_R" + code.toLatin1());
        QHash<QByteArray, QList<double>> priced; // machine -> its lines priced by region
        auto parts = open(zen, QStringLiteral("r_poz_c.dbf"));
        for (parts->First(); !parts->Eof(); parts->Next()) {
            const QByteArray kod = bytes(*parts, "KOD"), rash = bytes(*parts, "RASH_6");
            for (int s = 0; s < 6; ++s) {
                const QByteArray slot = kod.mid(s * 10, 10);
                // Machines are the type "Х"; resource lines of other norms are left out, as their
                // labour is not part of a machine's wage.
                if (slot[0] == ' ' || CodePage::fromOem(keyOf(*parts).left(1)) != u"Х")
                    continue;
                ASSERT_TRUE(grades.contains(slot)) << slot.toHex(' ').constData();
                const double count = commondll::upacksR(rash.mid(s * 6, 6), 12).trimmed().toDouble();
                EXPECT_GE(count, 1);
                // The first line of a machine creates its sums and fills them with zeros; for
                // later lines the resize changes nothing.
                QList<double>& sums = priced[keyOf(*parts)];
                sums.resize(codes.size());
                for (qsizetype i = 0; i < codes.size(); ++i)
                    sums[i] += round2(count * grades[slot][i]);
            }
        }
        int machines = 0, carriage = 0;
        for (auto x = open(zen, QStringLiteral("z_poz_x.dbf")); !x->Eof(); x->Next()) {
            const QByteArray key = keyOf(*x);
            // A machine without an entry has no labour line in its resource part. Its wage has to
            // be 0 in each region, and a blank field reads as 0 as well.
            if (!priced.contains(key)) {
                ++carriage;
                for (const QString& code : codes)
                    EXPECT_EQ(unpack(*x, "C4_X" + code.toLatin1()), 0) << kind << ' ' << code.toStdString();
                continue;
            }
            ++machines;
            // The sum is rounded once more only to remove the binary remainders of adding, since
            // its terms already have two places.
            for (qsizetype i = 0; i < codes.size(); ++i)
                EXPECT_DOUBLE_EQ(unpack(*x, "C4_X" + codes[i].toLatin1()), round2(priced[key][i]))
                    << kind << ' ' << key.toHex(' ').constData() << ' ' << codes[i].toStdString();
        }
        EXPECT_GT(machines, 3) << kind;
        // Both directions are checked: kind "G" must have norms without a crew, and kind "M" must
        // have none.
        EXPECT_EQ(carriage > 0, kind == 'G') << kind;
    }
}

TEST(BaseGenerator, SameSeedGivesTheSameBytesAndAnotherSeedAnotherBase)
{
    // Two roots with the same seed and one with another. All three kinds go into each root, so the
    // shared dictionaries and the installation list are compared too.
    TempDir a, b, c;
    for (char kind : {'G', 'M', '4'}) {
        generate(smallBase(a.path(), kind, 5));
        generate(smallBase(b.path(), kind, 5));
        generate(smallBase(c.path(), kind, 6));
    }
    const auto first = filesUnder(a.path()), second = filesUnder(b.path()), other = filesUnder(c.path());
    // The paths are relative to their root, so the sets of names can be compared directly. This
    // comes first, because the loop below walks only the files of the first root.
    ASSERT_EQ(first.keys(), second.keys());
    EXPECT_GT(first.size(), 60);
    for (auto it = first.begin(); it != first.end(); ++it)
        EXPECT_TRUE(it.value() == second.value(it.key())) << it.key().toStdString();
    // Another seed gives the same set of files; only contents differ. Files that do not depend on
    // the seed may stay equal, so the difference is asked of a few named ones.
    ASSERT_EQ(first.keys(), other.keys());
    for (const char* file : {"NB/DEMO_G/ZEN/o_poz.dbf", "NB/DEMO_G/ZEN/r_poz_c.dbf", "NB/DEMO_G/ZEN/z_poz_e.dbf",
                             "NB/DEMO_M/ZEN/r_poz_c.dbf", "NB/DEMO_4/ZEN/r_poz_c.dbf"})
        EXPECT_FALSE(first.value(QString::fromLatin1(file)) == other.value(QString::fromLatin1(file))) << file;
}

// A file of priced rates gives a rate its C1..C5 in the regions it names;
// everything else keeps the bytes of the base written without it.
TEST(BaseGenerator, StoredPricesOfAFileReplaceARatesFiguresInItsRegionsOnly)
{
    TempDir plain, priced;
    Options o = smallBase(plain.path(), 'G');
    const Plan plan = makePlan(o);
    const Position* rate = nullptr;
    // Takes the first norm priced in file "e". The pointer leads into the plan, which therefore
    // has to live to the end of the test.
    for (const Position& p : plan.positions)
        if (p.role == Role::Norm && p.priceKind == 'e' && !rate)
            rate = &p;
    ASSERT_NE(rate, nullptr);
    const QString region = plan.regions.at(0).rayon, other = plan.regions.at(1).rayon;
    const QString file = priced.path() + QStringLiteral("/prices.txt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const QString code = rate->code;
        // The same rate gets two sets of figures, and those of the line "second" are expected
        // below: a 9 in the result would mean the line "first" was taken. The labour line, the
        // blank line and a rate the base does not have must be accepted and change nothing.
        out.write((code + ' ' + region + " first 1=9 2=9 3=9 4=9 5=9\n" + code + ' ' + region +
                   " second 0=0 1=111.111 2=22.226 3=33 4=4.4 5=55.5 8=7\n" + code + ' ' + region +
                   " labour 3\n\nЕ99-99-999-99 " + region + " second 1=1 2=1 3=1 4=1 5=1\n")
                      .toUtf8());
    }
    // The base without prices comes first. The second run differs only in its root and in the file
    // of prices, so each difference between the two goes back to that file.
    generate(o);
    o.installRoot = priced.path();
    o.storedPrices = file;
    const Result r = generate(o);

    auto prices = open(r.baseFolder + QStringLiteral("/ZEN"), QStringLiteral("z_poz_e.dbf"));
    auto before = open(plain.path() + QStringLiteral("/NB/DEMO_G/ZEN"), QStringLiteral("z_poz_e.dbf"));
    // Both tables are walked in step and the bases have their rows in the same order, so the
    // record of the other base is always the matching one. The continue below still moves both.
    for (; !prices->Eof(); prices->Next(), before->Next()) {
        if (bytes(*prices, "TIP") + bytes(*prices, "SBOR") + bytes(*prices, "TABL") + bytes(*prices, "POZ") !=
            rate->key)
            continue;
        // The file gives three places and the base keeps two: 111.111 is read back as 111.11 and
        // 22.226 as 22.23. The first figure is expected in C1NOOB_R as well as in C1_R.
        const std::pair<const char*, double> expected[] = {{"C1_R", 111.11}, {"C1NOOB_R", 111.11}, {"C2_R", 22.23},
                                                           {"C3_R", 33},     {"C4_R", 4.4},        {"C5_R", 55.5}};
        int fields = 0;
        for (const auto& [field, value] : expected) {
            const QByteArray here = field + region.toLatin1(), there = field + other.toLatin1();
            // Not each layout has both C1 fields, so a missing one is passed over. The count after
            // the loop keeps the test from passing with nothing compared.
            if (!prices->FindField(QLatin1StringView(here)))
                continue;
            ++fields;
            EXPECT_DOUBLE_EQ(unpack(*prices, here), value) << here.constData();
            EXPECT_EQ(bytes(*prices, there.constData()), bytes(*before, there.constData())) << there.constData();
        }
        EXPECT_GE(fields, 4) << "C2..C5 at least";
        // Leaving the loop here keeps the table on the rate's record. If the row is never met, the
        // table runs to its end and the assertion below fails.
        break;
    }
    ASSERT_FALSE(prices->Eof()) << "the rate's row";
    const auto a = filesUnder(plain.path()), b = filesUnder(priced.path());
    // Walks the base written without prices, so the file of prices itself, which lies in the other
    // root, does not count as a difference.
    for (auto it = a.begin(); it != a.end(); ++it)
        EXPECT_TRUE(it.key().endsWith(u"z_poz_e.dbf") || it.value() == b.value(it.key())) << it.key().toStdString();
}

TEST(BaseGenerator, AnUnreadableFileOfPricesWritesNothing)
{
    TempDir dir;
    const QString bad = dir.path() + QStringLiteral("/bad.txt");
    {
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The figures 1, 2, 3 and 5 are there but 4 is missing, and that alone has to make the
        // whole file unreadable.
        out.write("Е01-01-001-01 01 second 1=1 2=2 3=3 5=5\n");
    }
    const struct {
        const char* what;
        QString file;
    } cases[] = {{"missing", dir.path() + QStringLiteral("/none.txt")}, {"a line without C4", bad}};
    for (const auto& c : cases) {
        Options o = smallBase(dir.path(), 'G');
        o.storedPrices = c.file;
        EXPECT_THROW(generate(o), std::runtime_error) << c.what;
        // Checked after each case. Both use the same root, so the second one also starts from a
        // folder in which the first left no base.
        EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/NB/DEMO_G"))) << c.what;
    }
}

TEST(BaseGenerator, EveryTableCarriesTheSameDateOfLastUpdateWhateverTheDay)
{
    TempDir root;
    for (char kind : {'G', 'M', '4'})
        generate(smallBase(root.path(), kind, 5));
    int tables = 0;
    // The name bytes stands here for the contents of a file and hides the helper function of that
    // name.
    for (auto [name, bytes] : filesUnder(root.path()).asKeyValueRange()) {
        if (!name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
            continue;
        ++tables;
        ASSERT_GE(bytes.size(), 4) << name.toStdString();
        // Bytes 1 to 3 of a dBASE header are the year less 1900, the month and the day: 0x7c is
        // 124, so 2024. A fixed date is what lets two runs on different days give equal bytes.
        EXPECT_EQ(bytes.mid(1, 3), QByteArray("\x7c\x01\x01", 3)) << name.toStdString() << " (2024-01-01)";
    }
    EXPECT_GT(tables, 60);
}

// Every table of the base has the declared layout of its kind, with or without
// the optional fields; price files add the groups of the regions.
class Layouts : public ::testing::TestWithParam<std::tuple<char, bool>> {};

TEST_P(Layouts, TablesOfTheBaseHaveTheDeclaredFields)
{
    const auto [kind, withOptional] = GetParam();
    TempDir dir;
    const Result r = generate(smallBase(dir.path(), kind, 3, withOptional));
    const QString kindText{QChar(kind)};
    // Tables the generator leaves to the commands that make them, and the
    // classifier okpd2 that comes with a base from elsewhere; the extended
    // resource book is written in kind "G" only.
    QSet<QByteArray> notWritten = {"resdeltk", "oborud",   "dbp",      "obp",     "rbp",  "nbp",
                                   "cbp",      "fsnb_res", "oglavind", "tip_per", "okpd2"};
    if (kind != 'G')
        notWritten.insert("resursy");
    for (const schema::Table& t : schema::tables()) {
        // Passes over tables that live elsewhere, that the kind does not have or that are listed
        // above, and paths with a star, which name a group of files and not a single one.
        if (t.place.location != schema::Location::Base || !t.appliesTo(kindText) || notWritten.contains(t.key) ||
            t.place.path.contains(QLatin1Char('*')))
            continue;
        const QString path = StoredPath::resolve(r.baseFolder + QLatin1Char('/') + StoredPath::toNative(t.place.path));
        ASSERT_TRUE(QFileInfo::exists(path)) << t.key.constData();
        auto table = open(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
        const QList<schema::Field> declared = t.fieldsFor(kindText, withOptional);
        // A price file has more fields than declared, because those of the regions follow. The
        // declared ones are compared by their place, so they have to come first and in order.
        ASSERT_GE(table->FieldCount(), declared.size()) << t.key.constData();
        for (int i = 0; i < declared.size(); ++i) {
            const dbf::FieldDef& f = table->Fields(i)->Def();
            EXPECT_EQ(f.name.toLatin1(), declared[i].name) << t.key.constData();
            EXPECT_EQ(f.type, declared[i].type) << declared[i].name.constData();
            EXPECT_EQ(f.width, declared[i].width) << declared[i].name.constData();
        }
        // Without fields of regions nothing may be added, so the count has to be exact.
        if (t.regionGroup.isEmpty()) {
            EXPECT_EQ(table->FieldCount(), declared.size()) << t.key.constData();
        }
    }
}

// Three kinds by two ages give six cases, named for instance KindGOlder and KindGCurrent.
INSTANTIATE_TEST_SUITE_P(KindsAndAges, Layouts, ::testing::Combine(::testing::Values('G', 'M', '4'), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string("Kind") + std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "Current" : "Older");
                         });

struct InstalRow {
    QString vid, naim, dir, dop;
};

// Returns the rows in the order of the file, which the test below relies on when it addresses them
// by number.
QList<InstalRow> instalRows(const QString& root)
{
    QList<InstalRow> rows;
    for (auto t = open(root + QStringLiteral("/SM_R"), QStringLiteral("instal.dbf")); !t->Eof(); t->Next())
        rows.append({text(*t, "VID"), text(*t, "NAIM"), text(*t, "DIR"), text(*t, "DOP")});
    return rows;
}

TEST(BaseGenerator, InstallationListsEachBaseOnceWithTheDictionariesAndBackupRoot)
{
    TempDir dir;
    testing_support::ScopedScriptedUi ui;
    generate(smallBase(dir.path(), 'G'));
    generate(smallBase(dir.path(), '4'));
    // The third run writes kind "G" again with another seed and another name. Its row has to be
    // replaced where it stands, not added at the end.
    Options again = smallBase(dir.path(), 'G', 12);
    again.replace = true;
    again.baseName = QStringLiteral("Другая база");
    generate(again);

    const QList<InstalRow> rows = instalRows(dir.path());
    // One row for each of the two bases, and one each of "d" and "B", which the second and third
    // runs must not repeat.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].vid, u"b");
    EXPECT_EQ(rows[0].naim, QStringLiteral("Другая база"));
    EXPECT_EQ(rows[0].dop, u"G");
    EXPECT_EQ(rows[1].vid, u"d");
    EXPECT_EQ(rows[2].vid, u"B");
    EXPECT_EQ(rows[3].vid, u"b");
    EXPECT_EQ(rows[3].dop, u"4");

    // Stored folders resolve once the installation drive is mapped to the root.
    StoredPath::setDriveRoot(kInstallDrive, dir.path());
    for (const InstalRow& row : rows) {
        // The final backslash is part of the stored form: below, file names are added to the
        // folder with no separator between them.
        EXPECT_TRUE(row.dir.endsWith(QLatin1Char('\\'))) << row.dir.toStdString();
        EXPECT_TRUE(QFileInfo(StoredPath::resolve(row.dir)).isDir()) << row.dir.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(StoredPath::resolve(rows[0].dir + QStringLiteral("nb.ini"))));
    EXPECT_TRUE(QFileInfo::exists(StoredPath::resolve(rows[1].dir + QStringLiteral("DOP\\Ei1.dbf"))));
    EXPECT_TRUE(QFileInfo::exists(StoredPath::resolve(rows[1].dir + QStringLiteral("DOP\\h00_gesn.dbf"))));
    StoredPath::clearDriveMap();
    for (const char* folder : {"SM_R/RAB/DOC", "SM_R/RAB/SBOR_PRN", "SM_R/RAB/NULL/UNDO_NB"})
        EXPECT_TRUE(QFileInfo(dir.file(QString::fromLatin1(folder))).isDir()) << folder;
}

TEST(BaseGenerator, NbIniHoldsEveryKeyWithItsDefault)
{
    TempDir dir;
    testing_support::ScopedScriptedUi ui;
    const Result r = generate(smallBase(dir.path(), 'M'));
    const QString ini = r.baseFolder + QStringLiteral("/nb.ini");
    const QByteArray raw = testing_support::readFile(ini);
    // The raw bytes are checked because a reader of settings would accept other line ends or
    // another code page without a word. The file has to have CR LF and Windows text.
    EXPECT_TRUE(raw.contains("\r\n[Version]\r\n"));
    EXPECT_TRUE(raw.contains(CodePage::toAnsi(u"MoneyUnit=руб.\r\n")));
    WIniFile file;
    for (const schema::IniKey& key : schema::nbIniKeys()) {
        EXPECT_TRUE(file.Exists(ini, key.section, key.key, true)) << key.key.toStdString();
        // The start value is no default of a key, so a key that was not read cannot pass as one
        // whose default was found.
        QString value = QStringLiteral("unset");
        file.ReadString(ini, key.section, key.key, value);
        EXPECT_EQ(value, key.defaultValue) << key.key.toStdString();
    }
}

// The 2022 code mode: nb.ini says so, the "Т" codes have four groups with
// the carriage norms "Т03"/"Т04" and table "22" among them; kind "G" only.
TEST(BaseGenerator, TheCodeMode2022IsInNbIniAndInItsCarriageNorms)
{
    TempDir dir;
    testing_support::ScopedScriptedUi ui;
    Options o = smallBase(dir.path(), 'G');
    o.code2022 = true;
    const Result r = generate(o);
    WIniFile file;
    for (const schema::IniKey& key : schema::nbIniKeys()) {
        QString value;
        file.ReadString(r.baseFolder + QStringLiteral("/nb.ini"), key.section, key.key, value);
        // One key differs in this mode; all others keep their defaults, so the switch has no side
        // effects in the settings.
        EXPECT_EQ(value, key.key == u"KodPerevozki2022" ? QStringLiteral("1") : key.defaultValue)
            << key.key.toStdString();
    }
    // The codes are taken from the plan; that the base holds the planned codes in this mode is
    // tested by the profile with the 2022 mode above.
    const Plan plan = makePlan(o);
    QStringList codes, transport;
    for (const Position& p : plan.positions) {
        codes << p.code;
        // Both conditions are needed: the letter alone would not tell which price file the
        // position belongs to.
        if (p.code.startsWith(u"Т") && p.priceKind == 't')
            transport << p.code;
    }
    for (const char* code : {"Т03-05-02-013", "Т03-05-04-201", "Т04-07-01-025", "Т04-07-03-026", "Т03-22-01-001",
                             "Т03-22-01-015", "Т03-22-01-100", "Х310-05007-3"})
        EXPECT_TRUE(codes.contains(QString::fromUtf8(code))) << code;
    EXPECT_FALSE(codes.contains(QStringLiteral("Т03-22-01-003")));
    // Three hyphens mean four groups, as in Т03-05-02-013, and no carriage norm may keep another
    // form.
    for (const QString& code : transport)
        EXPECT_EQ(code.count(u'-'), 3) << code.toStdString();

    Options m = smallBase(dir.path(), 'M');
    m.code2022 = true;
    // The mode is refused for another kind before a folder is made, so no half-written base is
    // left.
    EXPECT_THROW(generate(m), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("NB/DEMO_M"))));
}

TEST(BaseGenerator, RefusesAFolderItDidNotWriteAndLeavesNothingWhenCancelled)
{
    TempDir dir;
    // A folder with the name of the demo base, but with a file of someone else in it. Even with
    // replace set it has to be refused, and the file has to survive.
    ASSERT_TRUE(testing_support::writeFile(dir.file(QStringLiteral("NB/DEMO_G/notes.txt")), "mine"));
    Options o = smallBase(dir.path(), 'G');
    o.replace = true;
    EXPECT_THROW(generate(o), std::runtime_error);
    EXPECT_EQ(testing_support::readFile(dir.file(QStringLiteral("NB/DEMO_G/notes.txt"))), "mine");

    o.baseFolder = QStringLiteral("NB\\CANCELLED");
    ui::SilentFeedback feedback;
    // Cancelled before the start, so the first question the generator asks its feedback stops it.
    // This comes back as a flag in the result and not as an exception.
    feedback.cancel();
    EXPECT_TRUE(generateBase(o, feedback).cancelled);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("NB/CANCELLED"))));
    // The refused run before this one must not have written the installation list either, as both
    // runs share the root.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("SM_R/instal.dbf"))));

    // A base folder that leads out of the installation root is refused like a foreign one, by an
    // exception.
    o.baseFolder = QStringLiteral("..\\outside");
    EXPECT_THROW(generate(o), std::runtime_error);
}

TEST(BaseGenerator, TemplatesAreTablesOfTheDeclaredLayout)
{
    TempDir dir;
    writeTemplates(dir.path());
    writeTemplates(dir.path()); // a second run replaces what is there
    int templates = 0;
    for (const schema::Table& t : schema::tables()) {
        // A table can have several places, and its template is looked for at each one that belongs
        // to the program, so one table may be counted more than once.
        for (const schema::Place& place : QList<schema::Place>{t.place} + t.alsoAt) {
            if (place.location != schema::Location::Program)
                continue;
            ++templates;
            const QString path = dir.path() + QLatin1Char('/') + StoredPath::toNative(place.path);
            ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
            auto table = open(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
            if (t.id == schema::TableId::NrSpCmnt) {
                // The default variant of overheads and profit, so a first choice finds it.
                ASSERT_EQ(table->RecordCount(), 1);
                table->First();
                EXPECT_EQ(table->FieldByName("NRSP_").AsText().trimmed(), "nrsp_00a");
            } else {
                EXPECT_EQ(table->RecordCount(), 0) << t.key.constData();
            }
            // The templates follow the layout of kind "G", with no fields of regions added.
            EXPECT_EQ(table->FieldCount(), t.fieldsFor(u"G").size()) << t.key.constData();
        }
    }
    EXPECT_GE(templates, 4);
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("Kalmora/Shablon/Resurs/r_zamena.dbf"))));
}

} // namespace

namespace {

// The history over the norms: every status, numbers as the chains run, and
// only resources the norm's resource part holds.
TEST(BaseGeneratorZamena, AHistoryOfEveryStatusOverTheNormsOwnResources)
{
    TempDir dir;
    Options o = smallBase(dir.path(), 'G');
    // The first run shows the default. Its table is closed at the end of the block below, before
    // the same folder is written again with replace.
    const Result plain = generate(o);
    {
        auto t = open(plain.baseFolder + "/ZEN", "r_zamena.dbf");
        EXPECT_EQ(t->RecordCount(), 0) << "without the option the table stays empty";
    }
    o.zamenaHistory = -1;
    o.replace = true;
    const Result r = generate(o);

    // Collected before the history is read, so each of its records can be checked against the
    // whole norm, also where the resources of a norm are spread over several records.
    QHash<QByteArray, QSet<QByteArray>> held; // norm -> its resource codes
    {
        auto parts = open(r.baseFolder + "/ZEN", "r_poz_c.dbf");
        for (parts->First(); !parts->Eof(); parts->Next()) {
            const QByteArray key =
                bytes(*parts, "TIP") + bytes(*parts, "SBOR") + bytes(*parts, "TABL") + bytes(*parts, "POZ");
            const QByteArray kod = bytes(*parts, "KOD");
            for (qsizetype at = 0; at + 10 <= kod.size(); at += 10)
                held[key].insert(kod.mid(at, 10));
        }
    }
    auto t = open(r.baseFolder + "/ZEN", "r_zamena.dbf");
    ASSERT_GT(t->RecordCount(), 0);
    QSet<QString> statuses;
    QHash<QByteArray, int> perNorm;
    QHash<QByteArray, int> lastPoryadok; // norm + ID -> running number
    for (t->First(); !t->Eof(); t->Next()) {
        const QByteArray key = bytes(*t, "TIP") + bytes(*t, "SBOR") + bytes(*t, "TABL") + bytes(*t, "POZ");
        ASSERT_TRUE(held.contains(key)) << "a norm of the base";
        ++perNorm[key];
        statuses.insert(text(*t, "STATUS"));
        // The old and the new side have the same four field names but for the ending. A side may
        // be blank, as when a resource is only added or only removed; a filled one has to be a
        // resource of the norm.
        for (const char* side : {"OLD", "NEW"}) {
            const QByteArray code = bytes(*t, QByteArray("TIP_R_").append(side).constData()) +
                                    bytes(*t, QByteArray("SBOR_R_").append(side).constData()) +
                                    bytes(*t, QByteArray("TABL_R_").append(side).constData()) +
                                    bytes(*t, QByteArray("POZ_R_").append(side).constData());
            if (!code.trimmed().isEmpty()) {
                EXPECT_TRUE(held[key].contains(code)) << "a resource of the norm";
            }
        }
        const QByteArray chain = key + bytes(*t, "ID");
        const int poryadok = text(*t, "PORYADOK").toInt();
        // A chain not met before has the last number 0, so it has to start with 1. The numbers of
        // each norm and ID then go up by one with no gap, in the order of the file.
        EXPECT_EQ(poryadok, lastPoryadok.value(chain) + 1) << "running numbers follow in write order";
        lastPoryadok[chain] = poryadok;
        EXPECT_EQ(text(*t, "DATETIME"), "20240102090507-180");
    }
    // Equality of the sets works both ways: each of the seven statuses occurs, and no other one
    // does.
    EXPECT_EQ(statuses, (QSet<QString>{"З", "И", "У", "Д", "Т", "О", "Ы"}));
    for (auto it = perNorm.begin(); it != perNorm.end(); ++it)
        EXPECT_LE(it.value(), 5) << "a few a norm";
}

// The records of a history by norm, each record its fields' bytes in order.
QHash<QByteArray, QList<QList<QByteArray>>> historyByNorm(const QString& zen)
{
    // Values are brought to full width, so records of two bases can be compared field by field.
    // The list keeps the order of the file within a norm, and the index of a value is the place of
    // its field.
    QHash<QByteArray, QList<QList<QByteArray>>> norms;
    auto t = open(zen, "r_zamena.dbf");
    for (t->First(); !t->Eof(); t->Next()) {
        QList<QByteArray> record;
        for (int i = 0; i < t->FieldCount(); ++i)
            record << commondll::setDlina(t->Fields(i)->Bytes(), t->Fields(i)->Size());
        norms[bytes(*t, "TIP") + bytes(*t, "SBOR") + bytes(*t, "TABL") + bytes(*t, "POZ")] << record;
    }
    return norms;
}

// Keeps the order of the changes. The edition tests depend on it, as the sort of a change follows
// from the place of its norm in this list.
QList<QByteArray> editionKeys(const QList<EditionChange>& changes, EditionChange::Kind kind)
{
    QList<QByteArray> keys;
    for (const EditionChange& c : changes)
        if (c.kind == kind)
            keys << c.key;
    return keys;
}

// Gives two characters a byte and returns text, not a number, so that a consumption by project,
// "---", can be compared like any other.
QString rashText(const QByteArray& packed)
{
    return QString::fromLatin1(commondll::upacksR(packed, 2 * int(packed.size())).trimmed());
}

// Held ends: chain 1 of each norm ends at the resource its part holds second
// (first, in a norm of one) with the consumption the part gives it; nothing
// else of the base differs from the one written without the option, and
// there the changes of chain 1 run 1 -> 2 -> 3 ... -> 9 -> 1 as documented.
TEST(BaseGeneratorZamena, HeldEndsLeadChainOneToTheConsumptionItsNormHolds)
{
    // The history option takes -1 for a few records a norm, a positive number for a long history
    // and 0 for none. The long one is needed for chains that run past nine changes.
    const struct {
        const char* what;
        qint64 history;
    } cases[] = {{"few a norm", -1}, {"many a norm", 4000}, {"no history", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir off, on;
        Options o = smallBase(off.path(), 'G');
        o.zamenaHistory = c.history;
        generate(o);
        // Both bases come from the same seed and the same history. Only the root and this one
        // switch differ, so the first base shows what the second would hold without it.
        o.installRoot = on.path();
        o.zamenaHeldEnds = true;
        const Result r = generate(o);

        const auto a = filesUnder(off.path()), b = filesUnder(on.path());
        ASSERT_EQ(a.keys(), b.keys());
        for (auto it = a.begin(); it != a.end(); ++it)
            EXPECT_TRUE(it.key().endsWith(u"ZEN/r_zamena.dbf") || it.value() == b.value(it.key()))
                << it.key().toStdString();
        const auto was = historyByNorm(off.path() + "/NB/DEMO_G/ZEN"), is = historyByNorm(r.baseFolder + "/ZEN");
        // With no history the switch has nothing to work on, and even the table's bytes stay the
        // same.
        if (c.history == 0) {
            EXPECT_TRUE(is.isEmpty());
            EXPECT_TRUE(a.value("NB/DEMO_G/ZEN/r_zamena.dbf") == b.value("NB/DEMO_G/ZEN/r_zamena.dbf"));
            continue;
        }

        // Each norm's slots in order: code and consumption text.
        QHash<QByteArray, QList<QPair<QByteArray, QString>>> part;
        {
            auto parts = open(r.baseFolder + "/ZEN", "r_poz_c.dbf");
            // The number of slots follows from the width of KOD, 10 bytes a code, and the width of
            // a consumption from RASH_6 divided by that number.
            const int places = parts->FieldByName("KOD").Size() / 10;
            const int w = parts->FieldByName("RASH_6").Size() / places;
            for (parts->First(); !parts->Eof(); parts->Next()) {
                const QByteArray key =
                    bytes(*parts, "TIP") + bytes(*parts, "SBOR") + bytes(*parts, "TABL") + bytes(*parts, "POZ");
                const QByteArray kod = bytes(*parts, "KOD"), rash = bytes(*parts, "RASH_6");
                for (int i = 0; i < places; ++i)
                    if (const unsigned char ch = uchar(kod[i * 10]); ch > ' ' && ch != 0x11)
                        part[key] << qMakePair(kod.mid(i * 10, 10), rashText(rash.mid(i * w, w)));
            }
        }
        ASSERT_EQ(is.keys().size(), was.keys().size());
        int lengthy = 0, moved = 0;
        // Field places: 4 ID, 6..9 the old resource, 10 RASH_OLD, 11..14 the new one, 15 RASH_NEW, 16 STATUS.
        for (auto it = is.begin(); it != is.end(); ++it) {
            SCOPED_TRACE(it.key().toHex().toStdString());
            const QList<QList<QByteArray>>& mine = it.value();
            const QList<QList<QByteArray>> plain = was.value(it.key());
            ASSERT_EQ(mine.size(), plain.size());
            const auto& own = part.value(it.key());
            ASSERT_FALSE(own.isEmpty());
            // The second resource of the norm is where the chain has to end; a norm with a single
            // one ends at that.
            const QPair<QByteArray, QString>& held = own.size() > 1 ? own[1] : own[0];
            QList<int> changes; // the "И" records of chain 1
            for (int i = 0; i < mine.size(); ++i)
                if (mine[i][4] == "0001" && CodePage::fromOem(mine[i][16]) == u"И")
                    changes << i;
            ASSERT_FALSE(changes.isEmpty());
            lengthy += changes.size() > 9;
            for (int k = 0; k < changes.size(); ++k) {
                const QList<QByteArray>& before = plain[changes[k]];
                // The numbers go round from 1 to 9: change 0 runs from 1 to 2, change 8 from 9 to
                // 1, and change 9 from 1 to 2 again.
                EXPECT_EQ(rashText(before[10]), QString::number(k % 9 + 1));
                EXPECT_EQ(rashText(before[15]), QString::number((k + 1) % 9 + 1));
            }
            const QList<QByteArray>& last = mine[changes.back()];
            EXPECT_EQ(last[11] + last[12] + last[13] + last[14], held.first) << "the resource the part holds";
            EXPECT_EQ(rashText(last[15]), held.second) << "with its consumption there";
            for (int i = 0; i < mine.size(); ++i) {
                QList<QByteArray> rest = mine[i];
                // In the last change the new consumption is put back before the comparison. So
                // this one field may differ and any other difference fails, in this record and in
                // the rest.
                if (i == changes.back()) {
                    moved += rest[15] != plain[i][15];
                    rest[15] = plain[i][15];
                }
                EXPECT_EQ(rest, plain[i]) << "record " << i << ": only the last new consumption of chain 1";
            }
        }
        // Not all ends have to move, since the consumption in the resource part may happen to
        // equal the running number that stood there.
        EXPECT_GT(moved, is.size() / 2) << "most ends moved";
        if (c.history > 0) {
            EXPECT_GT(lengthy, 0) << "chains that run past 9";
        }
    }
}

TEST(BaseGeneratorZamena, AnEditionChangesTheChainsOfAFewNormsInTurn)
{
    TempDir dir;
    Options o = smallBase(dir.path() + "/later", 'G');
    o.zamenaHistory = -1;
    const Result later = generate(o);
    const QString folder = dir.path() + "/edition";
    // The first edition is written without the switch. It gives the list of the usual changes,
    // which the second one has to repeat.
    const QList<EditionChange> plain = writeEdition(folder, later.baseFolder, 8);
    EXPECT_TRUE(editionKeys(plain, EditionChange::ZamenaChanged).isEmpty());
    EXPECT_EQ(historyByNorm(folder + "/ZEN"), historyByNorm(later.baseFolder + "/ZEN"))
        << "without the switch the history is the later base's";

    // Written over the first edition in the same folder. The changes of the history are added at
    // the end of the list, so its beginning stays comparable.
    const QList<EditionChange> changes = writeEdition(folder, later.baseFolder, 8, true);
    EXPECT_EQ(changes.mid(0, plain.size()), plain) << "the other changes as before";
    const QList<QByteArray> changed = editionKeys(changes, EditionChange::ZamenaChanged);
    EXPECT_TRUE(editionKeys(changes, EditionChange::ZamenaAdded).isEmpty())
        << "every norm of two resources has a history already";
    // The list is also read back from the folder, so what was returned and what was stored have to
    // name the same norms in the same order.
    EXPECT_EQ(editionKeys(readEdition(folder), EditionChange::ZamenaChanged), changed);
    const auto mine = historyByNorm(later.baseFolder + "/ZEN");
    const auto theirs = historyByNorm(folder + "/ZEN");
    ASSERT_EQ(mine.keys().size(), theirs.keys().size());
    EXPECT_GE(changed.size(), 3);
    // At most one norm in eight, the number passed to writeEdition; at least three, so that each
    // of the three sorts of change below occurs.
    EXPECT_LE(changed.size(), mine.size() / 8);
    // Field places: 4 ID, 5 PORYADOK, 6 TIP_R_OLD, 10 RASH_OLD, 11 TIP_R_NEW, 15 RASH_NEW, 16 STATUS.
    for (int n = 0; n < changed.size(); ++n) {
        const QList<QList<QByteArray>> was = mine.value(changed[n]), is = theirs.value(changed[n]);
        SCOPED_TRACE(n);
        // The sorts take turns by the place of the norm: 0 sets the old consumption of a record to
        // 3, 1 sets it to "---", and 2 adds a record to the chain. Norm 4, for example, is of sort
        // 1.
        if (n % 3 < 2) {
            ASSERT_EQ(is.size(), was.size());
            int differing = 0;
            for (int r = 0; r < was.size(); ++r) {
                if (is[r] == was[r])
                    continue;
                ++differing;
                EXPECT_EQ(is[r][4], "0001");
                EXPECT_EQ(is[r][5], "0001");
                EXPECT_EQ(rashText(is[r][10]), n % 3 == 0 ? "3" : "---");
                QList<QByteArray> rest = is[r];
                // The one expected difference is put back, so all other fields of the record have
                // to be equal.
                rest[10] = was[r][10];
                EXPECT_EQ(rest, was[r]) << "only the old consumption";
            }
            EXPECT_EQ(differing, 1);
        } else {
            ASSERT_EQ(is.size(), was.size() + 1);
            EXPECT_EQ(is.mid(0, was.size()), was);
            const QList<QByteArray>& added = is.back();
            int last = 0;
            QList<QByteArray> lastRecord;
            for (const QList<QByteArray>& r : was)
                if (r[4] == "0001" && r[5].toInt() > last) {
                    last = r[5].toInt();
                    lastRecord = r;
                }
            EXPECT_EQ(added[4], "0001");
            EXPECT_EQ(added[5].toInt(), last + 1);
            EXPECT_EQ(CodePage::fromOem(added[16]), u"И");
            const QByteArray lowered = CodePage::toOem(CodePage::fromOem(lastRecord[11]).toLower());
            // Makes sure that the chain ended at a closed resource. With an open one the small
            // letter would change nothing and the checks below would prove nothing.
            EXPECT_NE(lowered, lastRecord[11]);
            EXPECT_EQ(added[6], lowered);
            // The added record names the same open resource on both sides. So it changes only the
            // consumption, from the one the chain ended with to 7.
            EXPECT_EQ(added[11], lowered);
            EXPECT_EQ(added.mid(7, 3), lastRecord.mid(12, 3)) << "the chain's last resource";
            EXPECT_EQ(added.mid(12, 3), lastRecord.mid(12, 3));
            EXPECT_EQ(rashText(added[10]), rashText(lastRecord[15]));
            EXPECT_EQ(rashText(added[15]), "7");
        }
    }
    for (auto it = mine.begin(); it != mine.end(); ++it)
        if (!changed.contains(it.key())) {
            // All norms not in the list keep their history record for record.
            EXPECT_EQ(theirs.value(it.key()), it.value());
        }
}

TEST(BaseGeneratorZamena, AnEditionGivesAFewNormsWithoutHistoryAReplacementOfTheirOwn)
{
    TempDir dir;
    // Made without a history, so each record found in the edition comes from writeEdition.
    const Result later = generate(smallBase(dir.path() + "/later", 'G'));
    const QString folder = dir.path() + "/edition";
    const QList<EditionChange> changes = writeEdition(folder, later.baseFolder, 8, true);
    const QList<QByteArray> added = editionKeys(changes, EditionChange::ZamenaAdded);
    EXPECT_EQ(editionKeys(readEdition(folder), EditionChange::ZamenaAdded), added);
    // The first two resources of each norm with their consumptions, from the edition's resource part.
    QHash<QByteArray, QList<QPair<QByteArray, QString>>> resurs;
    {
        auto parts = open(folder + "/ZEN", "r_poz_c.dbf");
        dbf::Field& rash = parts->FieldByName("RASH_6");
        const int places = parts->FieldByName("KOD").Size() / 10, w = rash.Size() / places;
        for (parts->First(); !parts->Eof(); parts->Next()) {
            const QByteArray key =
                bytes(*parts, "TIP") + bytes(*parts, "SBOR") + bytes(*parts, "TABL") + bytes(*parts, "POZ");
            const QByteArray kod = bytes(*parts, "KOD"), r = bytes(*parts, "RASH_6");
            // Stops at two resources, the old and the new side of a replacement. The size is asked
            // in the loop's condition because a norm can go on in its next record.
            for (int i = 0; i < places && resurs[key].size() < 2; ++i)
                if (const unsigned char c = uchar(kod[i * 10]); c > ' ' && c != 0x11)
                    resurs[key] << qMakePair(kod.mid(i * 10, 10), rashText(r.mid(i * w, w)));
        }
    }
    int candidates = 0;
    // A norm with a single resource has nothing to be replaced by, so only norms with two are
    // candidates, and at most one in eight of them is chosen.
    for (const auto& r : std::as_const(resurs))
        candidates += r.size() == 2;
    EXPECT_GE(added.size(), 3);
    EXPECT_LE(added.size(), candidates / 8);
    const auto history = historyByNorm(folder + "/ZEN");
    // Compared as sets, since a hash has no order: no norm has a history without being listed, and
    // none is listed without one.
    EXPECT_EQ(QSet<QByteArray>(history.keyBegin(), history.keyEnd()), QSet<QByteArray>(added.begin(), added.end()));
    for (int n = 0; n < added.size(); ++n) {
        SCOPED_TRACE(n);
        const QList<QList<QByteArray>> records = history.value(added[n]);
        ASSERT_EQ(records.size(), 1);
        const QList<QByteArray>& r = records[0];
        const auto& own = resurs.value(added[n]);
        ASSERT_EQ(own.size(), 2);
        EXPECT_EQ(r[4], "0001");
        EXPECT_EQ(r[5], "0001");
        EXPECT_EQ(CodePage::fromOem(r[16]), u"З");
        EXPECT_EQ(r[6] + r[7] + r[8] + r[9], own[0].first);
        EXPECT_EQ(rashText(r[10]), "1");
        // Every second norm gets the open form of its new resource. Only the first byte, the
        // letter, is made small; the packed groups after it are no text and stay as they are.
        const QByteArray to =
            n % 2 ? CodePage::toOem(CodePage::fromOem(own[1].first.left(1)).toLower()) + own[1].first.mid(1)
                  : own[1].first;
        EXPECT_EQ(r[11] + r[12] + r[13] + r[14], to);
        // The new consumption is the one the norm's part gives its second resource, whether the
        // code is written open or closed.
        EXPECT_EQ(rashText(r[15]), own[1].second);
    }
}

} // namespace
