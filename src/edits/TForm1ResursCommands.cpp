/*
 * Carries out the window's commands that add a resource to norms or delete the selected ones, and
 * keeps the grid, the book tree and ChangeCount in step with the tables. Deletion goes from the
 * selected grid rows to slots in the norm's resource records, then to the rows held elsewhere for
 * that resource. Adding goes from the editor dialog to one of three targets, each ending in
 * AddToNorm, which rewrites the consumption or writes a new slot. The methods share the resource
 * table's range and the rows last shown in the grid, so the range is set before a walk and the
 * grid shown again after a write.
 */
#include "edits/TForm1ResursCommands.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1ResursParty.h"
#include "basefiles/WResursDeltaK.h"
#include "contents/ResursContentsNode.h"
#include "contents/WKnigaID.h"
#include "domain/KeyParts.h"
#include "domain/TExtendedBookBinding.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingDialogPort.h"
#include "edits/TForm1ResursOKP.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1User.h"
#include "openbase/WZamenaResurs.h"
#include "platform/dbf/PostOrCancel.h"
#include "positions/TForm1CenaPanels.h"
#include "positions/TForm1ResursGrid.h"

#include "contents/TForm1KnigaTabs.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/TypedNumber.h"
#include "core/WDbfFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

namespace {

const QString kAddCaption = QStringLiteral("Добавить ресурс");
const QString kDeleteCaption = QStringLiteral("Удалить ресурс из норматива");

// The letter is stored as OEM bytes and WResurs::IsKodN is given text, so it is converted first.
bool isKodN(const QByteArray& tip)
{
    return WResurs::IsKodN(CodePage::fromOem(tip));
}

PositionKey resursParts(const TForm1ResursWriter::NewResurs& r)
{
    return {r.key.tip, r.key.sbor, r.key.tabl, r.key.poz};
}

} // namespace

// Does nothing unless page index 1 is active and ActiveTree returns a tree. The add and delete
// commands call it after the tables and the grid are up to date.
void TForm1ResursCommands::RefreshKnigaIDBranch()
{
    TForm1& f = m_form;
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1)
        if (WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f))
            kniga->RefreshSelectedBranch();
}

// Grid row 0 is the header, so grid row n stands for ResursRows[n - 1], and a selection that
// starts at 0 is turned down. Nothing is written unless the answer is Yes.
void TForm1ResursCommands::DeleteResurs1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const QString grid = QString::fromLatin1(kGrid);
    if (!m_view.hasFocus(grid))
        return;
    const auto [top, bottom] = m_view.selectedRows(grid);
    const int current = m_view.currentRow(grid);
    const QString question = top == bottom
                                 ? QStringLiteral("Удалить ресурс %1 ?").arg(m_view.cellText(grid, 0, current))
                                 : QStringLiteral("Удалить ресурсы?");
    if (ui::messageBox(question, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return;
    if (!state.R_POZ_C_Table.Active() || !state.O_POZ_Table.Active() || top < 1)
        return;
    bool wrote = false;
    // The same index is deleted each time, because DeleteResursFromParty shows the rows again and
    // the next selected one moves up into it: with rows 3 to 5 selected, index 2 is deleted three
    // times. The call stands left of || so that it still runs once wrote is true.
    const bool done = RunCommand(f, kDeleteCaption, [&] {
        for (int r = top; r <= bottom; ++r)
            wrote = DeleteResursFromParty(top - 1, *PartOf<MainWindowState>(f).O_POZ_Table) || wrote;
    });
    // Raised once however many rows went, and not when the command failed or found nothing to
    // delete.
    if (done && wrote)
        ++state.ChangeCount;
    if (!done) {
        // The grid was shown again inside the command, so after a failure it may lack rows that
        // the tables still have.
        const PositionKey norm = TForm1ResursWriter(f, m_view).NormKey(*state.O_POZ_Table);
        TForm1ResursGrid(f, m_view).ShowResursParty(norm);
    }
    RefreshKnigaIDBranch();
    m_view.setFocus(grid);
    // rowCount includes the header. With five resources, row 5 current and rows 4 and 5 deleted,
    // rows is 3 and row 3 becomes current; an emptied grid asks for row 1.
    const int rows = m_view.rowCount(grid) - 1;
    m_view.setCurrentRow(grid, std::max(1, std::min(current, rows)));
}

// Finds the slot by counting occupied slots through the norm's records and letting IsGridRow
// compare that count and the slot's key with the grid row. The slot is removed first; the
// dependent rows then use the key and consumption read from it and the identifier of the shown
// row. A closed table or a row outside ResursRows returns false before anything is touched.
bool TForm1ResursCommands::DeleteResursFromParty(int row, dbf::Table& norms)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active() || row < 0 || size_t(row) >= position.ResursRows.size())
        return false;
    const PositionRecords::RV target = position.ResursRows[size_t(row)];
    TForm1ResursWriter writer(f, m_view);
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    const TCommonDLL& dll = *state.CommonDll;
    const PositionKey norm = writer.NormKey(norms);
    // Confines the walk below to this norm; without the range First and Next would run through the
    // records of other norms.
    writer.SetRangeResursParty(norm);
    // The fillers of a freed slot have the exact widths w and v, so the slices of the neighbouring
    // slots keep their offsets.
    const QByteArray emptyRash = writer.EmptyRash(l.w);
    const QByteArray emptyId = dll.SetDlina("\x11\x11", l.v);

    bool wrote = false;
    // Raised before each use, so the first occupied slot is number 0, like the first entry of
    // ResursRows. Free slots are not counted and the count runs on between records: after a record
    // with two occupied slots, the next occupied one is number 2.
    int running = -1;
    parts->First();
    while (!parts->Eof()) {
        const QByteArray kod = l.Kod(parts->FieldByName("KOD").Bytes());
        int occupied = 0, found = -1;
        PositionKey slot;
        for (int k = 0; k < l.N; ++k) {
            if (ResursPartLayout::IsFree(l.Slot(kod, k)))
                continue;
            // Counted to the end of the record even after a match, since the total decides below
            // whether the record is deleted or only one slot is blanked.
            ++occupied;
            const PositionKey p = TForm1ResursWriter::SlotParts(l.Slot(kod, k));
            if (writer.IsGridRow(row, p, ++running)) {
                found = k;
                slot = p;
            }
        }
        if (found < 0) {
            if (occupied == 0)
                parts->Delete(); // a record left empty before
            else
                parts->Next();
            continue;
        }
        // Padded or cut to N * w bytes, so that every slot has a full slice even when the field
        // reads shorter.
        const QByteArray rashField = parts->FieldByName(l.rashField).AsString().leftJustified(l.N * l.w, ' ', true);
        // Must be read before the record changes: the history row records the consumption the slot
        // had.
        const QString previous = writer.UnpackRash(ResursPartLayout::Slice(rashField, found, l.w));
        // The last resource of a record takes the record with it. No Next follows the Delete,
        // which already leaves the cursor on the following record; a Next would skip that one.
        if (occupied == 1) {
            parts->Delete();
        } else {
            // Code, consumption and identifier of a slot share the index found, so all of them are
            // blanked in one post. Blanking only some would leave old values for whatever is put
            // in the slot later.
            parts->Edit();
            parts->FieldByName("KOD").SetAsString(
                TForm1ResursWriter::PutSlice(kod, l.N * l.W, found, TForm1ResursWriter::EmptySlot(l.W)));
            parts->FieldByName(l.rashField)
                .SetAsString(TForm1ResursWriter::PutSlice(rashField, l.N * l.w, found, emptyRash));
            if (l.v > 0)
                parts->FieldByName("ID_RES").SetAsString(
                    TForm1ResursWriter::PutSlice(parts->FieldByName("ID_RES").AsString(), l.N * l.v, found, emptyId));
            PostOrCancel(*parts);
            parts->Next();
        }
        wrote = true;

        const QByteArray idRes = CodePage::toOem(target.ID_RES);
        if (l.units && TForm1ResursOKP::IsOborud(slot.tip))
            TForm1ResursOKP(f).DeleteResursOKPForNorma(norm, slot, target.RashodText, idRes);
        // Binding and delta rows are addressed with the letter in upper case, the form
        // AddResursBinding also uses when it writes. The equipment book and the history get the
        // slot's key as stored.
        const PositionKey upper = {UpperLetter(slot.tip), slot.sbor, slot.tabl, slot.poz};
        if (l.v > 0)
            TExtendedBookBinding::DeleteResursBinding(state.PriceTables[MainWindowState::kPriceFileCount].get(), norm,
                                                      upper, idRes);
        WResursDeltaK(state.Base).DeleteResurs(norm, upper);
        WZamenaResurs history(state.Base, state.CommonDll.get());
        history.UserName = TForm1User(f, m_view).GetUserName();
        history.Email = TForm1Settings(state.IniFileName).ReadUser().Email;
        history.AddZamenaResurs(norm, slot, previous);
        // The walk goes on: later records may have been empty before.
    }
    // The rows shown again: the next deletion goes by them.
    TForm1ResursGrid(f, m_view).ShowResursParty(norm);
    m_view.setFocus(QString::fromLatin1(kGrid));
    return wrote;
}

// Sets the resource table's range to the norm and leaves it there. A closed table answers false,
// the same as a resource that is absent.
bool TForm1ResursCommands::IsResursInParty(const PositionKey& norm, const PositionKey& resurs)
{
    if (!PartOf<MainWindowState>(m_form).R_POZ_C_Table.Active())
        return false;
    // Parts are trimmed, so empty ones and ones made of blanks both count as not given.
    const bool anyN = isKodN(resurs.tip) && resurs.tabl.trimmed().isEmpty() && resurs.poz.trimmed().isEmpty();
    TForm1ResursWriter writer(m_form, m_view);
    writer.SetRangeResursParty(norm);
    bool found = false;
    writer.WalkSlots([&](int, const PositionKey& slot, int) {
        found = found || (anyN ? slot.tip == resurs.tip && slot.sbor == resurs.sbor
                               : TForm1ResursWriter::SameResurs(slot, resurs));
    });
    return found;
}

// Codes that are not a material group get no binding. The binding table is the entry of
// PriceTables at index kPriceFileCount, the same one DeleteResursFromParty removes from.
void TForm1ResursCommands::AddResursBinding(const PositionKey& norm, const TForm1ResursWriter::NewResurs& resurs,
                                            const QByteArray& idRes, const QString& kod)
{
    if (!WResurs::IsMaterialGroup(kod))
        return;
    TForm1& f = m_form;
    const PositionKey upper = {UpperLetter(resurs.key.tip), resurs.key.sbor, resurs.key.tabl, resurs.key.poz};
    TExtendedBookBinding::AddResursBinding(
        PartOf<MainWindowState>(f).PriceTables[MainWindowState::kPriceFileCount].get(), norm, upper, idRes, kod,
        FindOglavlNaimByKodRes(f, kod));
}

// A rewrite changes the consumption of a slot that is already there and leaves the binding alone.
// Otherwise WriteResursParty comes first, because the binding needs the identifier it hands back
// in id.
void TForm1ResursCommands::AddToNorm(dbf::Table& norms, const PositionKey& norm,
                                     const TForm1ResursWriter::NewResurs& resurs, const QString& kod, bool rewrite)
{
    TForm1ResursWriter writer(m_form, m_view);
    if (rewrite) {
        PositionKey parts = resursParts(resurs);
        if (isKodN(resurs.key.tip)) {
            // Short parts of an "н" code are filled with blanks on the right to three characters:
            // "" becomes three blanks and "12" becomes "12" and one blank.
            parts.tabl = parts.tabl.leftJustified(3, ' ');
            parts.poz = parts.poz.leftJustified(3, ' ');
        }
        writer.WriteRashResursa(norm, parts, resurs.rash, false, 0);
        return;
    }
    QByteArray id;
    writer.WriteResursParty(norms, resurs, id);
    AddResursBinding(norm, resurs, id, kod);
}

// Moves the cursor of the data set it is given, so the controls are switched off for the walk and
// the bookmark is restored afterwards. Each norm has its own guard, and its code joins changed
// only when that guard succeeded; the first failure ends the walk.
bool TForm1ResursCommands::AddToNorms(dbf::Table& norms, const TForm1ResursWriter::NewResurs& resurs,
                                      const QString& kod, const std::function<bool(const PositionKey& norm)>& inRange,
                                      QStringList& changed)
{
    TForm1& f = m_form;
    TForm1ResursWriter writer(f, m_view);
    const TForm1KodNormativa codes(f);
    const dbf::Bookmark mark = norms.GetBookmark();
    norms.DisableControls();
    bool ok = true;
    for (norms.First(); !norms.Eof() && ok; norms.Next()) {
        // An empty ROST becomes one blank, so that it compares as a letter with RowLetterFirst.
        if (norms.FieldByName("ROST").AsString().leftJustified(1, ' ') !=
            PartOf<MainWindowState>(f).RowLetterFirst.left(1))
            continue; // continuation rows repeat the norm
        const PositionKey norm = writer.NormKey(norms);
        if (!inRange(norm))
            continue;
        const QString code = codes.MakeKodNormativa(norm);
        // Asked anew for each norm, since one may hold the resource and the next may not; the
        // answer chooses between rewriting and adding.
        const bool present = IsResursInParty(norm, resursParts(resurs));
        ok = TWriteGuard::Run(kAddCaption, [&] { AddToNorm(norms, norm, resurs, kod, present); });
        if (ok)
            changed << code;
    }
    if (norms.BookmarkValid(mark))
        norms.GotoBookmark(mark);
    norms.EnableControls();
    return ok;
}

bool TForm1ResursCommands::AddResursToSbornik(dbf::Table& norms, const TForm1ResursWriter::NewResurs& resurs,
                                              const QString& kod, QStringList& changed)
{
    return AddToNorms(
        norms, resurs, kod, [](const PositionKey&) { return true; }, changed);
}

// Both bounds belong to the range. Bounds typed in reverse order match no norm: the result is then
// true and nothing is added to changed.
bool TForm1ResursCommands::AddResursToDiapason(dbf::Table& norms, const QString& ot, const QString& do_,
                                               const TForm1ResursWriter::NewResurs& resurs, const QString& kod,
                                               QStringList& changed)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const char kind = state.Install.TipNB.isEmpty() ? ' ' : state.Install.TipNB.front().toLatin1();
    const ClGetKod parser(*state.CommonDll, state.Install.TipNB);
    ClGetKod::Parts from, to;
    if (!parser.SplitKod(ot, kind, false, from) || !parser.SplitKod(do_, kind, false, to)) {
        ui::messageBox(QStringLiteral("Ошибка в задании диапазона кодов!"), state.ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // Bounds and norm keys are built by the same function, so the byte comparison goes by letter,
    // then collection, table and position.
    auto joined = [](const PositionKey& p) {
        return KeyBytes(p.tip, 0, 1) + KeyPart3(p.sbor) + KeyPart3(p.tabl) + KeyPart3(p.poz);
    };
    const QByteArray start = joined({from.tip, from.sbor, from.tabl, from.poz});
    const QByteArray end = joined({to.tip, to.sbor, to.tabl, to.poz});
    return AddToNorms(
        norms, resurs, kod,
        [&](const PositionKey& norm) {
            const QByteArray k = joined(norm);
            return k >= start && k <= end;
        },
        changed);
}

void TForm1ResursCommands::AddResurs1Click(EditingDialogPort& dialogs)
{
    AddResursToParty(dialogs, true, {});
}

// Runs the editor and writes by Target: 1 is the current norm, 2 the collection, any other value
// the typed range. For ChangeCount it matters only whether changed is empty, so a failed command
// must leave it empty.
void TForm1ResursCommands::AddResursToParty(EditingDialogPort& dialogs, bool kodEnabled, const Oborud& oborud)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    EditResursValues v;
    v.Caption = QStringLiteral("Добавление ресурса");
    v.OkCaption = QStringLiteral("Добавить");
    v.Kod = oborud.kod;
    v.KodEnabled = kodEnabled;
    v.Mode = 1;
    v.KPriv = QStringLiteral("1.0");
    v.KPrivEnabled = WNormBaseInfo::IsMtsn(state.Install.TipNB);
    v.EdIzm = oborud.edIzm;
    v.EdIzmEnabled = false;
    // With page index 1 active the choice of target is closed, and the value 1 set below stands.
    v.TargetsEnabled = m_view.activePage(QStringLiteral("KnigaPageControl1")) != 1;
    v.Target = 1;
    QString kod;
    // The order matters: the dialog fills v, and the typed consumption and KPriv are checked
    // before any table is written.
    if (dialogs.runEditResursDialog(v) && state.O_POZ_Table.Active() &&
        !RefusedTypedNumber(kAddCaption, [&] { TForm1ResursWriter::CheckResursTexts(f, v.Rash, v.KPriv); })) {
        m_view.refresh();
        TForm1ResursWriter::NewResurs r;
        r.key = {v.Tip, v.Sbor, v.Tabl, v.Poz};
        r.rash = v.Rash.trimmed();
        // A unit handed in by the caller takes precedence over the one from the dialog.
        r.kei = oborud.kei.isEmpty() ? v.Kei : oborud.kei;
        r.kpriv = v.KPriv.trimmed();
        r.oborudNaim = oborud.naim;
        r.oborudKei = oborud.kei;
        r.oborudEdIzm = oborud.edIzm;
        r.oborudSrc = oborud.src;
        kod = v.Kod.trimmed();
        dbf::Table& norms = *state.O_POZ_Table;
        QStringList changed;
        if (v.Target == 1) {
            const PositionKey norm = TForm1ResursWriter(f, m_view).NormKey(norms);
            const bool present = IsResursInParty(norm, resursParts(r));
            // Unlike the other two targets, a resource already present is not rewritten here:
            // after a Yes it is added once more, which is why AddToNorm gets false.
            const bool go =
                !present ||
                ui::messageBox(QStringLiteral("Ресурс: ") + kod +
                                   QStringLiteral(" уже существует в ресурсной части расценки.\nХотите его добавить?"),
                               state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                               true) == ui::MsgResult::Yes;
            if (go && RunCommand(f, kAddCaption, [&] { AddToNorm(norms, norm, r, kod, false); }))
                changed << kod;
        } else if (v.Target == 2) {
            // Every norm of the collection or none.
            if (!RunCommand(f, kAddCaption, [&] { AddResursToSbornik(norms, r, kod, changed); }))
                changed.clear();
        } else {
            // The window's table holds only the current collection while a range may cross
            // collections, so the norms are walked through a second table on the same file. The
            // window's table is refreshed once that one is closed.
            WDbfFile::TablePtr all;
            const QString path = state.Base.File(schema::TableId::OPoz).str();
            if (WDbfFile().Open(all, path, 1)) {
                if (!RunCommand(f, kAddCaption, [&] { AddResursToDiapason(*all, v.Ot, v.Do, r, kod, changed); }))
                    changed.clear();
                WDbfFile().Close(all);
                norms.Refresh();
            }
        }
        if (!changed.isEmpty())
            ++state.ChangeCount;

        const PositionKey norm = TForm1ResursWriter(f, m_view).NormKey(norms);
        TForm1ResursGrid(f, m_view).ShowResursParty(norm);
        RefreshKnigaIDBranch();
        const QString grid = QString::fromLatin1(kGrid);
        const QString lower = kod.toLower();
        // Makes the first matching row current, ignoring case. For an IsKodO code it is enough
        // that the typed code contains the shown text; empty cells are left out there, because
        // every string contains the empty one.
        for (int row = 1; row < m_view.rowCount(grid); ++row) {
            const QString shown = m_view.cellText(grid, 0, row).trimmed().toLower();
            if (WResurs::IsKodO(kod) ? (!shown.isEmpty() && lower.contains(shown)) : shown == lower) {
                m_view.setCurrentRow(grid, row);
                break;
            }
        }
        m_view.setFocus(grid);
    }
    m_view.refresh();
}
