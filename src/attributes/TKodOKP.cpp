/*
 * Converts product codes between typed digits, the packed bytes of KOD_OKP and the shown text, and
 * reads and writes the directory's rows. Digits as EnteredKod returns them are packed by Pack,
 * looked up by Holds and stored by fill. Append, Change and Delete pass their table calls to run,
 * which puts them under one write guard and raises the optional counter.
 */
#include "attributes/TKodOKP.h"

#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

const QString TKodOKP::kTooLong = QStringLiteral("Код ОКП должен содержать не более 10 цифр!");

namespace {

bool isLetterO(QChar c)
{
    return c == u'O' || c == u'o' || c == u'О' || c == u'о';
}

} // namespace

QString TKodOKP::ShownKod(const QByteArray& stored) const
{
    QByteArray raw = stored;
    // A value shorter than five bytes is padded, so that unpacking ten digits has its full input.
    if (raw.size() < kDigits / 2)
        raw.append(QByteArray(kDigits / 2 - raw.size(), ' '));
    QString digits = QString::fromLatin1(m_dll.Upacks_r(raw, kDigits));
    while (digits.endsWith(u' '))
        digits.chop(1);
    return QStringLiteral("О") + digits;
}

// Digits are filled on the right: "О12" and "12" both go to the key of 1200000000.
QByteArray TKodOKP::SearchKey(const QString& typed) const
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    if (isLetterO(text[0]))
        text.remove(0, 1);
    return m_dll.Upacks_u(CodePage::toOem(text.leftJustified(kDigits, u'0')));
}

std::optional<QString> TKodOKP::EnteredKod(const QString& typed)
{
    const QString text = typed.trimmed();
    QString digits = text;
    if (!digits.isEmpty() && isLetterO(digits[0]))
        digits.remove(0, 1);
    if (digits.size() > kDigits)
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // The length tested includes the letter: "5" stays "5", while "О5" becomes "5000000000". A
    // blank text or a lone letter gives an empty string, not nullopt.
    if (text.size() > 1)
        digits = digits.leftJustified(kDigits, u'0');
    return digits;
}

QByteArray TKodOKP::Pack(const QString& digits) const
{
    return m_dll.Upacks_u(digits.toLatin1());
}

bool TKodOKP::Holds(dbf::Table& t, const QByteArray& packed, quint32 except)
{
    const dbf::Bookmark here = t.GetBookmark();
    TagScope tag(t, QStringLiteral("OKR_IND"));
    bool found = false;
    // Equal keys stand together in the tag, so the walk ends at the first other code. Skipping
    // `except` lets a row being changed keep its own code.
    if (t.FindKey({packed})) {
        for (; !t.Eof() && t.FieldByName("KOD_OKP").AsString() == packed.trimmed(); t.Next())
            if (t.RecNo() != except) {
                found = true;
                break;
            }
    }
    t.GotoBookmark(here);
    return found;
}

TKodOKP::Entry TKodOKP::Read(dbf::Table& t) const
{
    Entry e;
    e.kod = ShownKod(t.FieldByName("KOD_OKP").AsString());
    e.naim = CodePage::fromOem(t.FieldByName("NAIM").AsString()).trimmed();
    e.kei = t.FieldByName("KEI").AsString();
    e.edIz = CodePage::fromOem(t.FieldByName("ED_IZ").AsString()).trimmed();
    if (dbf::Field* src = t.FindField("SRC_NORM"))
        e.srcNorm = CodePage::fromOem(src->AsString()).trimmed();
    return e;
}

// Needs e.kod as bare digits; Read gives it with the leading letter, which must be dropped before
// packing.
void TKodOKP::fill(dbf::Table& t, const Entry& e) const
{
    t.FieldByName("KOD_OKP").SetAsString(Pack(e.kod));
    t.FieldByName("NAIM").SetAsString(CodePage::toOem(e.naim));
    t.FieldByName("KEI").SetAsString(e.kei);
    t.FieldByName("ED_IZ").SetAsString(CodePage::toOem(e.edIz));
    if (dbf::Field* src = t.FindField("SRC_NORM"))
        src->SetAsString(CodePage::toOem(e.srcNorm));
}

bool TKodOKP::run(const QString& caption, const std::function<void()>& writes)
{
    return TWriteGuard::Run(caption, [&] {
        // The count comes after the writes, so a write that throws leaves without reaching it.
        writes();
        if (m_changeCount)
            TWriteGuard::CountChange(*m_changeCount);
    });
}

bool TKodOKP::Append(dbf::Table& t, const Entry& e, const QString& caption)
{
    return run(caption, [&] {
        t.Append();
        fill(t, e);
        t.Post();
    });
}

bool TKodOKP::Change(dbf::Table& t, const Entry& e, const QString& caption)
{
    // Both ends at once mean an empty table: there is no record to change, and no guard is
    // started.
    if (t.Eof() && t.Bof())
        return false;
    return run(caption, [&] {
        t.Edit();
        fill(t, e);
        t.Post();
    });
}

bool TKodOKP::Delete(dbf::Table& t, const QString& caption)
{
    if (t.Eof() && t.Bof())
        return false;
    return run(caption, [&] { t.Delete(); });
}
