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

const ResursPartRows::Cena& ResursPartRows::cena(const TForm1::RV& row)
{
    const PositionKey key{row.TIP, row.SBOR, KeyPart3(row.TABL), KeyPart3(row.POZ)};
    const QByteArray stored = key.Stored();
    auto at = m_prices.constFind(stored);
    if (at != m_prices.cend())
        return *at;
    std::array<long double, 10>& v = m_read.Values;
    v[6] = v[7] = -1;
    v[9] = 0;
    m_reader.ReadCena(key);
    return *m_prices.insert(stored, {v[6] > 0 ? v[6] : 0, v[7] > 0 ? v[7] : 0, v[9]});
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
    const TForm1Lookups lookups(m_form);
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray kod = l.Kod(kodField.Bytes());
        QByteArray rash = rashField ? rashField->Bytes().toByteArray() : QByteArray();
        for (int s = 0; s < l.N; ++s) {
            const QByteArrayView slot = l.Slot(kod, s);
            if (ResursPartLayout::IsFree(slot))
                continue;
            TForm1::RV& row = rows.emplace_back();
            row.Row = int32_t(rows.size() - 1);
            row.TIP = KeyBytes(slot, 0, 1);
            row.SBOR = KeyBytes(slot, 1, 3);
            row.TABL = KeyBytes(slot, 4, 3);
            row.POZ = KeyBytes(slot, 7, 3);
            const QByteArray slotBytes = slot.toByteArray();
            auto code = m_codes.constFind(slotBytes);
            if (code == m_codes.cend())
                code = m_codes.insert(slotBytes,
                                      CodePage::fromOem(lookups.MakeKodResursa(slotBytes, m_form.Install.TipNB)));
            row.Kod = *code;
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
            if (prices) {
                const Cena& c = cena(row);
                row.Cena1 = c.c1;
                row.Cena2 = c.c2;
                row.TRUD_4 = c.trud4;
            }
        }
    }
    return rows;
}
