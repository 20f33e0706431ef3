/*
 * Counts in how many norms each resource code occurs, in total and by norm type. Build walks the
 * resource table once and fills a map that the count getters then read. RebuildNormRes replaces
 * the index a form holds and shows a message when the build throws.
 */
#include "mainwindow/position/TNormRes.h"

#include "core/Oemutils.h"
#include "ground/TForm1.h"
#include "mainwindow/sbornik/TForm1Sbornik.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/MessageService.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// Pads a key part with trailing blanks to three bytes; longer parts pass uncut. Without it the
// parts "1", "23" and "12", "3" would run together into the same key.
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
    // Opens the file a second time, so the walk does not move the caller's cursor or change its
    // index.
    Build(parts.FilePath());
}

void TNormRes::Build(const QString& path)
{
    m_index.clear();
    dbf::Table t;
    const QFileInfo file(path);
    t.SetDatabaseName(file.absolutePath());
    t.SetTableName(file.fileName());
    t.Open();
    // With RASH_1 a row holds one code, otherwise six side by side. A code is 10 or 4 bytes wide:
    // a KOD of 24 bytes without RASH_1 gives six codes of 4, while 30 bytes throws.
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
    m_index.reserve(1 << 14);
    QByteArray lastKey;
    quint32 norm = 0;
    int type = 0;
    QByteArray slotKey(width, ' ');
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray key = tip.AsString() + part3(sbor.Bytes()) + part3(tabl.Bytes()) + part3(poz.Bytes());
        // A changed key starts a new norm, so the counts are right only while the rows of one norm
        // stand together.
        if (key != lastKey || norm == 0) {
            lastKey = key;
            ++norm;
            type = m_typeOf ? m_typeOf(tip.AsString(), sbor.AsString()) : 0;
            if (type < 0 || type >= kTypes)
                type = 0;
        }
        const QByteArrayView codes = kod.Bytes();
        for (int s = 0; s < slotCount; ++s) {
            const qsizetype at = qsizetype(s) * width;
            for (int i = 0; i < width; ++i)
                slotKey[i] = at + i < codes.size() ? codes[at + i] : ' ';
            if (slotKey == empty || slotKey.trimmed().isEmpty())
                continue;
            // Codes that differ only in the case of the first byte share one counter. find does
            // not fold case, so its callers pass that byte in upper case.
            slotKey[0] = char(OemUpCase(static_cast<unsigned char>(slotKey[0])));
            Counts& c = m_index[slotKey];
            // A code repeated within one norm counts once: rows A, A, B of a norm add one to A and
            // one to B.
            if (c.LastNorm == norm)
                continue;
            c.LastNorm = norm;
            ++c.ByType[size_t(type)];
            ++c.Total;
        }
    }
}

const TNormRes::Counts* TNormRes::find(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                       QByteArrayView poz) const
{
    const QByteArray key = tip.toByteArray() + part3(sbor) + part3(tabl) + part3(poz);
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : &*it;
}

int TNormRes::GetNormCount(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz) const
{
    const Counts* c = find(tip, sbor, tabl, poz);
    return c ? c->Total : 0;
}

int TNormRes::GetNormCountOfType(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz,
                                 int type) const
{
    const Counts* c = find(tip, sbor, tabl, poz);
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
    // When the build throws, the index stays set on the form; after a refused KOD width it is
    // empty and the getters return 0.
    try {
        index->Build(*form.R_POZ_C_Table);
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromStdString(e.what()), ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    }
}
