/*
 * Builds a complete price base on disk from a plan, then lists it in the installation's table of
 * bases. One Writer holds the plan while its methods turn it into DBF tables one after another;
 * the resource parts come before the resource books and the prices, because they sum the cost
 * parts into the norms and collect the lines of the books. Methods that draw at random use
 * separate numbered streams of the seed, so an extra draw in one does not shift another. A cancel
 * or an exception while the tables are written removes the base folder. Transport calculations and
 * the program's empty templates can also be written on their own.
 */
#include "tools/BaseGenerator.h"

#include "core/ContinuedName.h"
#include "core/Rounding.h"
#include "core/TGenKey32.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/commondll/CodeGrammar.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/FileOps.h"
#include "tools/Adjustments.h"
#include "tools/BasePlan.h"
#include "tools/BrandBookFiles.h"
#include "tools/PlantFaults.h"
#include "tools/PlantedZamena.h"
#include "tools/Random.h"
#include "tools/StoredPrices.h"
#include "tools/TableWriter.h"
#include "tools/Vocabulary.h"
#include "tools/ZamenaHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <span>
#include <stdexcept>
#include <utility>

namespace basegen {
namespace {

using schema::TableId;

// The dictionaries folder of the installation, under the root.
const char kDictionaries[] = "NB";
const char kBackups[] = "BACKUP";

// A header holds at most this many field descriptors (its length is 16 bits).
constexpr int kMaxFields = (0xFFFF - 33) / 32;

// Goes into KOD_NAIM of a position that shares no common name (common below 0). Other positions
// store the packed ordinal of a row of the common names there, so this value must stay distinct
// from every packed ordinal.
const QByteArray kNoCommonName("\xFE\xFE\xFE", 3);
// The resource books list the lines of the first norms up to this many.
constexpr size_t kBookLines = 20000;
// A machine's diesel, kg a machine-hour.
constexpr double kDieselPerHour = 12.5;

// Thrown by checkCancel and caught in Writer::run, which removes the base folder and returns a
// result marked as cancelled. Its handler must stand before the catch-all one, which would pass
// the cancel on to the caller as an error.
class Cancelled : public std::exception {};

// Number texts with "." whatever the locale; at most `decimals` decimals,
// fewer when the text would be longer than `chars`, trailing zeros kept.
QByteArray numberText(double value, int decimals, int chars = 0)
{
    char buf[64];
    // Decimals are dropped one at a time until the text fits. For 12345.678 with 2 decimals and 6
    // characters, "12345.68" and "12345.7" are too long and "12346" is returned, rounded afresh
    // from the value each time. With no decimals left the text is returned even if it is still
    // longer than chars, so a caller with a fixed field must cut it.
    for (int d = decimals; d >= 0; --d) {
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, d);
        const QByteArray text(buf, int(r.ptr - buf));
        if (chars <= 0 || text.size() <= chars || d == 0)
            return text;
    }
    return {};
}

// A consumption: up to four decimals, trailing zeros cut.
QByteArray amountText(double value)
{
    // Four decimals are asked for without a length limit, so the text has a decimal point and the
    // loop that cuts zeros stops there at the latest: "2.5000" becomes "2.5" and "100.0000"
    // becomes "100." and then "100", not "1". An amount below 0.00005 comes out as "0".
    QByteArray text = numberText(value, 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text.isEmpty() ? QByteArray("0") : text;
}

// A text packed into a field of `width` bytes: blank-padded or cut to twice the
// width first.
QByteArray packText(QByteArrayView text, int width)
{
    return commondll::upacksU(commondll::setDlina(text, 2 * width));
}

// decimals -1: the short form the program writes (WString::FloatToStr).
QByteArray packNumber(double value, int width, int decimals = 2)
{
    // The fixed form passes the packed capacity, two characters a byte, as the length limit, so a
    // number that is too long loses decimals before packText would cut its end. In a field of 3
    // bytes 1234.56 is stored as "1234.6". The short form has no such step and relies on packText
    // for the width.
    if (decimals < 0)
        return packText(WString::FloatToStr(value).toLatin1(), width);
    return packText(numberText(value, decimals, 2 * width), width);
}

// A packed ordinal: right-aligned in six digits, so that it sorts by value.
QByteArray packOrdinal(int value)
{
    // Ordinal 42 becomes four blanks and "42" before packing. Six characters give the three bytes
    // that the ordinal fields take; rightJustified does not shorten a longer number, so ordinals
    // have to stay at or below 999999.
    return commondll::upacksU(QByteArray::number(value).rightJustified(6, ' '));
}

QByteArray rostLetter(int row)
{
    return growth::Letter(row);
}

// Splits a name into the pieces of rows of a field `width` bytes wide. A piece
// that ends at a blank drops it (the reader puts it back after a piece shorter
// than the field); a word longer than the field is cut at the field's end.
QStringList splitName(const QString& text, int width)
{
    // The result has between 1 and 32 pieces; text beyond the 32nd is dropped. The rows of a name
    // are told apart by a growth letter made from the row number, so the number of pieces is also
    // the number of letters needed.
    QStringList pieces;
    QString rest = text.trimmed();
    while (!rest.isEmpty() && pieces.size() < 32) {
        if (rest.size() <= width) {
            pieces.append(rest);
            break;
        }
        // The search starts at width - 1, so a piece cut at a blank is at least one character
        // shorter than the field, which is what tells the reader to put the blank back. With width
        // 5, "abcd efgh" gives "abcd" and "efgh". With width 4 no blank lies in reach: the pieces
        // are "abcd", " efg" and "h", the blank kept as text because the first piece is full.
        const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), width - 1);
        if (blank > 0) {
            pieces.append(rest.left(blank));
            rest = rest.mid(blank + 1);
        } else {
            pieces.append(rest.left(width));
            rest = rest.mid(width);
        }
    }
    // An empty name still yields one empty piece, so that writeNames writes the main row with its
    // key and attributes.
    if (pieces.isEmpty())
        pieces.append(QString());
    return pieces;
}

// A type letter (code page 866) in lower case: the letter of an open resource.
char lowerLetter(char letter)
{
    // The table is built once, on the first call, by taking each of the 256 bytes through Unicode
    // and back. A byte whose lower-case form is not a single byte in the code page maps to itself,
    // so the result always fits the one-byte slot it replaces.
    static const std::array<char, 256> lower = [] {
        std::array<char, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray low = CodePage::toOem(CodePage::fromOem(QByteArray(1, char(b))).toLower());
            table[size_t(b)] = low.size() == 1 ? low[0] : char(b);
        }
        return table;
    }();
    // The cast is needed because char may be signed: Cyrillic letters of code page 866 lie above
    // 0x7F and would otherwise give a negative index.
    return lower[quint8(letter)];
}

QString kindText(char kind)
{
    return QString(QChar(kind));
}

// The state of one generation. The options and the feedback are held by reference and must outlive
// the object. The folder names and the plan are set at the start of run, and the writing methods
// rely on them; the plan is not constant, because writeResourceParts stores cost sums in its
// norms. run is meant to be called once an object, as the row counter and the book lines are not
// reset.
class Writer {
public:
    Writer(const Options& options, ui::Feedback& feedback)
        : o(options), m_feedback(feedback), m_root(QDir(options.installRoot).absolutePath())
    {
    }

    Result run();

private:
    // The schema gives stored paths with backslashes; they are turned into native ones below the
    // base folder. m_base has no trailing slash, so exactly one separator is added.
    QString basePath(const QString& stored) const { return m_base + QLatin1Char('/') + StoredPath::toNative(stored); }
    QString dictPath(const QString& stored) const
    {
        return m_root + QLatin1Char('/') + kDictionaries + QLatin1Char('/') + StoredPath::toNative(stored);
    }
    QList<schema::Field> layout(TableId id) const
    {
        return schema::table(id).fieldsFor(kindText(o.kind), o.withOptional);
    }
    // Besides creating the table in the layout of this base, this is a point where a cancel takes
    // effect, and it shows the table's stored path to the user. Code that constructs a TableWriter
    // directly has to call checkCancel itself if it is to react between tables.
    std::unique_ptr<TableWriter> open(TableId id)
    {
        checkCancel();
        const schema::Table& t = schema::table(id);
        m_feedback.setText(t.place.path);
        return std::make_unique<TableWriter>(basePath(t.place.path), layout(id));
    }
    void checkCancel() const
    {
        if (m_feedback.isCanceled())
            throw Cancelled();
    }

    void prepareFolder();
    void writeDictionaries();
    static void writeUnits(TableWriter& w, const QList<Unit>& units);
    void writeNames(TableWriter& w, int first, const QString& name, const std::function<void(int row)>& fill);
    void writeCommonNames();
    void writePositions();
    void writeCollections();
    void writeContents();
    void writeCompositions();
    void writeResourceParts();
    void writeResourceBooks();
    void writePriceTypeRanges();
    void writePrices();
    void writePriceFile(char kind);
    void writeRegions();
    void writeSmallTables();
    void writeTechParts();
    void writeNrSpRanges();
    void writeKind4Tables();
    void writeKind4ResourcePrices(TableWriter& w, int plainCount);
    void writeMtsnTables();
    void writeUkrupTables();
    void writeMachineRanks();
    void writeCrews();
    void writeTransportCalcs();
    void writeUkrupDictionaries();
    void writeNbIni();
    void writeInstallation();

    const Options& o;
    ui::Feedback& m_feedback;
    QString m_root;
    QString m_base;
    QString m_storedDir;
    Plan m_plan;
    StoredPrices m_stored;
    // Counts records of the resource part, each holding up to six lines, and not the lines
    // themselves. It is reported in the result.
    qint64 m_resourceRows = 0;
    // Resource lines of the norms that the resource books list: a material
    // line (kind "G") or an equipment line (kind "M").
    struct BookLine {
        int norm, resource; // in the plan's positions
        QByteArray id;      // the line's ID_RES slice
        QByteArray amount;  // its consumption text
    };
    // Filled by writeResourceParts in the order of the norms, up to kBookLines entries, and read
    // by writeResourceBooks. The entries hold indexes into the plan's positions, so that list must
    // not be reordered between the two calls.
    std::vector<BookLine> m_bookLines;
};

Result Writer::run()
{
    // The options are checked before anything on disk is touched, so a refused call leaves the
    // installation as it was.
    if (o.kind != 'G' && o.kind != 'M' && o.kind != '4')
        throw std::runtime_error("base kind must be G, M or 4");
    if (o.code2022 && o.kind != 'G')
        throw std::runtime_error("the 2022 code mode is for bases of kind G");
    if (o.installRoot.isEmpty())
        throw std::runtime_error("no installation root");
    if (o.size.positions < 1 || o.size.resourceRows < 1)
        throw std::runtime_error("positions and resource rows must be positive");
    const QString stored = o.baseFolder.isEmpty() ? QStringLiteral("NB\\DEMO_") + kindText(o.kind) : o.baseFolder;
    // The base folder is removed recursively on replacement, cancel or failure, and its path is
    // also written to the installation table under the installation drive. A relative path without
    // ".." keeps it below the root for both uses. The test is on the text, so a folder name that
    // merely contains two dots is refused too.
    if (StoredPath::isAbsolute(stored) || stored.contains(QStringLiteral("..")))
        throw std::runtime_error("the base folder must be relative to the installation root");
    m_base = m_root + QLatin1Char('/') + StoredPath::toNative(stored);
    // Trailing slashes go for two reasons: paths are formed by appending a slash to m_base, and
    // writeInstallation takes the folder's last name from it, which would be empty after a slash.
    // The stored form is the opposite and must end with a backslash, as in the folder column of
    // the installation table.
    while (m_base.endsWith(QLatin1Char('/')))
        m_base.chop(1);
    m_storedDir = QString(QChar(kInstallDrive)) + QStringLiteral(":\\") + StoredPath::toStored(stored);
    if (!m_storedDir.endsWith(QLatin1Char('\\')))
        m_storedDir += QLatin1Char('\\');

    // The plan and the stored prices come before prepareFolder, which may delete an existing base.
    // If either of them throws, the old base is still there.
    m_plan = makePlan(o);
    if (!o.storedPrices.isEmpty())
        m_stored = readStoredPrices(o.storedPrices);
    prepareFolder();
    try {
        // The dictionaries come first because writeSmallTables later copies the determinants from
        // the dictionary into the base and needs that table to exist.
        writeDictionaries();
        writeUnits(*open(o.kind == 'M' ? TableId::Ei2 : TableId::Ei1), m_plan.units);
        // Kind "M" keeps both units tables, Ei1.dbf beside its own Ei2.dbf,
        // with the same units.
        if (o.kind == 'M')
            writeUnits(*open(TableId::Ei1), m_plan.units);
        writeUnits(*open(TableId::Ei_1), m_plan.measures);
        writeUnits(*open(TableId::Ei_2), m_plan.extensions);
        writeCommonNames();
        writeCollections();
        writeContents();
        // From here the order matters. This call draws the lines of the norms, gathers m_bookLines
        // for the next call and sets c2 to c5 of each norm, which writePrices turns into regional
        // figures. Called after writePrices, it would leave the rates priced from sums not yet
        // computed.
        writeResourceParts();
        writeResourceBooks();
        writePositions();
        writeCompositions();
        writePrices();
        writeRegions();
        writeSmallTables();
        writeTechParts();
        writeNrSpRanges();
        if (o.kind == '4')
            writeKind4Tables();
        if (o.kind == 'M')
            writeMtsnTables();
        if (o.kind == 'G' || o.kind == 'M')
            writeUkrupTables();
        if (o.kind == 'G' || o.kind == 'M')
            writeMachineRanks();
        writeCrews();
        writeTransportCalcs();
        writeNbIni();
        // Any value but 0 asks for a history; a negative one calls the writer with a count of 0.
        // The set passed along holds the keys of the positions that have a crew. The empty table
        // of replacements has already been created by writeSmallTables, so a base without a
        // history has the file as well.
        if (o.zamenaHistory != 0) {
            QSet<QByteArray> crews;
            for (const Position& p : m_plan.positions)
                if (!p.crew.empty())
                    crews.insert(p.key);
            writeZamenaHistory(m_base, layout(TableId::RZamena), std::max<qint64>(o.zamenaHistory, 0), o.zamenaHeldEnds,
                               crews);
        }
        // The faults are planted after the ordinary tables have been written, since they are
        // applied to the finished base folder. Faults of the replacements table are added for kind
        // "G" only when no history was asked for, so the two never both fill that table.
        if (o.plantFaults && o.kind != '4')
            plantFaults(m_base, m_plan, o.kind);
        if (o.plantFaults && o.kind == 'G' && o.zamenaHistory == 0)
            plantZamenaFaults(m_base, layout(TableId::RZamena), m_plan);
        if (o.adjustments > 0)
            writeAdjustments(m_base, m_plan, o.adjustments, 3, o.seed, o.withOptional);
        if (o.kind == 'G')
            writeBrandBooks(m_base, m_plan);
        // The last point at which a cancel still discards the base; after it the base is entered
        // in the installation table.
        checkCancel();
    } catch (const Cancelled&) {
        // The folder is removed here as in the handler below, but the call returns normally with
        // cancelled set, its other fields left at their defaults. Callers therefore have to look
        // at that flag before they use the folder or the counts.
        QDir(m_base).removeRecursively();
        Result r;
        r.cancelled = true;
        return r;
    } catch (...) {
        QDir(m_base).removeRecursively(); // no half-written base is left to be taken for a whole one
        throw;
    }
    // Runs after the guarded block, so the installation lists a base only once its tables are
    // complete. An exception from here no longer removes the base folder.
    writeInstallation();

    Result r;
    r.baseFolder = m_base;
    r.storedDir = m_storedDir;
    r.positions = int(m_plan.positions.size());
    r.resourceRows = m_resourceRows;
    r.regions = int(m_plan.regions.size());
    return r;
}

void Writer::prepareFolder()
{
    QDir dir(m_base);
    // An empty folder is used as it is. One with content is replaced only when the option allows
    // it and it holds nb.ini, the file that writeNbIni puts into each base. A folder of other
    // files is therefore refused even with replace set, rather than deleted.
    if (dir.exists() && !dir.isEmpty()) {
        if (!o.replace || !QFileInfo::exists(dir.filePath(QStringLiteral("nb.ini"))))
            throw std::runtime_error("the base folder is not empty: " + m_base.toStdString());
        dir.removeRecursively();
    }
    if (!QDir().mkpath(m_base))
        throw std::runtime_error("cannot create " + m_base.toStdString());
}

// Dictionaries shared by the bases of the installation; the same for every
// seed, written only when missing.
void Writer::writeDictionaries()
{
    const char* const kinds[] = {"G", "M", "4"};
    // The dictionaries serve bases of different kinds, so their layout must not depend on the kind
    // being generated now. The first kind in the order G, M, 4 that a table applies to decides,
    // with the optional fields included; a table that fits none of them takes its full field list.
    auto layoutOf = [&](TableId id) {
        for (const char* k : kinds)
            if (schema::table(id).appliesTo(QString::fromLatin1(k)))
                return schema::table(id).fieldsFor(QString::fromLatin1(k), true);
        return schema::table(id).fields;
    };
    auto missing = [&](const QString& path) { return !QFileInfo::exists(path); };

    for (TableId id : {TableId::Ei1, TableId::Ei2}) {
        // The main place of a units table is in the base; its first additional place is the copy
        // in the dictionaries folder, which is the one checked and written here.
        const QString path = dictPath(schema::table(id).alsoAt.first().path);
        if (missing(path)) {
            TableWriter w(path, layoutOf(id));
            writeUnits(w, standardUnits(unitNames()));
        }
    }

    const QList<schema::Place> h00 =
        QList<schema::Place>{schema::table(TableId::H00).place} + schema::table(TableId::H00).alsoAt;
    struct Accrual {
        const char* code;
        const char* name;
        const char* type;
        const char* shortName;
    };
    const Accrual accruals[] = {
        {"Н1", "Накладные расходы", "%", "НР"},
        {"Н2", "Сметная прибыль", "%", "СП"},
        {"Н3", "Зимнее удорожание", "%", "ЗУ"},
        {"Н4", "Коэффициент на производство работ в стесненных условиях", "K", "Кстесн"},
        {"Н5", "Резерв средств на непредвиденные работы и затраты", "R", "Резерв"},
    };
    // The accruals table has several places in the dictionaries. Each is checked on its own, so a
    // copy that is already there stays untouched while a missing one is written.
    for (const schema::Place& place : h00) {
        const QString path = dictPath(place.path);
        if (!missing(path))
            continue;
        TableWriter w(path, layoutOf(TableId::H00));
        for (const Accrual& a : accruals) {
            w.append();
            w.setText("H_", u(a.code));
            w.setText("NAIM", u(a.name));
            w.setText("TYPE_VALUE", u(a.type));
            w.setText("SHORT_NAIM", u(a.shortName));
            w.setText("DA_NET", u("1"));
            w.post();
        }
    }

    const QString opred = dictPath(schema::table(TableId::Opred).place.path);
    if (missing(opred)) {
        TableWriter w(opred, layoutOf(TableId::Opred));
        static const char* const names[] = {"Общестроительные работы", "Земляные работы", "Монтажные работы",
                                            "Ремонтно-строительные работы", "Пусконаладочные работы"};
        // The letters are five consecutive byte values starting at 0x81. The nine flags follow a
        // fixed pattern with a third of them set: for the second row (i = 1) they are O2, O5 and
        // O8, where i + j is divisible by 3. With no random draw the dictionary comes out the same
        // for every seed.
        for (int i = 0; i < 5; ++i) {
            w.append();
            w.set("OPR", QByteArray(1, char(0x81 + i)));
            w.setText("NAIM", u(names[i]));
            for (int j = 0; j < 9; ++j)
                w.setText(QByteArray("O") + QByteArray::number(j), (i + j) % 3 == 0 ? u("1") : u("0"));
            w.post();
        }
    }

    // The values of the nine components: every letter the determinants use.
    const QString sosOpr = dictPath(schema::table(TableId::SosOpr).place.path);
    if (missing(sosOpr)) {
        TableWriter w(sosOpr, layoutOf(TableId::SosOpr));
        static const char* const components[] = {"Вид работ", "Условия", "Сложность", "Материал", "Масса",
                                                 "Высота",    "Сезон",   "Группа",    "Режим"};
        static const char* const values[] = {"не учитывается", "учитывается", "особые условия"};
        // Nine components with three values each give 27 rows. The component number goes to OO and
        // the value number to O_I, and the name joins both texts, so the number of entries in each
        // array must match its loop bound.
        for (int k = 0; k < 9; ++k)
            for (int v = 0; v < 3; ++v) {
                w.append();
                w.setText("OO", QString::number(k));
                w.setText("O_I", QString::number(v));
                w.setText("NAIM", u(components[k]) + u(": ") + u(values[v]));
                w.post();
            }
    }

    // The work-kind codes: a heading ("R") a group of works, then its codes.
    const QString kodSro = dictPath(schema::table(TableId::KodSro).place.path);
    if (missing(kodSro)) {
        TableWriter w(kodSro, layoutOf(TableId::KodSro));
        const int width = w.width(w.field("KOD"));
        for (const WorkKind& k : workKinds()) {
            w.append();
            w.set("KOD", packText(QByteArray(k.code), width));
            w.setText("VID", k.heading ? u("R") : QString());
            w.setText("NAIM_W", u(k.name));
            w.post();
        }
    }

    const QString abc0 = dictPath(schema::table(TableId::Abc0).place.path);
    const QString abcN = dictPath(schema::table(TableId::AbcN).place.path);
    // Both tables have to be missing, because rows of the codes point into the names table by row
    // number. Writing one of them beside an existing other would make those numbers refer to
    // unrelated names.
    if (missing(abc0) && missing(abcN)) {
        TableWriter names(abcN, layoutOf(TableId::AbcN));
        TableWriter codes(abc0, layoutOf(TableId::Abc0));
        const int width = codes.width(codes.field("NAIM"));
        const QByteArray letter = CodePage::toOem(u("А"));
        for (const AbcCode& a : abcCodes(standardUnits(unitNames()))) {
            const QStringList pieces = splitName(a.name, width);
            codes.append();
            codes.set("TIP", letter);
            codes.set("SBOR", a.sbor);
            codes.set("TABL", QByteArray("\x20\x11\x11", 3));
            codes.set("POZ", QByteArray("\x11\x11\x20", 3));
            codes.set("KOD_OKP", QByteArray(5, '\x11'));
            codes.set("KOD_ABC", a.sbor);
            codes.setText("NAIM", pieces.first());
            codes.set("KEI", a.kei);
            // The rest of the name is one row of abc_n.dbf, numbered from 1;
            // a name that fits has the packed empty value.
            const QString rest = pieces.mid(1).join(QLatin1Char(' '));
            // The ordinal is taken before the names row is appended below, so count() + 1 is the
            // number that row is about to get. With 4 rows present, the code stores 5 and the rest
            // of its name becomes row 5. Moving the append before this line would shift each
            // reference by one.
            codes.set("N_NAIM", rest.isEmpty() ? QByteArray(3, '\x11') : packOrdinal(int(names.count()) + 1));
            codes.post();
            if (!rest.isEmpty()) {
                names.append();
                names.setText("NAIM", rest);
                names.post();
            }
        }
    }
}

// Used for the units of a base, its measures and extensions, and the dictionary copies alike, so
// the tables passed in must share these three field names. The same name fills the ED_IZ and
// ED_IZ_W columns.
void Writer::writeUnits(TableWriter& w, const QList<Unit>& units)
{
    for (const Unit& unit : units) {
        w.append();
        w.set("KEI", unit.code);
        w.setText("ED_IZ", unit.name);
        w.setText("ED_IZ_W", unit.name);
        w.post();
    }
}

// The rows of one name: `fill` sets the key and attributes of row i (the main
// row is 0), then the row gets its growth letter and its piece of the name.
void Writer::writeNames(TableWriter& w, int first, const QString& name, const std::function<void(int row)>& fill)
{
    // The width of NAIM decides where the name is cut, and NAIM_W receives the same pieces, so
    // both columns of a row hold the same part. The callback runs after append and before post,
    // once for each piece; callers use it to repeat the key on continuation rows, without which
    // these could not be matched to their name.
    const int oemField = w.field("NAIM");
    const int ansiField = w.field("NAIM_W");
    const QStringList pieces = splitName(name, w.width(oemField));
    for (int i = 0; i < pieces.size(); ++i) {
        w.append();
        fill(i);
        w.set("ROST", rostLetter(first + i));
        w.setText(oemField, pieces[i]);
        w.setText(ansiField, pieces[i]);
        w.post();
    }
}

void Writer::writeCommonNames()
{
    auto w = open(TableId::NPoz);
    // Common names are numbered from 1 in the order of the plan, and writePositions refers to them
    // as common + 1. The two offsets must stay equal: the plan's name 0 is stored as ordinal 1 in
    // both tables.
    for (int i = 0; i < m_plan.commonNames.size(); ++i)
        writeNames(*w, 0, m_plan.commonNames[i], [&](int) { w->set("KOD_NAIM", packOrdinal(i + 1)); });
}

void Writer::writeCollections()
{
    auto w = open(TableId::NKnig);
    for (const Collection& c : m_plan.collections) {
        writeNames(*w, 0, c.name, [&](int) {
            w->set("TIP", c.tip);
            w->set("SBOR", c.sbor);
            w->set("TABL", c.tabl);
        });
    }
}

QByteArray poryadok(int n)
{
    // Zero-padded text sorts like the number up to 999999: 42 becomes "000042". Unlike
    // packOrdinal, this form is left unpacked.
    return QByteArray::number(n).rightJustified(6, '0');
}

void Writer::writeContents()
{
    // Each node carries its own ID and, in DED, that of its parent; positions later put the ID of
    // their node into their own DED. The link is by identifier, so the continuation rows of a long
    // name repeat it and the order of rows is given by PORYADOK.
    auto w = open(TableId::NTabl);
    for (const Node& n : m_plan.nodes) {
        writeNames(*w, 0, n.name, [&](int) {
            w->set("ID", n.id);
            w->set("DED", n.ded);
            w->set("PORYADOK", poryadok(n.poryadok));
            w->set("VID", QByteArray(1, n.vid));
            w->set("TIP", n.tip);
            w->set("SBOR", n.sbor);
            w->set("TABL", n.tabl);
            w->setText("TABL_PREF", n.tablPref);
            w->setText("TABLPREF_W", n.tablPref);
            w->setText("TABL_KOD", n.tablKod);
            w->setText("TABL_KOD_W", n.tablKod);
            w->set("KEI", n.kei);
            w->set("KEI_0", n.kei0);
            w->set("KEI_1", n.kei1);
            w->set("KEI_2", n.kei2);
            w->set("PRINT", "0");
            w->set("PRINT_TT", "0");
        });
    }
}

void Writer::writePositions()
{
    auto w = open(TableId::OPoz);
    // Packed once here instead of for each position. The edition of a position is an index from 0
    // to 2 into this array, and the numbers "1" to "3" are the rows that writeSmallTables puts
    // into the editions table, so a new edition has to be added in both places.
    const QByteArray editions[] = {packText("1", 2), packText("2", 2), packText("3", 2)};
    const QByteArray noOkp(7, '\x11'), noKpriv(3, '\x11');
    m_feedback.setRange(qint64(m_plan.positions.size()));
    qint64 done = 0;
    for (const Position& p : m_plan.positions) {
        const QByteArray common = p.common < 0 ? kNoCommonName : packOrdinal(p.common + 1);
        const QByteArray& ded = m_plan.nodes[size_t(p.node)].id;
        // The ten-byte key is cut into 1, 3, 3 and 3 bytes for TIP, SBOR, TABL and POZ. The same
        // cut recurs wherever a position's key is stored, so a different key length would have to
        // be handled in all those methods.
        writeNames(*w, 0, p.name, [&](int) {
            w->set("TIP", p.key.left(1));
            w->set("SBOR", p.key.mid(1, 3));
            w->set("TABL", p.key.mid(4, 3));
            w->set("POZ", p.key.mid(7, 3));
            w->set("KOD_NAIM", common);
            w->set("KEI", p.kei);
            w->set("RED", editions[p.edition]);
            w->set("NP0", packOrdinal(p.ordinal));
            w->set("OPR", QByteArray(1, p.opr));
            w->set("DED", ded);
            w->set("KOD_OKP", p.okp.isEmpty() ? noOkp : p.okp);
            w->set("KPRIV", noKpriv);
            w->set("PORYADOK", poryadok(p.poryadok));
        });
        // Progress and cancel are looked at once in 1024 positions, which keeps the cost small on
        // large bases while a cancel still takes effect within the table.
        if (++done % 1024 == 0) {
            m_feedback.setValue(done);
            checkCancel();
        }
    }
}

void Writer::writeCompositions()
{
    auto w = open(TableId::Sostav);
    // Only some layouts have the NORM field. Without it a norm's own composition would carry the
    // same TIP, SBOR and TABL as that of its table and could not be told from it, so such rows are
    // left out.
    const bool byNorm = w->has("NORM");
    auto tableRows = [&](const Node& n, const QString& text, const QByteArray& norm) {
        writeNames(*w, 0, text, [&](int) {
            w->set("TIP", n.tip);
            w->set("SBOR", n.sbor);
            w->set("TABL", n.tabl);
            w->set("NORM", norm);
        });
    };
    for (const Node& n : m_plan.nodes)
        if (n.vid == 'T' && !n.composition.isEmpty())
            tableRows(n, n.composition, {});
    for (const Position& p : m_plan.positions) {
        if (!byNorm || !p.normComposition)
            continue;
        const Node& n = m_plan.nodes[size_t(p.node)];
        tableRows(n, n.composition + u(" Дополнительно: установка и снятие ограждений, уборка мусора."),
                  CodePage::toOem(p.code));
    }
    // The transport groups' after every norm's.
    for (const Node& n : m_plan.nodes)
        if (n.vid != 'T' && !n.composition.isEmpty())
            tableRows(n, n.composition, {});
}

// Declared ahead because lowestLinePrice needs it, while the definition stands with the other
// pricing functions below.
double crewWage(const Position& machine, double lab, const Plan& plan);

// The lowest price over the regions that an enlarged rate's accuracy check
// reads of a resource line: labour its wage, a material its estimate price,
// a machine its operating price and its machinists' wage (when it has one);
// 0 for a resource the check passes over.
double lowestLinePrice(const Position& res, const Plan& plan)
{
    // Zero doubles as "nothing found yet", which works because take ignores prices that are not
    // positive. That also leaves out the wage of a machine without a crew, which would otherwise
    // pull the minimum down to 0.
    double lowest = 0;
    const auto take = [&](double price) {
        if (price > 0 && (lowest == 0 || price < lowest))
            lowest = price;
    };
    for (const Region& r : plan.regions) {
        if (res.priceKind == 'l') {
            take(labourPrice(plan.rate, r.kLab, res.k2));
        } else if (res.priceKind == 'c') {
            // materialPrice gives its amounts in whole kopecks, hence the division by 100. The
            // labour, machine and wage prices beside it are already in roubles.
            take(double(materialPrice(res, r.kMat).estimate) / 100);
        } else if (res.priceKind == 'x') {
            take(rounding::halfAwayBinary(res.price * r.kMach, 2));
            take(crewWage(res, r.kLab, plan));
        }
    }
    return lowest;
}

// An enlarged rate's line (a consumption by project too) takes the least
// consumption of four decimals, not below the one drawn, whose amount at the
// line's lowest price times its coefficient is at least 0.25: rounded to
// kopecks in any region, it differs from itself by 2 % at most.
QByteArray soundEnlargedAmount(QByteArray drawn, double amount, double lowestPrice, double factor)
{
    // No positive price means that the accuracy check passes over the resource, and the drawn text
    // is kept as it is.
    if (lowestPrice <= 0)
        return drawn;
    constexpr double kLeast = 0.25;
    const double price = lowestPrice * factor;
    // An amount that already reaches the limit is kept as drawn. A consumption by project ("---")
    // has no figure to test, so it always goes on to get a number.
    if (drawn != "---" && amount * price >= kLeast)
        return drawn;
    // Example: with a lowest price of 3 and factor 1, 0.25 / 3 is 0.08333, rounded up at four
    // decimals to 0.0834, which gives an amount of 0.2502. Rounding to kopecks moves a figure by
    // 0.005 at most, and 0.005 of 0.25 is the 2 % allowed. The loop after it covers the case where
    // the binary product still falls just short of the limit.
    double least = std::ceil(std::max(amount, kLeast / price) * 10000) / 10000;
    while (least * price < kLeast)
        least += 0.0001;
    return amountText(least);
}

namespace {

// Kind "4": a norm's closed line of the material position (the plan's
// materials, by their place), its consumption fixed by the norm's place in
// the plan: 1 to 5 units.
template <class Add> void kind4Lines(const Plan& plan, size_t norm, Add&& add)
{
    // Norm 7 of the plan gets 1 + 7 % 5 = 3 units of each material. Nothing is drawn, so these
    // lines do not disturb the random sequence. The index handed on is the place in plan.materials
    // and not a position index.
    for (size_t i = 0; i < plan.materials.size(); ++i)
        add(i, QByteArray::number(1 + norm % 5));
}

} // namespace

// Draws the resource part of every norm and sums its cost parts (in the prices
// of the base-price terms) into the norm.
void Writer::writeResourceParts()
{
    auto w = open(TableId::RPozC);
    // The generator is shared by the choice of resources, their amounts and the flags of the
    // lines. Adding, removing or reordering a draw anywhere in the loop over the norms changes
    // each line after it for the same seed, which is why some values below are drawn and then not
    // used.
    Random rnd = Random::stream(o.seed, 2);
    const bool kind4 = o.kind == '4';
    const bool mtsn = o.kind == 'M';
    // Kind "4" stores a type letter and a three-byte code in each slot, the other kinds the whole
    // ten-byte key.
    const int slotWidth = kind4 ? 4 : 10;
    const int kodField = w->field("KOD"), rashField = w->field("RASH_6"), idField = w->field("ID_RES");
    const int keiField = w->field("R_KEI"), kprivField = w->field("R_KPRIV");
    // A record holds six lines side by side, so each packed field is divided by six to get the
    // width of one slot. The slots of KOD, RASH_6, ID_RES, R_KEI and R_KPRIV at the same place
    // describe the same line and must be filled together.
    const int rashWidth = w->width(rashField) / 6, idWidth = qMax(1, w->width(idField) / 6);
    const QByteArray kpriv1 = packText("1.0", 5), kprivHalf = packText("0.5", 5);
    const QByteArray abcLetter = CodePage::toOem(u("А"));

    // Identifiers of the resources of a norm: the values of the key scheme in turn.
    std::vector<QByteArray> ids;
    TGenKey32 idKeys(qBound(1, idWidth, 4), false, 1); // 0x11 0x11 reads as no identifier
    // Identifiers are made on demand and kept, so line s gets the same one in every norm; they
    // need to be distinct only within a norm. The returned reference points into a vector that a
    // later call may enlarge, so it has to be used or copied at once.
    auto idOf = [&](size_t i) -> const QByteArray& {
        while (ids.size() <= i)
            ids.push_back(idKeys.NextKey());
        return ids[i];
    };

    // What the slots need of a resource, packed close together: the resources
    // are drawn at random from pools of thousands.
    struct Ref {
        std::array<char, 10> slot{}; // the stored key (kind "4": type letter and ABC code)
        std::array<char, 2> kei{' ', ' '};
        double price = 0;
        double wage = 0;
    };
    auto ref = [](QByteArrayView slot, QByteArrayView kei, double price, double wage) {
        Ref r;
        std::copy_n(slot.data(), qMin<qsizetype>(slot.size(), 10), r.slot.begin());
        std::copy_n(kei.data(), qMin<qsizetype>(kei.size(), 2), r.kei.begin());
        r.price = price;
        r.wage = wage;
        return r;
    };
    // The meaning of an index into refs depends on the kind. For "4" the ABC codes come first and
    // the materials after them, so material i sits at abc.size() + i. For the other kinds the
    // index equals the index in the plan's positions, and the loop below looks up positions by it
    // only for those kinds.
    std::vector<Ref> refs;
    if (kind4) {
        for (const AbcCode& a : m_plan.abc)
            refs.push_back(ref(abcLetter + a.sbor, {}, a.price, 0));
        for (const int i : m_plan.materials)
            refs.push_back(ref(m_plan.positions[size_t(i)].key, m_plan.positions[size_t(i)].kei,
                               m_plan.positions[size_t(i)].price, 0));
    } else {
        for (const Position& r : m_plan.positions)
            refs.push_back(ref(r.key, r.kei, r.price, r.wage));
    }
    // Holds for each resource the last norm that took it. Comparing it with the current norm
    // rejects duplicates within a norm without clearing anything between norms; -1 never equals a
    // norm's index.
    std::vector<qint64> stamp(refs.size(), -1);
    struct Use {
        int index; // in refs
        Role role;
        QByteArray amount; // a fixed consumption, closed, drawn nothing for; empty: drawn
    };
    std::vector<Use> uses;
    auto draw = [&](const std::vector<int>& pool, int n, Role role, qint64 norm) {
        if (pool.empty() || n <= 0)
            return;
        // A pool may hold fewer unused resources than asked for, so the number of tries is
        // limited: for 3 lines at most 8 * 3 + 16 = 40. The norm then gets fewer lines, and
        // callers compute what is still missing from uses.size(). A rejected try also consumes a
        // random number.
        int taken = 0, tries = 0;
        while (taken < n && tries < 8 * n + 16) {
            ++tries;
            const int index = pool[size_t(rnd.below(qint64(pool.size())))];
            if (stamp[size_t(index)] == norm)
                continue;
            stamp[size_t(index)] = norm;
            uses.push_back({index, role, {}});
            ++taken;
        }
    };
    std::vector<int> abcPool(size_t(m_plan.abc.size()));
    for (size_t i = 0; i < abcPool.size(); ++i)
        abcPool[i] = int(i);

    m_feedback.setRange(qint64(m_plan.positions.size()));
    QByteArray kod, rash, ids6, kei, kprivs;
    // One record of the lines gathered (at most six), of a position's key.
    const auto post = [&](const Position& owner) {
        // Writes one record from the five buffers and empties them for the next. The buffers must
        // hold the same number of slots, six at most. The caller's count of filled slots is not
        // touched here, so the loop over the norms sets it back to 0 itself.
        w->append();
        w->set("TIP", owner.key.left(1));
        w->set("SBOR", owner.key.mid(1, 3));
        w->set("TABL", owner.key.mid(4, 3));
        w->set("POZ", owner.key.mid(7, 3));
        w->set(kodField, kod);
        w->set(rashField, rash);
        w->set(idField, ids6);
        w->set(keiField, kei);
        w->set(kprivField, kprivs);
        w->post();
        ++m_resourceRows;
        kod.clear();
        rash.clear();
        ids6.clear();
        kei.clear();
        kprivs.clear();
    };
    for (size_t ni = 0; ni < m_plan.positions.size(); ++ni) {
        Position& norm = m_plan.positions[ni];
        if (norm.role != Role::Norm)
            continue;
        if (ni % 256 == 0) {
            m_feedback.setValue(qint64(ni));
            checkCancel();
        }
        uses.clear();
        // The makeup of a norm, for 20 lines when the pools suffice: 1 worker, 20 * 15 / 100 = 3
        // machines with 1 machinist, 20 * 5 / 100 = 1 other resource, and the remaining 14 as
        // materials. Below 4 lines there are no machines and no machinist. The last draw from the
        // others makes up for materials that could not be found.
        const int n = norm.resources;
        if (kind4) {
            draw(abcPool, n, Role::Material, qint64(ni));
            kind4Lines(m_plan, ni, [&](size_t ref, const QByteArray& amount) {
                uses.push_back({int(m_plan.abc.size() + ref), Role::Material, amount});
            });
        } else {
            draw(m_plan.workers, 1, Role::Worker, qint64(ni));
            const int machines = n >= 4 ? qMax(1, n * 15 / 100) : 0;
            if (machines > 0)
                draw(m_plan.machinists, 1, Role::Machinist, qint64(ni));
            draw(m_plan.machines, machines, Role::Machine, qint64(ni));
            draw(m_plan.others, n * 5 / 100, Role::Other, qint64(ni));
            draw(m_plan.materials, n - int(uses.size()), Role::Material, qint64(ni));
            draw(m_plan.others, n - int(uses.size()), Role::Other, qint64(ni));
        }

        // Sums over the lines of this norm, in base prices and unrounded. They belong to C2, C3,
        // C4 and C5; regional later multiplies them by the region's coefficients and rounds.
        double c2 = 0, c3 = 0, c4 = 0, c5 = 0;
        int filled = 0;
        // The large base keeps the lines as drawn.
        const bool soundEnlarged = !kind4 && norm.priceKind == 'u' && o.size.positions < 10000;
        for (size_t s = 0; s < uses.size(); ++s) {
            const Use& use = uses[s];
            double amount = 0;
            QByteArray amountBytes;
            if (use.amount.isEmpty()) {
                // Labour and machine hours are spread evenly over their ranges. Other consumptions
                // are drawn evenly on a logarithmic scale between 0.001 and 200, so small amounts
                // turn up as often as large ones: 0.001 to 0.01 is as likely as 1 to 10.
                switch (use.role) {
                case Role::Worker:
                    amount = rnd.range(0.5, 400.0);
                    break;
                case Role::Machinist:
                case Role::Machine:
                    amount = rnd.range(0.01, 60.0);
                    break;
                default:
                    amount = std::exp(rnd.range(std::log(0.001), std::log(200.0)));
                    break;
                }
            }
            // The chance is drawn last, after the two conditions, so lines with a fixed amount and
            // lines of other roles take no random number here. Swapping the conditions would
            // change the sequence and with it the rest of the base.
            const bool project = use.amount.isEmpty() && use.role == Role::Material && rnd.chance(0.02);
            // The amount is read back from its stored text afterwards, so the sums of the norm use
            // the four-decimal figure that a reader of the table will see and not the longer drawn
            // one. A consumption by project counts as 0 in them.
            amountBytes = project ? QByteArray("---") : !use.amount.isEmpty() ? use.amount : amountText(amount);
            if (project)
                amount = 0;
            else
                amount = amountBytes.toDouble();
            // In kind "M" about one material line in ten gets the coefficient 0.5, stored in
            // R_KPRIV. The same factor enters the sums below, so that the stored cost parts agree
            // with the lines.
            const bool reduced = mtsn && use.role == Role::Material && rnd.chance(0.1);
            const double factor = reduced ? 0.5 : 1.0;
            // Enlarged rates get their amounts raised where needed. A line by project receives a
            // number here as well, but the project flag stays set, so it is still marked as open
            // further down. The index can be used with the plan's positions because kind "4" is
            // excluded by soundEnlarged.
            if (soundEnlarged) {
                amountBytes = soundEnlargedAmount(amountBytes, amount,
                                                  lowestLinePrice(m_plan.positions[size_t(use.index)], m_plan), factor);
                amount = amountBytes.toDouble();
            }

            const Ref& r = refs[size_t(use.index)];
            // A consumption by project ("---", read as "П") is an open line's.
            const bool open =
                (use.amount.isEmpty() && (use.role == Role::Material || use.role == Role::Other) ? rnd.chance(0.15)
                                                                                                 : false) ||
                project;
            // Kind "G" has no product classifier: its norms hold no equipment
            // lines (drawn all the same, so that the other lines keep theirs).
            if (o.kind == 'G' && !m_plan.positions[size_t(use.index)].okp.isEmpty())
                continue;
            // Remembers where this line's slot begins, because the mark of an open line is the
            // lower case of the type letter, the slot's first byte.
            const qsizetype at = kod.size();
            kod.append(r.slot.data(), slotWidth);
            if (open)
                kod[at] = lowerLetter(kod[at]);
            // Labour goes to C2. A machine adds its price to C3 and its wage share to C4. The
            // machinist's own line adds nothing, as that wage is already in C4 through the
            // machines. Materials and other resources make up C5.
            if (use.role == Role::Worker)
                c2 += amount * r.price;
            else if (use.role == Role::Machine) {
                c3 += amount * r.price * factor;
                c4 += amount * r.wage * factor;
            } else if (use.role != Role::Machinist)
                c5 += amount * r.price * factor;
            const bool listed =
                o.kind == 'G' ? use.role == Role::Material : mtsn && !m_plan.positions[size_t(use.index)].okp.isEmpty();
            // The identifier is copied into the book line because the book refers to exactly this
            // line of the norm. Past the limit the lines still go to the resource part and are
            // merely left out of the book.
            if (listed && m_bookLines.size() < kBookLines)
                m_bookLines.push_back({int(ni), use.index, idField >= 0 ? idOf(s) : QByteArray(), amountBytes});
            kei.append(r.kei.data(), 2);
            rash += packText(amountBytes, rashWidth);
            if (idField >= 0) // an older layout has no identifiers
                ids6 += idOf(s);
            kprivs += reduced ? kprivHalf : kpriv1;
            // Six lines fill a record, so a norm of 20 lines takes four records with 6, 6, 6 and 2
            // lines. The count starts at 0 for each norm, and the rest is posted after the loop,
            // so a record never mixes the lines of two norms.
            if (++filled == 6) {
                post(norm);
                filled = 0;
            }
        }
        if (filled > 0)
            post(norm);
        if (kind4) {
            // Drawn and left, so that the next norms keep their ABC lines.
            rnd.range(1.0, 500.0);
            rnd.range(0.0, 300.0);
        }
        // The sums go back into the plan, where the price files find them. This is why the loop
        // takes the norm by a reference it can change.
        norm.c2 = c2;
        norm.c3 = c3;
        norm.c4 = c4;
        norm.c5 = c5;
    }
    // The machines' resource parts: their crews, the machinists' wage they
    // store priced from them (after the norms: the norms' records keep their
    // places).
    for (const Position& machine : m_plan.positions) {
        // The whole crew is written as one record without a split, so it may have six lines at
        // most, the number of slots. Positions with an empty crew get no record. The identifiers
        // start again from the first value, as they do in a norm.
        for (size_t s = 0; s < machine.crew.size(); ++s) {
            const Position& grade = m_plan.grade(machine.crew[s]);
            kod += grade.key;
            kei += grade.kei;
            rash += packText(amountText(machine.crew[s].count), rashWidth);
            if (idField >= 0)
                ids6 += idOf(s);
            kprivs += kpriv1;
        }
        if (!machine.crew.empty())
            post(machine);
    }
    // The carriage rates' one line each: their machine, a machine-hour.
    for (const Position& rate : m_plan.positions) {
        if (rate.machine < 0)
            continue;
        // The index of the machine is a place in the plan's positions; a negative one means that
        // the rate is tied to none. The buffers are assigned here instead of appended to, as the
        // record has just one slot.
        const Position& machine = m_plan.positions[size_t(rate.machine)];
        kod = machine.key;
        kei = machine.kei;
        rash = packText("1", rashWidth);
        if (idField >= 0)
            ids6 = idOf(0);
        kprivs = kpriv1;
        post(rate);
    }
}

// The resource books of the norms' lines: kind "G" the extended resource book
// (resursy.dbf, a row a material line, its codes as the book's binding writes
// them), kind "M" the equipment book (Resursy0.dbf, a row an equipment line,
// as the resource part's editor adds it).
void Writer::writeResourceBooks()
{
    if (o.kind != 'G' && o.kind != 'M')
        return;
    // A linear search through the plan's units that gives an empty text for an unknown code. The
    // equipment book stores this name beside the code itself.
    auto unitName = [&](const QByteArray& kei) {
        for (const Unit& unit : m_plan.units)
            if (unit.code == kei)
                return unit.name;
        return QString();
    };
    if (o.kind == 'G') {
        auto w = open(TableId::Resursy);
        const int naim = w->field("NAIM_W"), more = w->field("NAIM_W1");
        for (const BookLine& line : m_bookLines) {
            const Position& norm = m_plan.positions[size_t(line.norm)];
            const Position& res = m_plan.positions[size_t(line.resource)];
            // The source form: the code without its letter and its last group.
            QString source = res.code.mid(1);
            // For example "С101-1234-5" loses its letter and last group to become "101-1234" and
            // is stored as "101.1234". A code without a hyphen loses just the letter.
            if (const qsizetype cut = source.lastIndexOf(QLatin1Char('-')); cut >= 0)
                source.truncate(cut);
            source.replace(QLatin1Char('-'), QLatin1Char('.'));
            w->append();
            w->set("TIP", norm.key.left(1));
            w->set("SBOR", norm.key.mid(1, 3));
            w->set("TABL", norm.key.mid(4, 3));
            w->set("POZ", norm.key.mid(7, 3));
            w->set("TIP_RES", res.key.left(1));
            w->set("SBOR_RES", res.key.mid(1, 3));
            w->set("TABL_RES", res.key.mid(4, 3));
            w->set("POZ_RES", res.key.mid(7, 3));
            w->set("ID_RES", line.id);
            w->setText("SRC_RES", source);
            w->setText("ALT_RES", u("ФССЦ ") + source);
            // The name is cut purely by length, in the middle of a word if need be: the first
            // width characters go to NAIM_W and the remainder to NAIM_W1, so joining the two
            // without a blank gives the name back. splitName would drop blanks at the cuts.
            const int width = w->width(naim);
            w->setText(naim, QStringView(res.name).left(width));
            if (res.name.size() > width)
                w->setText(more, QStringView(res.name).mid(width));
            w->set("KEI", res.kei);
            w->post();
        }
        return;
    }
    auto w = open(TableId::Resursy0);
    for (const BookLine& line : m_bookLines) {
        const Position& norm = m_plan.positions[size_t(line.norm)];
        const Position& res = m_plan.positions[size_t(line.resource)];
        w->append();
        w->setText("NORM", norm.code);
        w->set("TIP", norm.key.left(1));
        w->set("SBOR", norm.key.mid(1, 3));
        w->set("TABL", norm.key.mid(4, 3));
        w->set("POZ", norm.key.mid(7, 3));
        w->set("KOD_OKP", res.okp);
        // The code without its letter is filled with zeros on the right up to 14 characters, so
        // "123456" becomes "12345600000000". A longer code is not shortened by this.
        w->setText("OKP_", res.code.mid(1).leftJustified(14, QLatin1Char('0')));
        w->setText("NAIM", res.name);
        w->setText("ED_IZ", unitName(res.kei));
        w->set("KEI", res.kei);
        // The consumption is kept twice, packed in RASH and as plain text in RASH_; both come from
        // the text stored in the resource part, so the book and the norm agree.
        w->set("RASH", packText(line.amount, 6));
        w->set("RASH_", line.amount);
        w->set("ID_RES", line.id);
        w->post();
    }
}

// Value of one price field of a position in a region, or nothing (the field
// stays blank). Regional figures are the base-price figures times the region's
// coefficients; the labour grid is the first-grade rate times the grade's
// tariff coefficient, so the grid is consistent in every region.
struct PriceValue {
    // There are three outcomes. With set, the number is packed with the given decimals, -1 meaning
    // the short form. With empty, the packed empty text is written. With neither, the field is not
    // touched. The last two differ in the stored bytes, so callers have to test both flags.
    bool set = false;
    double value = 0;
    int decimals = 2;
    bool empty = false; // the packed empty text, as the program writes a 0
};
const PriceValue kEmpty{false, 0, 2, true};

// A machine's machinists' wage in a region: its crew's lines priced.
double crewWage(const Position& machine, double lab, const Plan& plan)
{
    // Each line is rounded to kopecks before it is added, the way writeMachineRanks sums the same
    // crews. The final rounding removes what binary addition leaves behind. A position without a
    // crew gives 0.
    double wage = 0;
    for (const CrewLine& line : machine.crew)
        wage += rounding::halfAwayBinary(line.count * labourPrice(plan.rate, lab, plan.grade(line).k2), 2);
    return rounding::halfAwayBinary(wage, 2);
}

// A rate's C1..C5 of `stored`, when given, replace the figures the resource
// part was drawn with (the overheads and profit of an ordinary rate keep
// theirs, an enlarged rate's follow its stored C2). An enlarged
// rate of an MTSN base (`noTotal`) has no direct cost of its own: the
// pricing gives it no total, and its closing leaves C1 blank.
PriceValue regional(char kind, QByteArrayView component, const Position& p, const Region& r, const Plan& plan,
                    const std::array<double, 5>* stored, bool noTotal)
{
    const double rate = plan.rate;
    const double lab = r.kLab, mach = r.kMach, mat = r.kMat;
    auto v = [](double x, int decimals = 2) { return PriceValue{true, x, decimals}; };
    // An enlarged rate's overheads and profit are shares of the C2 it stores.
    const bool storedEnlarged = stored && p.role == Role::Norm && kind == 'u';
    // Each part is rounded to kopecks before it is used further, so a total or a share is built
    // from the figures stored beside it. Labour and machinists' wages take the region's labour
    // coefficient, machines and materials their own.
    const double c2 = storedEnlarged ? rounding::halfAwayBinary((*stored)[1], 2)
                                     : rounding::halfAwayBinary(p.c2 * lab, 2),
                 c3 = rounding::halfAwayBinary(p.c3 * mach, 2), c4 = rounding::halfAwayBinary(p.c4 * lab, 2),
                 c5 = rounding::halfAwayBinary(p.c5 * mat, 2);
    // Stored figures are matched before the switch, so for a norm they override the computed C1 to
    // C5. The array holds C1 to C5 in that order, and the first also answers for C1NOOB_R.
    // Components it does not cover, such as overheads and profit, fall through to the ordinary
    // calculation.
    if (stored && p.role == Role::Norm) {
        if (noTotal && kind == 'u' && (component == "C1_R" || component == "C1NOOB_R"))
            return {};
        const char* const names[] = {"C1_R", "C2_R", "C3_R", "C4_R", "C5_R"};
        for (int i = 0; i < 5; ++i)
            if (component == names[i] || (i == 0 && component == "C1NOOB_R"))
                return v(rounding::halfAwayBinary((*stored)[size_t(i)], 2));
    }
    switch (kind) {
    case 'e':
    case 'z':
    case 't':
    case 'u':
        if (p.role != Role::Norm) {
            // A carriage rate priced as its machine.
            if (p.machine >= 0) {
                // Such a rate costs what its machine costs: the price in C3, the crew's wage in
                // C4, labour and materials an explicit 0. Components not named here, the total
                // among them, are left blank.
                if (component == "C3_R")
                    return v(rounding::halfAwayBinary(p.price * mach, 2));
                if (component == "C4_R")
                    return v(crewWage(plan.positions[size_t(p.machine)], lab, plan));
                if (component == "C2_R" || component == "C5_R")
                    return v(0);
                return {};
            }
            if (component == "C5_R")
                return v(rounding::halfAwayBinary(p.price * mat, 2));
            if (component == "C2_R" || component == "C3_R" || component == "C4_R")
                return v(0);
            return {};
        }
        // C4 is left out of the sum because the machinists' wages are already part of C3. With C2
        // = 100, C3 = 50, C4 = 12 and C5 = 30 the total is 180.
        if (component == "C1_R" || component == "C1NOOB_R")
            return v(c2 + c3 + c5);
        if (component == "C2_R")
            return v(c2);
        if (component == "C3_R")
            return v(c3);
        if (component == "C4_R")
            return v(c4);
        if (component == "C5_R")
            return v(c5);
        // Overheads and profit of nothing are blank, as the editor writes a 0.
        if (component == "NR_R")
            return c2 == 0 ? kEmpty : v(rounding::halfAwayBinary(c2 * 0.95, 2));
        // The percentages must match the shares 0.95 and 0.5 used for NR_R and SP_R, and also the
        // 95 and 50 that writeNrSpRanges writes for the same rates. With C2 = 200 the amounts are
        // 190 and 100.
        if (component == "NR_PRC_R")
            return v(95, 0);
        if (component == "SP_R")
            return c2 == 0 ? kEmpty : v(rounding::halfAwayBinary(c2 * 0.5, 2));
        if (component == "SP_PRC_R")
            return v(50, 0);
        if (component == "NR_KF_R" || component == "SP_KF_R" || component == "TEXEKPOK" || component == "K3PRCR_R" ||
            component == "K4PRCR_R" || component == "K5PRCR_R")
            return v(1, 0);
        return {};
    case 'l':
        if (component == "C2_R")
            return v(labourPrice(rate, lab, p.k2));
        if (component == "K2_R")
            return v(p.k2, 3);
        return {};
    case 'x': {
        const double cost = rounding::halfAwayBinary(p.price * mach, 2);
        const double wages = crewWage(p, lab, plan);
        if (component == "C3_X")
            return v(cost);
        if (component == "C4_X")
            return v(wages);
        // The operating cost less the machinists' wages, in kopecks, split
        // into its parts; diesel takes what the others leave. Carriage norms
        // (no wages) are priced whole.
        if (p.role != Role::Machine)
            return {};
        // The split is done in whole kopecks so that the parts add up exactly. At a cost of 500.00
        // with wages of 100.00, 40000 kopecks remain: 12000, 8000, 2000 and 2000 for the four
        // shares and 16000 for diesel, which also absorbs what the integer divisions drop. Should
        // the wages exceed the cost, the remainder is taken as 0 and the parts are 0.
        const qint64 rest = qMax<qint64>(0, std::llround(cost * 100) - std::llround(wages * 100));
        const qint64 amort = rest * 30 / 100, rto = rest * 20 / 100, zamena = rest * 5 / 100, smazka = rest * 5 / 100;
        const struct {
            const char* name;
            qint64 kopecks;
        } parts[] = {{"AMORT_X", amort},
                     {"RTO_X", rto},
                     {"ZAMENA_X", zamena},
                     {"SMAZKA_X", smazka},
                     {"DT_X", rest - amort - rto - zamena - smazka}};
        for (const auto& part : parts)
            if (component == part.name)
                return v(double(part.kopecks) / 100);
        return {};
    }
    case 'c':
    case 'm':
    case 'p': {
        // The amounts come back in whole kopecks and are divided by 100 on storing. Percentages
        // and amounts that are 0 leave their fields blank instead of storing a 0, since the tests
        // below require a positive value.
        const MaterialPrice m = materialPrice(p, mat);
        if (component == "C5_R")
            return v(double(m.estimate) / 100);
        if (component == "TN5_R")
            return v(double(m.release) / 100);
        // The transport and storage amounts as the position editor works
        // them out from their percentages, in its short form.
        if (component == "TR_R" && (p.trPercent > 0 || p.transport > 0))
            return v(double(m.transport) / 100, -1);
        if (component == "TR_PRC_R" && p.trPercent > 0)
            return v(p.trPercent, -1);
        if (component == "STORE_R" && p.storePrc > 0)
            return v(double(m.store) / 100, -1);
        return {};
    }
    case 'g':
        if (component == "C5_P")
            return v(rounding::halfAwayBinary(p.price * mat, 2));
        return {};
    default:
        return {};
    }
}

PriceValue plain(char kind, QByteArrayView field, const Position& p)
{
    // Gives the fields that exist once a position and not once a region. The figures are base
    // prices without any regional coefficient. A field not named here returns nothing and stays
    // blank. The order of the tests counts: a carriage rate is recognised by its machine before
    // the general case of a position that is no norm.
    auto v = [](double x, int decimals = 2) { return PriceValue{true, x, decimals}; };
    if (field == "C5_O")
        return v(p.price);
    // A machine has one machinist and burns diesel; a carriage norm has
    // neither (blank, as the program writes a 0).
    if (field == "TRUD_4")
        return kind == 'x' && p.role != Role::Machine ? kEmpty : v(1, 0);
    if (field == "DT_RASH" && p.role == Role::Machine)
        return v(kDieselPerHour, 1);
    if (kind != 'e' && kind != 'z' && kind != 't')
        return {};
    if (p.role != Role::Norm && p.machine >= 0)
        return field == "C3"                    ? v(p.price)
               : field == "C4"                  ? v(p.wage)
               : field == "C2" || field == "C5" ? v(0)
                                                : PriceValue{};
    if (p.role != Role::Norm)
        return field == "C5" ? v(p.price) : field == "C2" || field == "C3" || field == "C4" ? v(0) : PriceValue{};
    if (field == "C2")
        return v(rounding::halfAwayBinary(p.c2, 2));
    if (field == "C3")
        return v(rounding::halfAwayBinary(p.c3, 2));
    if (field == "C4")
        return v(rounding::halfAwayBinary(p.c4, 2));
    if (field == "C5")
        return v(rounding::halfAwayBinary(p.c5, 2));
    return {};
}

// A kind "4" base keeps the materials of its installation and repair rates
// ("z") in the plain C5, one for every region, as the program's closing
// writes them: with stored prices, those of the first region.
PriceValue storedPlainC5(char baseKind, char kind, QByteArrayView field, const Position& p, const Plan& plan,
                         const StoredPrices& stored)
{
    if (baseKind != '4' || kind != 'z' || field != "C5" || p.role != Role::Norm || plan.regions.isEmpty())
        return {};
    // Stored prices are looked up by the pair of position code and trimmed region code, the same
    // form of key that writePriceFile uses for the regional fields. When there is no entry, the
    // caller falls back to the unpriced sum from plain.
    const auto found = stored.find({p.code, plan.regions.front().rayon.trimmed()});
    if (found == stored.end())
        return {};
    return {true, rounding::halfAwayBinary(found->second[4], 2), 2};
}

void Writer::writePrices()
{
    // The kinds are the characters of a zero-terminated string, and each has its own price file.
    // The file is created even if no position has that kind.
    for (const char* k = schema::priceKinds; *k; ++k)
        writePriceFile(*k);
}

void Writer::writePriceFile(char kind)
{
    const schema::Table& table = *schema::priceTable(kind);
    QList<schema::Field> fields = table.fieldsFor(kindText(o.kind), o.withOptional);
    const int plainCount = int(fields.size());
    struct RegionalField {
        int region;
        QByteArray component;
    };
    // Describes the fields that follow the plain ones: entry i belongs to field plainCount + i.
    // addGroup extends this list and the field list in the same step, and the loop that writes the
    // rows depends on the two staying in parallel.
    std::vector<RegionalField> regional_;
    auto addGroup = [&](int region, const QList<schema::RegionComponent>& components, const schema::RegionFields& rf) {
        for (qsizetype i = 0; i < rf.fields.size(); ++i) {
            fields.append(rf.fields[i]);
            regional_.push_back({region, components[i].component});
        }
    };
    for (int r = 0; r < m_plan.regions.size(); ++r) {
        const QString code = m_plan.regions[r].rayon;
        const schema::RegionFields rf = schema::regionFields(table, schema::RegionCodes::same(code));
        if (!rf.ok())
            throw std::runtime_error(rf.error.toStdString());
        addGroup(r, table.regionGroup, rf);
    }
    // The calculation parameters of the enlarged norms, for the regions that
    // fit under the header's limit.
    if (kind == 'u' && (o.kind == 'G' || o.kind == 'M') && o.withOptional) {
        // Regions are added from the first on until one no longer fits or cannot be named, and
        // none is tried after that. The parameters are optional, so running out of room ends the
        // loop quietly, whereas too many ordinary price fields are an error below.
        for (int r = 0; r < m_plan.regions.size(); ++r) {
            const auto rf = schema::calcParamFields(schema::RegionCodes::same(m_plan.regions[r].rayon));
            if (!rf.ok() || fields.size() + rf.fields.size() > kMaxFields)
                break;
            addGroup(r, schema::calcParamComponents(), rf);
        }
    }
    // The limit works out as (65535 - 33) / 32 = 2046 descriptors. It has to be checked before the
    // table is created, as the header could not state the length of a longer list.
    if (fields.size() > kMaxFields)
        throw std::runtime_error("too many regions for the price file " + table.key.toStdString());

    const QHash<QByteArray, QString> energyUnits = {{"BENZ_KEI", u("кг")},
                                                    {"DT_KEI", u("кг")},
                                                    {"ELECT_KEI", u("кВт-ч")},
                                                    {"AIR_KEI", u("м3")},
                                                    {"HYDRA_KEI", u("кг")}};

    // This table is built directly and not through open, because its field list depends on the
    // regions, so the cancel check and the display of the path are repeated here.
    checkCancel();
    m_feedback.setText(table.place.path);
    TableWriter w(basePath(table.place.path), fields);
    for (const Position& p : m_plan.positions) {
        if (p.priceKind != kind)
            continue;
        w.append();
        // The first four fields are addressed by number and must be the key in the order letter,
        // collection, table, position. The loop over the remaining plain fields starts at 4 for
        // that reason.
        w.set(0, p.key.left(1));
        w.set(1, p.key.mid(1, 3));
        w.set(2, p.key.mid(4, 3));
        w.set(3, p.key.mid(7, 3));
        // Fields with a text of their own are handled first and skip the price lookup by continue.
        // The order counts where a name occurs twice: MAS takes the equipment mass when there is
        // one and the gross mass otherwise. A field whose text is missing either stays blank or
        // falls through to the price functions, which return nothing for unknown names.
        for (int i = 4; i < plainCount; ++i) {
            if (fields[i].name == "REP_KOD_TR") {
                if (!p.predstavitel.isEmpty())
                    w.setText(i, p.predstavitel);
                continue;
            }
            if (fields[i].name == "CLASS" && !p.cargoClass.isEmpty()) {
                w.set(i, p.cargoClass);
                continue;
            }
            if (fields[i].name == "MAS" && !p.equipmentMass.isEmpty()) {
                w.setText(i, p.equipmentMass);
                continue;
            }
            // A material's gross mass in MAS as well, as the position editor saves it.
            if (fields[i].name == "KTR" || fields[i].name == "MAS_B" || fields[i].name == "MAS") {
                const QString& text = fields[i].name == "KTR" ? p.ktr : p.massBrutto;
                if (!text.isEmpty())
                    w.setText(i, text);
                continue;
            }
            if (fields[i].name == "RAZRYAD" && !p.razryad.isEmpty()) {
                w.setText(i, p.razryad);
                continue;
            }
            if (fields[i].name == "MAS_N" && !p.massNetto.isEmpty()) {
                w.setText(i, p.massNetto);
                continue;
            }
            // The unit of the net mass is written only together with a net mass, while the unit of
            // the gross mass needs nothing but a unit in the plan.
            if ((fields[i].name == "MAS_KEI" || (fields[i].name == "MAS_N_KEI" && !p.massNetto.isEmpty())) &&
                !p.massKei.isEmpty()) {
                w.set(i, p.massKei);
                continue;
            }
            // The energies' standard units.
            if (kind == 'x' && energyUnits.contains(fields[i].name)) {
                w.set(i, m_plan.unitCode(energyUnits.value(fields[i].name)));
                continue;
            }
            if (fields[i].name == "STORE_PRC" && p.storePrc > 0) {
                w.set(i, packNumber(p.storePrc, fields[i].width, -1));
                continue;
            }
            // A stored C5 comes first and the figure from the plan is the fallback. Reversing the
            // order would let the drawn sum hide the stored price, since plain answers for C5 of a
            // norm in kind "z" too.
            PriceValue value = storedPlainC5(o.kind, kind, fields[i].name, p, m_plan, m_stored);
            if (!value.set)
                value = plain(kind, fields[i].name, p);
            if (value.set)
                w.set(i, packNumber(value.value, fields[i].width, value.decimals));
            else if (value.empty)
                w.set(i, packText("", fields[i].width));
        }
        for (size_t i = 0; i < regional_.size(); ++i) {
            const int field = plainCount + int(i);
            const Region& region = m_plan.regions[regional_[i].region];
            // The lookup is made for each regional field, so a position may have stored prices in
            // some regions and computed ones in others. A missing entry is passed as a null
            // pointer, which regional takes as "compute from the plan".
            const auto stored = m_stored.find({p.code, region.rayon.trimmed()});
            const PriceValue value = regional(kind, regional_[i].component, p, region, m_plan,
                                              stored == m_stored.end() ? nullptr : &stored->second, o.kind == 'M');
            if (value.set)
                w.set(field, packNumber(value.value, fields[field].width, value.decimals));
            else if (value.empty)
                w.set(field, packText("", fields[field].width));
        }
        w.post();
    }
}

void Writer::writeRegions()
{
    // The same region code fills several columns, and the price files derive their field names
    // from it, so the code written here is what connects a region to its price columns.
    auto w = open(TableId::Rayon);
    for (const Region& r : m_plan.regions) {
        w->append();
        w->setText("RAYON", r.rayon);
        w->setText("RAYON_X", r.rayon);
        w->setText("POYAS", r.rayon);
        w->setText("NAIM", r.name);
        w->setText("NAIM_W", r.name);
        w->setText("KOD_RAYON", r.kodRayon);
        w->setText("RAYON_S", r.rayon);
        w->setText("SRC_RAYON", r.kodRayon);
        w->setText("RAYON_BASE", r.rayonBase);
        w->setText("PERIOD_W", r.period);
        w->post();
    }
}

// The positions of each collection (the key's letter and collection), in
// the order of their keys: the first and the last.
struct CollectionSpan {
    // The pointers refer to elements of the vector given to collectionSpans. They are usable only
    // while that vector exists and is not resized.
    const Position* first = nullptr;
    const Position* last = nullptr;
};
std::vector<CollectionSpan> collectionSpans(const std::vector<Position>& positions,
                                            const std::function<bool(const Position&)>& takes)
{
    // The map is keyed by the letter and the three collection bytes, which both groups the
    // positions and puts the collections into key order. First and last are found by comparing
    // whole keys, so the positions need not be sorted beforehand. The predicate leaves out
    // positions before grouping, so a collection with none accepted does not appear.
    QMap<QByteArray, CollectionSpan> spans;
    for (const Position& p : positions) {
        if (!takes(p))
            continue;
        CollectionSpan& s = spans[p.key.left(4)];
        if (!s.first || p.key < s.first->key)
            s.first = &p;
        if (!s.last || s.last->key < p.key)
            s.last = &p;
    }
    return {spans.cbegin(), spans.cend()};
}

// The technical parts, one a collection, rates and resources alike: the
// collection of the first norm TT\tch_1.htm (1251) with a style sheet in its
// companion folder and its row of TT\tt.dbf anchored at the second section,
// then every other collection in the order of its key TT\tch_N.htm; each row
// from the first to the last code of its collection. Outside kind "M" no
// typed code names an equipment position ("О"): one row holds them all, from
// the last name code "Н999999" to the first price-list code "П0-0", the codes
// about the letter О.
void Writer::writeTechParts()
{
    // A plan without norms has no collection to describe first, so neither the folder nor the
    // table of technical parts is created.
    const auto norm = std::find_if(m_plan.positions.cbegin(), m_plan.positions.cend(),
                                   [](const Position& p) { return p.role == Role::Norm; });
    if (norm == m_plan.positions.cend())
        return;
    const QByteArray firstCollection = norm->key.left(4);
    struct Part {
        QString ot, do_, title;
    };
    const auto title = [](const QString& code) { return u("Техническая часть сборника ") + code.section(u'-', 0, 0); };
    std::vector<Part> parts;
    bool equipment = false;
    for (const CollectionSpan& s : collectionSpans(m_plan.positions, [](const Position&) { return true; })) {
        if (o.kind != 'M' && s.first->code.startsWith(u("О"))) {
            if (!std::exchange(equipment, true))
                parts.push_back({u("Н999999"), u("П0-0"), u("Техническая часть оборудования")});
            continue;
        }
        // A resource collection of kind "4" (its one position keyed as the
        // collection) takes every code of the collection.
        const bool kind4Resource = o.kind == '4' && s.first->role != Role::Norm;
        const Part part{s.first->code, kind4Resource ? s.last->code + u("-9999-9999") : s.last->code,
                        title(s.first->code)};
        // The collection of the first norm is put at the front, whatever its key, because part 0
        // becomes tch_1 with the style sheet and the anchor. The others keep the key order in
        // which they arrive.
        parts.insert(s.first->key.left(4) == firstCollection ? parts.begin() : parts.end(), part);
    }
    // Creates TT as well as the companion folder in one call; the style sheet, the pages and the
    // table below all need them.
    QDir().mkpath(basePath(QStringLiteral("TT\\tch_1.files")));
    const auto save = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + path.toStdString());
    };
    save(basePath(QStringLiteral("TT\\tch_1.files\\style.css")), "h2 { color: #003366; }\r\n");
    auto w = open(TableId::TechT);
    for (size_t i = 0; i < parts.size(); ++i) {
        const QString name = QStringLiteral("tch_%1").arg(i + 1);
        const QString style =
            i == 0 ? u("<link rel=\"stylesheet\" type=\"text/css\" href=\"tch_1.files/style.css\">") : QString();
        const QString html =
            u("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">") + style +
            u("<title>") + parts[i].title + u("</title></head><body><h1>") + parts[i].title +
            u("</h1><h2><a name=\"p1\">1. Общие положения</a></h2><p>Нормы сборника учитывают затраты на выполнение "
              "работ в нормальных условиях.</p><h2><a name=\"p2\">2. Правила применения</a></h2><p>При производстве "
              "работ в стесненных условиях к нормам применяются коэффициенты.</p></body></html>");
        // The page declares windows-1251 in its head, so the bytes have to be converted to that
        // code page here. Saving it in another encoding would contradict the declaration.
        save(basePath(QStringLiteral("TT\\") + name + QStringLiteral(".htm")), CodePage::toAnsi(html));
        w->append();
        w->setText("OT", parts[i].ot);
        w->setText("DO", parts[i].do_);
        w->setText("FILENAME", name + QStringLiteral(".doc"));
        w->setText("NAME", parts[i].title);
        // The value must equal the name of the second heading's anchor in the page text above.
        if (i == 0)
            w->set("LINK", "p2");
        w->post();
    }
}

// The overheads and profit of the unit rates (nrsp_00a.dbf, the variant every
// base lists): a row of group "0" a collection of rates, from its first key
// to its last, the same percentages in both column sets.
void Writer::writeNrSpRanges()
{
    auto w = open(TableId::NrSp);
    const auto rates = [](const Position& p) { return WResurs::IsKodGroupE(p.code); };
    for (const CollectionSpan& s : collectionSpans(m_plan.positions, rates)) {
        w->append();
        w->set("NUM", "0");
        // Runs twice, with an empty suffix for the lower bound and "_DO" for the upper, so the
        // same four slices go first to TIP, SBOR, TABL and POZ and then to TIP_DO, SBOR_DO,
        // TABL_DO and POZ_DO.
        for (const auto& [suffix, key] : {std::pair{"", s.first->key}, std::pair{"_DO", s.last->key}}) {
            const QByteArray end(suffix);
            w->set("TIP" + end, key.left(1));
            w->set("SBOR" + end, key.mid(1, 3));
            w->set("TABL" + end, key.mid(4, 3));
            w->set("POZ" + end, key.mid(7, 3));
        }
        for (const char* f : {"NR_S", "NR_R"})
            w->set(f, "95");
        for (const char* f : {"SP_S", "SP_R"})
            w->set(f, "50");
        w->post();
    }
}

void Writer::writeSmallTables()
{
    {
        auto w = open(TableId::VerRed);
        struct Edition {
            const char* red;
            const char* date;
            const char* note;
            const char* order;
        };
        const Edition editions[] = {
            {"1", "20040101", "Первоначальная редакция", "Приказ № 12"},
            {"2", "20090601", "Изменения и дополнения. Выпуск 1", "Приказ № 207"},
            {"3", "20140301", "Изменения и дополнения. Выпуск 2", "Приказ № 31/пр"},
        };
        for (const Edition& e : editions) {
            w->append();
            w->set("RED", packText(e.red, w->width(w->field("RED"))));
            w->set("DATE", e.date);
            w->setText("PRIM", u(e.note));
            w->setText("SHORT_NAME", u(e.order));
            w->post();
        }
    }
    {
        // The price types of the price kinds 1 to 5, by their first letters.
        auto w = open(TableId::TipRes);
        const char* const types[][2] = {{"Г", "Затраты труда рабочих-строителей"},
                                        {"Ж", "Затраты труда машинистов"},
                                        {"И", "Машины и механизмы"},
                                        {"М", "Материальные ресурсы"},
                                        {"Т", "Транспортировка грунта"}};
        for (const auto& t : types) {
            w->append();
            w->setText("TIP_CENA", u(t[0]));
            w->setText("NAIM", u(t[1]));
            w->post();
        }
    }
    {
        // The base's copy of the determinants.
        const schema::Table& t = schema::table(TableId::Opred);
        // The main place of this table is the dictionary, its first additional place the copy in
        // the base. An empty table in this base's own layout is created first and the rows are
        // moved into it, so the copy may have fewer fields than the dictionary, which is always
        // written with the optional ones.
        const QString path = basePath(t.alsoAt.first().path);
        createEmptyTable(path, layout(TableId::Opred));
        dbf::Table source, target;
        source.SetDatabaseName(QFileInfo(dictPath(t.place.path)).absolutePath());
        source.SetTableName(QFileInfo(dictPath(t.place.path)).fileName());
        target.SetDatabaseName(QFileInfo(path).absolutePath());
        target.SetTableName(QFileInfo(path).fileName());
        dbf::BatchMove move;
        move.Source = &source;
        move.Destination = &target;
        move.Execute();
        target.Close();
        stampHeaderDate(path);
    }
    // Each base has this table, empty at first. The history or the planted faults, when asked for,
    // are written later in run with the same layout.
    createEmptyTable(basePath(schema::table(TableId::RZamena).place.path), layout(TableId::RZamena));
    writePriceTypeRanges();
}

// The price types of resource codes: ranges of decomposed codes (the letter,
// the collection in six characters, the table in five), by the kind's labour
// collections; machines И, materials and price lists М, transport Т; ABC
// codes of kind "4" are materials.
void Writer::writePriceTypeRanges()
{
    struct Range {
        const char* tip;
        const char* sbor;
        const char* sborDo;
        const char* type;
    };
    static const char* const kLowest = "      ";
    static const char* const kHighest = "999999";
    // The bounds are compared as text, so the collection numbers are right-aligned: "   999" sorts
    // before "  1000" because a blank comes before a digit. In kind "G" labour collections up to
    // 999 are type Г and those from 1000 on Ж. In kind "M" the border lies between " 1   1" and "
    // 1   2". The two ranges of a letter must meet without overlapping, or a code would have two
    // types.
    const std::vector<Range> ranges =
        o.kind == '4'   ? std::vector<Range>{{"А", kLowest, kHighest, "М"}, {"С", kLowest, kHighest, "М"}}
        : o.kind == 'M' ? std::vector<Range>{{"З", kLowest, " 1   1", "Г"}, {"З", " 1   2", kHighest, "Ж"},
                                             {"Х", kLowest, kHighest, "И"}, {"С", kLowest, kHighest, "М"},
                                             {"П", kLowest, kHighest, "М"}, {"Т", kLowest, kHighest, "Т"}}
                        : std::vector<Range>{{"З", kLowest, "   999", "Г"}, {"З", "  1000", "  9999", "Ж"},
                                             {"Х", kLowest, kHighest, "И"}, {"С", kLowest, kHighest, "М"},
                                             {"П", kLowest, kHighest, "М"}, {"Т", kLowest, kHighest, "Т"}};
    auto w = open(TableId::RPotreb);
    for (const Range& r : ranges) {
        w->append();
        w->setText("TIP", u(r.tip));
        w->setText("SBOR", QString::fromLatin1(r.sbor));
        w->setText("TABL", QStringLiteral("     "));
        w->setText("TIP_DO", u(r.tip));
        w->setText("SBOR_DO", QString::fromLatin1(r.sborDo));
        // Five times the last letter of the alphabet serves as the upper bound of the table, with
        // five blanks as the lower one, so a range is limited by its collection alone.
        w->setText("TABL_DO", u("яяяяя"));
        w->setText("TIP_CENA", u(r.type));
        w->setText("STATUS", QStringLiteral("*"));
        w->post();
    }
}

// The material of kind "4" in the ABC price file, where the resource parts'
// pricing reads every line: its estimate price in every region.
void Writer::writeKind4ResourcePrices(TableWriter& w, int plainCount)
{
    for (const int i : m_plan.materials) {
        const Position& pos = m_plan.positions[size_t(i)];
        // The rows go into the table that already holds the ABC codes. The field number plainCount
        // + r assumes one price field for each region, appended in the order of the plan's
        // regions.
        w.append();
        w.set("TIP", pos.key.left(1));
        w.set("SBOR", pos.key.mid(1, 3));
        for (int r = 0; r < m_plan.regions.size(); ++r)
            w.set(plainCount + r, packNumber(double(materialPrice(pos, m_plan.regions[r].kMat).estimate) / 100, 3));
        w.post();
    }
}

void Writer::writeKind4Tables()
{
    const QByteArray letter = CodePage::toOem(u("А"));
    Random rnd = Random::stream(o.seed, 3);
    {
        const schema::Table& t = schema::table(TableId::ZPozA);
        QList<schema::Field> fields = layout(TableId::ZPozA);
        // Adds the price fields region by region in the plan's order. The rows below address them
        // as plainCount + r, which holds as long as the table's regional group consists of a
        // single field.
        for (const Region& r : m_plan.regions)
            fields += schema::regionFields(t, schema::RegionCodes::same(r.rayon)).fields;
        TableWriter w(basePath(t.place.path), fields);
        const int plainCount = int(layout(TableId::ZPozA).size());
        for (const AbcCode& a : m_plan.abc) {
            w.append();
            w.set("TIP", letter);
            w.set("SBOR", a.sbor);
            for (int r = 0; r < m_plan.regions.size(); ++r)
                w.set(plainCount + r, packNumber(a.price * m_plan.regions[r].kMat, 3));
            w.post();
        }
        writeKind4ResourcePrices(w, plainCount);
    }
    {
        auto w = open(TableId::Zona);
        for (const Zone& z : m_plan.zones) {
            w->append();
            w->setText("RAYON", QLatin1Char(' ') + m_plan.regions[z.region].rayon);
            w->setText("ZONA", z.code);
            w->setText("NAIM", z.name);
            w->setText("NAIM_W", z.name);
            w->post();
        }
    }
    for (const Zone& z : m_plan.zones) {
        checkCancel();
        // The file name joins the region code and the upper-case zone code with a hyphen. It is
        // written for each zone of the plan, with a cancel check before each file.
        const QString path = basePath(QStringLiteral("ZON\\") + m_plan.regions[z.region].rayon + QLatin1Char('-') +
                                      z.code.toUpper() + QStringLiteral(".dbf"));
        TableWriter w(path, layout(TableId::ZonaPrices));
        for (const AbcCode& a : m_plan.abc) {
            w.append();
            w.set("TIP", letter);
            w.set("SBOR", a.sbor);
            w.set("SBOR_DO", a.sbor);
            // An ABC code gets an index between 0.9 and 1.3, drawn separately in each zone. The
            // lower and upper collection of the row are the same, so it applies to that one code.
            w.set("INDEX_1", packNumber(rnd.range(0.9, 1.3), 3));
            w.post();
        }
        // The material at its price in every zone.
        for (const int i : m_plan.materials) {
            const Position& pos = m_plan.positions[size_t(i)];
            w.append();
            w.set("TIP", pos.key.left(1));
            w.set("SBOR", pos.key.mid(1, 3));
            w.set("SBOR_DO", pos.key.mid(1, 3));
            w.set("INDEX_1", packNumber(1, 3));
            w.post();
        }
    }
    {
        // Positions of every third table take the composition of the first
        // table of their collection.
        auto w = open(TableId::N84_91);
        const int width = w->width(w->field("N_84"));
        QHash<QByteArray, int> firstTable; // collection identifier -> table node
        QHash<QByteArray, int> tableNumber;
        // For each node the index of the table whose composition its positions take, or -1 when
        // they keep their own.
        std::vector<int> mapped(m_plan.nodes.size(), -1);
        QHash<QByteArray, QByteArray> sectionParent;
        // Relies on the plan listing a section before its tables, since the parent of a section
        // must be known when its tables are met. Tables are counted from 0 within a collection:
        // number 0 is remembered as the first, and numbers 2, 5, 8 and so on are pointed at it.
        // Numbers 0 and 1 never are.
        for (size_t i = 0; i < m_plan.nodes.size(); ++i) {
            const Node& n = m_plan.nodes[i];
            if (n.vid == 'R')
                sectionParent.insert(n.id, n.ded);
            if (n.vid != 'T')
                continue;
            const QByteArray collection = sectionParent.value(n.ded);
            const int number = tableNumber[collection]++;
            if (number == 0)
                firstTable.insert(collection, int(i));
            else if (number % 3 == 2)
                mapped[i] = firstTable.value(collection);
        }
        for (const Position& p : m_plan.positions) {
            const int target = mapped[size_t(p.node)];
            if (target < 0)
                continue;
            const Node& t = m_plan.nodes[size_t(target)];
            w->append();
            // The old code is the position's key brought to the width of the field, and the new
            // one the letter, collection and table of the target, without a position part.
            w->set("N_84", commondll::setDlina(p.key, width));
            w->set("N_91", t.tip + t.sbor + t.tabl);
            w->post();
        }
    }
}

void Writer::writeMtsnTables()
{
    {
        auto w = open(TableId::NpzGm);
        // Six years with two halves each give 12 rows. The first covers months 01 to 06 of 1998
        // with both indexes at 1.000 and names the file I1998_1; the last, the second half of
        // 2003, has 1 + 5 * 0.12 + 0.05 = 1.650 and 1 + 5 * 0.09 + 0.04 = 1.490.
        for (int year = 1998; year <= 2003; ++year) {
            for (int half = 0; half < 2; ++half) {
                w->append();
                w->setText("GOD_OT", QString::number(year));
                w->setText("MES_OT", QString::number(half * 6 + 1).rightJustified(2, QLatin1Char('0')));
                w->setText("GOD_DO", QString::number(year));
                w->setText("MES_DO", QString::number(half * 6 + 6).rightJustified(2, QLatin1Char('0')));
                w->setText("I_FILE", QStringLiteral("I%1_%2").arg(year).arg(half + 1));
                w->setText("H15", QString::fromLatin1(numberText(1.0 + (year - 1998) * 0.12 + half * 0.05, 3)));
                w->setText("H16", QString::fromLatin1(numberText(1.0 + (year - 1998) * 0.09 + half * 0.04, 3)));
                w->post();
            }
        }
    }
    // The index coefficients: one range per resource collection, from its
    // first resource to its last, each of K2..K5 between 0.85 and 1.25; the
    // period that holds January 1998 gets its index file.
    {
        std::vector<QByteArray> keys;
        for (const Position& p : m_plan.positions)
            if (p.role != Role::Norm)
                keys.push_back(p.key);
        std::sort(keys.begin(), keys.end());
        Random rnd = Random::stream(o.seed, 5);
        auto w = open(TableId::MtsnKoef);
        // The loop has no step clause: the inner loop extends last to the end of the keys that
        // share their first four bytes, and i continues after it. That works because the keys are
        // sorted, which puts a collection's keys next to each other. A collection with a single
        // resource gets a range that starts and ends at the same key.
        for (size_t i = 0; i < keys.size();) {
            size_t last = i;
            while (last + 1 < keys.size() && keys[last + 1].left(4) == keys[i].left(4))
                ++last;
            w->append();
            const QByteArray& from = keys[i];
            const QByteArray& to = keys[last];
            w->set("TIP", from.left(1));
            w->set("SBOR", from.mid(1, 3));
            w->set("TABL", from.mid(4, 3));
            w->set("POZ", from.mid(7, 3));
            w->set("TIP_DO", to.left(1));
            w->set("SBOR_DO", to.mid(1, 3));
            w->set("TABL_DO", to.mid(4, 3));
            w->set("POZ_DO", to.mid(7, 3));
            for (const char* k : {"K2", "K3", "K4", "K5"})
                w->set(k, packNumber(double(rnd.between(85, 125)) / 100.0, 3));
            w->post();
            i = last + 1;
        }
    }
    {
        const schema::Table& t = schema::table(TableId::MtsnPeriod);
        // The object is constructed and dropped without a row, so the file has its layout but no
        // records. Its name must match the I_FILE value of the first row written above.
        TableWriter w(basePath(QStringLiteral("Ind\\I1998_1.dbf")), t.fieldsFor(kindText(o.kind), o.withOptional));
    }
    {
        auto w = open(TableId::Okp0000);
        for (const Position& p : m_plan.positions) {
            if (p.okp.isEmpty())
                continue;
            QString unitName;
            for (const Unit& unit : m_plan.units)
                if (unit.code == p.kei)
                    unitName = unit.name;
            w->append();
            // The dictionary row keeps the first five bytes of the code, whereas the position
            // itself stores the code in full. Positions without a code have no row.
            w->set("KOD_OKP", p.okp.left(5));
            w->setText("NAIM", p.name);
            w->set("KEI", p.kei);
            w->setText("ED_IZ", unitName);
            w->post();
        }
    }
}

// The ranks of machine operators: row К/1 the hourly tariff of ranks 1 to 10
// (the rank's coefficient times the first-rank rate of the first region), row
// К/2 the coefficients, then the first machines with their operators by rank
// and the totals. Then what the check of the table finds: the fifth machine
// with no rank given, the sixth without operators ("0"), and a row of a
// machine the base lacks. Statuses DA_NET: "Д", "Д", "Н", then blank.
void Writer::writeMachineRanks()
{
    static const double coefficients[] = {1.0, 1.085, 1.186, 1.339, 1.542, 1.796, 1.9, 2.0, 2.1, 2.2};
    // The first-rank tariff is rounded to kopecks before the coefficients are applied, and the
    // wages further down are built on the same rounded figure. Without any region the coefficient
    // 1 is used.
    const double first =
        rounding::halfAwayBinary(m_plan.rate * (m_plan.regions.isEmpty() ? 1.0 : m_plan.regions[0].kLab), 2);
    auto w = open(TableId::MehRzrd);
    // Takes the index of the rank, which is one less than the rank: 0 gives "R01" and 9 gives
    // "R10". Crew lines hold the rank itself and subtract 1 before they come here.
    auto rank = [](int n) { return QByteArray("R") + QByteArray::number(n + 1).rightJustified(2, '0'); };
    const QByteArray k = CodePage::toOem(u"К");
    for (const char* row : {"1", "2"}) {
        w->append();
        w->set("TIP", k);
        w->set("SBOR", QByteArray(row) + "  ");
        for (int n = 0; n < 10; ++n) {
            const double c = coefficients[n];
            // With a first-rank tariff of 10.00, the field of rank 3 holds 11.86 in the first row
            // and 1.186 in the second.
            w->set(rank(n), row[0] == '1' ? numberText(rounding::halfAwayBinary(c * first, 2), 2) : numberText(c, 3));
        }
        if (row[0] == '1')
            w->set("TRUD_4", "1");
        w->post();
    }
    // Leaves the new record unposted, so that the caller can add ranks and totals; each caller has
    // to post it before the next append.
    auto machineRow = [&](const QByteArray& key, const QString& code, const char* status) {
        w->append();
        w->set("TIP", key.left(1));
        w->set("SBOR", key.mid(1, 3));
        w->set("TABL", key.mid(4, 3));
        w->set("POZ", key.mid(7, 3));
        w->setText("NORM", code);
        w->setText("DA_NET", QString::fromUtf8(status));
    };
    // Operators by rank of the first machines, their crews: one of rank 5;
    // one of rank 4 and one of rank 6; two of rank 3.
    const char* const statuses[] = {"Д", "Д", "Н"};
    for (size_t i = 0; i < std::size(statuses) && i < m_plan.machines.size(); ++i) {
        const Position& p = m_plan.positions[size_t(m_plan.machines[i])];
        machineRow(p.key, p.code, statuses[i]);
        int number = 0;
        double wage = 0;
        for (const CrewLine& line : p.crew) {
            const int n = line.rank - 1;
            w->set(rank(n), QByteArray::number(line.count));
            number += line.count;
            // The tariff of the rank is rounded first and then the line's amount, so the wage
            // agrees with the tariffs in row К/1. With a first-rank tariff of 10.00, one operator
            // of rank 4 and one of rank 6 give 13.39 + 17.96 = 31.35.
            wage += rounding::halfAwayBinary(line.count * rounding::halfAwayBinary(coefficients[n] * first, 2), 2);
        }
        for (const char* f : {"TRUD_4", "TR4_RZRD", "TR4_FER"})
            w->set(f, QByteArray::number(number));
        w->set("C4_00_B", numberText(wage, 2));
        w->post();
    }
    // The rows below need a fifth and a sixth machine. With fewer, the row of the machine missing
    // from the base is left out as well.
    if (m_plan.machines.size() < 6)
        return;
    for (size_t i : {size_t(4), size_t(5)}) {
        const Position& p = m_plan.positions[size_t(m_plan.machines[i])];
        machineRow(p.key, p.code, "");
        if (i == 5)
            w->set("TRUD_4", "0");
        w->post();
    }
    // A machine code the plan does not hold: the last machine's with its
    // last number made all nines and counted down to a free one.
    QSet<QString> taken;
    for (const Position& p : m_plan.positions)
        taken.insert(p.code);
    const QString last = m_plan.positions[size_t(m_plan.machines.back())].code;
    // At most four digits after the last hyphen are replaced. For a code ending in "-0012" the
    // search starts at 9999 and goes down to the first code the plan does not use, keeping the
    // length so that the code still parses like its neighbour.
    const int digits = int(qMin<qsizetype>(4, last.size() - last.lastIndexOf(u'-') - 1));
    for (int n = int(std::pow(10, digits)) - 1; n > 0; --n) {
        const QString code = last.left(last.size() - digits) + QString::number(n).rightJustified(digits, u'0');
        if (taken.contains(code))
            continue;
        // The free code is taken apart and packed by the same rules as a typed one, because the
        // row needs a key as well as the text. If the code cannot be parsed, the search ends and
        // no such row is written.
        const auto parts = commondll::razlNorm(CodePage::toOem(code), o.kind, {false, o.code2022 && o.kind == 'G'});
        const auto key = parts && !parts->subtype.isEmpty() ? commondll::upakNorm(parts->text, o.kind) : std::nullopt;
        if (!key)
            break;
        machineRow(*key, code, "");
        w->set(rank(4), "1");
        w->set("TRUD_4", "1");
        w->post();
        break;
    }
}

// The side tables of the enlarged norms (У): limited other expenses (one
// group of three alternatives and one of two), technical indicators,
// constructive elements whose text runs over two NAIMTECH parts, and other
// resources of each kind. Their dictionaries (the catalogue of expenses and
// the templates of the indicator tables) are written when missing.
void Writer::writeUkrupTables()
{
    writeUkrupDictionaries();
    QDir().mkpath(basePath(QStringLiteral("UKRUP")));
    std::vector<const Position*> norms;
    for (const Position& p : m_plan.positions)
        if (p.priceKind == 'u' && p.role == Role::Norm)
            norms.push_back(&p);
    // The blocks below share this stream in the order in which they stand. An extra draw in the
    // limited expenses would change the indicators and the other resources of the same seed.
    Random rnd = Random::stream(o.seed, 4);
    auto key = [](TableWriter& w, const Position& p) {
        w.set("TIP", p.key.left(1));
        w.set("SBOR", p.key.mid(1, 3));
        w.set("TABL", p.key.mid(4, 3));
        w.set("POZ", p.key.mid(7, 3));
    };
    auto text = [](double value) { return QString::fromLatin1(amountText(value)); };
    {
        auto w = open(TableId::Limit);
        struct Row {
            const char* id;
            const char* name;
            const char* unit;
            double value;
            const char* unitTek;
            double valueTek;
            const char* group;
            bool chosen;
        };
        const Row rows[] = {
            {"0008", "Затраты на строительство титульных временных зданий и сооружений", "%", 2.5, "%", 2.5, "", false},
            {"0011", "Дополнительные затраты при производстве работ в зимнее время (I зона)", "%", 1.2, "%", 1.2, "1",
             true},
            {"0011", "Дополнительные затраты при производстве работ в зимнее время (II зона)", "%", 1.5, "%", 1.5, "1",
             false},
            {"0011", "Дополнительные затраты при производстве работ в зимнее время (III зона)", "%", 1.8, "%", 1.8, "1",
             false},
            {"0014", "Резерв средств на непредвиденные работы и затраты", "%", 2, "%", 2, "2", false},
            {"0014", "Резерв средств на непредвиденные работы и затраты (реконструкция)", "%", 3, "%", 3, "2", true},
            {"0019", "Затраты на проектно-изыскательские работы", "руб.", 200, "руб.", 300, "", false},
        };
        for (const Position* p : norms) {
            const double cost = 1000.0 + double(rnd.below(100000));
            for (const Row& r : rows) {
                w->append();
                key(*w, *p);
                w->setText("ID_LIMIT", u(r.id));
                w->setText("NAIM_W", u(r.name));
                w->setText("ED_IZ_W", u(r.unit));
                w->setText("LIMITVALUE", text(r.value));
                w->setText("LIMIT_FORM", text(r.value));
                // A percentage is applied to the cost drawn for the norm, while an amount in
                // roubles is taken as it is. For a cost of 10000 and 2.5 %, LIMIT_CALC is 250 and
                // LIMCAL_TEK, which multiplies the cost by 4.2 first, is 1050.
                const bool percent = QLatin1String(r.unit) == QLatin1String("%");
                w->setText("LIMIT_CALC", text(percent ? cost * r.value / 100 : r.value));
                w->setText("EDIZ_TEK_W", u(r.unitTek));
                w->setText("LIMVAL_TEK", text(r.valueTek));
                w->setText("LIMFRM_TEK", text(r.valueTek));
                w->setText("LIMCAL_TEK", text(percent ? cost * 4.2 * r.valueTek / 100 : r.valueTek));
                w->setText("GRUPPA", u(r.group));
                w->setText("DA_NET", r.chosen ? u("*") : QString());
                w->post();
            }
        }
    }
    {
        auto w = open(TableId::NcsCenaNb);
        for (const Position* p : norms) {
            // The rows that follow are built from this cost and the area, so they agree with each
            // other: the second value column is 4.2 times the first, written partly as a finished
            // product, 0.04 * 4.2 = 0.168 and 0.1 * 4.2 = 0.42.
            const double cost = 5000.0 + double(rnd.below(5000000));
            const double area = 100.0 + double(rnd.below(5000));
            const struct {
                const char* id;
                const char* label;
                QString value, valueTek;
                bool mark;
            } rows[] = {
                {"0001", "Объект строительства", {}, {}, false},
                {"0002", "Продолжительность строительства, мес.", text(double(6 + rnd.below(18))), {}, false},
                {"0003", "Стоимость строительства объекта", text(cost), text(cost * 4.2), false},
                {"0004", "в том числе проектно-изыскательские работы", text(cost * 0.04), text(cost * 0.168), false},
                {"0005", "1 м2 общей площади", text(area), {}, true},
                {"0006", "Стоимость на 1 м2 общей площади", text(cost / area), text(cost * 4.2 / area), true},
                {"0011", "в том числе стоимость оборудования", text(cost * 0.1), text(cost * 0.42), false},
                {"0016", "Количество", text(area), {}, false},
                {"0020", "Параметр", u("ПС-1"), {}, false},
            };
            int nn = 0;
            for (const auto& r : rows) {
                w->append();
                key(*w, *p);
                w->setText("ID", u(r.id));
                w->setText("NN", QString::number(++nn));
                w->setText("NN_PTM", QString::number(nn));
                // The first row carries the name of the norm, cut to 200 characters, in place of
                // its label. The identifiers have gaps, so NN is a separate running number that
                // starts at 1 for each norm.
                w->setText("POKAZATEL", qstrcmp(r.id, "0001") == 0 ? p->name.left(200) : u(r.label));
                w->setText("VALUE", r.value);
                w->setText("VALUE_TEK", r.valueTek);
                w->setText("DA_NET", r.mark ? u("*") : QString());
                w->post();
            }
        }
    }
    {
        auto w = open(TableId::NcsNb);
        const int width = w->width(w->field("NAIMTECH"));
        const char* const elements[][3] = {
            {"Фундаменты", "Железобетонные монолитные ленточные фундаменты на естественном основании", "12.5"},
            {"Стены наружные",
             "Кирпичные стены толщиной 510 мм с утеплением минераловатными плитами толщиной 100 мм, облицовкой "
             "лицевым кирпичом и устройством вентилируемого зазора; оконные проёмы с перемычками из сборных "
             "железобетонных элементов, армированные кладочной сеткой через каждые четыре ряда кладки по высоте "
             "этажа",
             "24.0"},
            {"Кровля", "Плоская рулонная из наплавляемых материалов в два слоя", "8.3"},
        };
        for (const Position* p : norms) {
            int nn = 0;
            for (const auto& e : elements) {
                // The text is cut at blanks to the width of NAIMTECH and spread over up to four
                // fields; a fifth piece would be left out. The other three fields are assumed to
                // be at least as wide as the first.
                const QStringList parts = splitName(u(e[1]), width);
                w->append();
                key(*w, *p);
                w->setText("NN", QString::number(++nn));
                w->setText("NAIM", u(e[0]));
                const char* const names[] = {"NAIMTECH", "NAIMTECH2", "NAIMTECH3", "NAIMTECH4"};
                for (int i = 0; i < parts.size() && i < 4; ++i)
                    w->setText(names[i], parts[i]);
                w->setText("PROCENT", QString::fromLatin1(e[2]));
                w->setText("ID", QStringLiteral("%1").arg(nn, 4, 10, QLatin1Char('0')));
                w->setText("VID", QStringLiteral("1"));
                w->post();
            }
        }
    }
    {
        auto w = open(TableId::Prochie);
        const int width = w->width(w->field("NAIM_W1"));
        auto unitName = [this](const QByteArray& kei) {
            for (const Unit& unit : m_plan.units)
                if (unit.code == kei)
                    return unit.name;
            return QString();
        };
        auto put = [&](const Position& norm, const Position& r, double rash, bool oborud) {
            w->append();
            key(*w, norm);
            w->setText("KOD_R", r.code);
            w->setText("RASH", text(rash));
            w->setText("ED_IZ_W", unitName(r.kei));
            w->setText("C1", text(r.price));
            w->setText("C2", r.wage > 0 ? text(r.wage) : QString());
            w->set("OPR", QByteArray(1, r.opr));
            w->setText("IS_OBORUD", oborud ? u("*") : QString());
            const char* const names[] = {"NAIM_W1", "NAIM_W2", "NAIM_W3", "NAIM_W4"};
            // The name is cut by length into up to four parts, also within a word. Past the end of
            // the name mid gives an empty text, so the unused fields are set to nothing.
            for (int i = 0; i < 4; ++i)
                w->setText(names[i], r.name.mid(i * width, width));
            w->post();
        };
        // Needs a list that is not empty, which the callers below check first; an empty one would
        // leave nothing to index.
        auto any = [&](const std::vector<int>& from) -> const Position& {
            return m_plan.positions[size_t(from[size_t(rnd.below(qint64(from.size())))])];
        };
        for (const Position* p : norms) {
            if (!m_plan.materials.empty()) {
                put(*p, any(m_plan.materials), 0.5 + double(rnd.below(100)) / 10, false);
                put(*p, any(m_plan.materials), 1, true);
            }
            if (!m_plan.machines.empty())
                put(*p, any(m_plan.machines), 0.1 + double(rnd.below(50)) / 10, false);
            if (!m_plan.workers.empty())
                put(*p, any(m_plan.workers), 1 + double(rnd.below(200)) / 10, false);
        }
    }
}

// The crews (Zveno\): professions, two crews, and the duration of the first
// norm's work done by the first crew.
void Writer::writeCrews()
{
    QDir().mkpath(basePath(QStringLiteral("Zveno")));
    {
        auto w = open(TableId::Prof);
        const char* const names[] = {"Монтажник", "Машинист крана", "Электросварщик"};
        for (int i = 0; i < 3; ++i) {
            w->append();
            w->set("ID_PROF", QByteArray::number(i + 1).rightJustified(3, '0'));
            w->setText("NAIM", QString::fromUtf8(names[i]));
            w->post();
        }
    }
    {
        auto w = open(TableId::Zveno);
        // The profession numbers must occur among the rows written just above. The shares of a
        // crew add up to 1: 0.4 and 0.6 in the first, 1 in the second.
        const struct {
            const char* kod;
            const char* prof;
            const char* kol;
            const char* udelVes;
        } members[] = {{"1", "001", "2", "0.4"}, {"1", "002", "3", "0.6"}, {"2", "003", "1", "1"}};
        for (const auto& m : members) {
            w->append();
            w->setText("KOD_ZVENA", QString::fromLatin1(m.kod));
            w->set("ID_PROF", m.prof);
            w->setText("KOL", QString::fromLatin1(m.kol));
            w->setText("UDEL_VES", QString::fromLatin1(m.udelVes));
            w->post();
        }
    }
    auto w = open(TableId::JobTime);
    // The loop ends at the first norm, which gets the single row of this table. A plan without
    // norms leaves it empty.
    for (const Position& p : m_plan.positions) {
        if (p.role != Role::Norm)
            continue;
        w->append();
        w->set("TIP", p.key.left(1));
        w->set("SBOR", p.key.mid(1, 3));
        w->set("TABL", p.key.mid(4, 3));
        w->set("POZ", p.key.mid(7, 3));
        w->setText("KOD_ZVENA", QStringLiteral("1"));
        w->set("ALL_TIME", "2.5");
        w->post();
        break;
    }
}

// The transport calculations: three a region on the demo base, fifty on a
// large one.
void Writer::writeTransportCalcs()
{
    checkCancel();
    QStringList representatives;
    // The first 50 materials are enough, as the calculations go through the list again from its
    // start when they run out of codes.
    for (int m : m_plan.materials) {
        representatives << m_plan.positions[size_t(m)].code;
        if (representatives.size() == 50)
            break;
    }
    // The qualified name is required: inside the class the member of the same name hides the free
    // function, and the call would not find the one with parameters.
    basegen::writeTransportCalcs(m_base, m_plan.regions, representatives,
                                 transportCalcsPerRegion(m_plan.positions.size()), o.withOptional, o.code2022);
}

void Writer::writeUkrupDictionaries()
{
    // The existence of the catalogue file alone decides; its content is not examined. The table is
    // written with its full field list, independent of the base's kind and options, because the
    // installation shares it between bases.
    const QString catalogue = dictPath(schema::table(TableId::LimitZtr).place.path);
    if (!QFileInfo::exists(catalogue)) {
        QDir().mkpath(QFileInfo(catalogue).absolutePath());
        TableWriter w(catalogue, schema::table(TableId::LimitZtr).fields);
        const char* const rows[][6] = {
            {"0011", "Дополнительные затраты при производстве работ в зимнее время (IV зона)", "%", "2.1", "%", "2.1"},
            {"0011", "Дополнительные затраты при производстве работ в зимнее время (V зона)", "%", "2.4", "%", "2.4"},
            {"0014", "Резерв средств на непредвиденные работы и затраты (особо сложные объекты)", "%", "3", "%", "3"},
            {"0019", "Затраты на проектно-изыскательские работы (по индексу)", "руб.", "200", "индекс", "1.5"},
            {"0019", "Затраты на проектно-изыскательские работы (по сметной стоимости)", "руб.", "200", "руб.", "300"},
            {"0019", "Затраты на проектно-изыскательские работы (в процентах)", "%", "4", "%", "4"},
        };
        for (const auto& r : rows) {
            w.append();
            w.setText("ID", u(r[0]));
            w.setText("NAIM_W", u(r[1]));
            w.setText("ED_IZ_W", u(r[2]));
            w.setText("LIMITVALUE", u(r[3]));
            w.setText("LIMIT_FORM", u(r[3]));
            w.setText("EDIZ_TEK_W", u(r[4]));
            w.setText("LIMVAL_TEK", u(r[5]));
            w.setText("LIMFRM_TEK", u(r[5]));
            w.setText("OBOSNOV_W", u("Сборник НЦС, раздел 1"));
            w.post();
        }
    }
    // The template of the indicators: the catalogue of codes with blank keys.
    const QString cena = dictPath(schema::table(TableId::NcsCenaNb).alsoAt.first().path);
    if (!QFileInfo::exists(cena)) {
        TableWriter w(cena, schema::table(TableId::NcsCenaNb).fields);
        // The identifiers are the ones writeUkrupTables uses for the indicators of a norm, so a
        // row of the template can be matched with a row of the base. A change to one list has to
        // be made in the other.
        const char* const codes[][2] = {
            {"0001", "Объект строительства"},
            {"0002", "Продолжительность строительства, мес."},
            {"0003", "Стоимость строительства объекта"},
            {"0004", "в том числе проектно-изыскательские работы"},
            {"0005", "Натуральный показатель 1"},
            {"0006", "Стоимость на единицу показателя 1"},
            {"0011", "в том числе стоимость оборудования"},
            {"0016", "Количество"},
            {"0020", "Параметр"},
        };
        int nn = 0;
        for (const auto& c : codes) {
            w.append();
            w.setText("ID", u(c[0]));
            w.setText("NN", QString::number(++nn));
            w.setText("POKAZATEL", u(c[1]));
            w.post();
        }
    }
    const QString tx = dictPath(schema::table(TableId::NcsNb).alsoAt.first().path);
    if (!QFileInfo::exists(tx))
        createEmptyTable(tx, schema::table(TableId::NcsNb).fields);
}

void Writer::writeNbIni()
{
    const QString path = m_base + QStringLiteral("/nb.ini");
    WIniFile ini;
    // Each key known to the schema is written, so the file states the defaults explicitly. The
    // value "1" replaces the default for the carriage key in the 2022 code mode and, with
    // ownModes, for three keys of the Calculation section. A failed write throws, and run then
    // removes the base. The file also marks the folder as a base for prepareFolder.
    for (const schema::IniKey& key : schema::nbIniKeys()) {
        const bool calc = key.section == u"Calculation";
        const bool mode2022 = o.code2022 && calc && key.key == u"KodPerevozki2022";
        const bool own =
            o.ownModes && calc &&
            (key.key == u"KodRemontSbornik_GESN" || key.key == u"KodPerevozki2022" || key.key == u"BUR_MatProchie");
        if (!ini.WriteString(path, key.section, key.key, mode2022 || own ? QStringLiteral("1") : key.defaultValue))
            throw std::runtime_error("cannot write " + path.toStdString());
    }
}

// SM_R\instal.dbf lists the base ("b"), the dictionaries folder ("d") and the
// backup root ("B"); a row of the same folder is rewritten in place.
void Writer::writeInstallation()
{
    const QString smr = m_root + QStringLiteral("/SM_R");
    for (const char* folder : {"RAB/DOC", "RAB/SBOR_PRN", "RAB/NULL/UNDO_NB"})
        QDir().mkpath(smr + QLatin1Char('/') + QLatin1String(folder));
    QDir().mkpath(m_root + QLatin1Char('/') + QLatin1String(kBackups));

    const schema::Table& t = schema::table(TableId::Instal);
    const QString path = m_root + QLatin1Char('/') + StoredPath::toNative(t.place.path);
    // An installation table that is already there is kept with its layout and rows, since it may
    // list other bases. A new one is created with the optional fields.
    if (!QFileInfo::exists(path))
        createEmptyTable(path, t.fieldsFor(kindText(o.kind), true));

    const QString drive = QString(QChar(kInstallDrive)) + QStringLiteral(":\\");
    const QString name = !o.baseName.isEmpty() ? o.baseName
                         : o.kind == 'M'       ? u("Демонстрационная база МТСН")
                         : o.kind == '4'       ? u("Демонстрационная база ЕРЕР-84")
                                               : u("Демонстрационная база ГЭСН");
    struct Row {
        const char* vid;
        QString naim;
        QString dir;
        QString dop;
        QString baz;
    };
    // The first row describes the base just written: its kind goes to DOP and the first ten
    // characters of the folder name to BAZ_. The other two rows belong to the installation and
    // hold neither.
    const Row rows[] = {
        {"b", name, m_storedDir, kindText(o.kind), QFileInfo(m_base).fileName().left(10)},
        {"d", u("Справочники"), drive + QLatin1String(kDictionaries) + QLatin1Char('\\'), {}, {}},
        {"B", u("Путь для резервного копирования НБ"), drive + QLatin1String(kBackups) + QLatin1Char('\\'), {}, {}},
    };

    dbf::Table table;
    table.SetDatabaseName(QFileInfo(path).absolutePath());
    table.SetTableName(QFileInfo(path).fileName());
    table.SetExclusive(true);
    table.Open();
    // "b": the row of this folder; "d" and "B": the first row of the kind.
    auto locate = [&](const Row& row) {
        // On success the table is left standing on the matching row, and the Edit below works on
        // exactly that row, so nothing may move the cursor in between. Folders are compared
        // without regard to case.
        for (table.First(); !table.Eof(); table.Next()) {
            if (table.FieldByName("VID").AsText().trimmed() != QLatin1String(row.vid))
                continue;
            if (row.vid[0] != 'b' ||
                table.FieldByName("DIR").AsText().trimmed().compare(row.dir, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    for (const Row& row : rows) {
        // An existing row for the dictionaries or the backups is left as it is, so folders chosen
        // by the user survive. The row of the base is rewritten, which updates its name and kind
        // when the same folder is generated again, and no second row appears.
        const bool found = locate(row);
        if (found && row.vid[0] != 'b')
            continue;
        if (found)
            table.Edit();
        else
            table.Append();
        table.FieldByName("VID").SetAsText(QString::fromLatin1(row.vid));
        table.FieldByName("NAIM").SetAsText(row.naim);
        table.FieldByName("DIR").SetAsText(row.dir);
        table.FieldByName("DOP").SetAsText(row.dop);
        table.FieldByName("BAZ_").SetAsText(row.baz);
        table.Post();
    }
    table.Close();
    stampHeaderDate(path);
}

} // namespace

Size Size::positionsOnly(int n)
{
    // The number of regions grows with the positions between 4 and 80, and clearing the lowest bit
    // makes it even. 1000 positions give 4 regions, 10000 give 8, 58750 give 47 and so 46, and
    // from 100000 on it is 80. The resource rows are 20 a position, computed in 64 bits so that a
    // large count does not overflow.
    const int regions = qBound(4, n / 1250, 80) & ~1;
    return {n, qint64(n) * 20, regions};
}

Result generateBase(const Options& options, ui::Feedback& feedback)
{
    return Writer(options, feedback).run();
}

void writeTransportCalcs(const QString& baseFolder, const QList<Region>& regions, const QStringList& representatives,
                         int perRegion, bool withOptional, bool code2022)
{
    // Existing tables of the same name are deleted first, so the function can also be run on a
    // base that already has its calculations. The layout is that of kind "G" whatever base the
    // folder holds.
    const auto open = [&](TableId id) {
        const QString path = baseFolder + QLatin1Char('/') + StoredPath::toNative(schema::table(id).place.path);
        if (QFileInfo::exists(path))
            dbf::deleteTableFiles(path);
        return std::make_unique<TableWriter>(path, schema::table(id).fieldsFor(QStringLiteral("G"), withOptional));
    };
    QDir().mkpath(baseFolder + QStringLiteral("/TR_CALC"));
    {
        auto w = open(TableId::Nadbavki);
        for (const char* percent : {"0", "5", "10"}) {
            w->append();
            w->setText("VID", QStringLiteral("А"));
            w->setText("VARIANT", u(percent));
            w->setText("NAIM", QStringLiteral("Надбавка %1 %").arg(u(percent)));
            w->setText("PROCENT", u(percent));
            w->post();
        }
    }
    {
        auto w = open(TableId::Perevozka);
        const char16_t* const tables[][3] = {{u"А", u"05", u"Перевозка грузов автомобильным транспортом"},
                                             {u"Т", u"07", u"Перевозка грузов тракторами"},
                                             {u"А", u"22", u"Перевозка грузов автомобилями на расстояние до 10 км"}};
        // The third table is added only in the 2022 code mode; otherwise the span is limited to
        // the first two entries.
        for (const auto& t : code2022 ? std::span(tables) : std::span(tables).first(2)) {
            w->append();
            w->setText("VID", QString::fromUtf16(t[0]));
            w->setText("NUMBER", QString::fromUtf16(t[1]));
            w->setText("NAIM", QString::fromUtf16(t[2]));
            w->setText("VID_TIP", code2022 ? QStringLiteral("Т") : QStringLiteral("Х"));
            w->post();
        }
    }
    auto w = open(TableId::Ktr);
    // Runs on across regions, so an ID is unique in the whole table. That matters because the
    // elements name their calculation by it in DED, while the calculation numbers in KTR start
    // again from 1 in each region.
    int id = 0;
    // The calculations of a region (`rayon`, "*" for every region) priced in
    // the region `r`, numbered from `first`.
    const auto calcs = [&](const QString& rayon, const Region& r, int first, int last) {
        // Representatives and cargo classes repeat in turn: calculation 5 has class (5 - 1) % 4 +
        // 1 = 1 again, and with 50 representatives calculation 51 takes the first one. Without any
        // representatives the field gets an empty text.
        for (int k = first; k <= last; ++k) {
            const QString number = QString::number(k);
            const QString rep =
                representatives.isEmpty() ? QString() : representatives[(k - 1) % representatives.size()];
            const QString cls = QString::number((k - 1) % 4 + 1);
            // Starts a record with the fields that a calculation and its elements have in common
            // and leaves it open. The caller adds the rest and posts it.
            const auto common = [&](int own, const QString& ded) {
                w->append();
                w->setText("ID", QString::number(own));
                w->setText("DED", ded);
                w->setText("KTR", number);
                w->setText("REP_NORM", rep);
                w->setText("RAYON", rayon);
                w->setText("RAYON_X", rayon);
                w->setText("CLASS", cls);
            };
            // The identifier of the calculation is taken before its elements raise the counter, so
            // they can all refer to it. The elements and the total tariff derive from the same
            // number k, which keeps the row of the calculation in line with the rows below it.
            const int parent = ++id;
            const auto elements = transportElements(k);
            common(parent, QString());
            w->setText("VID", QStringLiteral("И"));
            w->setText("NAIM", QStringLiteral("Доставка материалов, калькуляция %1").arg(number));
            w->setText("TR_RASHOD", WString::FloatToStr(transportTariff(k, r, code2022)));
            w->post();
            for (const TransportElement& e : elements) {
                const bool road = e.road;
                const long double own = transportElementTariff(e, k, r, code2022);
                common(++id, QString::number(parent));
                w->setText("VID", road ? QStringLiteral("А") : QStringLiteral("Т"));
                w->setText("GROUP", QString::fromUtf16(e.group));
                w->setText("NAIM", road ? QStringLiteral("Автомобильная перевозка на %1 км").arg(e.km)
                                        : QStringLiteral("Тракторная перевозка на %1 км").arg(e.km));
                w->setText("DOLYA_POST", QString::number(e.share));
                // The distance is stored in full, while the norm code below is chosen for at most
                // 200 km by road and 25 km by tractor. An element of 250 km by road thus shows 250
                // here and names the norm for 200.
                w->setText("DISTANCE", QString::number(e.km));
                w->setText("VAR_NADBAV", QStringLiteral("0"));
                w->setText("PRC_NADBAV", QStringLiteral("0"));
                w->setText("VAR_PEREV", road ? QStringLiteral("05") : QStringLiteral("07"));
                // Beyond the limit the element names the limit's norm.
                w->setText("KOD_PEREV", carriageNormCode(road, qMin(e.km, road ? 200 : 25), (k - 1) % 4 + 1, code2022));
                // The tariff is stored twice: here with two fixed decimals, and in TR_RASHOD in
                // the short form that the row of the calculation uses as well.
                w->setText("C3", QString::number(double(own), 'f', 2));
                w->setText("SELECT_PER", QStringLiteral("0"));
                w->setText("KOEFF_PER", QStringLiteral("1"));
                w->setText("TR_RASHOD", WString::FloatToStr(own));
                w->post();
            }
        }
    };
    // Each region gets the numbers 1 to perRegion. One more calculation, numbered after them,
    // holds for every region and is priced in the first: with three a region it is number 4. Its
    // number must not fall into the regions' range, or a region would have two calculations with
    // that number.
    for (const Region& r : regions)
        calcs(r.rayon, r, 1, perRegion);
    if (!regions.isEmpty())
        calcs(QStringLiteral("*"), regions.front(), perRegion + 1, perRegion + 1);
}

void writeTemplates(const QString& programDir)
{
    // Looks at the main and the additional places of every table and writes those that lie in the
    // program folder. A template that is already there is deleted and created anew, so rows added
    // to it are lost.
    for (const schema::Table& t : schema::tables()) {
        QList<schema::Place> places = t.alsoAt;
        places.prepend(t.place);
        for (const schema::Place& place : places) {
            if (place.location != schema::Location::Program)
                continue;
            const QString path = QDir(programDir).absolutePath() + QLatin1Char('/') + StoredPath::toNative(place.path);
            if (QFileInfo::exists(path))
                dbf::deleteTableFiles(path);
            // A template has the layout of the first kind in the order G, M, 4 that the table
            // applies to, with the optional fields; "G" remains for a table that applies to none
            // of the three.
            QString kind = QStringLiteral("G");
            for (const char* k : {"G", "M", "4"}) {
                if (t.appliesTo(QString::fromLatin1(k))) {
                    kind = QString::fromLatin1(k);
                    break;
                }
            }
            createEmptyTable(path, t.fieldsFor(kind, true));
            if (t.id == schema::TableId::NrSpCmnt) {
                // The default variant every base has, so the first choice finds it.
                dbf::Table table;
                table.SetTableName(path);
                table.Open();
                table.Append();
                table.FieldByName("NRSP_").SetAsText(u"nrsp_00a");
                table.Post();
                table.Close();
            }
        }
    }
}

} // namespace basegen
