/*
 * Opens transport calculation tables and hands out numeric keys from a set held in memory. The
 * constructor scans the table once, and GenerateID, TakeID and Free then work on that set alone.
 * Two objects over one table therefore do not see each other's keys.
 */
#include "regions/TrCalcIds.h"

#include "core/OpenBase.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <QFileInfo>

std::unique_ptr<dbf::Table> OpenPlainTable(const QString& path)
{
    auto t = std::make_unique<dbf::Table>();
    const QFileInfo file(path);
    t->SetDatabaseName(file.absolutePath());
    t->SetTableName(file.fileName());
    t->Open();
    return t;
}

bool OpenKtrForLookup(const TForm1& form, std::unique_ptr<dbf::Table>& table)
{
    OpenBase::Options o;
    o.index = QStringLiteral("KTRVR_IND");
    return OpenBase::OpenFile(table, PartOf<MainWindowState>(form).Base.File(schema::TableId::Ktr).str(), o);
}

TrCalcIds::TrCalcIds(dbf::Table& table)
{
    const dbf::Field& id = table.FieldByName(u"ID");
    m_max = 1;
    // Width 3 gives 1000, then 999 after the decrement. The cap of 18 digits keeps the product
    // within qint64.
    for (int i = 0; i < qMin(id.Size(), 18); ++i)
        m_max *= 10;
    --m_max;
    const dbf::Bookmark place = table.GetBookmark();
    for (table.First(); !table.Eof(); table.Next()) {
        bool ok = false;
        const qint64 n = id.AsString().trimmed().toLongLong(&ok);
        // Blank, non-numeric, zero and negative IDs take up no key.
        if (ok && n > 0)
            m_used.insert(n);
    }
    if (place.recNo > 0)
        table.GotoBookmark(place);
}

QByteArray TrCalcIds::GenerateID()
{
    // With 1, 2 and 4 taken this gives 3, then 5.
    while (m_next <= m_max && m_used.contains(m_next))
        ++m_next;
    if (m_next > m_max)
        return {};
    m_used.insert(m_next);
    return QByteArray::number(m_next);
}

QByteArray TrCalcIds::TakeID()
{
    QByteArray id = GenerateID();
    if (id.isEmpty())
        throw ELocException(QStringLiteral("Ошибка при генерации ID!"));
    return id;
}

void TrCalcIds::Free(QByteArrayView id)
{
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (!ok || !m_used.remove(n))
        return;
    // Stepping back lets the search, which otherwise only moves up, find the freed key again.
    m_next = qMin(m_next, n);
}
