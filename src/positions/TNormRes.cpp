#include "positions/TNormRes.h"

#include "core/Oemutils.h"
#include "ground/TForm1.h"
#include "collections/TForm1Sbornik.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/MessageService.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

#include <cstring>
#include <stdexcept>

namespace {

QByteArray part3(QByteArrayView part)
{
    QByteArray p = part.toByteArray();
    if (p.size() < 3)
        p.append(QByteArray(3 - p.size(), ' '));
    return p;
}

} // namespace

void TNormRes::Build(dbf::Table& parts)
{
    Build(parts.FilePath());
}

void TNormRes::Build(const QString& path)
{
    m_slots.assign(1 << 15, Slot());
    m_used = 0;
    dbf::Table t;
    const QFileInfo file(path);
    t.SetDatabaseName(file.absolutePath());
    t.SetTableName(file.fileName());
    t.Open();
    const int slotCount = t.FindField("RASH_1") ? 1 : 6;
    const dbf::Field& kod = t.FieldByName("KOD");
    const int size = kod.Size();
    if (size != 10 * slotCount && size != 4 * slotCount)
        throw std::runtime_error(
            QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(size).toStdString());
    const int width = size / slotCount;
    const QByteArray empty = width == 10 ? QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10)
                                         : QByteArray("\x20\x11\x11\x11", 4);
    for (const dbf::IndexDef& def : t.IndexDefs())
        if (def.name == u"TSTP_IND") {
            t.SetIndexName(def.name);
            break;
        }
    const dbf::Field& tip = t.FieldByName("TIP");
    const dbf::Field& sbor = t.FieldByName("SBOR");
    const dbf::Field& tabl = t.FieldByName("TABL");
    const dbf::Field& poz = t.FieldByName("POZ");
    // A norm's rows follow each other: its type is looked up once per norm,
    // and once per collection.
    char lastKey[10] = {};
    char key[10] = {};
    QHash<QByteArray, int> types;
    quint32 norm = 0;
    int type = 0;
    char slotKey[12] = {};
    auto put = [&key](int at, QByteArrayView part, int n) {
        for (int i = 0; i < n; ++i)
            key[at + i] = i < part.size() ? part[i] : ' ';
    };
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArrayView tipBytes = tip.Bytes();
        put(0, tipBytes, 1);
        put(1, sbor.Bytes(), 3);
        put(4, tabl.Bytes(), 3);
        put(7, poz.Bytes(), 3);
        if (norm == 0 || std::memcmp(key, lastKey, sizeof key) != 0) {
            std::memcpy(lastKey, key, sizeof key);
            ++norm;
            const QByteArray collection(key, 4);
            auto it = types.constFind(collection);
            if (it == types.cend()) {
                int found = m_typeOf ? m_typeOf(tipBytes.toByteArray(), sbor.AsString()) : 0;
                if (found < 0 || found >= kTypes)
                    found = 0;
                it = types.insert(collection, found);
            }
            type = *it;
        }
        const QByteArrayView codes = kod.Bytes();
        for (int s = 0; s < slotCount; ++s) {
            const qsizetype at = qsizetype(s) * width;
            if (at >= codes.size()) // the rest is blank (trailing blanks are not stored)
                break;
            bool blank = true;
            for (int i = 0; i < width; ++i) {
                slotKey[i] = at + i < codes.size() ? codes[at + i] : ' ';
                blank = blank && slotKey[i] == ' ';
            }
            if (blank || QByteArrayView(slotKey, width) == empty)
                continue;
            slotKey[0] = char(OemUpCase(static_cast<unsigned char>(slotKey[0])));
            Counts& c = slotFor(pack(slotKey, width));
            if (c.LastNorm == norm)
                continue;
            c.LastNorm = norm;
            ++c.ByType[size_t(type)];
            ++c.Total;
        }
    }
}

TNormRes::Key TNormRes::pack(const char* bytes, int n)
{
    Key k;
    for (int i = 0; i < n && i < 12; ++i) {
        const quint64 b = static_cast<unsigned char>(bytes[i]);
        if (i < 8)
            k.Lo |= b << (8 * i);
        else
            k.Hi |= quint32(b) << (8 * (i - 8));
    }
    k.Hi |= quint32(n) << 24; // keys of other widths never meet
    return k;
}

namespace {

size_t hashOf(quint64 lo, quint32 hi)
{
    quint64 h = lo * 0x9E3779B97F4A7C15ull ^ (quint64(hi) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return size_t(h ^ (h >> 29));
}

} // namespace

TNormRes::Counts& TNormRes::slotFor(const Key& key)
{
    if (2 * (m_used + 1) > m_slots.size()) {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_used = 0;
        for (Slot& s : old)
            if (s.Used)
                slotFor(s.K) = s.C;
    }
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hashOf(key.Lo, key.Hi) & mask;; i = (i + 1) & mask) {
        Slot& s = m_slots[i];
        if (!s.Used) {
            s.Used = true;
            s.K = key;
            ++m_used;
            return s.C;
        }
        if (s.K == key)
            return s.C;
    }
}

const TNormRes::Counts* TNormRes::find(const PositionKey& key) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if (m_slots.empty())
        return nullptr;
    const QByteArray bytes = tip + part3(sbor) + part3(tabl) + part3(poz);
    const Key packed = pack(bytes.constData(), int(bytes.size()));
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hashOf(packed.Lo, packed.Hi) & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (!s.Used)
            return nullptr;
        if (s.K == packed)
            return &s.C;
    }
}

int TNormRes::GetNormCount(const PositionKey& key) const
{
    const Counts* c = find(key);
    return c ? c->Total : 0;
}

int TNormRes::GetNormCountOfType(const PositionKey& key, int type) const
{
    const Counts* c = find(key);
    return c && type >= 0 && type < kTypes ? c->ByType[size_t(type)] : 0;
}

void RebuildNormRes(TForm1& form, bool on)
{
    form.NormRes.reset();
    if (!on || !form.R_POZ_C_Table.Active())
        return;
    auto index = std::make_shared<TNormRes>(
        [&form](const QByteArray& tip, const QByteArray& sbor) { return TForm1Sbornik(form).SbornikType(tip, sbor); });
    form.NormRes = index;
    try {
        index->Build(*form.R_POZ_C_Table);
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromStdString(e.what()), ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    }
}
