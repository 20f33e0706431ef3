/*
 * Rewrites whole dBASE files with their records in a new order, working on the raw bytes rather
 * than through the table engine. Run walks the table files of both folders, and sortTable picks a
 * method by folder and file name, loads the file into a SourceTable and hands it on. Where a table
 * is sorted, its method builds a list of complete records that ends in replace, directly or
 * through finishWalk. Open must come before Run, since it sets both folders. A cancel inside a
 * table travels as Cancelled from poll or replace up to Run, which turns it into EAbortLocExcept.
 */
#include "tabletools/TDbfSort.h"

#include "core/TCommonDLL.h"
#include "core/TSortCode.h"
#include "core/WMessage.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "tabletools/PackResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr char kFirstRow = '\x80'; // "А" in OEM

// Thrown inside a table when the user cancelled; Run answers false.
struct Cancelled {};

// The cancelled run's tables are all put back (the command's guard), so the
// box says so instead of naming tables left unprocessed.
const QString kInterrupted =
    QStringLiteral("Сортировка записей в таблицах НБ прервана. Все таблицы остались без изменений.");

// The root types in the order their subtrees are written.
const int kRootOrder[] = {5, 6, 7, 17, 8, 15, 16, 19, 9, 3, 4, 13, 18, 10, 12, 20, 21};

// The cast matters where char is signed: byte 0x80 would otherwise be negative and fail the test.
// An empty value, which the walks pass when the table has no ROST field, is out of range, so such
// rows end up in the tail written by finishWalk.
bool inRowRange(QByteArrayView rost)
{
    return !rost.isEmpty() && (unsigned char)rost[0] >= 0x80;
}

} // namespace

// The live records of one table, read from its file.
struct TDbfSort::SourceTable {
    QString path;
    QString name; // the file name in lower case
    dbf::Header header;
    QByteArray bytes;
    std::vector<qsizetype> rows; // offsets of the live records in physical order

    // The pointer leads into header.fields, so it holds only until header is assigned again;
    // sortTable therefore finishes its second read before any method looks fields up.
    const dbf::FieldDef* field(const char* fieldName) const
    {
        const int i = header.indexOf(fieldName);
        return i < 0 ? nullptr : &header.fields[i];
    }
    QByteArrayView value(qsizetype row, const dbf::FieldDef& f) const
    {
        return QByteArrayView(bytes.constData() + rows[size_t(row)] + f.offset, f.width);
    }
    QByteArrayView record(qsizetype row) const
    {
        return QByteArrayView(bytes.constData() + rows[size_t(row)], header.recordLength);
    }
    // The named fields' bytes joined (a missing field gives nothing).
    QByteArray key(qsizetype row, const QList<const dbf::FieldDef*>& fields) const
    {
        // Values are joined at full width without trimming, so comparing two joined keys byte by
        // byte gives the same order as comparing field after field. A missing field is skipped for
        // every row alike.
        QByteArray k;
        for (const dbf::FieldDef* f : fields)
            if (f)
                k.append(value(row, *f));
        return k;
    }
    QList<const dbf::FieldDef*> fields(const QList<const char*>& names) const
    {
        QList<const dbf::FieldDef*> out;
        for (const char* n : names)
            out.append(field(n));
        return out;
    }
    qsizetype count() const { return qsizetype(rows.size()); }
};

TDbfSort::TDbfSort(const TCommonDLL& dll, ui::Feedback& feedback) : TDmBase(dll, feedback) {}

TDbfSort::~TDbfSort()
{
    try {
        Close();
        SaveLog();
    } catch (...) {
    }
}

void TDbfSort::Open(const QString& baseFolder, const QString& baseType)
{
    BaseKind = baseType.isEmpty() ? 0 : baseType[0].toLatin1();
    m_base = Connect(baseFolder);
    m_zen = Connect(baseFolder + QStringLiteral("/ZEN"));
}

void TDbfSort::Close()
{
    m_base.clear();
    m_zen.clear();
}

// Searches for a letter followed by one of its tails anywhere in the identifier, and the first
// table entry that matches wins. Letter case counts: "П" with "FFF" gives 13, while "п" has its
// own entry with type 8.
int TDbfSort::GetRootType(const QByteArray& id)
{
    struct Prefixes {
        char16_t letter;
        QList<QByteArray> tails;
        int type;
    };
    const QByteArray dots("\x11\x11\x11", 3);
    static const std::vector<Prefixes> table = {
        {u'С', {dots, "DDD", "FFF"}, 4},
        {u'Х', {dots, "DDD", "RRR", "FFF"}, 3},
        {u'З', {dots, "FFF"}, 9},
        {u'П', {dots, "FFF"}, 13},
        {u'Т', {dots, "FFF"}, 10},
        {u'О', {dots, "FFF"}, 18},
        {u'Е', {dots}, 5},
        {u'р', {dots}, 6},
        {u'м', {dots}, 7},
        {u'п', {dots}, 8},
        {u'Р', {dots}, 15},
        {u'Э', {dots}, 16},
        {u'т', {dots}, 17},
        {u'У', {dots}, 12},
        {u'о', {dots}, 19},
        {u'И', {dots, "FFF"}, 20},
        {u'*', {dots, "FFF"}, 21},
    };
    for (const Prefixes& p : table) {
        const QByteArray letter = CodePage::toOem(QStringView(&p.letter, 1));
        for (const QByteArray& tail : p.tails)
            if (id.contains(letter + tail))
                return p.type;
    }
    return 0;
}

QList<QByteArray> TDbfSort::OrderRoots(const QList<QByteArray>& roots)
{
    // An unlisted type ranks 17, after the list's last position 16. Roots of types 4, 0 and 5 rank
    // 10, 17 and 0 and so come out as 5, 4, 0.
    const auto rank = [](const QByteArray& root) {
        const int type = GetRootType(root);
        const auto* at = std::find(std::begin(kRootOrder), std::end(kRootOrder), type);
        return at == std::end(kRootOrder) ? int(std::size(kRootOrder)) : int(at - std::begin(kRootOrder));
    };
    QList<QByteArray> out = roots;
    std::stable_sort(out.begin(), out.end(),
                     [&](const QByteArray& a, const QByteArray& b) { return rank(a) < rank(b); });
    return out;
}

// The counter runs on across loops, sorts and tables, so many short tables still reach a check.
// Callers must be able to stand an exception at the call, also in the middle of a sort.
void TDbfSort::poll()
{
    if ((++m_polls & 0xFFF) != 0)
        return;
    WMessage::ProcessMessages(); // lets the progress window answer its button
    if (m_feedback.isCanceled())
        throw Cancelled{};
}

void TDbfSort::Run()
{
    ClearLog();
    m_replaced = 0;
    const auto tables = [](const QString& folder) {
        QStringList names;
        for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name))
            if (f.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) && !dbf::isEngineTempFile(f))
                names << f;
        return names;
    };
    const QStringList zen = tables(m_zen);
    const QStringList base = tables(m_base);
    // Every listed table counts as a step, sorted or not, which keeps the total equal to the
    // number of Step calls in a full run.
    Progress(zen.size() + base.size(), 0);
    const auto cancelled = [this] {
        ClearLog(); // the caller's guard puts the tables back
        throw EAbortLocExcept(kInterrupted);
    };
    try {
        for (const QString& name : zen) {
            if (m_feedback.isCanceled())
                cancelled();
            Step();
            sortTable(m_zen, name);
        }
        for (const QString& name : base) {
            if (m_feedback.isCanceled())
                cancelled();
            Step();
            if (name.compare(QLatin1String("n_poz.dbf"), Qt::CaseInsensitive) == 0)
                sortTable(m_base, name);
        }
    } catch (const Cancelled&) {
        cancelled();
    }
}

void TDbfSort::sortTable(const QString& folder, const QString& fileName)
{
    const QString name = fileName.toLower();
    const bool inZen = folder == m_zen;
    // Eleven characters are the six of "z_poz_", one more and the four of ".dbf": "z_poz_e.dbf"
    // qualifies, "z_poz_ab.dbf" with twelve does not.
    const bool price = inZen && name.size() == 11 && name.startsWith(QLatin1String("z_poz_"));
    enum class How { None, Order, Compositions, Resources, Contents } how = How::None;
    QList<QByteArray> order;
    if (!inZen && name == QLatin1String("n_poz.dbf")) {
        how = How::Order;
        order = {"KOD_NAIM", "ROST"};
    } else if (price) {
        how = How::Order;
        order = {"TIP", "SBOR", "TABL", "POZ"};
    } else if (inZen && name == QLatin1String("n_knig.dbf")) {
        how = How::Order;
        order = {"TIP", "SBOR"};
    } else if (inZen && name == QLatin1String("o_poz.dbf")) {
        how = How::Order;
        order = {"TIP", "SBOR", "TABL", "POZ", "ROST"};
    } else if (inZen && name == QLatin1String("sostav.dbf")) {
        how = How::Compositions;
    } else if (inZen && name == QLatin1String("r_poz_c.dbf")) {
        how = How::Resources;
    } else if (inZen && name == QLatin1String("n_tabl.dbf")) {
        how = How::Contents;
    }
    if (how == How::None)
        return;
    Stage(name);

    SourceTable t;
    t.name = name;
    const auto readFile = [&t](const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EBaseLocExcept(QStringLiteral("Не удалось открыть таблицу: ") + path);
        t.bytes = file.readAll();
        QString error;
        const std::optional<dbf::Header> header = dbf::parseHeader(t.bytes, t.bytes.size(), &error);
        if (!header)
            throw EBaseLocExcept(QStringLiteral("Не удалось открыть таблицу: ") + path + u' ' + error);
        t.header = *header;
    };
    // A memo field is seen in the header before the engine opens the table.
    readFile(folder + u'/' + fileName);
    bool memo = (t.header.version & 0x80) != 0;
    for (const dbf::FieldDef& f : t.header.fields)
        memo = memo || f.type == 'M' || f.type == 'B' || f.type == 'G';
    if (memo) {
        Log(name, QStringLiteral("таблица с мемо-полями [СОРТИРОВКА ТАБЛИЦЫ НЕ ВЫПОЛНЕНА]"));
        return;
    }
    {
        // The engine may repair the file while opening it, so the bytes, header and row offsets
        // used later come from a second read after it is closed.
        dbf::Table check;
        OpenTable(check, folder, fileName); // the engine's checks and repair first
        t.path = check.FilePath();
        check.Close();
    }
    readFile(t.path);
    // Only whole records within the file are listed: a header that claims 100 with bytes for 98
    // gives 98 rows. Records marked '*' are left out here, so a rewritten table no longer contains
    // them.
    for (quint32 i = 0; i < t.header.recordCount; ++i) {
        const qsizetype at = t.header.headerLength + qsizetype(i) * t.header.recordLength;
        if (at + t.header.recordLength > t.bytes.size())
            break;
        if (t.bytes[at] != '*')
            t.rows.push_back(at);
    }

    switch (how) {
    case How::Order:
        copySorted(t, order);
        break;
    case How::Compositions:
        sortWorkCompositions(t);
        break;
    case How::Resources:
        repackResourcePart(t);
        break;
    case How::Contents:
        sortContents(t);
        break;
    case How::None:
        break;
    }
}

void TDbfSort::copySorted(SourceTable& t, const QList<QByteArray>& order)
{
    QList<const dbf::FieldDef*> fields;
    for (const QByteArray& n : order)
        fields.append(t.field(n.constData()));
    std::vector<QByteArray> keys;
    const std::vector<qsizetype> index = sortedRows(t, fields, keys);
    QList<QByteArray> records;
    records.reserve(t.count());
    for (qsizetype i : index) {
        poll();
        records.append(t.record(i).toByteArray());
    }
    replace(t, records);
}

void TDbfSort::sortWorkCompositions(SourceTable& t)
{
    const dbf::FieldDef* norm = t.field("NORM");
    if (!norm) {
        copySorted(t, {"TIP", "SBOR", "TABL", "ROST"});
        return;
    }
    const QList<const dbf::FieldDef*> tst = t.fields({"TIP", "SBOR", "TABL"});
    const dbf::FieldDef* rost = t.field("ROST");
    // Table key -> NORM (natural order) -> the rows of that work, in ROST order.
    struct Work {
        QByteArray norm;
        std::vector<std::pair<QByteArray, qsizetype>> rows; // (ROST, physical)
        bool first = false;
    };
    // The outer map yields the tables in byte order of their key; the inner one only groups equal
    // NORM values, whose final order comes from TSortCode below.
    std::map<QByteArray, std::map<QByteArray, Work>> byTable;
    for (qsizetype i = 0; i < t.count(); ++i) {
        poll();
        const QByteArray r = rost ? t.value(i, *rost).toByteArray() : QByteArray();
        Work& w = byTable[t.key(i, tst)][t.value(i, *norm).toByteArray()];
        w.norm = t.value(i, *norm).toByteArray();
        if (inRowRange(r))
            w.rows.emplace_back(r, i);
        // A work is placed only if one of its rows starts with the first-row byte. One with "Б"
        // alone stays unmarked in taken and goes to the end, though its rows were collected.
        if (!r.isEmpty() && r[0] == kFirstRow)
            w.first = true;
    }
    std::vector<bool> taken(t.rows.size(), false);
    QList<QByteArray> records;
    records.reserve(t.count());
    for (auto& [table, works] : byTable) {
        std::vector<Work*> ordered;
        for (auto& [n, w] : works)
            if (w.first)
                ordered.push_back(&w);
        std::stable_sort(ordered.begin(), ordered.end(), [](const Work* a, const Work* b) {
            return TSortCode(CodePage::oemToAnsi(a->norm.trimmed()), QByteArray())
                .Less(TSortCode(CodePage::oemToAnsi(b->norm.trimmed()), QByteArray()));
        });
        for (Work* w : ordered) {
            std::stable_sort(w->rows.begin(), w->rows.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [r, i] : w->rows) {
                taken[size_t(i)] = true;
                records.append(t.record(i).toByteArray());
            }
        }
    }
    finishWalk(t, taken, records);
}

// Gathers the resources of all rows of a position, has them packed and writes the result as new
// rows, so the number of records can change. Each slot field holds n equal parts side by side;
// part s of a field starts at s times its width divided by n.
void TDbfSort::repackResourcePart(SourceTable& t)
{
    const int n = t.field("RASH_1") ? 1 : 6;
    const dbf::FieldDef* kod = t.field("KOD");
    if (!kod)
        throw EBaseLocExcept(QStringLiteral("Не найдено поле [KOD] таблицы ресурсов"));
    const int k = kod->width;
    int w = 0;
    QByteArray blankCode;
    // The width tells the code format: with n = 6 a KOD of 60 bytes holds ten-byte codes and one
    // of 24 bytes four-byte codes. Any other width stops the run with an error, before anything of
    // this table is written.
    if (k == n * 10) {
        w = 10;
        blankCode = QByteArray(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);
    } else if (k == n * 4) {
        w = 4;
        blankCode = QByteArray(" \x11\x11\x11", 4);
    } else {
        throw EBaseLocExcept(QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(k));
    }
    const dbf::FieldDef* rash = t.field("RASH_1");
    if (!rash)
        rash = t.field("RASH_6");
    if (!rash)
        rash = t.field("RASH");
    // The slot fields after KOD: consumption, then ID_RES, R_KEI, R_KPRIV as present.
    QList<const dbf::FieldDef*> slotFields;
    // slotFields and blank.slices grow together: entry f of one belongs to entry f of the other,
    // and the write-back below relies on this. A field added to one must be added to the other,
    // with a blank slice of its width divided by n.
    tabletools::ResourceSlot blank;
    blank.code = blankCode;
    if (rash) {
        slotFields.append(rash);
        blank.slices.append(m_dll.Upacks_u(QByteArray(2 * (rash->width / n), ' ')));
    }
    if (const dbf::FieldDef* f = t.field("ID_RES")) {
        slotFields.append(f);
        blank.slices.append(QByteArray(f->width / n, '\x11'));
    }
    if (const dbf::FieldDef* f = t.field("R_KEI")) {
        slotFields.append(f);
        blank.slices.append(QByteArray(f->width / n, '\x11'));
    }
    if (const dbf::FieldDef* f = t.field("R_KPRIV")) {
        slotFields.append(f);
        blank.slices.append(m_dll.Upacks_u(QByteArray(2 * (f->width / n), ' ')));
    }

    const QList<const dbf::FieldDef*> pozKey = t.fields({"TIP", "SBOR", "TABL", "POZ"});
    std::vector<QByteArray> keys;
    const std::vector<qsizetype> index = sortedRows(t, pozKey, keys);

    QList<QByteArray> records;
    records.reserve(t.count());
    for (size_t from = 0; from < index.size();) {
        poll();
        size_t to = from;
        QList<tabletools::ResourceSlot> resources;
        // index is in key order, so a position's rows are neighbours, and the condition holds for
        // the first of them, which makes "to" move on at least once. Keys are looked up by row
        // number through index, since sortedRows leaves them in file order.
        while (to < index.size() && keys[size_t(index[to])] == keys[size_t(index[from])]) {
            const qsizetype row = index[to];
            const QByteArrayView codes = t.value(row, *kod);
            for (int s = 0; s < n; ++s) {
                tabletools::ResourceSlot slot;
                slot.code = codes.sliced(s * w, w).toByteArray();
                for (const dbf::FieldDef* f : slotFields) {
                    const int sw = f->width / n;
                    slot.slices.append(t.value(row, *f).sliced(s * sw, sw).toByteArray());
                }
                resources.append(slot);
            }
            ++to;
        }
        // Fields other than the slots come from the position's first row.
        const QByteArray first = t.record(index[from]).toByteArray();
        for (const QList<tabletools::ResourceSlot>& packed : tabletools::PackResourceSlots(resources, blank, n)) {
            QByteArray rec = first;
            for (int s = 0; s < packed.size(); ++s) {
                // Each part must be replaced by one of the same length; a longer or shorter one
                // would shift the fields behind it and break the fixed record length.
                rec.replace(kod->offset + s * w, w, packed[s].code);
                for (int f = 0; f < slotFields.size(); ++f) {
                    const int sw = slotFields[f]->width / n;
                    rec.replace(slotFields[f]->offset + s * sw, sw, packed[s].slices[f]);
                }
            }
            records.append(rec);
            poll();
        }
        from = to;
    }
    replace(t, records);
}

void TDbfSort::sortContents(SourceTable& t)
{
    const dbf::FieldDef* id = t.field("ID");
    const dbf::FieldDef* ded = t.field("DED");
    if (!id || !ded) {
        Log(t.name, QStringLiteral("поля оглавлений не найдены [ВЫПОЛНЕНА СОРТИРОВКА ПО КОДУ ТАБЛИЦ]"));
        copySorted(t, {"TIP", "SBOR", "TABL", "ROST"});
        return;
    }
    // Three outcomes follow from these counts. For 100 rows, no filled ID falls back to the key
    // sort, 99 filled leave the table untouched, and 100 of both ID and DED start the walk. An
    // empty table passes both tests.
    qsizetype ids = 0, deds = 0;
    for (qsizetype i = 0; i < t.count(); ++i) {
        ids += dbf::isBlank(t.value(i, *id).data(), id->width) ? 0 : 1;
        deds += dbf::isBlank(t.value(i, *ded).data(), ded->width) ? 0 : 1;
    }
    if (ids == 0 && t.count() > 0) {
        Log(t.name, QStringLiteral("идентификаторы оглавлений не найдены [ВЫПОЛНЕНА СОРТИРОВКА ПО КОДУ ТАБЛИЦ]"));
        copySorted(t, {"TIP", "SBOR", "TABL", "ROST"});
        return;
    }
    if (ids != t.count() || deds != t.count()) {
        Log(t.name, QStringLiteral("найдены узлы без идентификаторов [СОРТИРОВКА ТАБЛИЦЫ НЕ ВЫПОЛНЕНА]"));
        return;
    }
    const dbf::FieldDef* rost = t.field("ROST");
    const dbf::FieldDef* poryadok = t.field("PORYADOK");

    std::set<QByteArray> allIds, allDeds;
    // Node -> its rows (ROST, physical) in the row range.
    std::map<QByteArray, std::vector<std::pair<QByteArray, qsizetype>>> nodeRows;
    struct Child {
        QByteArray poryadok;
        QByteArray id;
        qsizetype row;
    };
    std::map<QByteArray, std::vector<Child>> children;
    std::set<std::pair<QByteArray, QByteArray>> seenChild;
    for (qsizetype i = 0; i < t.count(); ++i) {
        poll();
        const QByteArray nodeId = t.value(i, *id).toByteArray();
        const QByteArray parent = t.value(i, *ded).toByteArray();
        const QByteArray r = rost ? t.value(i, *rost).toByteArray() : QByteArray();
        allIds.insert(nodeId);
        allDeds.insert(parent);
        if (inRowRange(r))
            nodeRows[nodeId].emplace_back(r, i);
        // A node enters its parent's list through its first row only, while nodeRows above holds
        // its other rows too. The set drops a repeated pair of parent and node.
        if (!r.isEmpty() && r[0] == kFirstRow && seenChild.insert({parent, nodeId}).second)
            children[parent].push_back({poryadok ? t.value(i, *poryadok).toByteArray() : QByteArray(), nodeId, i});
    }
    // PORYADOK is compared as raw bytes: " 9" comes before "10", but "9 " after it. Equal values
    // keep file order.
    for (auto& [parent, list] : children)
        std::stable_sort(list.begin(), list.end(),
                         [](const Child& a, const Child& b) { return a.poryadok < b.poryadok; });
    QList<QByteArray> roots;
    // A root is a DED value that no row has as its ID, so it has no record itself. Nodes whose
    // parents form a ring have no such value above them, are not reached, and are appended by
    // finishWalk.
    for (const QByteArray& d : allDeds)
        if (!allIds.count(d))
            roots.append(d);
    roots = OrderRoots(roots);

    std::vector<bool> taken(t.rows.size(), false);
    std::set<QByteArray> visited;
    QList<QByteArray> records;
    records.reserve(t.count());
    // Depth first: every node followed by its whole subtree.
    for (const QByteArray& root : roots) {
        // An explicit stack replaces recursion: each entry is a child list and the index of the
        // next child. For root R with children A and B, and A1 under A, the records come out as A,
        // A1, B. The pointers stay good because children is not changed during the walk.
        std::vector<std::pair<const std::vector<Child>*, size_t>> stack;
        const auto push = [&](const QByteArray& node) {
            const auto at = children.find(node);
            if (at != children.end())
                stack.emplace_back(&at->second, 0);
        };
        visited.insert(root);
        push(root);
        while (!stack.empty()) {
            auto& [list, next] = stack.back();
            if (next == list->size()) {
                stack.pop_back();
                continue;
            }
            // The index moves on and the identifier is copied before push, which can reallocate
            // the stack and leave list and next dangling. A node listed under two parents is
            // written where it is met first.
            const QByteArray child = (*list)[next++].id;
            if (!visited.insert(child).second)
                continue;
            auto rows = nodeRows[child];
            std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [r, i] : rows)
                if (!taken[size_t(i)]) {
                    taken[size_t(i)] = true;
                    records.append(t.record(i).toByteArray());
                }
            push(child);
        }
    }
    finishWalk(t, taken, records);
}

std::vector<qsizetype> TDbfSort::sortedRows(SourceTable& t, const QList<const dbf::FieldDef*>& fields,
                                            std::vector<QByteArray>& keys)
{
    // keys is indexed by row number and index by sorted place: keys "b", "a", "a" give index 1, 2,
    // 0.
    keys.assign(t.rows.size(), QByteArray());
    std::vector<qsizetype> index(t.rows.size());
    for (qsizetype i = 0; i < t.count(); ++i) {
        poll();
        keys[size_t(i)] = t.key(i, fields);
        index[size_t(i)] = i;
    }
    std::stable_sort(index.begin(), index.end(), [&](qsizetype a, qsizetype b) {
        poll();
        return keys[size_t(a)] < keys[size_t(b)];
    });
    return index;
}

void TDbfSort::finishWalk(SourceTable& t, const std::vector<bool>& taken, QList<QByteArray>& records)
{
    // Completeness depends on taken: a walk must mark exactly the rows it appended, or a row would
    // be lost or written twice.
    qsizetype offWalk = 0;
    for (qsizetype i = 0; i < t.count(); ++i)
        if (!taken[size_t(i)]) {
            ++offWalk;
            records.append(t.record(i).toByteArray());
        }
    logOffWalk(t, offWalk);
    replace(t, records);
}

void TDbfSort::logOffWalk(const SourceTable& t, qsizetype count)
{
    if (count > 0)
        Log(t.name, QStringLiteral("записей вне упорядоченного обхода: %1 [ЗАПИСАНЫ В КОНЕЦ ТАБЛИЦЫ]").arg(count));
}

void TDbfSort::replace(SourceTable& t, const QList<QByteArray>& records)
{
    QByteArray out = t.bytes.left(t.header.headerLength);
    dbf::writeU32(out.data() + 4, quint32(records.size()));
    out[28] = 0; // no production index: the next opening builds the tags again
    out.reserve(out.size() + qsizetype(records.size()) * t.header.recordLength + 1);
    for (const QByteArray& r : records)
        out.append(r);
    out.append('\x1A');
    // A table already in order is neither written nor counted. Order alone is not enough for this:
    // a dropped deleted record or a non-zero byte 28 also makes the bytes differ and leads to a
    // rewrite.
    if (out == t.bytes)
        return;
    if (m_feedback.isCanceled())
        throw Cancelled{};
    // Written beside the table: the rename over it stays on one file system.
    const QString sorted = dbf::temporaryPathBeside(t.path);
    try {
        dbf::writeNewTable(sorted, out, false);
        dbf::replaceTable(sorted, t.path, false);
        // Counted only after the table is in place; on a failure the catch removes the file beside
        // it and passes the exception on to Run's caller.
        ++m_replaced;
    } catch (...) {
        QFile::remove(sorted);
        throw;
    }
}
