// The contents trees: the base's contents read before the loads of a press,
// the folder's (cnt.dbf nodes, co.dbf bindings) merged into them after the
// loads, then ZEN/n_tabl.dbf rewritten from the merged model and the
// bindings (DED, PORYADOK) of ZEN/o_poz.dbf with it.
//
// 1. There is no base copy: the press's write guard takes the base back.
// 2. The reads of rows by ID and ROST are walks sorted in memory; the
//    contents table is rebuilt in memory (prefixes, the fields of the old
//    table rows, the order of tables in their nodes) and written once.
// 3. Rows of n_tabl that are no nodes (kind "X", rows without ID or DED)
//    are written back after the nodes, but a table's row whose table got a
//    node.

#include "import/CcImport.h"

#include "collections/TSbornicTypeDiapason.h"
#include "contentsjobs/TNbContents.h"
#include "core/TWriteGuard.h"
#include "export/ExchangeFiles.h"
#include "import/ImportFields.h"
#include "import/JournalInBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <tuple>

namespace ImpEx {

using importfields::JournalInBase;
using importfields::trimRight;

namespace {

// A node's rows are told apart by the single ROST byte, 0x80 plus the row's number. Row 127 takes
// 0xFF, the last value a byte can hold, so 128 rows is the ceiling and a higher limit would wrap
// the growth letters.
constexpr int kMaxNodeRows = 128;

// The ROST value of a node's or position's first row, the byte 0x80. Code that must count a node
// once, however many rows its name takes, tests for this value.
const QByteArray& baseRow()
{
    static const QByteArray a(1, char(0x80));
    return a;
}

// Trims and then pads or cuts to exactly three bytes: "7" becomes "7  ", "1234" becomes "123". The
// fixed width lets keys be joined without separators and taken apart again by offset.
QByteArray pad3(QByteArrayView b)
{
    return trimRight(b).leftJustified(3, ' ', true);
}

// The name, prefix and code fields of a contents table: the 1251 ones when it has NAIM_W.
struct NameFields {
    // Decides the code page for the whole table: text() and bytes() follow this flag, so they must
    // be used with the name, prefix and code fields chosen here and not with the plain OEM fields
    // such as TIP or SRC_KOD.
    bool windows = false;
    QString name, prefix, code;
    explicit NameFields(dbf::Table& t)
    {
        windows = t.FindField("NAIM_W") != nullptr;
        name = windows ? QStringLiteral("NAIM_W") : QStringLiteral("NAIM");
        prefix = windows ? QStringLiteral("TABLPREF_W") : QStringLiteral("TABL_PREF");
        code = windows ? QStringLiteral("TABL_KOD_W") : QStringLiteral("TABL_KOD");
    }
    QString text(QByteArrayView b) const
    {
        return windows ? CodePage::fromAnsi(b.toByteArray()) : CodePage::fromOem(b.toByteArray());
    }
    QByteArray bytes(const QString& s) const { return windows ? CodePage::toAnsi(s) : CodePage::toOem(s); }
};

// One row of a contents table: every field's bytes by field index.
using Row = std::vector<QByteArray>;

// Copies every record into memory, so the rows stay usable after the cursor moves or the table is
// closed. A value's place is its field index, so a row fits just a table with the same fields in
// the same order.
std::vector<Row> readRows(dbf::Table& t)
{
    std::vector<Row> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        Row r(size_t(t.FieldCount()));
        for (int i = 0; i < t.FieldCount(); ++i)
            r[size_t(i)] = t.Fields(i)->AsString();
        rows.push_back(std::move(r));
    }
    return rows;
}

// Gives -1 for a field the table lacks. valueOf() turns that into an empty value, which is how
// optional fields are read without a check at each use; direct indexing with r[size_t(i)] needs
// the index tested first.
int fieldIndex(dbf::Table& t, QAnyStringView name)
{
    const dbf::Field* f = t.FindField(name);
    return f ? f->Index() : -1;
}

QByteArray valueOf(const Row& r, int i)
{
    return i < 0 ? QByteArray() : r[size_t(i)];
}

// Tables of the norm type letters are matched by kind and code alone.
uint32_t maskOf(char kind, const QByteArray& tip)
{
    // TIP is stored in OEM bytes, so it is decoded before its first letter is looked up in both
    // cases. The two masks returned below differ in one bit, 0x10, which is cleared for a table
    // node of one of these letters.
    static const QString letters = QStringLiteral("ЕЦУРЭКБецурэкб");
    const QString t = CodePage::fromOem(tip.left(1));
    if (kind == 'T' && !t.isEmpty() && letters.contains(t.at(0)))
        return 0x6E7;
    return 0x6F7;
}

bool isAsciiPunctuation(QChar c)
{
    // The range test has to come first: std::ispunct is defined for unsigned char values and EOF,
    // and a Cyrillic letter's code lies far outside them.
    return c.unicode() < 128 && std::ispunct(int(c.unicode()));
}

// The fields of a contents table the rewrite looks at.
struct Columns {
    // Field indexes, each -1 when the table has no such field. Methods that write through one of
    // them check it before they start.
    int vid, tip, sbor, tabl, rost, id, ded, order, prefix;
    QByteArray tKind = CodePage::toOem(QStringLiteral("T")), sKind = CodePage::toOem(QStringLiteral("S"));
    explicit Columns(dbf::Table& t)
        : vid(fieldIndex(t, "VID")), tip(fieldIndex(t, "TIP")), sbor(fieldIndex(t, "SBOR")),
          tabl(fieldIndex(t, "TABL")), rost(fieldIndex(t, "ROST")), id(fieldIndex(t, "ID")), ded(fieldIndex(t, "DED")),
          order(fieldIndex(t, "PORYADOK")), prefix(fieldIndex(t, NameFields(t).prefix))
    {
    }
    // Seven bytes when TIP is filled: one of TIP, three of SBOR, three of TABL. The first four
    // therefore name the collection, which KeepStoredTableRows uses through left(4).
    QByteArray tableKey(const Row& r) const
    {
        return valueOf(r, tip).left(1) + pad3(valueOf(r, sbor)) + pad3(valueOf(r, tabl));
    }
    // A table's node row: kind "T" with TIP, SBOR and TABL.
    bool isTable(const Row& r) const
    {
        return trimRight(valueOf(r, vid)) == tKind && !trimRight(valueOf(r, tip)).isEmpty() &&
               !trimRight(valueOf(r, sbor)).isEmpty() && !trimRight(valueOf(r, tabl)).isEmpty();
    }
    // True for one row of each table, the first, so that a table with a long name is not counted
    // several times.
    bool isTableBaseRow(const Row& r) const { return isTable(r) && valueOf(r, rost) == baseRow(); }
};

} // namespace

// Builds the lookup from a root to its type that both contents models are constructed with. The
// returned function shares ownership of the ranges, so they live as long as any copy of it.
std::function<bool(const QByteArray&, uint8_t&)> CcImport::CodeRanges() const
{
    // The bounds in the form of a root: the type letter and the packed collection number.
    auto ranges = std::make_shared<TSbornicTypeDiapason<QByteArray>>(m_baseKind, [this](const QByteArray& literal) {
        // Each bound is parsed as a collection code and packed like the start of a norm key: type
        // letter "A" with number "12 " gives "A12 ". Bounds and roots have to share this form to
        // be comparable.
        const StoredSbornik key = ParseSbornikCode(CodePage::fromAnsi(literal), m_baseKind);
        return key.TIP.left(1) + key.SBOR;
    });
    return [ranges](const QByteArray& root, uint8_t& type) { return ranges->GetType(root, type); };
}

// Turns a packed key (TIP, SBOR, TABL, POZ) into the norm's text, the name under which the model
// holds its binding. ReadNormBindings and WriteNormBindings both go through here; if they printed
// a key differently, the lookup on writing would miss the binding.
QString CcImport::NormCode(const QByteArray& key) const
{
    // Kind "4" prints its norms through the support library. A key that does
    // not print is its own text: the model needs the type letter in front and
    // one text a position.
    QString code;
    // The library gets the type letter in the 1251 page while the rest of the key stays as stored,
    // and its answer is read as OEM. An exception from it counts as a key that does not print and
    // leads to the fallback below.
    if (m_baseKind == '4') {
        QByteArray k = key;
        k[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(k[0])));
        try {
            code = CodePage::fromOem(Dll().Sbor_NORM_up(k, m_baseKind)).trimmed();
        } catch (const std::exception&) {
            code.clear();
        }
    } else {
        code = MakeKodFromPacked(m_baseKind, key);
    }
    return code.isEmpty() ? CodePage::fromOem(key) : code;
}

// Prints by what is filled: no TIP gives an empty code (a section or group), TIP without TABL
// gives the collection's code, and all three give the table's code. TIP, SBOR and TABL are the
// stored bytes; padding is done here.
QString CcImport::PrintableNodeCode(char kind, const QByteArray& tip, const QByteArray& sbor,
                                    const QByteArray& tabl) const
{
    if (trimRight(tip).isEmpty())
        return {};
    if (trimRight(tabl).isEmpty())
        return MakeSbornikShowCode(kind, tip.left(1), pad3(sbor), QByteArray());
    return MakeShifr(kind, tip.left(1), pad3(sbor), pad3(tabl));
}

// Takes apart the joined text that ReadContentsNodes makes for a table. "AB 12-3 Name" gives
// prefix "AB", code "12-3" and rest "Name". Text without a digit, or with nothing after the
// number, comes back whole in rest with prefix and code empty.
CcImport::TableName CcImport::SplitTableName(const QString& text)
{
    TableName p;
    if (text.isEmpty())
        return p;
    qsizetype digit = 0;
    while (digit < text.size() && !text.at(digit).isDigit())
        ++digit;
    if (digit == text.size()) {
        p.rest = text;
        return p;
    }
    qsizetype codeStart = digit;
    if (digit > 0) {
        // A "2001" right after the leading letters belongs to the prefix, along with the hyphen
        // behind it: "AB-2001-05-1 Name" splits into "AB-2001-", "05-1" and "Name". Without this
        // case the code would begin with the 2001.
        if (text.mid(digit, 4) == QLatin1String("2001")) {
            qsizetype end = digit + 4;
            if (end < text.size() && text.at(end) == u'-')
                ++end;
            p.prefix = text.left(end);
            codeStart = end;
        } else {
            p.prefix = text.left(digit);
            while (p.prefix.endsWith(u' '))
                p.prefix.chop(1);
        }
    }
    qsizetype i = codeStart;
    while (i < text.size() && (text.at(i).isDigit() || text.at(i) == u'-' || text.at(i) == u'.'))
        ++i;
    if (i == text.size()) {
        // The text ended before the code did.
        return TableName{QString(), QString(), text};
    }
    qsizetype restStart = i;
    // The index is valid because a text that ends with the number has already returned. One
    // punctuation mark directly after the number stays with the code, since i moves past it too:
    // "AB 12-3: Name" gives "12-3:" and "Name".
    if (isAsciiPunctuation(text.at(i)))
        restStart = ++i;
    p.code = text.mid(codeStart, i - codeStart);
    p.rest = text.mid(restStart);
    while (p.rest.startsWith(u' '))
        p.rest.remove(0, 1);
    return p;
}

// Adds one node to the model for each ID of a contents table, joining the name from its rows. With
// loaded false it reads the base and also collects the rows and ids that the model will not hold;
// with loaded true it reads the exchange table and converts its keys where MToG() applies. False
// means a missing field, a cancel, a key that does not convert or a node the model refused.
bool CcImport::ReadContentsNodes(dbf::Table& table, TNbContents& model, bool loaded)
{
    const NameFields names(table);
    const char kind = loaded ? m_sbornikKind : m_baseKind;
    const int fId = fieldIndex(table, "ID"), fDed = fieldIndex(table, "DED"), fVid = fieldIndex(table, "VID"),
              fTip = fieldIndex(table, "TIP"), fSbor = fieldIndex(table, "SBOR"), fTabl = fieldIndex(table, "TABL"),
              fRost = fieldIndex(table, "ROST"), fName = fieldIndex(table, names.name),
              fPrefix = fieldIndex(table, names.prefix), fCode = fieldIndex(table, names.code),
              fOrder = fieldIndex(table, "PORYADOK"), fSrc = fieldIndex(table, "SRC_KOD");
    // ID, DED and the name are read by direct index below, so they must exist. The other fields go
    // through valueOf() and may be absent.
    if (fId < 0 || fDed < 0 || fName < 0) {
        MessageOrLog(QStringLiteral("Не найдено поле ID, DED или ") + names.name, table.TableName(), MbOk, true);
        return false;
    }
    // The declared width is needed to tell a name row that was filled to the end from one that
    // stopped earlier.
    const int width = table.FieldDefs().at(fName).width;
    std::vector<Row> rows = readRows(table);
    // Sorting by trimmed ID and then ROST puts a node's rows next to each other in name order,
    // which the grouping and the joining below rely on. The sort is stable, so rows equal in both
    // keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return std::pair(trimRight(a[size_t(fId)]), valueOf(a, fRost)) <
               std::pair(trimRight(b[size_t(fId)]), valueOf(b, fRost));
    });
    if (!StartProgress(loaded ? QStringLiteral("Загрузка оглавлений")
                              : QStringLiteral("Чтение существующих оглавлений"),
                       int(rows.size() / 10)))
        return false;
    if (!loaded) {
        // Nodes of the base the model cannot hold (a bare id of an unlisted
        // letter that is no root) and every node below them stay as they are.
        std::map<QByteArray, QByteArray> parents;
        // One parent for each id, taken from its base row; if an id has several base rows the
        // first one stands.
        for (const Row& r : rows)
            if (r[size_t(fId)].size() > 0 && valueOf(r, fRost) == baseRow())
                parents.emplace(trimRight(r[size_t(fId)]), trimRight(r[size_t(fDed)]));
        for (const auto& [id, ded] : parents)
            if (id.size() == 4 && !TNbContents::IsNewFormatPrefix(id) && !TNbContents::IsListedRootLetter(id.at(0)))
                m_refusedIds.insert(id);
        // Repeats until a pass adds nothing, because the map goes by id and not by depth. If A is
        // refused, C hangs under B and B under A, a pass that meets C before B takes just B, and
        // the next one takes C.
        for (bool grown = !m_refusedIds.empty(); grown;) {
            grown = false;
            for (const auto& [id, ded] : parents)
                if (!m_refusedIds.count(id) && m_refusedIds.count(ded))
                    grown = m_refusedIds.insert(id).second || grown;
        }
    }
    QByteArray previous;
    for (size_t i = 0; i < rows.size();) {
        if (i % 10 == 0 && !StepProgress(int(i / 10)))
            return false;
        const Row& r = rows[i];
        const QByteArray id = trimRight(r[size_t(fId)]), ded = trimRight(r[size_t(fDed)]);
        const QByteArray vid = trimRight(valueOf(r, fVid));
        // These rows make no node. From the base they are saved, and MergeSbornikContents appends
        // them to the new table; from the exchange table they are dropped.
        if (vid == "X" || id.isEmpty() || ded.isEmpty() || id == previous) {
            if (!loaded && (vid == "X" || id.isEmpty() || ded.isEmpty()))
                m_keptContentsRows.push_back(r);
            ++i;
            continue;
        }
        previous = id;
        // All rows of a refused id are saved as they stand, continuation rows included, so that
        // the node returns to the rewritten table with its full name.
        if (!loaded && m_refusedIds.count(id)) {
            for (; i < rows.size() && trimRight(rows[i][size_t(fId)]) == id; ++i)
                m_keptContentsRows.push_back(rows[i]);
            continue;
        }
        const char nodeKind = vid.isEmpty() ? ' ' : vid.at(0);
        QByteArray tip = trimRight(valueOf(r, fTip)), sbor = pad3(valueOf(r, fSbor)), tabl = valueOf(r, fTabl);
        QString code;
        if (!tip.isEmpty()) {
            // Keys from the exchange table are turned into the base's form before anything is
            // stored. A row without TABL is a collection and has its own converter. The message on
            // failure prints the source key with the loaded kind; after success the code is
            // printed with the base's kind.
            if (loaded && MToG()) {
                QByteArray gTip, gSbor;
                ClGetKod::Parts gKey;
                QString converted;
                const bool ok = trimRight(tabl).isEmpty()
                                    ? ConvertUkrSbornikKeyMToG(tip, sbor, gTip, gSbor)
                                    : ConvertUkrTableKeyMToG({tip, sbor, pad3(tabl), QByteArray()}, converted, gKey);
                if (!ok) {
                    MessageOrLog(QStringLiteral("Ошибка при замене кода сборника"),
                                 PrintableNodeCode(kind, tip, sbor, tabl), MbOk, true);
                    return false;
                }
                if (trimRight(tabl).isEmpty()) {
                    tip = gTip;
                    sbor = gSbor;
                } else {
                    tip = gKey.tip;
                    sbor = gKey.sbor;
                    tabl = gKey.tabl;
                }
                code = PrintableNodeCode(m_baseKind, tip, sbor, tabl);
            } else {
                code = PrintableNodeCode(kind, tip, sbor, tabl);
            }
        }
        QString name;
        // A table's prefix and code are put in front of its name, so the model compares and
        // carries one text. WriteContentsNode splits it again with SplitTableName.
        if (nodeKind == 'T') {
            QStringList head;
            const QString prefix = names.text(trimRight(valueOf(r, fPrefix))).trimmed();
            const QString tableCode = names.text(trimRight(valueOf(r, fCode))).trimmed();
            if (!prefix.isEmpty())
                head << prefix;
            if (!tableCode.isEmpty())
                head << tableCode;
            if (!head.isEmpty())
                name = head.join(u' ') + u' ';
        }
        size_t j = i;
        for (; j < rows.size() && trimRight(rows[j][size_t(fId)]) == id; ++j) {
            const QByteArray chunk = rows[j][size_t(fName)];
            // A row filled to its last byte was cut inside a word, so the next one joins without a
            // space; any other row is trimmed and gets one space. With a width of 5, "abcde" and
            // "fg" give "abcdefg", while "abc" and "de" give "abc de".
            if (chunk.size() >= width && !chunk.endsWith(' '))
                name += names.text(chunk);
            else
                name += names.text(trimRight(chunk)) + u' ';
        }
        while (name.endsWith(u' '))
            name.chop(1);
        const QByteArray code1251 = CodePage::toAnsi(code);
        // Remembers the packed key behind each printed code, because WriteContentsNode has to
        // store TIP, SBOR and TABL and the model gives back just the code. emplace keeps the first
        // key, so one read from the base stays when the exchange brings the same kind and code.
        if (!code.isEmpty())
            m_nodeKeys.emplace(std::pair(nodeKind, code1251),
                               NodeKey{tip.left(1), sbor, trimRight(tabl).isEmpty() ? QByteArray() : pad3(tabl)});
        const QByteArray order = valueOf(r, fOrder).trimmed();
        // SRC_KOD is OEM in the table even when the names are 1251, and the model takes its texts
        // in 1251. WriteContentsNode converts it back.
        const QByteArray source = CodePage::toAnsi(CodePage::fromOem(trimRight(valueOf(r, fSrc))));
        try {
            model.AddNode(nodeKind, code1251, CodePage::toAnsi(name), id, ded, order.isEmpty() ? 0 : order.toUInt(),
                          source, maskOf(nodeKind, tip));
        } catch (const ELocException& e) {
            MessageOrLog(e.Message(), CodePage::fromOem(id), MbOk, true);
            return false;
        }
        i = j;
    }
    return true;
}

// Binds norms to the nodes already in the model, one for each position with a DED. The matching
// ReadContentsNodes call must come first: it puts in the nodes and, for the base, fills
// m_refusedIds, which is tested here.
bool CcImport::ReadNormBindings(dbf::Table& table, TNbContents& model, bool loaded)
{
    const int fTip = fieldIndex(table, "TIP"), fSbor = fieldIndex(table, "SBOR"), fTabl = fieldIndex(table, "TABL"),
              fPoz = fieldIndex(table, "POZ"), fDed = fieldIndex(table, "DED"), fOrder = fieldIndex(table, "PORYADOK"),
              fRost = fieldIndex(table, "ROST");
    if (fTip < 0 || fSbor < 0 || fTabl < 0 || fPoz < 0 || fDed < 0) {
        MessageOrLog(QStringLiteral("Не найдено поле DED"), table.TableName(), MbOk, true);
        return false;
    }
    const qint64 count = table.RecordCount();
    if (!StartProgress(loaded ? QStringLiteral("Загрузка оглавлений")
                              : QStringLiteral("Чтение существующих оглавлений"),
                       int(count / 100)))
        return false;
    int n = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        if (++n % 100 == 0 && !StepProgress(n / 100))
            return false;
        // Continuation rows of a position are passed over. A table without ROST has no such rows
        // to tell apart, so each record counts.
        if (fRost >= 0 && table.Fields(fRost)->Bytes() != baseRow())
            continue;
        // Ten bytes with TIP filled: TIP at 0, SBOR at 1, TABL at 4, POZ at 7. The mid() calls
        // below cut the key at these offsets.
        QByteArray key = table.Fields(fTip)->AsString().left(1) + pad3(table.Fields(fSbor)->Bytes()) +
                         pad3(table.Fields(fTabl)->Bytes()) + pad3(table.Fields(fPoz)->Bytes());
        // Recorded before the DED test on purpose: a position bound to no node still exists in the
        // base, and load mode 1 has to know it.
        if (!loaded)
            m_basePositions.insert(key);
        const QByteArray ded = trimRight(table.Fields(fDed)->Bytes());
        if (ded.isEmpty())
            continue;
        QString code;
        if (loaded && MToG()) {
            ClGetKod::Parts gKey;
            if (!ConvertUkrNormKeyMToG({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, code, gKey)) {
                MessageOrLog(QStringLiteral("Ошибка при замене кода норматива"),
                             PrintKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}), MbOk, true);
                return false;
            }
            // The key is rebuilt from the converted parts because the sets of loaded and base
            // positions are compared with it next.
            key = gKey.tip.left(1) + pad3(gKey.sbor) + pad3(gKey.tabl) + pad3(gKey.poz);
        } else {
            code = NormCode(key);
        }
        // A binding from the exchange counts just for a position that was loaded. In load mode 1 a
        // position the base held before is left out as well, so it keeps its old node.
        if (loaded && (!m_loadedPositions.count(key) || (m_loadMode == 1 && m_basePositions.count(key))))
            continue;
        const QByteArray order = fOrder < 0 ? QByteArray() : table.Fields(fOrder)->AsString().trimmed();
        bool ok = true;
        // An empty order is 0 and no error, as ok starts out true. WriteNormBindings turns a 0
        // back into an empty field.
        const uint sort = order.isEmpty() ? 0 : order.toUInt(&ok);
        if (!ok) {
            MessageOrLog(QStringLiteral("Недопустимое значение поля PORYADOK"), code, MbOk, true);
            return false;
        }
        if (code.isEmpty())
            continue;
        // Without this note WriteNormBindings would find no binding for the position in the model
        // and clear its DED, cutting it off from a node whose rows are kept.
        if (!loaded && m_refusedIds.count(ded)) {
            m_untouchedPositions.insert(key); // bound to a node the model does not hold
            continue;
        }
        try {
            model.BindNormSorted(CodePage::toAnsi(code), ded, sort);
        } catch (const ELocException& e) {
            MessageOrLog(e.Message(), code, MbOk, true);
            return false;
        }
    }
    return true;
}

// Starts the state that the merge later works from: the base's tree, its positions, the packed
// keys and the rows kept aside. It has to run before the loads, since it empties m_loadedPositions
// and records which positions existed before them.
bool CcImport::ReadBaseContents()
{
    if (!m_contents)
        m_contents = std::make_unique<TNbContents>(CodeRanges());
    else
        m_contents->Clear();
    // These sets describe one reading of the base and are emptied together with the model. A
    // leftover refused id or node key from an earlier run would be applied to the wrong contents.
    m_basePositions.clear();
    m_nodeKeys.clear();
    m_keptContentsRows.clear();
    m_untouchedPositions.clear();
    m_refusedIds.clear();
    m_loadedPositions.clear();
    const QString tablesPath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/n_tabl.dbf"));
    const QString positionsPath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/o_poz.dbf"));
    for (const QString& p : {tablesPath, positionsPath})
        if (!QFileInfo::exists(p))
            return MissingFile(p);
    if (!StartProgress(QStringLiteral("Чтение существующих оглавлений"), 0))
        return false;
    try {
        dbf::Table tables, positions;
        tables.SetTableName(tablesPath);
        tables.Open();
        positions.SetTableName(positionsPath);
        positions.Open();
        // The order matters and && keeps it: bindings are read after the nodes they refer to, and
        // not at all if the nodes failed.
        const bool ok =
            ReadContentsNodes(tables, *m_contents, false) && ReadNormBindings(positions, *m_contents, false);
        // New nodes take numbers past the ids of the nodes kept as they are.
        for (const QByteArray& id : m_refusedIds)
            if (id.size() > 4 && TNbContents::IsNewFormatPrefix(id.first(4))) {
                // Without this a new node could be given the id of a node kept outside the model.
                // An id the counter does not accept raises ELocException, which is dropped here so
                // that it does not fail the whole reading.
                try {
                    m_contents->UpdateIdCounter(id);
                } catch (const ELocException&) {
                }
            }
        HideProgress();
        return ok;
    } catch (const std::exception& e) {
        MessageOrLog(QString::fromUtf8(e.what()), QString(), MbOk, true);
        HideProgress();
        return false;
    }
}

// Reads the exchange folder's tree and merges it into m_contents. tableCodes receives the codes of
// the tables the exchange brought, in the base's form, which the later steps use to tell loaded
// tables from the rest. It needs ReadBaseContents to have made the model, and otherwise returns
// false.
bool CcImport::LoadSbornikContents(std::set<QString>& tableCodes)
{
    tableCodes.clear();
    if (!m_contents)
        return false;
    QString paths[2];
    const QString names[2] = {QStringLiteral("cnt.dbf"), QStringLiteral("co.dbf")};
    for (int i = 0; i < 2; ++i) {
        paths[i] = ExchangeFiles::Existing(m_exchangeFolder, names[i]);
        if (paths[i].isEmpty())
            return MissingFile(m_exchangeFolder + names[i]);
    }
    // A model of its own, so that a damaged table, a cancel or a refused node met while reading
    // leaves m_contents without any of the exchange's nodes.
    TNbContents loaded(CodeRanges());
    if (!StartProgress(QStringLiteral("Загрузка оглавлений"), 0))
        return false;
    try {
        dbf::Table nodes, bindings;
        nodes.SetTableName(paths[0]);
        nodes.Open();
        bindings.SetTableName(paths[1]);
        bindings.Open();
        if (!ReadContentsNodes(nodes, loaded, true) || !ReadNormBindings(bindings, loaded, true))
            return false;
        QByteArray id, parent;
        TNormContentsNode node;
        uint32_t sort = 0;
        for (loaded.First(); !loaded.AtEnd(); loaded.Next())
            if (loaded.GetCurrent(id, parent, node, sort) && node.GetKind() == 'T' && !node.GetCode().isEmpty())
                tableCodes.insert(CodePage::fromAnsi(node.GetCode()));
        m_contents->Merge(loaded);
    } catch (const ELocException& e) {
        MessageOrLog(e.Message(), QString(), MbOk, true);
        return false;
    } catch (const std::exception& e) {
        MessageOrLog(QString::fromUtf8(e.what()), QString(), MbOk, true);
        return false;
    }
    return true;
}

// Brings DED and PORYADOK of every position row into line with the model, in place. Rows of
// untouched positions are skipped; a position without a binding in the model gets both fields
// emptied.
bool CcImport::WriteNormBindings(TNbContents& model, dbf::Table& table)
{
    if (model.HasNumberedIds()) {
        MessageOrLog(QStringLiteral("Недопустимый формат идентификаторов узлов оглавления"), QString(), MbOk, true);
        return false;
    }
    dbf::Field &tip = table.FieldByName("TIP"), &sbor = table.FieldByName("SBOR"), &tabl = table.FieldByName("TABL"),
               &poz = table.FieldByName("POZ"), &ded = table.FieldByName("DED");
    dbf::Field* order = table.FindField("PORYADOK");
    const qint64 count = table.RecordCount();
    if (!StartProgress(QStringLiteral("Загрузка оглавлений"), int(count / 100)))
        return false;
    QByteArray previous, id, text;
    int n = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        if (++n % 100 == 0 && !StepProgress(n / 100))
            return false;
        const QByteArray key = tip.AsString().left(1) + pad3(sbor.Bytes()) + pad3(tabl.Bytes()) + pad3(poz.Bytes());
        if (m_untouchedPositions.count(key))
            continue;
        // Neighbouring rows of one position share a single lookup: id and text keep their values
        // until the key changes. The first row differs from the empty previous, as a key has at
        // least nine bytes.
        if (key != previous) {
            previous = key;
            uint32_t sort = 0;
            const QString code = NormCode(key);
            if (code.isEmpty() || !model.GetNormBinding(CodePage::toAnsi(code), id, sort)) {
                id.clear();
                sort = 0;
            }
            // 12 is written as "000012" and 0 as an empty field. With up to six digits, byte order
            // and number order agree.
            text = sort == 0 ? QByteArray() : QByteArray::number(sort).rightJustified(6, '0');
        }
        // Just rows that differ are edited. The texts are compared, not the numbers, so a stored
        // "12" is rewritten as "000012".
        const bool sameDed = trimRight(ded.Bytes()) == id;
        const bool sameOrder = !order || order->AsString().trimmed() == text;
        if (sameDed && sameOrder)
            continue;
        table.Edit();
        ded.SetAsString(id);
        if (order)
            order->SetAsString(text);
        table.Post();
    }
    return true;
}

// Appends to rows the records of one node; nothing is written to the table, which serves for its
// field layout and widths. The name is cut to the width of its field, one record a piece, and the
// other values repeat in each record.
bool CcImport::WriteContentsNode(dbf::Table& table, const QByteArray& id, const QByteArray& parent,
                                 const TNormContentsNode& node, uint32_t sort, std::vector<Row>& rows)
{
    const NameFields names(table);
    const int fName = fieldIndex(table, names.name), fPrefix = fieldIndex(table, names.prefix),
              fCode = fieldIndex(table, names.code);
    const int nameWidth = table.FieldDefs().at(fName).width;
    // An absent field counts as width 0, so any prefix or code for it fails the fit test below and
    // stays in the name.
    const int prefixWidth = fPrefix < 0 ? 0 : table.FieldDefs().at(fPrefix).width;
    const int codeWidth = fCode < 0 ? 0 : table.FieldDefs().at(fCode).width;
    const QString joined = CodePage::fromAnsi(node.GetName());
    const QString nodeCode = CodePage::fromAnsi(node.GetCode());
    QString name = joined, prefix, code;
    if (node.GetKind() == 'T') {
        const TableName split = SplitTableName(joined);
        prefix = split.prefix;
        code = split.code;
        name = split.rest;
        if (MToG() && nodeCode.startsWith(u'У') && code.contains(u'.')) {
            if (const std::optional<QString> c = NormalizeUkrTableCode(code))
                code = *c;
        }
        // Sizes are taken in the bytes of the table's own code page. If either part does not fit,
        // both are given up and the joined text goes into the name, so nothing is cut off and the
        // next read still gives the same text.
        if (names.bytes(prefix).size() > prefixWidth || names.bytes(code).size() > codeWidth) {
            prefix.clear();
            code.clear();
            name = joined;
        }
        // This is a notice and not a failure: the table's rows are still written, with the empty
        // parts left empty.
        if (prefix.isEmpty() || code.isEmpty()) {
            const QString what = prefix.isEmpty() && code.isEmpty()
                                     ? QStringLiteral("префикс кода и код таблицы не установлены: ")
                                 : prefix.isEmpty() ? QStringLiteral("префикс кода не установлен: ")
                                                    : QStringLiteral("код таблицы не установлен: ");
            MessageOrLog(nodeCode, what + joined, MbOk, true);
        }
    }
    // Stays empty for a node without a code, and then TIP, SBOR and TABL of its rows are empty
    // too. A node with a code must have its packed key in m_nodeKeys, and fails the rewrite when
    // it has none.
    NodeKey key;
    if (!nodeCode.isEmpty()) {
        const auto it = m_nodeKeys.find(std::pair(node.GetKind(), node.GetCode()));
        if (it == m_nodeKeys.end()) {
            MessageOrLog(QStringLiteral("Ошибка при упаковке кода ") + nodeCode, QString(), MbOk, true);
            return false;
        }
        key = it->second;
    }
    const QByteArray nameBytes = names.bytes(name);
    std::vector<QByteArray> chunks;
    // A name of 250 bytes in a field of 100 gives pieces of 100, 100 and 50, stored with ROST
    // 0x80, 0x81 and 0x82.
    for (qsizetype at = 0; at < nameBytes.size(); at += nameWidth)
        chunks.push_back(nameBytes.mid(at, nameWidth));
    // A node with an empty name still needs one record, or it would disappear from the table.
    if (chunks.empty())
        chunks.emplace_back();
    if (chunks.size() > size_t(kMaxNodeRows)) {
        chunks.resize(kMaxNodeRows);
        MessageOrLog(QStringLiteral("Наименование узла оглавления превышает допустимую длину "), joined, MbOk, true);
    }
    const QByteArray orderText = QByteArray::number(sort).rightJustified(6, '0');
    const QByteArray vid = CodePage::toOem(QString(QChar::fromLatin1(node.GetKind())));
    const QByteArray source = CodePage::toOem(CodePage::fromAnsi(node.GetSrcCode()));
    for (size_t n = 0; n < chunks.size(); ++n) {
        Row r(size_t(table.FieldCount()));
        // Fields the table does not have are skipped, so one list of values serves tables with
        // different sets of fields.
        auto set = [&](QAnyStringView field, const QByteArray& value) {
            const int i = fieldIndex(table, field);
            if (i >= 0)
                r[size_t(i)] = value;
        };
        set("TIP", key.tip);
        set("SBOR", key.tip.isEmpty() ? QByteArray() : key.sbor);
        set("TABL", key.tabl);
        set("ROST", QByteArray(1, char(0x80 + n)));
        set("VID", vid);
        set("ID", id);
        set("DED", parent);
        r[size_t(fName)] = chunks[n];
        if (fPrefix >= 0)
            r[size_t(fPrefix)] = names.bytes(prefix);
        if (fCode >= 0)
            r[size_t(fCode)] = names.bytes(code);
        if (names.windows) {
            // The OEM field of each pair the table has holds the same text.
            set("NAIM", CodePage::toOem(CodePage::fromAnsi(chunks[n])));
            set("TABL_PREF", CodePage::toOem(prefix));
            set("TABL_KOD", CodePage::toOem(code));
        }
        set("PORYADOK", orderText);
        set("SRC_KOD", source);
        rows.push_back(std::move(r));
    }
    return true;
}

// Walks the model and gathers the rows of all its nodes in memory. Each node's rows end up next to
// each other, and KeepStoredTableRows relies on that to find where a node ends.
bool CcImport::WriteContentsNodes(TNbContents& model, dbf::Table& table, std::vector<Row>& rows)
{
    if (model.HasNumberedIds()) {
        MessageOrLog(QStringLiteral("Недопустимый формат идентификаторов узлов оглавления"), QString(), MbOk, true);
        return false;
    }
    if (!StartProgress(QStringLiteral("Загрузка оглавлений"), model.Count() / 10))
        return false;
    QByteArray id, parent;
    TNormContentsNode node;
    uint32_t sort = 0;
    int n = 0;
    for (model.First(); !model.AtEnd(); model.Next()) {
        if (++n % 10 == 0 && !StepProgress(n / 10))
            return false;
        if (model.GetCurrent(id, parent, node, sort) && !WriteContentsNode(table, id, parent, node, sort, rows))
            return false;
    }
    return true;
}

void CcImport::FillSbornikPrefixes(dbf::Table& table, std::vector<Row>& rows) const
{
    const Columns c(table);
    if (c.prefix < 0)
        return;
    // A collection's node (its ID the collection's TIP+SBOR) takes the prefix
    // of the collection's first table by TIP, SBOR, TABL.
    std::map<QByteArray, std::pair<QByteArray, QByteArray>> prefixes; // TIP+SBOR -> (TABL, prefix)
    for (const Row& r : rows)
        if (c.isTableBaseRow(r)) {
            // Trimmed because it is compared with a trimmed ID: TIP "A" with SBOR "7" makes "A7"
            // and not "A7  ".
            const QByteArray ts = trimRight(valueOf(r, c.tip).left(1) + pad3(valueOf(r, c.sbor)));
            const auto it = prefixes.find(ts);
            // The first table is the lowest by padded bytes, not by number: "10 " comes before "2
            // ".
            if (it == prefixes.end() || pad3(valueOf(r, c.tabl)) < it->second.first)
                prefixes[ts] = {pad3(valueOf(r, c.tabl)), r[size_t(c.prefix)]};
        }
    // A collection node with no table in rows is not in the map and keeps the prefix it has.
    for (Row& r : rows)
        if (trimRight(valueOf(r, c.vid)) == c.sKind) {
            const auto it = prefixes.find(trimRight(valueOf(r, c.id)));
            if (it != prefixes.end())
                r[size_t(c.prefix)] = it->second.second;
        }
}

namespace {

// Stored rows carry the ids from before the renumbering, so a new id is traced back before looking
// them up. An id that was not renumbered stands for itself.
QByteArray storedId(const std::map<QByteArray, QByteArray>& oldIds, const QByteArray& id)
{
    const auto it = oldIds.find(id);
    return it == oldIds.end() ? id : it->second;
}

// The stored rows of each node id before the rewrite, in ROST order.
std::map<QByteArray, std::vector<const Row*>> rowsById(const std::vector<Row>& old, const Columns& c)
{
    // Holds pointers into old, which must stay unchanged and alive while the map is in use. Rows
    // that make no node are left out, as in ReadContentsNodes.
    std::map<QByteArray, std::vector<const Row*>> byId;
    for (const Row& r : old) {
        const QByteArray id = trimRight(valueOf(r, c.id));
        if (!id.isEmpty() && trimRight(valueOf(r, c.vid)) != "X" && !trimRight(valueOf(r, c.ded)).isEmpty())
            byId[id].push_back(&r);
    }
    for (auto& [id, list] : byId)
        std::stable_sort(list.begin(), list.end(),
                         [&c](const Row* a, const Row* b) { return valueOf(*a, c.rost) < valueOf(*b, c.rost); });
    return byId;
}

} // namespace

// Puts the stored rows back in place of the rewritten ones for tables and collections the load did
// not bring, so that splitting and cutting the name anew does not alter them. Just ID, DED and
// PORYADOK come from the rewritten node, since its place in the tree may have changed.
void CcImport::KeepStoredTableRows(dbf::Table& table, std::vector<Row>& rows, const std::vector<Row>& old,
                                   const std::map<QByteArray, QByteArray>& oldIds,
                                   const std::set<QString>& tableCodes) const
{
    const Columns c(table);
    if (c.id < 0 || c.ded < 0)
        return;
    const auto byId = rowsById(old, c);
    auto loadedTable = [&](const Row& r) {
        return c.isTable(r) && tableCodes.count(PrintableNodeCode(m_baseKind, valueOf(r, c.tip), valueOf(r, c.sbor),
                                                                  valueOf(r, c.tabl))) > 0;
    };
    // A collection counts as brought when any of its tables was loaded. Its rewritten row then
    // stays, with the prefix FillSbornikPrefixes gave it.
    std::set<QByteArray> loadedCollections; // TIP+SBOR of the tables loaded
    for (const Row& r : rows)
        if (loadedTable(r))
            loadedCollections.insert(c.tableKey(r).left(4));
    std::vector<Row> out;
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size();) {
        const QByteArray id = trimRight(valueOf(rows[i], c.id));
        size_t end = i + 1;
        while (end < rows.size() && trimRight(valueOf(rows[end], c.id)) == id)
            ++end;
        const Row& first = rows[i];
        const auto stored = byId.find(storedId(oldIds, id));
        const bool collection =
            trimRight(valueOf(first, c.vid)) == c.sKind && !trimRight(valueOf(first, c.tip)).isEmpty();
        const bool brought =
            c.isTable(first) ? loadedTable(first) : loadedCollections.count(c.tableKey(first).left(4)) > 0;
        // The id alone does not prove that it is the same node. The stored rows are taken back
        // when kind and TIP, SBOR, TABL agree as well; otherwise the rewritten rows stay.
        if ((c.isTable(first) || collection) && !brought && stored != byId.end() &&
            trimRight(valueOf(*stored->second.front(), c.vid)) == trimRight(valueOf(first, c.vid)) &&
            c.tableKey(*stored->second.front()) == c.tableKey(first)) {
            // All stored rows of the node return, whatever number of rows the rewrite made, so the
            // name keeps its old division.
            for (const Row* r : stored->second) {
                Row kept = *r;
                kept[size_t(c.id)] = first[size_t(c.id)];
                kept[size_t(c.ded)] = first[size_t(c.ded)];
                if (c.order >= 0)
                    kept[size_t(c.order)] = first[size_t(c.order)];
                out.push_back(std::move(kept));
            }
        } else {
            for (size_t k = i; k < end; ++k)
                out.push_back(std::move(rows[k]));
        }
        i = end;
    }
    rows.swap(out);
}

// Fills the fields the rewrite does not set from the table's old rows, and returns the keys of all
// tables that have a node now. MergeSbornikContents uses that result to drop a kept row whose
// table is among them.
std::set<QByteArray> CcImport::CopyTableRowFields(dbf::Table& table, std::vector<Row>& rows,
                                                  const std::vector<Row>& old,
                                                  const std::map<QByteArray, QByteArray>& oldIds) const
{
    // Tables by TIP+SBOR+TABL, as the rule goes, and collections by TIP+SBOR
    // too: their units and print flags would go with the old rows otherwise.
    const Columns c(table);
    // The kind is part of the key, so a row of another kind with the same TIP, SBOR and TABL does
    // not lend its fields.
    auto keyOf = [&c](const Row& r) { return trimRight(valueOf(r, c.vid)) + '|' + c.tableKey(r); };
    auto keyed = [&c](const Row& r) {
        return c.isTable(r) || (trimRight(valueOf(r, c.vid)) == c.sKind && !trimRight(valueOf(r, c.tip)).isEmpty() &&
                                !trimRight(valueOf(r, c.sbor)).isEmpty());
    };
    std::map<QByteArray, const Row*> oldTables;
    for (const Row& r : old)
        if (keyed(r) && valueOf(r, c.rost) == baseRow())
            oldTables.emplace(keyOf(r), &r);
    // The fields the rewrite sets itself. Any other field of the table is copied from the old row,
    // so a new field that WriteContentsNode fills has to be listed here, or the old value would
    // overwrite it.
    static const QStringList own = {"TIP",      "SBOR",       "TABL",   "VID",       "PORYADOK",
                                    "ROST",     "NAIM",       "NAIM_W", "TABL_PREF", "TABLPREF_W",
                                    "TABL_KOD", "TABL_KOD_W", "ID",     "DED",       "SRC_KOD"};
    std::vector<int> copied;
    for (int i = 0; i < table.FieldCount(); ++i)
        if (!own.contains(table.FieldDefs().at(i).name.toUpper()))
            copied.push_back(i);
    const auto byId = rowsById(old, c);
    std::set<QByteArray> noded;
    for (Row& r : rows) {
        if (c.isTable(r))
            noded.insert(c.tableKey(r));
        const Row* from = nullptr;
        if (keyed(r)) {
            const auto it = oldTables.find(keyOf(r));
            from = it == oldTables.end() ? nullptr : it->second;
        } else if (c.id >= 0) {
            // A section or group: its stored row of the same growth letter, else its first.
            const auto it = byId.find(storedId(oldIds, trimRight(valueOf(r, c.id))));
            if (it != byId.end()) {
                from = it->second.front();
                for (const Row* o : it->second)
                    if (valueOf(*o, c.rost) == valueOf(r, c.rost))
                        from = o;
            }
        }
        // A node with no stored row keeps these fields empty. For tables and collections each row
        // of the node receives the values of the old base row.
        if (from)
            for (int i : copied)
                r[size_t(i)] = (*from)[size_t(i)];
    }
    return noded;
}

void CcImport::SortTablesInNodes(dbf::Table& table, std::vector<Row>& rows, const std::set<QString>& tableCodes) const
{
    // Under a parent that holds a loaded table the other children come first
    // in their order, then the tables in theirs.
    const Columns c(table);
    if (c.order < 0)
        return;
    // Parents with at least one loaded table directly under them. The children of other parents
    // keep the order they have.
    std::set<QByteArray> marked;
    for (const Row& r : rows)
        if (c.isTableBaseRow(r) && !trimRight(valueOf(r, c.ded)).isEmpty() &&
            tableCodes.count(PrintableNodeCode(m_baseKind, valueOf(r, c.tip), valueOf(r, c.sbor), valueOf(r, c.tabl))))
            marked.insert(trimRight(valueOf(r, c.ded)));
    struct Child {
        QByteArray order, tip, sbor, tabl, id;
        bool table;
    };
    // One entry for each child, from its base row; a continuation row would take a second number.
    std::map<QByteArray, std::vector<Child>> children;
    for (const Row& r : rows)
        if (valueOf(r, c.rost) == baseRow() && marked.count(trimRight(valueOf(r, c.ded))))
            children[trimRight(valueOf(r, c.ded))].push_back({valueOf(r, c.order), valueOf(r, c.tip),
                                                              valueOf(r, c.sbor), valueOf(r, c.tabl),
                                                              trimRight(valueOf(r, c.id)), c.isTable(r)});
    std::map<QByteArray, QByteArray> numbers; // node id -> its new order text
    for (auto& [parent, list] : children) {
        // The order is compared as text, which works because WriteContentsNode pads it to six
        // digits. Equal orders fall back to TIP, SBOR and TABL, again by bytes.
        std::stable_sort(list.begin(), list.end(), [](const Child& a, const Child& b) {
            return std::tie(a.order, a.tip, a.sbor, a.tabl) < std::tie(b.order, b.tip, b.sbor, b.tabl);
        });
        int others = 0;
        for (const Child& x : list)
            others += !x.table;
        int o = 0, t = 0;
        // Tables are numbered on from the count of the other children: with two sections and three
        // tables the sections get 000001 and 000002, the tables 000003 to 000005.
        for (const Child& x : list)
            numbers[x.id] = QByteArray::number(x.table ? ++t + others : ++o).rightJustified(6, '0');
    }
    // Applied to every row of a node, so its continuation rows carry the same order as the first.
    for (Row& r : rows) {
        const auto it = numbers.find(trimRight(valueOf(r, c.id)));
        if (it != numbers.end())
            r[size_t(c.order)] = it->second;
    }
}

// Merges the exchange's contents into the model and writes the result to both base tables. The
// bindings are changed in place under the guard; the contents table is built anew in a separate
// file and swapped in at the end. A false result leaves the guard without its Commit.
bool CcImport::MergeSbornikContents()
{
    std::set<QString> tableCodes;
    if (!LoadSbornikContents(tableCodes))
        return false;
    const QString tablesPath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/n_tabl.dbf"));
    const QString positionsPath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/o_poz.dbf"));
    for (const QString& p : {tablesPath, positionsPath})
        if (!QFileInfo::exists(p))
            return MissingFile(p);
    ClearCancel();
    const JournalInBase home(m_baseFolder, UnitsTablePath());
    // Declared outside the try so that the cleanup after the catch blocks can see whether a new
    // table was begun.
    QString fresh; // the new contents table, while it is written
    try {
        TWriteGuard guard(QStringLiteral("Загрузка оглавлений"));
        if (!StartProgress(QStringLiteral("Загрузка оглавлений"), 0))
            return false;
        dbf::Table positions, tables;
        positions.SetTableName(positionsPath);
        positions.Open();
        tables.SetTableName(tablesPath);
        tables.SetExclusive(true);
        tables.Open();
        // Read before anything is rewritten: the steps that put back stored rows and fields
        // compare against this copy.
        const std::vector<Row> old = readRows(tables); // the table as the loads left it
        // Kept nodes hold their ids, so the model's are not renumbered around them.
        std::map<QByteArray, QByteArray> oldIds; // renumbered id -> stored id
        // The pairs run from stored to new id and are turned round here, as the later lookups
        // start from the new one. With no renumbering the map stays empty and storedId() returns
        // each id as it is.
        if (m_refusedIds.empty())
            for (const auto& [from, to] : m_contents->RenumberContentsIds())
                oldIds.emplace(to, from);
        if (!m_contents->RenumberNormSort(1, 2, 1, 2))
            return false;
        // Comes after the renumbering, so that DED in the positions holds the same ids that the
        // contents rows are written with.
        if (!WriteNormBindings(*m_contents, positions))
            return false;
        m_contents->NormalizeNodeSort();
        std::vector<Row> rows;
        if (!WriteContentsNodes(*m_contents, tables, rows))
            return false;

        // The order counts. Prefixes are filled first, so that stored rows put back next bring
        // their own prefix; the other fields are copied once it is settled which rows stay.
        FillSbornikPrefixes(tables, rows);
        KeepStoredTableRows(tables, rows, old, oldIds, tableCodes);
        const std::set<QByteArray> noded = CopyTableRowFields(tables, rows, old, oldIds);
        if (m_sortTablesByCode)
            SortTablesInNodes(tables, rows, tableCodes);
        const Columns c(tables);
        // The rows that are no nodes go back after them.
        for (const Row& r : m_keptContentsRows)
            if (!(c.isTable(r) && noded.count(c.tableKey(r))))
                rows.push_back(r);

        // The new table is written whole beside the old one and takes its place.
        const dbf::Header header = tables.TableHeader();
        // The header is copied before the table closes. Its field list gives the new table the
        // same fields in the same order, which the rows need because they are addressed by index;
        // version and language driver are carried over too.
        tables.Close();
        fresh = dbf::temporaryPathBeside(tablesPath);
        dbf::CreateOptions created;
        created.version = header.version;
        created.languageDriver = header.languageDriver;
        dbf::createTable(fresh, header.fields, created);
        {
            dbf::Table out;
            out.SetTableName(fresh);
            out.SetExclusive(true);
            out.Open();
            int n = 0;
            if (!StartProgress(QStringLiteral("Загрузка оглавлений"), int(rows.size() / 10))) {
                out.Close();
                QFile::remove(fresh);
                return false;
            }
            for (const Row& r : rows) {
                if (++n % 10 == 0 && !StepProgress(n / 10)) {
                    out.Close();
                    QFile::remove(fresh);
                    return false;
                }
                out.Append();
                // Empty values are not set, so such a field stays as Append() left it.
                for (int i = 0; i < out.FieldCount(); ++i)
                    if (!r[size_t(i)].isEmpty())
                        out.Fields(i)->SetAsString(r[size_t(i)]);
                out.Post();
            }
            out.Close();
        }
        positions.Close();
        // Both the old contents table and the new one are closed by now, as is the positions
        // table. Commit follows the swap, so an exception from replaceTable leaves the guard
        // uncommitted.
        dbf::replaceTable(fresh, tablesPath, true);
        guard.Commit();
        HideProgress();
        return true;
    } catch (const ELocException& e) {
        MessageOrLog(e.Message(), QString(), MbOk, true);
    } catch (const std::exception& e) {
        MessageOrLog(QString::fromUtf8(e.what()), QString(), MbOk, true);
    }
    // Reached after an exception. fresh is empty if the failure came before the new table was
    // begun, and the file may be gone if the swap had already moved it, hence both tests.
    if (!fresh.isEmpty() && QFileInfo::exists(fresh))
        dbf::deleteTableFiles(fresh);
    HideProgress();
    return false;
}

} // namespace ImpEx
