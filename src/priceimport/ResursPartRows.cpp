#include "priceimport/ResursPartRows.h"

#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "domain/KeyParts.h"
#include "openbase/TForm1Lookups.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

ResursPartRows::ResursPartRows(TForm1& form) : m_form(form), m_reader(form, m_read) {}

bool ResursPartRows::Open()
{
    OpenBase::Options options;
    options.index = QStringLiteral("TSTP_IND");
    if (!OpenBase::OpenFile(m_table, m_form.Base.File(schema::TableId::RPozC).str(), options))
        return false;
    m_layout = ResursPartLayout::Of(*m_table, m_form.Install.TipNB);
    return true;
}

ResursPartRows::Resurs& ResursPartRows::resurs(QByteArrayView slot, bool prices)
{
    auto at = m_resursy.find(QByteArray::fromRawData(slot.data(), slot.size()));
    if (at == m_resursy.end()) {
        Resurs r;
        r.row.TIP = KeyBytes(slot, 0, 1);
        r.row.SBOR = KeyBytes(slot, 1, 3);
        r.row.TABL = KeyBytes(slot, 4, 3);
        r.row.POZ = KeyBytes(slot, 7, 3);
        r.row.Kod = CodePage::fromOem(TForm1Lookups(m_form).MakeKodResursa(slot, m_form.Install.TipNB));
        at = m_resursy.insert(slot.toByteArray(), r);
    }
    if (prices && !at->priced) {
        TForm1::RV& row = at->row;
        std::array<long double, 10>& v = m_read.Values;
        v[6] = v[7] = -1;
        v[9] = 0;
        m_reader.ReadCena({row.TIP, row.SBOR, KeyPart3(row.TABL), KeyPart3(row.POZ)});
        row.Cena1 = v[6] > 0 ? v[6] : 0;
        row.Cena2 = v[7] > 0 ? v[7] : 0;
        row.TRUD_4 = v[9];
        at->priced = true;
    }
    return *at;
}

std::vector<TForm1::RV> ResursPartRows::Read(const PositionKey& key, bool prices)
{
    std::vector<TForm1::RV> rows;
    dbf::Table& t = *m_table;
    const ResursPartLayout& l = m_layout;
    const QList<QByteArray> range = {key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)};
    t.SetRange(range, range);
    const dbf::Field& kodField = t.FieldByName("KOD");
    const dbf::Field* rashField = t.FindField(QLatin1String(l.rashField));
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray kod = l.Kod(kodField.Bytes());
        const QByteArray rash = rashField ? rashField->Bytes().toByteArray() : QByteArray();
        for (int s = 0; s < l.N; ++s) {
            const QByteArrayView slot = l.Slot(kod, s);
            if (ResursPartLayout::IsFree(slot))
                continue;
            TForm1::RV& row = rows.emplace_back(resurs(slot, prices).row);
            row.Row = int32_t(rows.size() - 1);
            QByteArray text;
            if (m_form.CommonDll) {
                try {
                    text = m_form.CommonDll->Upacks_r(ResursPartLayout::Slice(rash, s, l.w), 2 * l.w).trimmed();
                } catch (const ECommonDll&) {
                    text.clear();
                }
            }
            row.Rashod = NumberText::readFloatPrefix(text);
            row.RashodText = text == "---" ? QStringLiteral("П") : QString::fromLatin1(text);
            if (!prices)
                row.Cena1 = row.Cena2 = row.TRUD_4 = 0;
        }
    }
    return rows;
}
