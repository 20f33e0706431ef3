/*
 * Edits the resource of the current grid row, either directly or with a code picked from the book
 * first. Both commands read the row's cells and meet in EditResursOfNorm, which runs the dialog,
 * checks the number, builds the keys and hands a single slot to
 * TForm1ChangeResursInSbornik::ReplaceResursInPoz inside one RunCommand. After a change the grid
 * and price panels are filled again and the edited resource is found anew.
 */
#include "secondbase/TForm1EditResurs.h"

#include "basefiles/ResursPartLayout.h"
#include "core/TWriteGuard.h"
#include "core/TypedNumber.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingDialogPort.h"
#include "edits/ResursChooser.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1CenaPanels.h"
#include "positions/TForm1ResursGrid.h"
#include "secondbase/TForm1ChangeResursInSbornik.h"
#include "undo/RunCommand.h"

const QString TForm1EditResurs::kCaption = QStringLiteral("Редактирование ресурса...");
const QString TForm1EditResurs::kBookCaption = QStringLiteral("Заменить ресурс из книги...");

namespace {

const QString kGrid = QString::fromLatin1(TForm1ResursGrid::kGrid);

} // namespace

bool TForm1EditResurs::ChangeResursItem1Click(EditingDialogPort& dialogs)
{
    // Grid rows count from 1 here; anything lower means no resource is current.
    const int row = m_view.currentRow(kGrid);
    if (row < 1)
        return false;
    return EditResursOfNorm(dialogs, m_view.cellText(kGrid, 0, row), m_view.cellText(kGrid, 2, row), row, QString(),
                            m_view.cellText(kGrid, 12, row), kCaption);
}

bool TForm1EditResurs::ReplaceResursFromKnigaItem1Click(EditingDialogPort& dialogs, ResursChooser& chooser)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const int row = m_view.currentRow(kGrid);
    if (row < 1)
        return false;
    ResursDialogParams params;
    params.BaseFolder = state.Base.BaseFolder().withSlash();
    params.TipNB = state.Install.TipNB;
    params.IniFileName = state.IniFileName;
    // The chooser starts from the code of the current row; its choice is only a proposal, which
    // the user can still alter in the dialog.
    params.Search = m_view.cellText(kGrid, 0, row).trimmed();
    QString chosen;
    if (!chooser.ResursDialog(params, chosen))
        return false;
    return EditResursOfNorm(dialogs, m_view.cellText(kGrid, 0, row), m_view.cellText(kGrid, 2, row), row, chosen,
                            m_view.cellText(kGrid, 12, row), kBookCaption);
}

bool TForm1EditResurs::EditResursOfNorm(EditingDialogPort& dialogs, const QString& kod, const QString& rash, int row,
                                        const QString& proposed, const QString& id, const QString& caption)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* norms = state.O_POZ_Table.get();
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!norms || !norms->Active() || norms->IsEmpty() || !parts || !parts->Active())
        return false;
    const QString oldText = kod.trimmed();
    EditResursValues v;
    v.Caption = QStringLiteral("Редактирование ресурса");
    v.OkCaption = QStringLiteral("Принять");
    // A blank proposal, as in the plain edit command, leaves the row's own code in the dialog.
    v.Kod = proposed.trimmed().isEmpty() ? kod : proposed;
    v.Rash = rash;
    v.KodEnabled = true;
    v.Mode = 0;
    v.KPriv = m_view.cellText(kGrid, 6, row);
    v.KPrivEnabled = false;
    v.EdIzmEnabled = false;
    if (!dialogs.runEditResursDialog(v))
        return false;
    const QString newText = v.Kod.trimmed();
    const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
    QString newRash;
    // The typed consumption is converted before anything is written, so a refused number ends the
    // command with the base untouched.
    if (RefusedTypedNumber(v.Caption, [&] { newRash = TForm1ResursWriter::StoredRash(v.Rash.trimmed(), l.w); }))
        return false;

    // The keys in the case the user typed.
    const char kind = state.Install.TipNB.isEmpty() ? ' ' : state.Install.TipNB.front().toLatin1();
    const TForm1KodNormativa codes(f);
    // Cut to the slot width, as the slots are compared whole. Either code failing to parse stops
    // the command before the write.
    const auto key = [&](const QString& text, QByteArray& out) {
        ClGetKod::Parts p;
        if (!codes.ParseKod(text, kind, true, p))
            return false;
        out = (p.tip + KeyPart3(p.sbor) + KeyPart3(p.tabl) + KeyPart3(p.poz)).left(l.W);
        return true;
    };
    TForm1ChangeResursInSbornik::ReplaceInPoz p;
    if (!key(oldText, p.oldUpper) || !key(newText, p.newUpper))
        return false;
    // Both cases hold the same key, so although kind 3 accepts either, only a slot with exactly
    // the letter case shown in the grid matches.
    p.oldLower = p.oldUpper;
    p.newLower = p.newUpper;
    p.norm = TForm1ResursWriter(f, m_view).NormKey(*norms);
    p.oldText = oldText;
    p.newText = newText;
    p.oldKind = 3;
    p.newKind = 0; // the key as typed (upper and lower are the same)
    // Grid row 1 is index 0, in step with the count of occupied slots; this keeps the edit to one
    // slot when the norm holds the same code twice.
    p.index = row - 1;
    // The typed consumption goes into the slot, and the history compares it with the value the
    // grid showed.
    p.slotConsumption = false;
    p.oldRash = rash.trimmed();
    p.newRash = newRash;

    bool changed = false;
    if (!RunCommand(f, caption, [&] {
            TForm1ChangeResursInSbornik(f, m_view).ReplaceResursInPoz(p, changed);
            // Counted inside the command and only for a real change, so an edit that found no slot
            // leaves the counter alone.
            if (changed)
                TWriteGuard::CountChange(state.ChangeCount);
        }))
        return false;
    // Reached when the grid row no longer agrees with the stored parts, for example after its slot
    // was changed elsewhere.
    if (!changed) {
        ui::messageBox(QStringLiteral("Ресурс %1 строки %2 не найден в ресурсной части расценки: ничего не записано.")
                           .arg(oldText)
                           .arg(row),
                       state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // The norm shown again, the edited resource current.
    TForm1ResursGrid(f, m_view).ShowResursParty(p.norm);
    // The old row number is the fallback if the search below finds nothing.
    m_view.setCurrentRow(kGrid, row);
    TForm1CenaPanels(f, m_view).ShowCenaPanels(p.norm);
    // The refilled grid may order its rows differently, so the row is sought by the new code and
    // the identifier read before the edit, which a replacement keeps. The code alone could stop at
    // another row with the same resource.
    for (int r = 1; r < m_view.rowCount(kGrid); ++r)
        if (m_view.cellText(kGrid, 0, r).trimmed().toLower() == newText.toLower() &&
            m_view.cellText(kGrid, 12, r) == id) {
            m_view.setCurrentRow(kGrid, r);
            break;
        }
    m_view.setFocus(kGrid);
    return true;
}
