#include "openbase/WZamenaResurs.h"

#include "basefiles/ChangeStamp.h"
#include "openbase/TForm1User.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/TagScope.h"

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <array>
#include <cmath>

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

// A chain or running number at its field's width; one that does not fit
// would break the numbering, so the write stops there.
QByteArray zeroPadded(qint64 n, int width, const char* field)
{
    const QByteArray text = QByteArray::number(n).rightJustified(width, '0');
    if (text.size() > width)
        throw dbf::DbfError(dbf::ErrorKind::ValueTooLong,
                            QStringLiteral("Номер %1 в истории замены ресурсов не помещается в поле %2 (%3 знака).")
                                .arg(QString::fromLatin1(text), QString::fromLatin1(field))
                                .arg(width));
    return text;
}

// Codes of a chain are followed with the type letter's case ignored and
// the other parts at three characters.
bool sameResursCode(const WZamenaResurs::Key& a, const WZamenaResurs::Key& b)
{
    return a.SameWithUpperTip(b);
}

// The leading decimal number of a consumption text; 0 when it has none ("П").
double rashValue(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype digits = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
    }
    QString number = t.left(i);
    number.replace(u',', u'.');
    if (i == digits || number == u"." || number.endsWith(u"-.") || number.endsWith(u"+."))
        return 0;
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}

bool sameRash(const QString& a, const QString& b)
{
    return std::fabs(rashValue(a) - rashValue(b)) < 1e-8;
}

struct ZamenaStatus {
    const QString* letter;
    QString caption;
};

} // namespace

const QString WZamenaResurs::Changed = QStringLiteral("И");
const QString WZamenaResurs::Deleted = QStringLiteral("У");
const QString WZamenaResurs::Added = QStringLiteral("Д");
const QString WZamenaResurs::Replaced = QStringLiteral("З");
const QString WZamenaResurs::NeedReplace = QStringLiteral("Т");
const QString WZamenaResurs::Opened = QStringLiteral("О");
const QString WZamenaResurs::Closed = QStringLiteral("Ы");

namespace {

const ZamenaStatus& zamenaStatus(int i)
{
    static const ZamenaStatus statuses[] = {
        {&WZamenaResurs::Changed, QStringLiteral("Изменен")},
        {&WZamenaResurs::Deleted, QStringLiteral("Удален")},
        {&WZamenaResurs::Added, QStringLiteral("Добавлен")},
        {&WZamenaResurs::Replaced, QStringLiteral("Заменен")},
        {&WZamenaResurs::NeedReplace, QStringLiteral("Требует замены")},
        {&WZamenaResurs::Opened, QStringLiteral("Открыт")},
        {&WZamenaResurs::Closed, QStringLiteral("Закрыт")},
    };
    return statuses[i];
}

bool isStatus(int i, const QString& status)
{
    return status == *zamenaStatus(i).letter || status == zamenaStatus(i).caption;
}

} // namespace

QString WZamenaResurs::GetStatusCaption(const QString& letter)
{
    for (int i = 0; i < 7; ++i)
        if (letter == *zamenaStatus(i).letter)
            return zamenaStatus(i).caption;
    return {};
}

bool WZamenaResurs::IsChanged(const QString& status)
{
    return isStatus(0, status);
}
bool WZamenaResurs::IsDeleted(const QString& status)
{
    return isStatus(1, status);
}
bool WZamenaResurs::IsAdded(const QString& status)
{
    return isStatus(2, status);
}
bool WZamenaResurs::IsReplaced(const QString& status)
{
    return isStatus(3, status);
}
bool WZamenaResurs::IsNeedReplace(const QString& status)
{
    return isStatus(4, status);
}
bool WZamenaResurs::IsOpened(const QString& status)
{
    return isStatus(5, status);
}
bool WZamenaResurs::IsClosed(const QString& status)
{
    return isStatus(6, status);
}

QString WZamenaResurs::DateText(const QString& stamp)
{
    return ChangeStamp::DateText(stamp);
}
QString WZamenaResurs::TimeText(const QString& stamp)
{
    return ChangeStamp::TimeText(stamp);
}
QString WZamenaResurs::DateTimeText(const QString& stamp)
{
    return ChangeStamp::ZoneText(stamp);
}

int WZamenaResurs::GetZamenaPoz(const Key& norm, std::vector<stZamenaResurs>& records)
{
    records.clear();
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return 0;
    TagScope tag(*t, QStringLiteral("TSTPIP_IND"));
    t->CancelRange();
    t->SetRange(normParts(norm), normParts(norm));
    int group = 1;
    QString previousId;
    for (t->First(); !t->Eof(); t->Next()) {
        stZamenaResurs r;
        r.old = ReadSide(*t, false);
        r.added = ReadSide(*t, true);
        auto text = [&](const char* field) { return CodePage::fromOem(t->FieldByName(field).AsString()); };
        r.ID = text("ID");
        r.PORYADOK = text("PORYADOK");
        r.STATUS = text("STATUS");
        r.DATETIME = text("DATETIME");
        r.USERNAME = text("USERNAME");
        r.EMAIL = text("EMAIL");
        if (r.ID != previousId)
            group = 1 - group;
        r.Group = group;
        previousId = r.ID;
        records.push_back(std::move(r));
    }
    t->CancelRange();
    return int(records.size());
}

bool WZamenaResurs::HasZamenaPoz(const Key& norm)
{
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return false;
    TagScope tag(*t, QStringLiteral("TSTP_IND"));
    t->CancelRange();
    return t->FindKey(normParts(norm));
}

bool WZamenaResurs::FindLastZamena(const Key& norm, const Key& current, const QString& rash, End& first)
{
    return FollowChain(norm, current, &rash, true, first);
}

bool WZamenaResurs::FindNewZamena(const Key& norm, const Key& former, const QString& rash, End& last)
{
    return FindNewZamenaByRash(norm, former, rash, last) || FindNewZamenaByKod(norm, former, last);
}

bool WZamenaResurs::FindNewZamenaByRash(const Key& norm, const Key& former, const QString& rash, End& last)
{
    return FollowChain(norm, former, &rash, false, last);
}

bool WZamenaResurs::FindNewZamenaByKod(const Key& norm, const Key& former, End& last)
{
    return FollowChain(norm, former, nullptr, false, last);
}

bool WZamenaResurs::FollowChain(const Key& norm, const Key& code, const QString* rash, bool back, End& out)
{
    std::vector<stZamenaResurs> r;
    GetZamenaPoz(norm, r);
    return FollowChain(r, code, rash, back, out);
}

bool WZamenaResurs::FindLastZamena(const std::vector<stZamenaResurs>& records, const Key& current, const QString& rash,
                                   End& first)
{
    return FollowChain(records, current, &rash, true, first);
}

bool WZamenaResurs::FollowChain(const std::vector<stZamenaResurs>& r, const Key& code, const QString* rash, bool back,
                                End& out)
{
    const int n = int(r.size());
    // Going back the record's new side must hold the code, going on its old side.
    auto holds = [&](const stZamenaResurs& z, bool newSide) {
        return sameResursCode((newSide ? z.added : z.old).resurs, code);
    };
    for (int k = 0; k < n; ++k) {
        const int i = back ? n - 1 - k : k;
        const stZamenaResurs& z = r[size_t(i)];
        if (!IsChanged(z.STATUS) && !IsReplaced(z.STATUS))
            continue;
        if (!holds(z, back) || (rash && !sameRash((back ? z.added : z.old).rash, *rash)))
            continue;
        // The code left the chain again later (going back) or came into it from
        // an earlier state (going on): not this chain's end.
        bool elsewhere = false;
        for (int j = back ? i + 1 : 0; j < (back ? n : i); ++j)
            if (r[size_t(j)].ID == z.ID && holds(r[size_t(j)], !back)) {
                elsewhere = true;
                break;
            }
        if (elsewhere)
            continue;
        for (int k2 = 0; k2 < n; ++k2) {
            const stZamenaResurs& e = r[size_t(back ? k2 : n - 1 - k2)];
            if (e.ID == z.ID) {
                out = back ? e.old : e.added;
                return true;
            }
        }
    }
    return false;
}

bool WZamenaResurs::Clear(const Key& norm, const std::function<bool(dbf::Table&)>& which)
{
    dbf::Table* t = m_table.get();
    if (!t || !t->Active())
        return false;
    TagScope tag(*t, QStringLiteral("TSTP_IND"));
    t->CancelRange();
    t->SetRange(normParts(norm), normParts(norm));
    for (t->First(); !t->Eof();) {
        if (which(*t))
            t->Delete();
        else
            t->Next();
    }
    t->CancelRange();
    return true;
}

bool WZamenaResurs::ClearZamenaPoz(const Key& norm)
{
    return Clear(norm, [](dbf::Table&) { return true; });
}

bool WZamenaResurs::ClearZamenaResurs(const Key& norm, const QString& id)
{
    return Clear(norm, [&](dbf::Table& t) { return CodePage::fromOem(t.FieldByName("ID").AsString()) == id; });
}

bool WZamenaResurs::AddZamenaResurs(const Key& norm, const Key& old, const QString& rashOld)
{
    return AddRecord(norm, old, rashOld, {}, QString(), Deleted);
}

bool WZamenaResurs::AddNewResurs(const Key& norm, const Key& added, const QString& rashNew)
{
    return AddRecord(norm, {}, QString(), added, rashNew, Added);
}

bool WZamenaResurs::AddReplacement(const Key& norm, const Key& old, const QString& rashOld, const Key& added,
                                   const QString& rashNew)
{
    return AddRecord(norm, old, rashOld, added, rashNew, Replaced);
}

bool WZamenaResurs::AddZamenaResursEx(const Key& norm, const Key& old, const QString& rashOld, const Key& added,
                                      const QString& rashNew)
{
    return AddRecord(norm, old, rashOld, added, rashNew, Changed);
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
    poryadok = zeroPadded(largestPoryadok + 1, t->FieldByName("PORYADOK").Size(), "PORYADOK");
    if (id.isEmpty())
        id = zeroPadded(largestId + 1, t->FieldByName("ID").Size(), "ID");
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

bool WZamenaResurs::GetFirstResurs(const Key& norm, const QString& id, End& end)
{
    return AtChainEnd(norm, id, false, [&](dbf::Table& t, bool newSide) { end = ReadSide(t, newSide); });
}

bool WZamenaResurs::GetLastResurs(const Key& norm, const QString& id, End& end)
{
    return AtChainEnd(norm, id, true, [&](dbf::Table& t, bool newSide) { end = ReadSide(t, newSide); });
}

bool WZamenaResurs::SetFirstResurs(const Key& norm, const QString& id, const End& end)
{
    return AtChainEnd(norm, id, false, [&](dbf::Table& t, bool newSide) { writeEnd(t, newSide, end); });
}

bool WZamenaResurs::SetLastResurs(const Key& norm, const QString& id, const End& end)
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
