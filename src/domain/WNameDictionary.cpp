/*
 * Reads, writes and numbers dictionary entries whose text is spread over several table rows, and
 * keeps a sorted list of whole texts in memory for searching. The static methods work on the table
 * alone and the list does not follow them, so a caller pairs WriteName or DeleteName with Put or
 * Remove.
 */
#include "domain/WNameDictionary.h"

#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <algorithm>

namespace {

// 192 is "А" in Windows-1251 and 255 is "я", so i may run from 0 to 63, which is why an entry has
// at most kMaxRows rows.
QByteArray namesRowLetter(int i)
{
    return QByteArray(1, char(CodePage::ansiToOemByte(static_cast<unsigned char>(192 + i))));
}

const char* dictionaryField(dbf::Table& t)
{
    return t.FindField("NAIM_W") ? "NAIM_W" : "NAIM";
}

bool entryLess(const WNameDictionary::Entry& a, const WNameDictionary::Entry& b)
{
    return a.text < b.text || (a.text == b.text && a.code < b.code);
}

const QByteArray kNoCommonName("\xFE\xFE\xFE", 3);

} // namespace

QString WNameDictionary::GetPositionNaim(dbf::Table& positions, dbf::Table& names, const PositionKey& key)
{
    const QList<QByteArray> parts{key.tip, key.sbor, key.tabl, key.poz};
    const ContinuedName own = ReadContinuedName(positions, parts);
    // The search also puts the record on the main row, from which KOD_NAIM is read next.
    if (!own.Found || !positions.FindKey(parts + QList<QByteArray>{growth::Letter(0)}))
        return {};
    const QByteArray common = positions.FieldByName("KOD_NAIM").AsString();
    if (common == kNoCommonName)
        return own.Ansi ? own.Text : own.Text.trimmed();
    const ContinuedName part = ReadContinuedName(names, {common}, own.Ansi ? "NAIM_W" : "NAIM");
    return part.Text.trimmed() + u' ' + own.Text.trimmed();
}

QByteArray WNameDictionary::KodOfNumber(const TCommonDLL& dll, int number)
{
    return dll.Upacks_u(QByteArray::number(number).rightJustified(6, ' '));
}

QByteArray WNameDictionary::NewKodNaim(dbf::Table& t, const TCommonDLL& dll, int& start)
{
    const dbf::Bookmark mark = t.GetBookmark();
    QByteArray found;
    {
        // The inner block ends the tag scope before the bookmark is used.
        TagScope tag(t, QStringLiteral("KNR_IND"));
        int i = std::max(start, 1);
        for (; i <= kMaxNumber; ++i) {
            const QByteArray code = KodOfNumber(dll, i);
            // Codes holding a quote character are passed over, though their numbers are free.
            if (code.contains('"') || code.contains('\''))
                continue;
            if (!t.FindKey({code, namesRowLetter(0)})) {
                found = code;
                break;
            }
        }
        // When the numbers run out, start ends above kMaxNumber, so a further call returns empty
        // without searching.
        start = i + 1;
    }
    if (t.BookmarkValid(mark))
        t.GotoBookmark(mark);
    return found;
}

QString WNameDictionary::GetName(dbf::Table& t, const QByteArray& code)
{
    const dbf::Field& name = t.FieldByName(dictionaryField(t));
    const bool windows = t.FindField("NAIM_W") != nullptr;
    TagScope tag(t, QStringLiteral("KNR_IND"));
    QString text;
    for (int i = 0; i < kMaxRows && t.FindKey({code, namesRowLetter(i)}); ++i) {
        const QByteArray piece = name.AsString();
        text += windows ? CodePage::fromAnsi(piece) : CodePage::fromOem(piece);
        if (piece.size() < name.Size())
            text += u' ';
    }
    return text;
}

bool WNameDictionary::WriteName(dbf::Table& t, const QByteArray& code, const QString& text)
{
    const char* field = dictionaryField(t);
    const bool windows = t.FindField("NAIM_W") != nullptr;
    const int width = t.FieldByName(field).Size();
    const QByteArray stored = windows ? CodePage::toAnsi(text) : CodePage::toOem(text);
    // Rounds up: 130 bytes in a field of 60 make (130 + 59) / 60 = 3 rows.
    const int rows = int((stored.size() + width - 1) / width);
    if (rows == 0 || rows > kMaxRows)
        return false;
    // A table with both fields keeps NAIM in step, in OEM.
    dbf::Field* oem = windows ? t.FindField("NAIM") : nullptr;
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.FieldByName("KOD_NAIM").SetAsString(code);
        t.FieldByName(field).SetAsString(stored.mid(i * width, width));
        // The same offsets cut text and stored alike because both code pages use one byte per
        // character.
        if (oem)
            oem->SetAsString(CodePage::toOem(text.mid(i * width, width)));
        t.FieldByName("ROST").SetAsString(namesRowLetter(i));
        t.Post();
    }
    return true;
}

void WNameDictionary::DeleteName(dbf::Table& t, const QByteArray& code)
{
    TagScope tag(t, QStringLiteral("KNR_IND"));
    t.SetRange({code}, {code});
    // No Next here: the loop relies on Delete leaving the following row current.
    for (t.First(); !t.Eof();)
        t.Delete();
    t.CancelRange();
}

void WNameDictionary::Load(dbf::Table& t)
{
    m_entries.clear();
    const dbf::Bookmark mark = t.GetBookmark();
    {
        TagScope tag(t, QStringLiteral("KNR_IND"));
        QByteArray last;
        // Without this flag a first row with an empty code would equal the initial last and be
        // skipped.
        bool first = true;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray code = t.FieldByName("KOD_NAIM").AsString();
            if (!first && code == last)
                continue;
            first = false;
            last = code;
            // Codes are padded back to three characters because the table layer drops trailing
            // blanks; Remove compares codes exactly.
            m_entries.append({code.leftJustified(3, ' '), QString()});
        }
        // Texts are read after the walk, since GetName moves the record.
        for (Entry& e : m_entries)
            e.text = GetName(t, e.code);
    }
    std::sort(m_entries.begin(), m_entries.end(), entryLess);
    if (t.BookmarkValid(mark))
        t.GotoBookmark(mark);
}

QByteArray WNameDictionary::FindName(const QString& text) const
{
    // Only the entry's side is cleaned, so the text passed in must already be trimmed and free of
    // line breaks.
    for (const Entry& e : m_entries) {
        QString whole = e.text;
        whole.remove(u'\r').remove(u'\n');
        if (whole.trimmed() == text)
            return e.code;
    }
    return {};
}

int WNameDictionary::FindPrefix(const QString& text, bool caseSensitive) const
{
    if (text.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].text.startsWith(text, cs))
            return i;
    return -1;
}

void WNameDictionary::Put(const QByteArray& code, const QString& text)
{
    // Removing first prevents duplicates and lets a changed text move to its new sorted place.
    Remove(code);
    const Entry entry{code, text};
    m_entries.insert(std::lower_bound(m_entries.begin(), m_entries.end(), entry, entryLess), entry);
}

void WNameDictionary::Remove(const QByteArray& code)
{
    m_entries.removeIf([&](const Entry& e) { return e.code == code; });
}
