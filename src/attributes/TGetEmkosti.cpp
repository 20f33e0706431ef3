/*
 * Walks the numbers a code may end in, in ascending order, and gathers the unused ones into runs.
 * FindFreeKods picks the layout by the kind; findGesn and findMtsn then build a Layout, which
 * holds the start key, the taken codes and the used keys read from the positions table. Each
 * candidate becomes a ten-byte key, is checked against these sets and goes to Runs, which a used
 * code closes. The start key must be computed and the range read before the loop, since the checks
 * compare with both.
 */
#include "attributes/TGetEmkosti.h"

#include "core/ClGetKod.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <QSet>

#include <cstring>
#include <unordered_set>

namespace {

using stTSTP = TGetEmkosti::stTSTP;
using stEmkosti = TGetEmkosti::stEmkosti;

// One byte of TIP and three each of SBOR, TABL and POZ; the offsets 1, 4 and 7 used below follow
// from it.
constexpr int kKeySize = 10;

QByteArray joinedKey(const stTSTP& c)
{
    // The parts stand in the order of the TIP+SBOR+TABL+POZ index, so comparing keys byte by byte
    // follows the order of the parts.
    return KeyPart3(c.TIP).left(1) + KeyPart3(c.SBOR) + KeyPart3(c.TABL) + KeyPart3(c.POZ);
}

// The ten key bytes of a split code (its parts hold their full widths) into key.
void packKey(const stTSTP& c, char* key)
{
    std::memcpy(key, c.TIP.constData(), 1);
    std::memcpy(key + 1, c.SBOR.constData(), 3);
    std::memcpy(key + 4, c.TABL.constData(), 3);
    std::memcpy(key + 7, c.POZ.constData(), 3);
}

// Turns a character into four bits; digits take 5 to 14, so '0' is 5 and '7' is 12, and blank
// sorts below them. Characters without a code of their own all give 15.
char nibble(char c)
{
    if (c == ' ')
        return 1;
    if (c == '-')
        return 3;
    if (c == '.')
        return 4;
    if (c >= '0' && c <= '9')
        return char(5 + c - '0');
    return 15;
}

// The stored part of a number group: up to four digits right-aligned in
// four characters packed two to a byte and the suffix byte (blank when
// none), or five digits whose fifth stays a raw byte.
QByteArray packedPart(const QByteArray& digits, char suffix)
{
    // With a blank suffix "12" becomes "  12" plus a blank, packed as 0x11 0x67 and a blank byte.
    // "12345" is used as it is and packs to 0x67 0x89 followed by the character '5'. Requires one
    // to five digits: the group must have exactly five bytes for the reads below.
    QByteArray group = digits;
    if (digits.size() < 5) {
        group = QByteArray(4 - digits.size(), ' ') + digits;
        group.append(suffix);
    }
    QByteArray part(3, ' ');
    part[0] = char(nibble(group[0]) << 4 | nibble(group[1]));
    part[1] = char(nibble(group[2]) << 4 | nibble(group[3]));
    part[2] = group[4];
    return part;
}

// Packs the key bytes from `from` on into one integer for the hash set. It is called with 7 or 4,
// so three or six bytes go in and none is shifted out of the 64 bits.
quint64 tailOf(const char* key, int from)
{
    quint64 v = 0;
    for (int i = from; i < kKeySize; ++i)
        v = v << 8 | quint8(key[i]);
    return v;
}

quint64 tablOf(const char* key)
{
    return quint64(quint8(key[4])) << 16 | quint64(quint8(key[5])) << 8 | quint8(key[6]);
}

// Opens and closes runs as codes come free or used.
class Runs {
public:
    Runs(std::vector<stEmkosti>& runs, int minCount) : m_runs(runs), m_min(minCount) {}

    void Free(stTSTP&& code)
    {
        // The code is copied into the ends of the run first and moved into the list last, because
        // the move empties it.
        if (!m_open) {
            m_run = stEmkosti{};
            m_run.kodFrom = code;
            m_run.kodTo = code;
            m_run.count = 1;
            m_run.kods.push_back(std::move(code));
            m_open = true;
            return;
        }
        m_run.kodTo = code;
        ++m_run.count;
        m_run.kods.push_back(std::move(code));
    }
    void Close()
    {
        // Closing with no run open does nothing, so callers may close after each used code and
        // again at the end. A run below the minimum is simply forgotten; the next Free starts from
        // a fresh one.
        if (m_open && m_run.count >= m_min)
            m_runs.push_back(std::move(m_run));
        m_open = false;
    }

private:
    std::vector<stEmkosti>& m_runs;
    int m_min;
    bool m_open = false;
    stEmkosti m_run;
};

} // namespace

// What both layouts share: the start key, the taken list, the positions
// table read over the range of the source's key.
struct TGetEmkosti::Layout {
    // Held by reference, so the query must outlive the layout.
    const Query& q;
    char kind;
    ClGetKod codes;
    QByteArray startKey;
    QSet<QByteArray> taken;
    QByteArray rost = CodePage::toOem(u"А");
    WDbfFile::TablePtr table;
    int prefixSize = 0;                 // key bytes the range fixes
    QByteArray prefix;                  // those bytes
    std::unordered_set<quint64> used;   // the rest of the keys of the range
    std::unordered_set<quint64> tables; // TABL of the range (layout M)
    QByteArray firstFreeKey;

    Layout(const TGetEmkosti& s, const Query& query)
        : q(query), kind(query.tipNB.isEmpty() ? '\0' : query.tipNB.at(0).toLatin1()), codes(s.m_dll, query.tipNB)
    {
        for (const stTSTP& c : q.taken)
            taken.insert(joinedKey(c));
    }

    bool split(const QString& code, stTSTP& parts) const
    {
        ClGetKod::Parts p;
        if (code.isEmpty() || !codes.SplitKod(code, kind, false, p))
            return false;
        parts.TIP = KeyPart3(p.tip).left(1);
        parts.SBOR = KeyPart3(p.sbor);
        parts.TABL = KeyPart3(p.tabl);
        parts.POZ = KeyPart3(p.poz);
        return true;
    }

    void computeStartKey()
    {
        // A start code that does not split leaves startKey empty. No key lies below an empty one,
        // so the search then begins at the first number and the first free key found is noted.
        stTSTP s;
        if (split(q.startKod, s))
            startKey = joinedKey(s);
    }

    bool open(bool withTables)
    {
        // ROST closes the index expression, which lets inTable look for the first row of a
        // position directly.
        QList<WDbfFile::IndexDefinition> defs{{"TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST", ""}};
        if (withTables)
            defs.append({"TSTR_IND", "TIP+SBOR+TABL+ROST", ""});
        const QString path =
            NativePath::fromStored(q.baseFolder).file(schema::table(schema::TableId::OPoz).place.path).str();
        return WDbfFile().OpenEx(table, path, 1, true, defs, QStringLiteral("TSTPR_IND"));
    }

    // Reads the first rows of the positions under the first `size` key bytes
    // of `parts`.
    void readRange(const stTSTP& parts, int size)
    {
        // Size 4 fixes TIP and SBOR, size 7 also TABL. Only the bytes after them go into `used`,
        // so a key may be tested against that set only when its first `size` bytes equal `prefix`.
        const QByteArray key = joinedKey(parts);
        prefixSize = size;
        prefix = key.left(size);
        QList<QByteArray> values{key.left(1), key.mid(1, 3)};
        if (size == 7)
            values.append(key.mid(4, 3));
        // The same values serve as both ends, which limits the pass to rows whose leading key
        // fields equal them.
        table->SetRange(values, values);
        for (table->First(); !table->Eof(); table->Next()) {
            if (table->FieldByName("ROST").Bytes() != rost)
                continue;
            const QByteArray row =
                KeyPart3(table->FieldByName("TIP").Bytes()).left(1) + KeyPart3(table->FieldByName("SBOR").Bytes()) +
                KeyPart3(table->FieldByName("TABL").Bytes()) + KeyPart3(table->FieldByName("POZ").Bytes());
            used.insert(tailOf(row.constData(), size));
            tables.insert(tablOf(row.constData()));
        }
        table->CancelRange();
    }

    bool inTable(const char* key)
    {
        // Inside the range that was read the answer comes from memory. A key with another
        // beginning, as the parsed path may yield, is searched for in the table itself.
        if (std::memcmp(key, prefix.constData(), size_t(prefixSize)) == 0)
            return used.count(tailOf(key, prefixSize)) != 0;
        const QByteArray k(key, kKeySize);
        return table->FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3), rost});
    }
    bool tableExists(const char* key) const
    {
        // Outside the range nothing is known about the tables, so true sends the caller on to
        // inTable; false would count such a code as free unchecked.
        if (std::memcmp(key, prefix.constData(), size_t(prefixSize)) != 0)
            return true; // looked up code by code
        return tables.count(tablOf(key)) != 0;
    }
    bool isTaken(const char* key) const
    {
        // The byte array only borrows the key buffer for the lookup and is not kept.
        return !taken.isEmpty() && taken.contains(QByteArray::fromRawData(key, kKeySize));
    }
    bool below(const char* key) const { return QByteArrayView(key, kKeySize).compare(startKey) < 0; }
    void noteFree(const char* key)
    {
        // The test is strictly greater, while below() lets an equal key pass: a free start code
        // can open a run but is not reported as the first free one.
        if (firstFreeKey.isEmpty() && QByteArrayView(key, kKeySize).compare(startKey) > 0)
            firstFreeKey = QByteArray(key, kKeySize);
    }
    QString makeKod(const stTSTP& c) const
    {
        QString kod;
        codes.MakeKod({c.TIP, c.SBOR, c.TABL, c.POZ}, kind, kod);
        return kod;
    }
    QString firstFree() const
    {
        if (firstFreeKey.isEmpty())
            return {};
        return makeKod(
            {firstFreeKey.left(1), firstFreeKey.mid(1, 3), firstFreeKey.mid(4, 3), firstFreeKey.mid(7, 3), {}});
    }
    // The fast parts are those of the parsed code (a symbol that is no letter
    // may change the group's meaning: such codes are parsed one by one).
    bool fastPartsHold(const QString& code, const stTSTP& fast) const
    {
        if (q.addSymbol && !q.symbol.isEmpty() && !q.symbol.at(0).isLetter())
            return false;
        // One sample code is both parsed and packed; only when the keys agree may the loop pack
        // its numbers without parsing.
        stTSTP parsed;
        return split(code, parsed) && joinedKey(parsed) == joinedKey(fast);
    }
    char suffix() const
    {
        if (!q.addSymbol || q.symbol.isEmpty())
            return ' ';
        // The key has one byte for the suffix, so just the first character of the symbol is
        // packed.
        return CodePage::toOem(q.symbol.left(1)).at(0);
    }
    QString symbolText() const { return q.addSymbol ? q.symbol : QString(); }
};

bool TGetEmkosti::GetKodPrefix(const QString& kod, QString& prefix)
{
    // Positions count from 1, as in the code patterns, and one past the end gives false rather
    // than reading outside the text.
    auto digit = [&](int i) { return i <= kod.size() && kod.at(i - 1).isDigit(); };
    auto is = [&](int i, char c) { return i <= kod.size() && kod.at(i - 1) == QLatin1Char(c); };
    // The pattern fills eleven characters: С12.3-45.67-0001 gives С12.3-45.67. The machine pattern
    // below fills nine.
    if ((WResurs::IsMaterial(kod) || WResurs::IsKodP(kod)) && kod.size() > 10) {
        if (digit(2) && digit(3) && is(4, '.') && digit(5) && is(6, '-') && digit(7) && digit(8) && is(9, '.') &&
            digit(10) && digit(11)) {
            prefix = kod.left(11);
            return true;
        }
    } else if (WResurs::IsMashina(kod) && kod.size() >= 9) {
        if (digit(2) && digit(3) && is(4, '-') && digit(5) && digit(6) && is(7, '.') && digit(8) && digit(9)) {
            prefix = kod.left(9);
            return true;
        }
    }
    return false;
}

int TGetEmkosti::DefaultBlockSize(const QString& baseFolder, const QString& kod)
{
    bool kodAlter = false;
    WIniFile().ReadBool(NativePath::fromStored(baseFolder).file(u"nb.ini").str(), QStringLiteral("Version"),
                        QStringLiteral("KodAlter"), kodAlter);
    return WResurs::IsMashina(kod) && kodAlter ? 3 : 4;
}

int TGetEmkosti::FindFreeKods(const Query& query, std::vector<stEmkosti>& runs, QString& firstFree) const
{
    firstFree.clear();
    runs.clear();
    if (WNormBaseInfo::IsGesn(query.tipNB.left(1)))
        return findGesn(query, runs, firstFree);
    if (WNormBaseInfo::IsMtsn(query.tipNB.left(1)))
        return findMtsn(query, runs, firstFree);
    return 0;
}

int TGetEmkosti::findGesn(const Query& q, std::vector<stEmkosti>& runs, QString& firstFree) const
{
    Layout l(*this, q);
    l.computeStartKey();
    if (!l.open(false))
        return TableNotOpened;
    QString source;
    // Without a full prefix the typed text itself is the source. One trailing hyphen is dropped
    // because text() puts its own before the number.
    if (!GetKodPrefix(q.startKod, source)) {
        source = q.startKod;
        if (source.endsWith(u'-'))
            source.chop(1);
    }
    const bool material = WResurs::IsMaterial(source) || WResurs::IsKodP(source);
    if (source.isEmpty() || (!material && !WResurs::IsMashina(source)))
        return 0;
    const int n = q.blockSize >= 1 && q.blockSize <= 5 ? q.blockSize : DefaultBlockSize(q.baseFolder, source);
    // The fifth digit takes the byte where the suffix would stand, so the key has room for one of
    // them only.
    if (n == 5 && q.addSymbol && !q.symbol.isEmpty())
        return SymbolAfterFiveDigits;
    // Raises ten to the block size and takes one off: four digits give 9999, the last number
    // tried.
    int last = 1;
    for (int i = 0; i < n; ++i)
        last *= 10;
    --last;
    const QString symbol = l.symbolText();
    auto text = [&](int i) { return source + u'-' + QStringLiteral("%1").arg(i, n, 10, QLatin1Char('0')) + symbol; };

    stTSTP base;
    // Number 1 without the symbol is parsed to get the TIP, SBOR and TABL that the packed codes
    // share.
    if (!l.split(source + u'-' + QStringLiteral("%1").arg(1, n, 10, QLatin1Char('0')), base))
        return 0;
    l.readRange(base, 7);
    const char sfx = l.suffix();
    auto fast = [&](int i) {
        // The zeros are part of the key: 12 in a block of four is packed as "0012", 0x55 0x67,
        // while a block of three gives " 012", 0x15 0x67.
        stTSTP c{base.TIP, base.SBOR, base.TABL, packedPart(QByteArray::number(i).rightJustified(n, '0'), sfx), {}};
        return c;
    };
    const bool quick = l.fastPartsHold(text(1), fast(1));

    Runs r(runs, q.minCount);
    char key[kKeySize];
    for (int i = 1; i <= last; ++i) {
        stTSTP c;
        if (quick)
            c = fast(i);
        else if (!l.split(text(i), c))
            continue;
        // The key is a copy of the bytes, so it stays valid when the code is moved into the run.
        packKey(c, key);
        if (l.below(key))
            continue;
        if (l.inTable(key) || l.isTaken(key)) {
            r.Close();
            continue;
        }
        l.noteFree(key);
        r.Free(std::move(c));
    }
    r.Close();
    // Display codes are made for the two ends of a run only; the codes in its list keep theirs
    // empty in this layout.
    for (stEmkosti& run : runs) {
        run.kodFrom.showKod = l.makeKod(run.kodFrom);
        run.kodTo.showKod = l.makeKod(run.kodTo);
    }
    firstFree = l.firstFree();
    return int(runs.size());
}

int TGetEmkosti::findMtsn(const Query& q, std::vector<stEmkosti>& runs, QString& firstFree) const
{
    Layout l(*this, q);
    l.computeStartKey();
    if (!l.open(true))
        return TableNotOpened;
    // Only the part before the first hyphen counts: С12-3-4 gives С12, and the tables and
    // positions are numbered from 1 again, with the start key passing over the earlier ones.
    QString source = q.startKod.section(u'-', 0, 0);
    if (source.endsWith(u'-'))
        source.chop(1);
    const bool material = WResurs::IsMaterial(source) || WResurs::IsKodP(source);
    if (source.isEmpty() || (!material && !WResurs::IsMashina(source)))
        return 0;
    // Materials and price lists have up to 9999 positions in a table, machines 999. Machine codes
    // beginning with Х15. run to 999 tables instead of 99.
    const int lastTable = !material && q.startKod.left(4).toUpper() == QStringLiteral("Х15.") ? 999 : 99;
    const int lastPoz = material ? 9999 : 999;
    const QString symbol = l.symbolText();
    auto text = [&](int t, int p) { return source + u'-' + QString::number(t) + u'-' + QString::number(p) + symbol; };

    stTSTP base;
    if (!l.split(source + QStringLiteral("-1-1"), base))
        return 0;
    // The table number varies in the loop, so only TIP and SBOR are fixed and TABL stays in the
    // tails.
    l.readRange(base, 4);
    const char sfx = l.suffix();
    const bool quick =
        l.fastPartsHold(text(1, 1), {base.TIP, base.SBOR, packedPart("1", ' '), packedPart("1", sfx), {}});

    Runs r(runs, q.minCount);
    char key[kKeySize];
    for (int t = 1; t <= lastTable; ++t) {
        // The table number takes a blank suffix, as the symbol belongs to the position number.
        // Neither number gets leading zeros, unlike in findGesn.
        const QByteArray tabl = packedPart(QByteArray::number(t), ' ');
        const QString tableText = source + u'-' + QString::number(t) + u'-';
        for (int p = 1; p <= lastPoz; ++p) {
            stTSTP c;
            if (quick) {
                c = {base.TIP, base.SBOR, tabl, packedPart(QByteArray::number(p), sfx), {}};
            } else if (!l.split(text(t, p), c)) {
                continue;
            }
            packKey(c, key);
            if (l.below(key))
                continue;
            // A table with no first rows in the range makes the second lookup needless, and its
            // positions are free unless the caller has taken them.
            if ((l.tableExists(key) && l.inTable(key)) || l.isTaken(key)) {
                r.Close();
                continue;
            }
            l.noteFree(key);
            c.showKod = tableText + QString::number(p) + symbol;
            r.Free(std::move(c));
        }
        // Closing here ends a run with its table, even when the next table begins with a free
        // position.
        r.Close();
    }
    for (stEmkosti& run : runs) {
        if (run.kodFrom.showKod.trimmed().isEmpty())
            run.kodFrom.showKod = l.makeKod(run.kodFrom);
        if (run.kodTo.showKod.trimmed().isEmpty())
            run.kodTo.showKod = l.makeKod(run.kodTo);
    }
    firstFree = l.firstFree();
    return int(runs.size());
}

QString TGetEmkosti::GetNextFreeKod(const QString& baseFolder, const QString& tipNB, const QString& kod) const
{
    if (kod.isEmpty() || !(WResurs::IsMaterial(kod) || WResurs::IsMashina(kod) || WResurs::IsKodP(kod)))
        return kod;
    Query q;
    // The minimum length stays 0, so a single free code is enough, and the block size is left to
    // its default. A failure leaves `first` empty, and the code then comes back unchanged.
    q.baseFolder = baseFolder;
    q.tipNB = tipNB;
    q.startKod = kod;
    std::vector<stEmkosti> runs;
    QString first;
    FindFreeKods(q, runs, first);
    return first.isEmpty() ? kod : first;
}
