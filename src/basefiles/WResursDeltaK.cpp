/*
 * Keeps the delta and K values of a resource within a norm, one table searched by the joined keys
 * of both. Opening also brings a table without the two later delta fields up to date, so reads and
 * deletions work on whatever handle the slot then holds. Closing can park the file path, from
 * which a later call reopens the same file.
 */
#include "basefiles/WResursDeltaK.h"

#include "core/NumberText.h"
#include "core/WSQL.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <QFileInfo>

#include <cmath>

namespace {

// The parts of a norm's key and a resource's, as the table's tag joins them.
QList<QByteArray> pairParts(const PositionKey& norm, const PositionKey& resurs)
{
    return {norm.tip, norm.sbor, norm.tabl, norm.poz, resurs.tip, resurs.sbor, resurs.tabl, resurs.poz};
}

const QString kActive = QStringLiteral("TSTP_R_IND");
} // namespace

bool WResursDeltaK::Open()
{
    OpenBase::Options options;
    options.index = kActive;
    options.fromTemplate = true;
    options.description = Description;
    dbf::Table* t = m_table.Open(options);
    if (!t)
        return false;
    if (t->FindField("DELTA_MAT") && t->FindField("DELTA_ZPM"))
        return true;
    // The later fields: added on a handle of its own while the slot is closed.
    const QString file = t->FilePath();
    // The path is taken before this, because the handle it comes from goes away with the close.
    m_table.Close();
    bool ok = true;
    {
        dbf::Table table;
        table.SetDatabaseName(QFileInfo(file).absolutePath());
        table.SetTableName(QFileInfo(file).fileName());
        // After a failed addition the remaining field is not tried.
        for (const char* name : {"DELTA_MAT", "DELTA_ZPM"})
            ok = ok && WSQL().AddField(table, QLatin1String(name), QStringLiteral("12"), 1);
    }
    options.fromTemplate = false;
    // The slot is reopened even when adding failed, so false can be returned with the table open.
    return m_table.Open(options) && ok;
}

bool WResursDeltaK::ReadDelta(const PositionKey& norm, const PositionKey& resurs, QString& delta, QString& k,
                              QString& deltaMat, QString& deltaZpm) const
{
    // Defaults go in first, so a closed table or a missing key still leaves the caller a neutral
    // result.
    delta.clear();
    k = QStringLiteral("1.0");
    deltaMat.clear();
    deltaZpm.clear();
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return false;
    try {
        if (t->IndexName() != kActive)
            t->SetIndexName(kActive);
        if (!t->FindKey(pairParts(norm, resurs)))
            return false;
        delta = t->FieldByName("DELTA").AsText();
        k = t->FieldByName("K").AsText();
        // The number is only tested; a K such as "0.00" becomes "1.0", while other texts are
        // passed on as stored.
        if (std::fabs(NumberText::readFloatPrefix(QStringView(k).trimmed())) < 1e-10L)
            k = QStringLiteral("1.0");
        if (const dbf::Field* m = t->FindField("DELTA_MAT"))
            deltaMat = m->AsText();
        if (const dbf::Field* z = t->FindField("DELTA_ZPM"))
            deltaZpm = z->AsText();
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

void WResursDeltaK::DeleteResurs(const PositionKey& norm, const PositionKey& resurs)
{
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return;
    TagScope tag(*t, kActive);
    const QList<QByteArray> key = pairParts(norm, resurs);
    t->SetRange(key, key);
    // There is no Next here: the loop relies on Delete to bring the following record of the range
    // under the cursor.
    for (t->First(); !t->Eof();)
        t->Delete();
    t->CancelRange();
}

void WResursDeltaK::CloseTable(bool reopen)
{
    if (!reopen) {
        if (dbf::Table* t = m_table.get()) {
            m_parked = t->FilePath();
            m_table.Close();
        }
        return;
    }
    // Reopening does nothing unless a path was parked earlier and the slot is empty, so an open
    // table is never replaced.
    if (m_parked.trimmed().isEmpty() || m_table.get())
        return;
    OpenBase::Options options;
    options.index = kActive;
    options.path = NativePath::fromNative(m_parked);
    options.description = Description;
    m_table.Open(options);
}
