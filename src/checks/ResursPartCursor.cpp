#include "checks/ResursPartCursor.h"

#include "domain/KeyParts.h"
#include "ground/TForm1.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

bool ResursPartCursor::open()
{
    if (!m_tried) {
        m_tried = true;
        try {
            if (m_files.Open(m_table, m_form.Base.File(schema::TableId::RPozC).str(), 0)) {
                m_table->SetIndexName(QStringLiteral("TSTP_IND"));
                m_key.emplace(*m_table);
            } else {
                m_table.reset();
            }
        } catch (const dbf::DbfError&) {
            m_table.reset();
        }
    }
    return m_table != nullptr;
}

void ResursPartCursor::Read(const PositionKey& key, bool codesOnly, bool prices, bool names)
{
    TForm1ResursParty parts(m_form);
    // Without the window's table the read leaves the rows as they are.
    dbf::Table* window = m_form.R_POZ_C_Table.get();
    if (!window || !window->Active() || !open()) {
        parts.ReadResursParty(key, codesOnly, prices, names);
        return;
    }
    const QByteArray sbor = KeyPart3(key.sbor), tabl = KeyPart3(key.tabl), poz = KeyPart3(key.poz);
    const QByteArray normKey = KeyBytes(key.tip, 0, 1) + sbor + tabl + poz;
    try {
        if (m_last.isNull() || normKey <= m_last)
            m_table->FindNearest({key.tip, sbor, tabl, poz});
        m_last = normKey;
        while (!m_table->Eof() && m_key->Compare(normKey) < 0)
            m_table->Next();
    } catch (const dbf::DbfError&) {
        m_last.clear();
        parts.ReadResursParty(key, codesOnly, prices, names);
        return;
    }
    parts.ReadResursPartyHere(key, *m_table, codesOnly, prices, names);
}
