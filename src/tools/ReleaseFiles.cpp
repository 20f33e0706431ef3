/*
 * Adds two optional sets of test data to a base that has already been generated. The plan is made
 * again from the options and tells which collections and norms to use; the resource codes and the
 * existing limits are read from the base's own tables. The technical parts go into a folder of
 * their own, while the variants create one table and edit the stored limits in place. Both writers
 * check that the plan has enough to work on before they touch the disk, and throw
 * std::runtime_error if it has not.
 */
#include "tools/ReleaseFiles.h"

#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "tools/BasePlan.h"
#include "tools/TableWriter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <stdexcept>

namespace basegen {
namespace {

const QString kTechPartsOption = QStringLiteral("tt-print");
const QString kUkrupVariantsOption = QStringLiteral("ukrup-variants");

// WriteOnly empties an existing file, so a second run replaces the text. A short write counts as a
// failure too, not just a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The type letter is a byte of the OEM code page, so it is decoded to be upper-cased and then
// encoded again. The other nine bytes are copied as they are.
QByteArray upperKey(QByteArray key)
{
    const QByteArray letter = CodePage::toOem(CodePage::fromOem(key.left(1)).toUpper());
    return letter + key.mid(1);
}

// A field's bytes with the trailing blanks the engine strips.
QByteArray padded(dbf::Table& t, const char* name, int width)
{
    return t.FieldByName(name).AsString().leftJustified(width, ' ');
}

// Builds the ten-byte key in the form of Position::key: type at 0, then three fields of three
// bytes at 1, 4 and 7. Without the padding a short field would shift those after it, and
// comparisons with the plan's keys would fail.
QByteArray keyOf(dbf::Table& t)
{
    return padded(t, "TIP", 1) + padded(t, "SBOR", 3) + padded(t, "TABL", 3) + padded(t, "POZ", 3);
}

} // namespace

QString techPartText(const QString& kodSbornika)
{
    return QStringLiteral("{\\rtf1\\ansi Общие положения сборника %1\\par}").arg(kodSbornika);
}

void writeTechParts(const QString& baseFolder, const Plan& plan)
{
    // The display codes of the first two collections of rates: the collection
    // part of a rate's code.
    QStringList codes;
    // A collection without positions adds no code, so the next one of that type takes its place.
    // Once two codes are found the remaining collections are passed over.
    for (const Collection& c : plan.collections) {
        if (CodePage::fromOem(c.tip) != QStringLiteral("Е") || codes.size() == 2)
            continue;
        for (const Position& p : plan.positions)
            if (p.key.left(4) == c.tip + c.sbor) {
                // Keeps what stands before the first dash: "01-02-003" gives "01".
                codes << p.code.section(u'-', 0, 0);
                break;
            }
    }
    if (codes.size() < 2)
        throw std::runtime_error("--tt-print needs two collections of rates (kind G)");
    const QString tt = baseFolder + QStringLiteral("/TT_Print");
    QDir().mkpath(tt);
    const QString table = tt + QStringLiteral("/tt_print.dbf");
    // Removes the table of an earlier run, so that the three rows below are not added to old ones.
    QFile::remove(table);
    dbf::createTable(table, {dbf::FieldDef{QStringLiteral("FORMANAME"), 'C', 20, 0},
                             dbf::FieldDef{QStringLiteral("VALUENAME"), 'C', 10, 0},
                             dbf::FieldDef{QStringLiteral("FILENAME"), 'C', 20, 0}});
    {
        dbf::Table t;
        t.SetDatabaseName(tt);
        t.SetTableName(QStringLiteral("tt_print.dbf"));
        t.Open();
        // The files on disk are named vvod.rtf, so the first row differs in case and has no
        // extension, and the third differs in case alone. Counted from a collection's folder,
        // "..\..\x" leads through TT_Print to the base folder, where x.rtf is written at the end.
        const char* rows[][3] = {{"NBNorms.xml", "TT1", "VVOD"},
                                 {"NBNorms.xml", "TT2", "..\\..\\x"},
                                 {"nbdornelprcnorms.xml", "TT1", "Vvod.RTF"}};
        for (const auto& r : rows) {
            t.Append();
            t.FieldByName("FORMANAME").SetAsString(r[0]);
            t.FieldByName("VALUENAME").SetAsString(r[1]);
            t.FieldByName("FILENAME").SetAsString(r[2]);
            t.Post();
        }
        t.Close();
    }
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // Only the folder name of the second collection is lowered; the text inside keeps the code
        // as the plan has it.
        const QString folder = tt + u'/' + (i == 0 ? codes[i] : codes[i].toLower());
        QDir().mkpath(folder);
        writeFile(folder + QStringLiteral("/vvod.rtf"), CodePage::toAnsi(techPartText(codes[i])));
    }
    writeFile(baseFolder + QStringLiteral("/x.rtf"), CodePage::toAnsi(u"{\\rtf1\\ansi Файл вне TT_Print\\par}"));
}

// The rows are built on the first call and live until the program ends, so the reference stays
// valid. They are filled by position in the order of UkrupLimit: in the "0002" row 0.8 is the
// value, 0.9 the current value, "800,5" the calculated amount and "3360" its current counterpart.
const std::vector<UkrupLimit>& ukrupFirstNormLimits()
{
    static const std::vector<UkrupLimit> rows = {
        {"0019", "200", "руб.", "300", "200", "300"},
        {"0020", "150", "руб.", "250", "150", "250"},
        {"0001", "1.5", "%", "1.6", "1500", "6300"},
        {"0002", "0.8", "%", "0.9", "800,5", "3360"},
        {"0003", "", "", "", "450", "2 100"},
        {"0011", "1.2", "%", "1.2", "1160", "4872"},
        {"0011", "1.5", "%", "1.5", "9999", "9999"},
        {"0014", "2", "%", "2", "1933.36", "8120.11"},
        {"0017", "0.3", "%", "0.3", "290", "1218"},
        {"0021", "0.1", "%", "0.1", "96", "403"},
        {"0008", "2.5", "%", "2.5", "2416.7", "10150.14"},
    };
    return rows;
}

// Compares with upper-case letters, so a lower-case one would get the default of 1.5. The keys
// passed in below have been through upperKey().
double ukrupDelta(QChar letter)
{
    return letter == u'З' ? 0.5 : letter == u'Х' ? 2.25 : 1.5;
}

double ukrupK(QChar letter)
{
    return letter == u'Х' ? 0.8 : 1.0;
}

void writeUkrupVariants(const QString& baseFolder, const Plan& plan, bool withOptional)
{
    // These pointers, and those in byKey, lead into plan.positions, so the plan must stay alive
    // and unchanged while they are in use.
    std::vector<const Position*> norms;
    QHash<QByteArray, const Position*> byKey;
    for (const Position& p : plan.positions) {
        byKey.insert(p.key, &p);
        if (p.priceKind == 'u' && p.role == Role::Norm)
            norms.push_back(&p);
    }
    if (norms.size() < 2)
        throw std::runtime_error("--ukrup-variants needs two enlarged norms (kinds G and M)");
    const QString kind(QChar::fromLatin1(plan.kind));

    // The resources of each enlarged norm but the first, in the order of its rows.
    QHash<QByteArray, int> later;
    // Starts at 1, so the first norm's rows are not found in the lookup and resources[0] stays
    // empty. The value stored is the index into both norms and resources.
    for (size_t i = 1; i < norms.size(); ++i)
        later.insert(norms[i]->key, int(i));
    std::vector<QList<QByteArray>> resources(norms.size());
    {
        const QString parts =
            baseFolder + u'/' + StoredPath::toNative(schema::table(schema::TableId::RPozC).place.path);
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(parts).absolutePath());
        t.SetTableName(QFileInfo(parts).fileName());
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const auto n = later.constFind(keyOf(t));
            if (n == later.constEnd())
                continue;
            // Restores the full 60 bytes, six codes of ten. With the trailing blanks stripped, a
            // last code ending in a blank would come out at nine bytes or fewer and the loop would
            // miss it.
            const QByteArray kod = padded(t, "KOD", 60);
            for (qsizetype at = 0; at + 10 <= kod.size(); at += 10) {
                const QByteArray key = upperKey(kod.mid(at, 10));
                // Drops codes that no position of the plan has, and repeats within a norm, so a
                // norm and resource pair gets a single row. The search through the list keeps the
                // order of first appearance, which a set would lose.
                if (byKey.contains(key) && !resources[size_t(*n)].contains(key))
                    resources[size_t(*n)] << key;
            }
        }
        t.Close();
    }
    const schema::Table& deltas = schema::table(schema::TableId::ResDeltK);
    const QString path = baseFolder + u'/' + StoredPath::toNative(deltas.place.path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // TableWriter creates its file and needs the path to be free.
    QFile::remove(path);
    {
        // The layout depends on the base's kind and on withOptional. Fields are set by name below,
        // and a name the layout lacks is ignored.
        TableWriter w(path, deltas.fieldsFor(kind, withOptional));
        for (size_t i = 1; i < norms.size(); ++i)
            for (const QByteArray& r : resources[i]) {
                const QChar letter = CodePage::fromOem(r.left(1)).at(0);
                w.append();
                w.set("TIP", norms[i]->key.left(1));
                w.set("SBOR", norms[i]->key.mid(1, 3));
                w.set("TABL", norms[i]->key.mid(4, 3));
                w.set("POZ", norms[i]->key.mid(7, 3));
                w.set("TIP_R", r.left(1));
                w.set("SBOR_R", r.mid(1, 3));
                w.set("TABL_R", r.mid(4, 3));
                w.set("POZ_R", r.mid(7, 3));
                w.setText("DELTA", QString::number(ukrupDelta(letter)));
                w.setText("K", QString::number(ukrupK(letter)));
                w.post();
            }
        // Closed explicitly so that an error reaches the caller; the destructor would swallow a
        // dbf::DbfError.
        w.close();
    }
    stampHeaderDate(path);

    // The first enlarged norm with the fixed limits, the second without its "0011" ones.
    const schema::Table& limits = schema::table(schema::TableId::Limit);
    const QString limitPath = baseFolder + u'/' + StoredPath::toNative(limits.place.path);
    {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(limitPath).absolutePath());
        t.SetTableName(QFileInfo(limitPath).fileName());
        t.Open();
        // Next() is called just for the rows that are kept. The loop relies on Delete() leaving
        // the cursor on the following record, so a Next() after it would step over one row
        // unexamined.
        for (t.First(); !t.Eof();) {
            const QByteArray key = keyOf(t);
            // The first norm loses all its limits, since a full set is appended below; the second
            // loses its "0011" rows and keeps the others.
            if (key == norms[0]->key ||
                (key == norms[1]->key && t.FieldByName("ID_LIMIT").AsString().trimmed() == "0011"))
                t.Delete();
            else
                t.Next();
        }
        const QByteArray& first = norms[0]->key;
        for (const UkrupLimit& l : ukrupFirstNormLimits()) {
            t.Append();
            t.FieldByName("TIP").SetAsString(first.left(1));
            t.FieldByName("SBOR").SetAsString(first.mid(1, 3));
            t.FieldByName("TABL").SetAsString(first.mid(4, 3));
            t.FieldByName("POZ").SetAsString(first.mid(7, 3));
            t.FieldByName("ID_LIMIT").SetAsString(l.id);
            t.FieldByName("NAIM_W").SetAsString(
                CodePage::toAnsi(QStringLiteral("Затраты %1").arg(QLatin1String(l.id))));
            // The unit is a UTF-8 literal of the source and has to be converted for this ANSI
            // field. The id and the amounts are plain ASCII and go in as bytes.
            t.FieldByName("ED_IZ_W").SetAsString(CodePage::toAnsi(QString::fromUtf8(l.unit)));
            t.FieldByName("LIMITVALUE").SetAsString(l.value);
            t.FieldByName("LIMIT_FORM").SetAsString(l.value);
            t.FieldByName("LIMIT_CALC").SetAsString(l.calc);
            // This field and LIMVAL_TEK are looked up first because a layout may lack them;
            // LIMCAL_TEK is written without such a check.
            if (t.FindField("EDIZ_TEK_W"))
                t.FieldByName("EDIZ_TEK_W").SetAsString(CodePage::toAnsi(QString::fromUtf8(l.unit)));
            if (t.FindField("LIMVAL_TEK"))
                t.FieldByName("LIMVAL_TEK").SetAsString(l.valueTek);
            t.FieldByName("LIMCAL_TEK").SetAsString(l.calcTek);
            t.Post();
        }
        t.Close();
    }
    // Packing needs the table closed and takes the deleted rows out of the file. The date is
    // stamped after it, as the last write to the header.
    dbf::packTable(limitPath);
    stampHeaderDate(limitPath);
}

void addReleaseOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(
        kTechPartsOption, QStringLiteral("Write TT_Print with the technical parts of the first two collections of "
                                         "rates (kind G).")));
    parser.addOption(QCommandLineOption(
        kUkrupVariantsOption, QStringLiteral("Write UKRUP\\ResDeltK.dbf for every enlarged norm but the first, give "
                                             "the first a limit of every code and remove the \"0011\" limits "
                                             "of the second.")));
}

void runReleaseOptions(const QCommandLineParser& parser, const QString& baseFolder, const Options& options)
{
    if (!parser.isSet(kTechPartsOption) && !parser.isSet(kUkrupVariantsOption))
        return;
    // The options must be those the base was generated with, or the keys of this plan would not
    // match the stored tables.
    const Plan plan = makePlan(options);
    if (parser.isSet(kTechPartsOption)) {
        writeTechParts(baseFolder, plan);
        std::printf("%s: technical parts in TT_Print\n", qPrintable(baseFolder));
    }
    if (parser.isSet(kUkrupVariantsOption)) {
        writeUkrupVariants(baseFolder, plan, options.withOptional);
        std::printf("%s: the variants of the enlarged norms\n", qPrintable(baseFolder));
    }
}

} // namespace basegen
