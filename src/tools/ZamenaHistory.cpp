/*
 * Reads the resource part of a generated base back into norms and writes replacement chains for
 * them. normsOf gathers up to three resources of a norm with their consumption texts;
 * writeZamenaHistory turns them into records through ZamenaWriter, which splits keys into fields
 * and packs consumptions. The resource part must therefore be filled before this runs. The writer
 * starts from a deleted table and index, and the header date is stamped after it has closed.
 */
#include "tools/ZamenaHistory.h"

#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "tools/TableWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace basegen {

namespace {

struct Norm {
    QByteArray key;                 // ten bytes
    std::vector<QByteArray> resurs; // ten-byte codes of its resource part, in order
    std::vector<QByteArray> rash;   // their consumption texts, unpacked and trimmed
};

// A slot counts as used when its first byte is above a blank and is not 0x11; an empty code counts
// as unused.
bool isSlot(const QByteArray& code)
{
    // Cyrillic letters lie above 127 in the code pages, so without the unsigned cast they could
    // compare as negative.
    const unsigned char c = code.isEmpty() ? 0 : static_cast<unsigned char>(code[0]);
    return c > ' ' && c != 0x11;
}

// Merges neighbouring rows of one key into one Norm. A norm may span several rows, but they must
// stand together: a key met again later starts a second Norm.
std::vector<Norm> normsOf(const QString& parts, const QSet<QByteArray>& notRates)
{
    std::vector<Norm> norms;
    dbf::Table t;
    t.SetTableName(parts);
    t.Open();
    const dbf::Field& tip = t.FieldByName("TIP");
    const dbf::Field& sbor = t.FieldByName("SBOR");
    const dbf::Field& tabl = t.FieldByName("TABL");
    const dbf::Field& poz = t.FieldByName("POZ");
    const dbf::Field& kod = t.FieldByName("KOD");
    const dbf::Field* rash = t.FindField("RASH_6");
    const int slices = kod.Size() / 10;
    // Each code slot owns an equal share of RASH_6: a KOD of 60 bytes gives 6 slots, and a RASH_6
    // of 36 bytes then gives 6 packed bytes a slot. Without the field the share is 0.
    const int w = rash && slices > 0 ? rash->Size() / slices : 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // Each part is padded to full width, since add cuts the key at offsets 1, 4 and 7 and
        // notRates is matched on all ten bytes.
        const QByteArray key = tip.AsString().leftJustified(1, ' ') + sbor.AsString().leftJustified(3, ' ') +
                               tabl.AsString().leftJustified(3, ' ') + poz.AsString().leftJustified(3, ' ');
        if (notRates.contains(key))
            continue;
        if (norms.empty() || norms.back().key != key)
            norms.push_back({key, {}, {}});
        Norm& n = norms.back();
        // Trailing blanks are trimmed on reading: a last code may end in one.
        const QByteArray codes = kod.AsString().leftJustified(qsizetype(slices) * 10, ' ');
        const QByteArray packed = rash ? rash->AsString().leftJustified(qsizetype(slices) * w, ' ') : QByteArray();
        for (int i = 0; i < slices && qsizetype(i + 1) * 10 <= codes.size() && n.resurs.size() < 3; ++i)
            if (const QByteArray code = codes.mid(qsizetype(i) * 10, 10); isSlot(code)) {
                n.resurs.push_back(code);
                n.rash.push_back(commondll::upacksR(packed.mid(qsizetype(i) * w, w), 2 * w).trimmed());
            }
    }
    t.Close();
    // Norms without a used slot go, which lets writeZamenaHistory take resurs[0] unchecked.
    norms.erase(std::remove_if(norms.begin(), norms.end(), [](const Norm& n) { return n.resurs.empty(); }),
                norms.end());
    return norms;
}

// Runs inside the initialiser of m_w, so the deletion comes before TableWriter gets the path.
const QString& fresh(const QString& path)
{
    QFile::remove(path);
    QFile::remove(QFileInfo(path).path() + QStringLiteral("/r_zamena.mdx"));
    return path;
}

} // namespace

ZamenaWriter::ZamenaWriter(const QString& path, const QList<schema::Field>& layout) : m_w(fresh(path), layout) {}

void ZamenaWriter::add(const QByteArray& norm, int id, int poryadok, const char* status, const QByteArray& old,
                       const char* rashOld, const QByteArray& added, const char* rashNew)
{
    m_w.append();
    m_w.set("TIP", norm.left(1));
    m_w.set("SBOR", norm.mid(1, 3));
    m_w.set("TABL", norm.mid(4, 3));
    m_w.set("POZ", norm.mid(7, 3));
    m_w.set("ID", number(id, "ID"));
    m_w.set("PORYADOK", number(poryadok, "PORYADOK"));
    side("OLD", old, rashOld);
    side("NEW", added, rashNew);
    m_w.setText("STATUS", QString::fromUtf8(status));
    m_w.set("DATETIME", "20240102090507-180");
    m_w.setText("USERNAME", u"Генератор");
    m_w.set("EMAIL", "gen@example.org");
    m_w.post();
}

// Pads with zeros to the field's width: 7 in a field of three gives 007. A longer number is not
// cut here.
QByteArray ZamenaWriter::number(int n, QByteArrayView field) const
{
    return QByteArray::number(n).rightJustified(m_w.width(m_w.field(field)), '0');
}

void ZamenaWriter::side(const char* suffix, const QByteArray& code, const char* rash)
{
    if (code.isEmpty())
        return;
    const QByteArray s(suffix);
    m_w.set("TIP_R_" + s, code.left(1));
    m_w.set("SBOR_R_" + s, code.mid(1, 3));
    m_w.set("TABL_R_" + s, code.mid(4, 3));
    m_w.set("POZ_R_" + s, code.mid(7, 3));
    // Two characters pack into one byte, so the text is brought to twice the field width before
    // packing.
    const int w = m_w.width(m_w.field("RASH_" + s));
    m_w.set("RASH_" + s, commondll::upacksU(commondll::setDlina(rash, 2 * w)));
}

qint64 writeZamenaHistory(const QString& baseFolder, const QList<schema::Field>& layout, qint64 total, bool heldEnds,
                          const QSet<QByteArray>& notRates)
{
    const auto path = [&](schema::TableId id) {
        return baseFolder + QLatin1Char('/') + StoredPath::toNative(schema::table(id).place.path);
    };
    const std::vector<Norm> norms = normsOf(path(schema::TableId::RPozC), notRates);
    const QString history = path(schema::TableId::RZamena);
    ZamenaWriter w(history, layout);
    // Rounded up: 1000 records over 30 norms give 1029 / 30 = 34 a norm. A total of 0 or -1 falls
    // to the floor of 5.
    const qint64 perNorm =
        norms.empty() ? 0 : std::max<qint64>(5, (total + qint64(norms.size()) - 1) / qint64(norms.size()));
    static const char* const kFree[3] = {"Т", "О", "Ы"};
    static const char* const kRash[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (size_t n = 0; n < norms.size(); ++n) {
        const Norm& norm = norms[n];
        const QByteArray& r0 = norm.resurs[0];
        const QByteArray& r1 = norm.resurs.size() > 1 ? norm.resurs[1] : r0;
        const QByteArray& r2 = norm.resurs.size() > 2 ? norm.resurs[2] : norm.resurs.back();
        const qint64 start = w.count();
        const bool several = norm.resurs.size() > 1;
        int p = 1;
        if (several)
            w.add(norm.key, 1, p++, "З", r0, "1", r1, "1");
        // The changes of R1: one, and more while the total asks for them
        // (keeping room for the others); with heldEnds the last one ends at
        // R1's own consumption.
        const qint64 others = norm.resurs.size() > 2 ? 3 : several ? 1 : 0;
        // With 5 a norm, three resources leave 5 - 3 - 1 = 1 change, two leave 5 - 1 - 1 = 3, and
        // one leaves 5.
        const qint64 changes = std::max<qint64>(1, perNorm - others - (w.count() - start));
        const char* from = "1";
        for (qint64 k = 0; k < changes; ++k) {
            // The consumptions run from 2 to 9 and wrap to 1 at k = 8; each change starts where
            // the one before ended.
            const char* to = kRash[(k + 1) % 9];
            if (heldEnds && k + 1 == changes)
                to = norm.rash[several ? 1 : 0].constData();
            w.add(norm.key, 1, p++, "И", r1, from, r1, to);
            from = to;
        }
        int id = 2;
        if (norm.resurs.size() > 2) {
            w.add(norm.key, id++, 1, "У", r2, "1", {}, "");
            w.add(norm.key, id++, 1, "Д", {}, "", r2, "1");
        }
        // id is 4 after the two chains of a third resource and 2 otherwise.
        if (several)
            w.add(norm.key, id, 1, kFree[n % 3], r0, "1", r0, "1");
    }
    const qint64 written = w.count();
    w.close();
    stampHeaderDate(history);
    return written;
}

} // namespace basegen
