/*
 * Answers small questions about the program's state and about single positions, so that callers
 * need no tables of their own. Settings are read straight from the state parts of the form, while
 * region, unit and nb.ini questions are passed on to the classes that handle them. The order
 * number is sought in O_POZ_Table, the table behind the list, so that look-up has to care for its
 * place and controls; status and resource codes are sought in O_POZ_Table2. These look-ups catch
 * DbfError and do not pass it to the caller.
 */
#include "positions/TForm1PositionServices.h"

#include "domain/KeyParts.h"
#include "platform/dbf/TagScope.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/TWriteGuard.h"
#include "core/WMessage.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/TForm1Rayon.h"

namespace {

// Takes only the characters 0 to 9, unlike QChar::isDigit, which also accepts digits of other
// scripts. An empty text answers true, so the callers check the length first.
bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Only blanks at the end go; leading blanks and tabs stay, and a text of blanks alone becomes
// empty.
QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

} // namespace

QString TForm1PositionServices::GetMoneyUnit() const
{
    return PartOf<MainWindowState>(m_form).MoneyUnitText;
}

bool TForm1PositionServices::GetX40() const
{
    return PartOf<CalcState>(m_form).X40;
}

int TForm1PositionServices::GetVariantCalcOkruglCenaResurs() const
{
    return PartOf<CalcState>(m_form).CalcParams.VariantCalc_OkruglCenaResurs;
}

bool TForm1PositionServices::IsRayonBaseSet() const
{
    return TForm1Rayon(m_form).IsRayonBaseSet();
}

QString TForm1PositionServices::CompleteKodKh(const QString& text)
{
    const QString t = withoutTrailingBlanks(text);
    // A seventh character has to be a hyphen, so 0301012 comes back as typed, while 030101-2 is
    // cut after two characters into Х, 03, a hyphen and 0101-2. A completed code starts with a
    // letter and fails the digit test, so completing it again changes nothing.
    if (t.size() >= 6 && allDigits(QStringView(t).left(6)) && (t.size() == 6 || t[6] == u'-'))
        return QStringLiteral("Х") + t.left(2) + u'-' + t.mid(2);
    return t;
}

QString TForm1PositionServices::CompleteKodS(const QString& text)
{
    const QString t = withoutTrailingBlanks(text);
    // The length is tested before t[3], and the size of exactly 8 before t[8], so no index runs
    // past the end. 101-12345 has a digit where the second hyphen belongs and stays as typed.
    if (t.size() >= 8 && allDigits(QStringView(t).left(3)) && t[3] == u'-' && allDigits(QStringView(t).mid(4, 4)) &&
        (t.size() == 8 || t[8] == u'-'))
        return QStringLiteral("С") + t;
    return t;
}

// The key's own rost is not used: the search takes RowLetterFirst in its place, so it is the main
// row that is found. On success the list's table is left on that row on purpose, and on a miss it
// goes back to where it stood.
QString TForm1PositionServices::GetPoryadokPosition(const PositionKey& key)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = state.O_POZ_Table.get();
    if (!t || !t->Active() || !t->FindField("PORYADOK"))
        return {};
    QString result;
    try {
        const quint32 before = t->RecNo();
        t->DisableControls();
        bool found = false;
        {
            // The tag is held only for the search and the reading. The block ends before the
            // bookmark is restored and the controls come back, so both happen under the list's own
            // order.
            TagScope tag(*t, QStringLiteral("TSTPR_IND"));
            found =
                t->FindKey({KeyBytes(tip, 0, 1), KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), state.RowLetterFirst});
            if (found)
                result = t->FieldByName("PORYADOK").AsText().trimmed();
        }
        // A failed search may have moved the table. A record number of 0 means there was no row to
        // return to.
        if (!found && before)
            t->GotoBookmark(dbf::Bookmark{before});
        // The controls come back first, then the after-scroll work runs once, for the final row
        // only.
        t->EnableControls();
        if (found)
            t->RunAfterScroll();
    } catch (const dbf::DbfError&) {
        t->EnableControls();
    }
    return result;
}

QString TForm1PositionServices::GetStatusPosition(const PositionKey& key)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = state.O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField("STATUS"))
        return {};
    try {
        // The order is switched only when it differs and is left switched, unlike the TagScope
        // used for the list's table.
        if (t->IndexName() != u"TSTPR_IND")
            t->SetIndexName(QStringLiteral("TSTPR_IND"));
        if (!t->FindKey({UpperLetter(tip), KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), state.RowLetterFirst}))
            return {};
        const dbf::Field& status = t->FieldByName("STATUS");
        QByteArray raw = status.AsString();
        // Pads the value to the field's width, so the caller gets a fixed-length text: 2 bytes in
        // a field of width 5 gain 3 blanks.
        raw.append(QByteArray(status.Size() - raw.size(), ' '));
        return CodePage::fromOem(raw);
    } catch (const dbf::DbfError&) {
        return {};
    }
}

bool TForm1PositionServices::CheckMaterialKei(const PositionKey& key, QByteArrayView kei) const
{
    return TForm1KodNormativa(m_form).CheckMaterialKei(key, kei);
}

// Shared by the alternative and source look-ups, which differ only in the two field names. The
// book is asked only when the resource has no position of its own; a position found with an empty
// field gives an empty answer and does not fall back to the book.
QString TForm1PositionServices::normResurs(const char* normField, const char* bookField, const QByteArray& normKey,
                                           const QByteArray& resursKey, const QByteArray& idRes)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField(normField))
        return {};
    // The resource key is cut by offset into 1 + 3 + 3 + 3 bytes, and the result of StoredKey is
    // cut the same way for the search.
    const QByteArray key = StoredKey(resursKey.left(1), resursKey.mid(1, 3), resursKey.mid(4, 3), resursKey.mid(7, 3));
    QString result;
    try {
        TagScope tag(*t, QStringLiteral("TSTPR_IND"));
        if (t->FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3), state.RowLetterFirst})) {
            result = t->FieldByName(normField).AsText();
        } else {
            dbf::Table* book = state.PriceTables[MainWindowState::kPriceFileCount].get();
            QString name, alt, src;
            QByteArray kei;
            // One call reads both codes; bookField then chooses between them, compared by content
            // and not by pointer.
            if (book && book->Active() && book->FindField(bookField) &&
                TForm1ResursParty(m_form).ReadExtendedBookResurs(normKey, key, idRes, name, kei, alt, src))
                result = QByteArrayView(bookField) == "ALT_RES" ? alt : src;
        }
    } catch (const dbf::DbfError&) {
        return {};
    }
    return result;
}

QString TForm1PositionServices::GetAltNormResurs(const QByteArray& normKey, const QByteArray& resursKey,
                                                 const QByteArray& idRes)
{
    return normResurs("ALT_NORM", "ALT_RES", normKey, resursKey, idRes);
}

QString TForm1PositionServices::GetSrcNormResurs(const QByteArray& normKey, const QByteArray& resursKey,
                                                 const QByteArray& idRes)
{
    return normResurs("SRC_NORM", "SRC_RES", normKey, resursKey, idRes);
}

int TForm1PositionServices::ReadResursIdList(dbf::Table& parts, QList<QByteArray>& list)
{
    const dbf::Field* id = parts.FindField("ID_RES");
    if (!id)
        return 0;
    const int n = GetRashCount(parts);
    // Each record holds n identifiers side by side. A field of width 12 with n = 3 gives w = 4 and
    // slices starting at 0, 4 and 8.
    const int w = id->Size() / n;
    const qint64 count = parts.RecordCount();
    parts.First();
    for (qint64 i = 0; i < count && !parts.Eof(); ++i) {
        // Without the padding a short value would give short or empty slices. Blank slices are
        // kept too, so in a list that began empty slice l of record i stands at i * n + l.
        QByteArray text = id->AsString().left(n * w);
        text.append(QByteArray(n * w - text.size(), ' '));
        for (int l = 0; l < n; ++l)
            list.append(text.mid(qsizetype(l) * w, w));
        parts.Next();
    }
    // Counts whatever the list held before the call as well.
    return int(list.size());
}

int TForm1PositionServices::ReadNBKodRemontSbornik(const QString& baseFolder)
{
    return TForm1Lookups::ReadNBKodRemontSbornik(baseFolder);
}

int TForm1PositionServices::ReadNBKodPerevozki2022(const QString& baseFolder)
{
    return TForm1Lookups::ReadNBKodPerevozki2022(baseFolder);
}

// The cursor is reset before the box opens, so a busy pointer does not stay over a question the
// user has to answer.
void TForm1PositionServices::MsgTemplateNotFound(const QString& name) const
{
    ui::cursor().reset();
    ui::messageBox(QStringLiteral("Не найден шаблон %1!").arg(name), PartOf<MainWindowState>(m_form).ProgramTitle,
                   ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

void TForm1PositionServices::MsgCopyFileError(const QString& name) const
{
    ui::cursor().reset();
    ui::messageBox(QStringLiteral("Ошибка при копировании файла: %1!").arg(name),
                   PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

void TForm1PositionServices::FillFieldsWithMark(dbf::Table& table, const QStringList& fields)
{
    // Names and full-width marks are prepared once, before the guard opens, and reused for each
    // record.
    QList<QPair<QString, QByteArray>> marks;
    for (const QString& name : fields) {
        const dbf::Field& f = table.FieldByName(name);
        marks.append({f.FieldName(), QByteArray(f.Size(), '\x11')});
    }
    TWriteGuard guard(QStringLiteral("FillFieldsWithMark"));
    const qint64 n = table.RecordCount();
    table.First();
    for (qint64 i = 0; i < n && !table.Eof(); ++i) {
        table.Edit();
        for (const auto& [name, mark] : marks)
            table.FieldByName(name).SetAsString(mark);
        table.Post();
        table.Next();
    }
    // Reached only after the whole walk; an exception on the way leaves the guard uncommitted.
    guard.Commit();
}

// Event handlers can run inside this call, so a caller must be ready for state to change between
// two steps.
void TForm1PositionServices::SetProgressStep(ui::Feedback& progress, qint64 position)
{
    progress.setValue(position);
    WMessage::ProcessMessages();
}
