#include "openbase/WZamenaResurs.h"

#include "basefiles/PostOrCancel.h"
#include "openbase/TForm1User.h"
#include "platform/dbf/TagScope.h"

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include <array>

namespace {

const char* const kOld[] = {"TIP_R_OLD", "SBOR_R_OLD", "TABL_R_OLD", "POZ_R_OLD"};
const char* const kNew[] = {"TIP_R_NEW", "SBOR_R_NEW", "TABL_R_NEW", "POZ_R_NEW"};

// A field's bytes brought to its width.
QByteArray stored(dbf::Table& t, const char* field)
{
    const dbf::Field& f = t.FieldByName(field);
    return f.AsString().leftJustified(f.Size(), ' ', true);
}

void put(dbf::Table& t, const char* field, const QByteArray& value)
{
    dbf::Field& f = t.FieldByName(field);
    f.SetAsString(value.leftJustified(f.Size(), ' ', true));
}

QList<QByteArray> normParts(const WZamenaResurs::Key& norm)
{
    return {norm.tip, norm.sbor, norm.tabl, norm.poz};
}

WZamenaResurs::Key readKey(dbf::Table& t, const char* const names[4])
{
    return {stored(t, names[0]), stored(t, names[1]), stored(t, names[2]), stored(t, names[3])};
}

QByteArray zeroPadded(qint64 n, int width)
{
    return QByteArray::number(n).rightJustified(width, '0');
}

} // namespace

bool WZamenaResurs::AddZamenaResurs(const Key& norm, const Key& old, const QString& rashOld)
{
    return AddRecord(norm, old, rashOld, {}, QString(), QStringLiteral("У"));
}

bool WZamenaResurs::AddDobavlenResurs(const Key& norm, const Key& added, const QString& rashNew)
{
    return AddRecord(norm, {}, QString(), added, rashNew, QStringLiteral("Д"));
}

bool WZamenaResurs::AddZamenaResursEx(const Key& norm, const Key& old, const QString& rashOld, const Key& added,
                                      const QString& rashNew)
{
    return AddRecord(norm, old, rashOld, added, rashNew, QStringLiteral("И"));
}

bool WZamenaResurs::AddRecord(const Key& norm, const Key& old, const QString& rashOld, const Key& added,
                              const QString& rashNew, const QString& status)
{
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return false;
    QByteArray id, poryadok;
    FindZamenaId(norm, (old.IsEmpty() ? added : old).Stored(), id, poryadok);
    const QString stamp = TForm1User::ChangeStamp();
    t->Append();
    const QList<QByteArray> key = normParts(norm);
    for (int i = 0; i < 4; ++i)
        put(*t, std::array{"TIP", "SBOR", "TABL", "POZ"}[size_t(i)], key[i]);
    WriteSide(*t, false, {old, rashOld});
    WriteSide(*t, true, {added, rashNew});
    put(*t, "STATUS", CodePage::toOem(status));
    put(*t, "ID", id);
    put(*t, "PORYADOK", poryadok);
    put(*t, "DATETIME", CodePage::toOem(stamp));
    put(*t, "USERNAME", CodePage::toOem(UserName));
    put(*t, "EMAIL", CodePage::toOem(Email));
    PostOrCancel(*t);
    return true;
}

void WZamenaResurs::FindZamenaId(const Key& norm, const QByteArray& resurs, QByteArray& id, QByteArray& poryadok)
{
    id.clear();
    poryadok.clear();
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return;
    const QByteArray deleted = CodePage::toOem(QStringLiteral("У"));
    qint64 largestId = 0, largestPoryadok = 0;
    {
        TagScope tag(*t, QStringLiteral("TSTP_IND"));
        t->SetRange(normParts(norm), normParts(norm));
        for (t->First(); !t->Eof(); t->Next()) {
            const QByteArray recordId = stored(*t, "ID");
            largestId = std::max(largestId, recordId.trimmed().toLongLong());
            const Key old = readKey(*t, kOld);
            if (old.Stored() == resurs && t->FieldByName("STATUS").AsString() == deleted) {
                id.clear();
                continue;
            }
            const Key added = readKey(*t, kNew);
            if ((added.IsEmpty() ? old : added).Stored() == resurs) {
                id = recordId;
                largestPoryadok = std::max(largestPoryadok, stored(*t, "PORYADOK").trimmed().toLongLong());
            }
        }
        t->CancelRange();
    }
    poryadok = zeroPadded(largestPoryadok + 1, t->FieldByName("PORYADOK").Size());
    if (id.isEmpty())
        id = zeroPadded(largestId + 1, t->FieldByName("ID").Size());
}

bool WZamenaResurs::GotoChain(dbf::Table& t, const Key& norm, const QString& id, bool last)
{
    const QByteArray chain = CodePage::toOem(id).leftJustified(t.FieldByName("ID").Size(), ' ', true);
    t.SetRange(normParts(norm) << chain, normParts(norm) << chain);
    if (t.IsEmpty()) {
        t.CancelRange();
        return false;
    }
    if (last)
        t.Last();
    else
        t.First();
    return true;
}

bool WZamenaResurs::AtChainEnd(const Key& norm, const QString& id, bool last,
                               const std::function<void(dbf::Table&, bool newSide)>& use)
{
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return false;
    TagScope tag(*t, QStringLiteral("TSTPIP_IND"));
    if (!GotoChain(*t, norm, id, last))
        return false;
    // The last record of a chain holds its end on the new side once one was written.
    use(*t, last && !t->FieldByName("TIP_R_NEW").AsString().trimmed().isEmpty());
    t->CancelRange();
    return true;
}

bool WZamenaResurs::GetFirstZamena(const Key& norm, const QString& id, End& end)
{
    return AtChainEnd(norm, id, false, [&](dbf::Table& t, bool newSide) { end = ReadSide(t, newSide); });
}

bool WZamenaResurs::GetLastZamena(const Key& norm, const QString& id, End& end)
{
    return AtChainEnd(norm, id, true, [&](dbf::Table& t, bool newSide) { end = ReadSide(t, newSide); });
}

bool WZamenaResurs::SetFirstZamena(const Key& norm, const QString& id, const End& end)
{
    return AtChainEnd(norm, id, false, [&](dbf::Table& t, bool newSide) { writeEnd(t, newSide, end); });
}

bool WZamenaResurs::SetLastZamena(const Key& norm, const QString& id, const End& end)
{
    return AtChainEnd(norm, id, true, [&](dbf::Table& t, bool newSide) { writeEnd(t, newSide, end); });
}

void WZamenaResurs::writeEnd(dbf::Table& t, bool newSide, const End& end) const
{
    t.Edit();
    WriteSide(t, newSide, end);
    PostOrCancel(t);
}

WZamenaResurs::End WZamenaResurs::ReadSide(dbf::Table& t, bool newSide) const
{
    End end;
    end.resurs = readKey(t, newSide ? kNew : kOld);
    end.rash = UnpackRash(t, newSide ? "RASH_NEW" : "RASH_OLD");
    return end;
}

void WZamenaResurs::WriteSide(dbf::Table& t, bool newSide, const End& end) const
{
    const char* const* names = newSide ? kNew : kOld;
    const QList<QByteArray> parts = {end.resurs.tip, end.resurs.sbor, end.resurs.tabl, end.resurs.poz};
    for (int i = 0; i < 4; ++i)
        put(t, names[i], parts[i]);
    const char* rash = newSide ? "RASH_NEW" : "RASH_OLD";
    put(t, rash, end.resurs.IsEmpty() && end.rash.isEmpty() ? QByteArray() : PackRash(t, rash, end.rash));
}

QByteArray WZamenaResurs::PackRash(dbf::Table& t, const char* field, const QString& rash) const
{
    const int w = t.FieldByName(field).Size();
    const QString text = rash == u"П" ? QStringLiteral("---") : rash;
    return m_dll ? PackFieldText(*m_dll, text, 2 * w) : QByteArray();
}

QString WZamenaResurs::UnpackRash(dbf::Table& t, const char* field) const
{
    const QByteArray packed = stored(t, field);
    if (!m_dll || packed.trimmed().isEmpty())
        return {};
    const QString text = QString::fromLatin1(m_dll->Upacks_r(packed, 2 * packed.size()).trimmed());
    return text == u"---" ? QStringLiteral("П") : text;
}
