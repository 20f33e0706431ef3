/*
 * Looks up the work composition of one position. OpenTables must come first, then the caller fills
 * the key parts and NORM, and GetSostavText reads with them. On a base of type "4" the key is
 * first translated through a second table, which this class opens and closes itself; the
 * composition table is borrowed and stays open.
 */
#include "attributes/TSostavRabot.h"

#include "core/OpenBase.h"
#include "core/WNormBaseInfo.h"
#include "domain/KeyParts.h"
#include "domain/TSostavText.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

TSostavRabot::~TSostavRabot()
{
    if (m_n84)
        WDbfFile().Close(m_n84);
}

bool TSostavRabot::OpenTables(dbf::Table* sostav, const QString& baseType)
{
    m_sostav = sostav;
    m_base4 = WNormBaseInfo::IsBase4(baseType);
    if (!m_base4)
        return true;
    if (m_n84)
        WDbfFile().Close(m_n84);
    OpenBase::Options options;
    options.index = QStringLiteral("N84_IND");
    return OpenBase::OpenFile(m_n84, m_base.File(schema::TableId::N84_91).str(), options);
}

bool TSostavRabot::LoadSostav(dbf::Table& sostav, const QString& normCode, QString& text)
{
    return TSostavText::LoadSostav(sostav, normCode, text) == 1;
}

QString TSostavRabot::GetSostavText()
{
    if (!m_sostav || !m_sostav->Active())
        return {};
    QByteArray tip = KeyBytes(TIP, 0, 1), sbor = SBOR, tabl = TABL;
    if (m_base4) {
        if (!m_n84 || !m_n84->Active())
            return {};
        const int width = m_n84->FieldByName("N_84").Size();
        // The key is padded or cut to exactly the width of N_84, the form the index search is
        // given.
        const QByteArray key = (tip + KeyPart3(sbor) + KeyPart3(tabl) + KeyPart3(POZ)).leftJustified(width, ' ', true);
        TagScope tag(*m_n84, QStringLiteral("N84_IND"));
        if (m_n84->FindKey({key})) {
            const dbf::Field& n91 = m_n84->FieldByName("N_91");
            // Padding to the full width keeps the fixed layout: byte 0 is the type, bytes 1-3 the
            // collection, bytes 4-6 the table. NORM is not translated.
            const QByteArray to = n91.AsString().leftJustified(n91.Size(), ' ');
            tip = to.mid(0, 1);
            sbor = to.mid(1, 3);
            tabl = to.mid(4, 3);
        }
    }
    QString text;
    TSostavText::LoadSostavText(*m_sostav, tip, sbor, tabl, NORM, text);
    return text;
}
