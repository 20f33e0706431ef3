/*
 * Writes the resources of a norm into its part records, where one record carries several resources
 * as equal-width slices of KOD, the consumption field and, where present, ID_RES, R_KEI and
 * R_KPRIV. ResursPartLayout gives the number of slots and the slice widths. A change to an
 * existing resource sets the range of the norm, lets WalkSlots visit the occupied slots, picks the
 * wanted one and replaces its slice. Typed texts are checked before the records are edited, and
 * equipment resources are also passed to TForm1ResursOKP.
 */
#include "edits/TForm1ResursWriter.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1ResursParty.h"
#include "domain/KeyParts.h"
#include "edits/TForm1ResursOKP.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1User.h"
#include "openbase/WZamenaResurs.h"
#include "platform/dbf/PostOrCancel.h"
#include "positions/TForm1ResursGrid.h"

#include "core/TCommonDLL.h"
#include "core/TGenKey32.h"
#include "core/TWriteGuard.h"
#include "core/TypedNumber.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "ground/TForm1Settings.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

namespace {

// A field's bytes brought to n.
QByteArray fieldText(dbf::Table& t, const char* name, int n)
{
    // Padding and cutting to the full width makes slicing by slot number valid even if the stored
    // text is shorter than the field.
    return t.FieldByName(name).AsString().leftJustified(n, ' ', true);
}

QByteArray emptyKpriv(const TCommonDLL& dll)
{
    // Packed text puts two characters in a byte, which is why the character count passed here is
    // twice the byte width.
    return PackFieldText(dll, QString(ResursPartLayout::kKprivWidth, u' '), 2 * ResursPartLayout::kKprivWidth);
}

} // namespace

TForm1ResursWriter::TForm1ResursWriter(TForm1& form, TForm1View& view)
    : m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view)
{
}

QByteArray TForm1ResursWriter::EmptySlot(int w)
{
    // left() can only shorten, so a width above ten would still give ten bytes.
    return w == 4 ? QByteArray("\x20\x11\x11\x11") : QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20").left(w);
}

// Replaces slice k and leaves the length and the neighbours as they were. With n = 12 and a 4-byte
// slice, k = 2 changes bytes 8 to 11, while k = 3 would need bytes up to 15 and returns the text
// unchanged.
QByteArray TForm1ResursWriter::PutSlice(const QByteArray& field, int n, int k, const QByteArray& slice)
{
    QByteArray text = field.leftJustified(n, ' ', true);
    const qsizetype at = qsizetype(k) * slice.size();
    if (at + slice.size() <= text.size())
        text.replace(at, slice.size(), slice);
    return text;
}

// Cuts a slot as one letter and up to three parts of three bytes. A 4-byte slot has no room for
// the last two, which come back empty; SameResurs allows for that.
PositionKey TForm1ResursWriter::SlotParts(QByteArrayView slot)
{
    return {KeyBytes(slot, 0, 1), KeyBytes(slot, 1, 3), slot.size() > 4 ? KeyBytes(slot, 4, 3) : QByteArray(),
            slot.size() > 7 ? KeyBytes(slot, 7, 3) : QByteArray()};
}

// Brings typed consumption to the text that gets packed: " П " and "---" become "---", blanks
// become "0.0", and anything else must pass the number check for a field of s bytes.
QString TForm1ResursWriter::StoredRash(const QString& typed, int s)
{
    const QString t = typed.trimmed();
    if (t == u"П" || t == u"---")
        return QStringLiteral("---");
    if (t.isEmpty())
        return QStringLiteral("0.0");
    return TypedNumber::Packed(QStringLiteral("Расход"), s).Check(t);
}

QString TForm1ResursWriter::StoredKPriv(const QString& typed)
{
    TypedNumber rule = TypedNumber::Packed(QStringLiteral("К-т прив. к цене"), ResursPartLayout::kKprivWidth);
    rule.empty = true;
    return rule.Check(typed);
}

// Runs the two checks for their refusal alone and drops the results, so a caller can test typed
// texts before it starts a command.
void TForm1ResursWriter::CheckResursTexts(TForm1& form, const QString& rash, const QString& kpriv)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    // With no active parts table the consumption is checked against a width of 6.
    const int s = parts && parts->Active() ? ResursPartLayout::Of(*parts, state.Install.TipNB).w : 6;
    StoredRash(rash, s);
    StoredKPriv(kpriv);
}

QByteArray TForm1ResursWriter::PackRash(const QString& rash, int s) const
{
    // The text goes through StoredRash again, so both raw and already converted consumption may be
    // passed in. The result is brought to exactly s bytes, as PutSlice takes the slot offset from
    // the slice length.
    return PackFieldText(*m_state.CommonDll, StoredRash(rash, s), 2 * s).leftJustified(s, ' ', true);
}

QByteArray TForm1ResursWriter::EmptyRash(int s) const
{
    const TCommonDLL& dll = *m_state.CommonDll;
    // The filler is first brought to 2 * s characters, then packed, then set to s bytes, the width
    // of one slice.
    return dll.SetDlina(dll.Upacks_u(dll.SetDlina(QByteArray(4, '\x11'), 2 * s)), s);
}

QString TForm1ResursWriter::UnpackRash(const QByteArray& slice) const
{
    // Reverses the packing: a slice of 6 bytes is opened into 12 characters, and the blanks around
    // the value are trimmed.
    return QString::fromLatin1(m_state.CommonDll->Upacks_r(slice, 2 * int(slice.size())).trimmed());
}

void TForm1ResursWriter::SetRangeResursParty(const PositionKey& key)
{
    TForm1ResursParty(m_form).SetRangeResursParty(key);
}

QByteArray TForm1ResursWriter::GetRashFieldName() const
{
    dbf::Table* parts = m_state.R_POZ_C_Table.get();
    // The field name depends on the open table; "RASH" is the answer when there is none.
    return parts ? ::GetRashFieldName(*parts) : QByteArray("RASH");
}

PositionKey TForm1ResursWriter::NormKey(dbf::Table& norms) const
{
    // The parts have fixed widths, and an empty TIP becomes one blank, so the key keeps its shape
    // for ranges and comparisons.
    return {KeyBytes(norms.FieldByName("TIP").AsString(), 0, 1).leftJustified(1, ' '),
            KeyPart3(norms.FieldByName("SBOR").AsString()), KeyPart3(norms.FieldByName("TABL").AsString()),
            KeyPart3(norms.FieldByName("POZ").AsString())};
}

// Visits the occupied slots of the current range in record order, so the caller sets the range and
// makes sure the table is there first. k is the place inside the record, while running counts
// occupied slots through the whole range. With three slots per record, slots 0 and 2 filled in the
// first and slot 0 in the second, k goes 0, 2, 0 and running 0, 1, 2.
void TForm1ResursWriter::WalkSlots(const std::function<void(int k, const PositionKey& parts, int running)>& visit,
                                   const std::function<bool()>& record)
{
    dbf::Table& parts = *m_state.R_POZ_C_Table;
    const ResursPartLayout layout = ResursPartLayout::Of(parts, m_state.Install.TipNB);
    int running = -1;
    parts.First();
    while (!parts.Eof()) {
        for (int k = 0; k < layout.N; ++k) {
            // KOD is read again for each slot because visit may have rewritten the record. The
            // local copy must outlive slot, which is a view into it.
            const QByteArray kod = layout.Kod(parts.FieldByName("KOD").Bytes());
            const QByteArrayView slot = layout.Slot(kod, k);
            if (ResursPartLayout::IsFree(slot))
                continue;
            visit(k, SlotParts(slot), ++running);
        }
        // A record callback that returns true has dealt with the cursor itself, so Next() is
        // skipped; it must bring the table closer to its end or the loop would not finish.
        if (!record || !record())
            parts.Next();
    }
}

bool TForm1ResursWriter::SameResurs(const PositionKey& a, const PositionKey& b)
{
    // The last two parts are normalised first, so the empty parts of a 4-byte slot can equal blank
    // ones. The letter is compared as it is, so its case matters.
    return a.tip == b.tip && a.sbor == b.sbor && KeyPart3(a.tabl) == KeyPart3(b.tabl) &&
           KeyPart3(a.poz) == KeyPart3(b.poz);
}

// Here row is the zero-based index into ResursRows, not the grid's own row number.
bool TForm1ResursWriter::IsGridRow(int row, const PositionKey& parts, int running) const
{
    PositionState& position = PartOf<PositionState>(m_form);
    if (row < 0 || size_t(row) >= position.ResursRows.size())
        return false;
    const PositionRecords::RV& rv = position.ResursRows[size_t(row)];
    // The running number tells apart two lines with the same resource, and the code comparison
    // rejects a line that no longer agrees with the table.
    return rv.Row == running && SameResurs(parts, {rv.TIP, rv.SBOR, rv.TABL, rv.POZ});
}

// Puts a new resource into the first free slot of the norm's records, or into an appended record
// when they are full. Without an active parts table it returns at once and idRes keeps its value.
void TForm1ResursWriter::WriteResursParty(dbf::Table& norms, const NewResurs& resurs, QByteArray& idRes)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return;
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    const TCommonDLL& dll = *state.CommonDll;
    // A consumption or coefficient the fields refuse stops here, before any write.
    const QString rash = StoredRash(resurs.rash, l.w);
    const QString kprivText = StoredKPriv(resurs.kpriv);
    const PositionKey norm = NormKey(norms);
    SetRangeResursParty(norm);

    // The identifier is drawn before anything is written.
    QByteArray newId;
    if (l.v > 0) {
        // The identifiers in the norm's records are collected as used, filler slices included, so
        // the new key is distinct within this norm. A layout with v = 0 has no identifiers and
        // leaves newId empty.
        TGenKey32 keys(l.v, false, 0);
        for (parts->First(); !parts->Eof(); parts->Next()) {
            const QByteArray ids = fieldText(*parts, "ID_RES", l.N * l.v);
            for (int k = 0; k < l.N; ++k)
                keys.AddUsedKey(ResursPartLayout::Slice(ids, k, l.v));
        }
        newId = keys.NextKey();
        idRes = newId;
    }

    const QByteArray code = dll.SetDlina(resurs.key.tip + resurs.key.sbor + resurs.key.tabl + resurs.key.poz, l.W);
    const QByteArray rashSlice = PackRash(rash, l.w);
    const QByteArray kei = dll.SetDlina(resurs.kei, ResursPartLayout::kKeiWidth);
    const QByteArray kpriv = PackFieldText(dll, kprivText, 2 * ResursPartLayout::kKprivWidth);
    const bool units = l.units;
    // Either field may be absent from the table; a null pointer here means its slice is skipped in
    // both branches below.
    const dbf::Field* keiField = units ? parts->FindField("R_KEI") : nullptr;
    const dbf::Field* kprivField = units ? parts->FindField("R_KPRIV") : nullptr;

    // Commit() is the last step, so an exception from any write below leaves the guard
    // uncommitted.
    TWriteGuard guard(QStringLiteral("Добавить ресурс"));
    bool placed = false;
    // Next() still runs once after a slot was filled, before placed ends the loop, so the cursor
    // is no longer on the edited record afterwards.
    for (parts->First(); !parts->Eof() && !placed; parts->Next()) {
        const int k = l.FreeSlot(l.Kod(parts->FieldByName("KOD").Bytes()));
        if (k < 0)
            continue;
        parts->Edit();
        // Replaces slice k of one field and keeps the other resources of the record. The slice has
        // to be exactly width bytes long for the offset to be right.
        auto put = [&](const char* field, int width, const QByteArray& slice) {
            parts->FieldByName(field).SetAsString(
                PutSlice(fieldText(*parts, field, l.N * width), l.N * width, k, slice));
        };
        put("KOD", l.W, code);
        put(l.rashField.constData(), l.w, rashSlice);
        if (l.v > 0)
            put("ID_RES", l.v, newId);
        if (keiField)
            put("R_KEI", ResursPartLayout::kKeiWidth, kei);
        if (kprivField)
            put("R_KPRIV", ResursPartLayout::kKprivWidth, kpriv);
        PostOrCancel(*parts);
        placed = true;
    }
    if (!placed) {
        // An appended record carries the resource in slot 0 and filler in the rest. With three
        // slots of 10 bytes, KOD gets the 10-byte code and 20 bytes of filler.
        const int others = l.N - 1;
        parts->Append();
        const std::array<const QByteArray*, 4> normParts{&norm.tip, &norm.sbor, &norm.tabl, &norm.poz};
        for (int i = 0; i < 4; ++i)
            parts->FieldByName(std::array{"TIP", "SBOR", "TABL", "POZ"}[size_t(i)]).SetAsString(*normParts[size_t(i)]);
        parts->FieldByName("KOD").SetAsString(code + EmptySlot(l.W).repeated(others));
        parts->FieldByName(l.rashField).SetAsString(rashSlice + QByteArray(qsizetype(others) * l.w, '\x11'));
        // The field is filled to 12 bytes and the new key overwrites the first v of them, which is
        // slot 0.
        if (l.v > 0)
            parts->FieldByName("ID_RES").SetAsString(QByteArray(12, '\x11').replace(0, l.v, newId));
        if (keiField)
            parts->FieldByName("R_KEI").SetAsString(kei + QByteArray("\x11\x11").repeated(others));
        if (kprivField)
            parts->FieldByName("R_KPRIV").SetAsString(kpriv + emptyKpriv(dll).repeated(others));
        PostOrCancel(*parts);
    }
    // Equipment is also entered under the norm in the equipment book, with the same identifier, so
    // that the two entries can be matched later.
    if (units && TForm1ResursOKP::IsOborud(resurs.key.tip))
        TForm1ResursOKP(f).AddResursOKPForNorma(
            norm, {resurs.key.tip, resurs.key.sbor, resurs.key.tabl, resurs.key.poz}, rash, kei, newId,
            resurs.oborudNaim, resurs.oborudKei, resurs.oborudEdIzm, resurs.oborudSrc);
    // The history entry comes before Commit(), so a failure to record it also leaves the guard
    // uncommitted.
    History().AddNewResurs(norm, resurs.key, rash);
    guard.Commit();
}

WZamenaResurs& TForm1ResursWriter::History()
{
    // Created on first use and then kept by this writer, so the user name and e-mail are read once
    // and a later change in the settings is not picked up.
    if (!m_history) {
        m_history.emplace(m_state.Base, m_state.CommonDll.get());
        m_history->UserName = TForm1User(m_form, m_view).GetUserName();
        m_history->Email = TForm1Settings(m_state.IniFileName).ReadUser().Email;
    }
    return *m_history;
}

// By row, one grid line is meant and its name, shown consumption and identifier go along to the
// equipment book. Otherwise each slot with this resource code is rewritten, so a resource listed
// twice changes in both places.
QString TForm1ResursWriter::WriteRashResursa(const PositionKey& key, const PositionKey& resurs, const QString& rash,
                                             bool byRow, int row)
{
    PositionState& position = PartOf<PositionState>(m_form);
    if (byRow)
        return writeRash(key, rash,
                         row >= 0 && size_t(row) < position.ResursRows.size() ? &position.ResursRows[size_t(row)]
                                                                              : nullptr,
                         [&](const PositionKey& slot, int running) { return IsGridRow(row, slot, running); });
    return writeRash(key, rash, nullptr, [&](const PositionKey& slot, int) { return SameResurs(slot, resurs); });
}

// Picks one occurrence by its running number and still requires the code to agree; it works
// without the grid's lines.
QString TForm1ResursWriter::WriteRashResursaAt(const PositionKey& key, const PositionKey& resurs, const QString& rash,
                                               int running)
{
    return writeRash(key, rash, nullptr,
                     [&](const PositionKey& slot, int at) { return at == running && SameResurs(slot, resurs); });
}

// Shared body of the consumption writes, with chosen deciding which slots change. Returns the
// earlier consumption, the last one if several slots were changed, and an empty string if none
// was.
QString TForm1ResursWriter::writeRash(const PositionKey& key, const QString& rash, const PositionRecords::RV* rv,
                                      const std::function<bool(const PositionKey& parts, int running)>& chosen)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return {};
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    const PositionKey norm = {tip, sbor, tabl, poz};
    // Checked before the range is set and the walk starts, so a refused number changes no record.
    const QString text = StoredRash(rash, l.w);
    SetRangeResursParty(key);
    QString previous;
    WalkSlots([&](int k, const PositionKey& slot, int running) {
        if (!chosen(slot, running))
            return;
        const QByteArray rashField = fieldText(*parts, l.rashField.constData(), l.N * l.w);
        // The old value is read before the edit, because both the equipment book and the return
        // value need it.
        const QString before = UnpackRash(ResursPartLayout::Slice(rashField, k, l.w));
        if (TForm1ResursOKP::IsOborud(slot.tip)) {
            const QByteArray id =
                l.v > 0 ? ResursPartLayout::Slice(fieldText(*parts, "ID_RES", l.N * l.v), k, l.v) : QByteArray();
            // With a grid line, its shown consumption, name and identifier are used. Without one,
            // the old consumption and identifier come from the record and the name is empty; the
            // last argument tells the two cases apart.
            TForm1ResursOKP(f).WriteRashResursOKP(norm, slot, rv ? rv->RashodText : before, text,
                                                  rv ? rv->Naim : QString(), rv ? CodePage::toOem(rv->ID_RES) : id,
                                                  rv != nullptr);
        }
        previous = before;
        parts->Edit();
        parts->FieldByName(l.rashField).SetAsString(PutSlice(rashField, l.N * l.w, k, PackRash(text, l.w)));
        PostOrCancel(*parts);
    });
    return previous;
}

QString TForm1ResursWriter::WriteRashToResursParty(int row, const QString& rash)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    if (!state.O_POZ_Table.Active() || row < 0 || size_t(row) >= position.ResursRows.size())
        return {};
    // The row belongs to the norm the position table stands on, so the key is taken from there and
    // the table has to be active.
    const PositionKey norm = NormKey(*state.O_POZ_Table);
    const PositionRecords::RV& rv = position.ResursRows[size_t(row)];
    return WriteRashResursa(norm, {rv.TIP, rv.SBOR, rv.TABL, rv.POZ}, rash, true, row);
}

// Writes one slice for a zero-based grid row. The slice must be width bytes long, since PutSlice
// works out the offset from its size.
void TForm1ResursWriter::WriteSliceOfRow(int row, const char* field, int width, const QByteArray& slice)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active() || !state.O_POZ_Table.Active() || row < 0 ||
        size_t(row) >= PartOf<PositionState>(f).ResursRows.size())
        return;
    // A table without this field is left as it is, with no message to the user.
    if (!parts->FindField(field))
        return;
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    const PositionKey norm = NormKey(*state.O_POZ_Table);
    SetRangeResursParty(norm);
    WalkSlots([&](int k, const PositionKey& slot, int running) {
        if (!IsGridRow(row, slot, running))
            return;
        parts->Edit();
        parts->FieldByName(field).SetAsString(PutSlice(fieldText(*parts, field, l.N * width), l.N * width, k, slice));
        PostOrCancel(*parts);
    });
}

void TForm1ResursWriter::WriteKPrivToResursParty(int row, const QString& kpriv)
{
    // StoredKPriv runs while the arguments are built, so a refused coefficient stops before the
    // range or a record is touched.
    WriteSliceOfRow(row, "R_KPRIV", ResursPartLayout::kKprivWidth,
                    PackFieldText(*m_state.CommonDll, StoredKPriv(kpriv), 2 * ResursPartLayout::kKprivWidth));
}

void TForm1ResursWriter::WriteEdIzmToResursParty(int row, const QString& edIzm)
{
    // An empty unit means no change here; it does not clear the stored code.
    if (edIzm.isEmpty())
        return;
    const QByteArray kei = WEdIzm::GetEdIzmKod(m_state.ED_IZM_Table.get(), edIzm);
    // "!" is the lookup's answer for a unit it does not know. Throwing here keeps that mark from
    // being written as a unit code.
    if (kei == "!")
        throw EBaseLocExcept(
            QStringLiteral("Единицы измерения \"%1\" нет в справочнике единиц измерения: ресурс не изменен.")
                .arg(edIzm.trimmed()));
    WriteSliceOfRow(row, "R_KEI", ResursPartLayout::kKeiWidth,
                    m_state.CommonDll->SetDlina(kei, ResursPartLayout::kKeiWidth));
}

// Switches the case of the resource's letter in KOD, so a second call on an up-to-date line
// restores the first state. The rest of the code and the other slots stay as they were.
void TForm1ResursWriter::SwitchResursOtkrZakr(const PositionKey& key, int row)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return;
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    SetRangeResursParty(key);
    WalkSlots([&](int k, const PositionKey& slot, int running) {
        if (!IsGridRow(row, slot, running))
            return;
        const QString letter = CodePage::fromOem(slot.tip);
        // A letter equal to its own upper case goes to lower case, and the reverse; a character
        // without case comes out unchanged.
        const QString other = letter.toUpper() == letter ? letter.toLower() : letter.toUpper();
        const QByteArray kod = l.Kod(parts->FieldByName("KOD").Bytes());
        QByteArray code = l.Slot(kod, k).toByteArray();
        // Only the first byte is replaced, as the letter takes one byte in the OEM code page.
        code.replace(0, 1, CodePage::toOem(other).left(1));
        parts->Edit();
        parts->FieldByName("KOD").SetAsString(PutSlice(kod, l.N * l.W, k, code));
        PostOrCancel(*parts);
    });
}

void TForm1ResursWriter::MakeResursOtkrZakr(int row)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (!state.O_POZ_Table.Active())
        return;
    const PositionKey norm = NormKey(*state.O_POZ_Table);
    SwitchResursOtkrZakr(norm, row);
    // The lines in memory still carry the old letter, and IsGridRow compares it with its case, so
    // the grid is shown again before the row is used further.
    TForm1ResursGrid(f, m_view).ShowResursParty(norm);
}
