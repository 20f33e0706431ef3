/*
 * Both commands collect values in a dialog, check the typed numbers and then write inside one
 * undoable command, so anything cancelled or refused earlier leaves the tables and the change
 * count alone. Editing rewrites the current line and adds a history entry when IsRashChanged says
 * so. Adding writes a new row and, for a material group, a binding that needs the identifier the
 * writer has just returned. Grid row y belongs to ResursRows[y - 1], and both commands shift by
 * one between the two.
 */
#include "copypaste/TForm1ResursLine.h"

#include "contents/ResursContentsNode.h"
#include "core/NumberText.h"
#include "core/TWriteGuard.h"
#include "core/TypedNumber.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TExtendedBookBinding.h"
#include "edits/PositionEditorServices.h"
#include "edits/ResursChooser.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1User.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1CenaPanels.h"
#include "positions/TForm1ResursGrid.h"
#include "undo/RunCommand.h"

#include <cmath>

namespace {

const QString kLineGrid = QString::fromLatin1(TForm1ResursGrid::kGrid);
const QString kLineEditCaption = QStringLiteral("Редактировать ресурс");
const QString kLineAddCaption = QStringLiteral("Выбрать ресурс из списка");

} // namespace

// Compares values rather than spelling: "1.0" and "1.00" are the same consumption. The marks "---"
// and "П" need their own tests, because a text that reads as 0 would otherwise equal a plain "0":
// going from "---" to "0", or from "0" to "П", counts as a change.
bool TForm1ResursLine::IsRashChanged(const QString& oldText, const QString& newText)
{
    const QString o = oldText.trimmed();
    const QString n = newText.trimmed();
    const long double a = NumberText::readFloatPrefix(o);
    const long double b = NumberText::readFloatPrefix(n);
    return a != b || (std::fabs(a) < 1e-10L && o.toUpper() == u"---") || (std::fabs(b) < 1e-10L && n.toUpper() == u"П");
}

bool TForm1ResursLine::EditResursLine()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    const int y = m_view.currentRow(kLineGrid);
    const QString kod = m_view.cellText(kLineGrid, 0, y);
    // Row 0 holds no resource. With three resources the rows 1 to 3 pass, and a current row beyond
    // the list is refused before y - 1 is used as an index.
    if (kod.trimmed().isEmpty() || y < 1 || size_t(y) > position.ResursRows.size() || !state.O_POZ_Table.Active())
        return false;
    const bool mtsn = WNormBaseInfo::IsMtsn(state.Install.TipNB);
    EditResursValues v;
    v.Caption = QStringLiteral("Редактирование ресурса");
    v.OkCaption = QStringLiteral("Принять");
    v.Kod = kod;
    // The code stays fixed: this command changes the figures of a line, not which resource it
    // names.
    v.KodEnabled = false;
    v.Rash = m_view.cellText(kLineGrid, 2, y);
    v.Mode = 0;
    v.KPriv = m_view.cellText(kLineGrid, 6, y);
    // The same flag decides below whether coefficient and unit are checked and written, so a field
    // the user could not edit is not written back.
    v.KPrivEnabled = mtsn;
    v.EdIzm = m_view.cellText(kLineGrid, 3, y);
    v.EdIzmEnabled = mtsn;
    if (!m_editor.EditResursDialog(v))
        return false;
    m_view.refresh();
    // The refresh may lose the current row, and the key columns read further down rely on y still
    // naming the edited line.
    m_view.setCurrentRow(kLineGrid, y);
    // A consumption or coefficient the fields refuse writes nothing.
    if (RefusedTypedNumber(kLineEditCaption,
                           [&] { TForm1ResursWriter::CheckResursTexts(f, v.Rash, mtsn ? v.KPriv : QString()); }))
        return false;

    // The step only once the user confirmed: a cancelled edit leaves the
    // undo chain as it was.
    TForm1ResursWriter writer(f, m_view);
    dbf::Table& norms = *state.O_POZ_Table;
    // The keys of position and resource are read before the command starts, so the history names
    // them as they stood before the writes.
    const PositionKey norm = writer.NormKey(norms);
    // Columns 8 to 11 carry the resource's key as text; the history takes it in OEM bytes.
    const WZamenaResurs::Key resurs = {
        CodePage::toOem(m_view.cellText(kLineGrid, 8, y)), CodePage::toOem(m_view.cellText(kLineGrid, 9, y)),
        CodePage::toOem(m_view.cellText(kLineGrid, 10, y)), CodePage::toOem(m_view.cellText(kLineGrid, 11, y))};
    // Trimmed once, so the same text is written, compared and recorded.
    const QString rash = v.Rash.trimmed();
    bool changed = false;
    const bool done = RunCommand(f, kLineEditCaption, [&] {
        // The writer hands back the text it replaced. The comparison uses this stored value rather
        // than the one shown in the dialog.
        const QString old = writer.WriteRashToResursParty(y - 1, rash);
        if (mtsn) {
            writer.WriteKPrivToResursParty(y - 1, v.KPriv.trimmed());
            writer.WriteEdIzmToResursParty(y - 1, v.EdIzm);
        }
        changed = IsRashChanged(old, rash);
        if (changed) {
            // Added inside the same command as the write it records, so both belong to one undo
            // step.
            WZamenaResurs history(state.Base, state.CommonDll.get());
            history.UserName = TForm1User(f, m_view).GetUserName();
            history.Email = TForm1Settings(state.IniFileName).ReadUser().Email;
            // The resource is passed as both old and new because just its consumption differs.
            history.AddZamenaResursEx(norm, resurs, old.trimmed(), resurs, rash);
        }
    });
    if (done)
        ++state.ChangeCount;
    m_view.setCurrentRow(kLineGrid, y);
    m_view.setFocus(kLineGrid);
    // True as well when the consumption stayed the same: an accepted edit is written and counted,
    // it merely leaves no history entry.
    return done;
}

bool TForm1ResursLine::AddResursFromKniga1Click(ResursChooser& chooser)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    ResursDialogParams params;
    params.BaseFolder = state.Install.PathNB;
    params.TipNB = state.Install.TipNB;
    params.IniFileName = state.GetIniFileName();
    QString chosen;
    bool done = false;
    // The chooser opens in any case; without an active positions table its answer is dropped.
    if (chooser.ResursDialog(params, chosen) && state.O_POZ_Table.Active()) {
        EditResursValues v;
        v.Caption = QStringLiteral("Добавление ресурса");
        v.OkCaption = QStringLiteral("Добавить");
        v.Kod = chosen.trimmed();
        // The user may still alter the code here, so the steps after the dialog read v.Kod and no
        // longer `chosen`.
        v.KodEnabled = true;
        v.Mode = 0;
        v.KPriv = QStringLiteral("1.0");
        v.KPrivEnabled = WNormBaseInfo::IsMtsn(state.Install.TipNB);
        v.EdIzmEnabled = false;
        if (m_editor.EditResursDialog(v) &&
            !RefusedTypedNumber(kLineAddCaption, [&] { TForm1ResursWriter::CheckResursTexts(f, v.Rash, v.KPriv); })) {
            TForm1ResursWriter writer(f, m_view);
            dbf::Table& norms = *state.O_POZ_Table;
            const PositionKey norm = writer.NormKey(norms);
            TForm1ResursWriter::NewResurs r;
            // These key parts are not set before the dialog; the editor fills them in along with
            // the unit code.
            r.key = {v.Tip, v.Sbor, v.Tabl, v.Poz};
            r.rash = v.Rash.trimmed();
            r.kei = v.Kei;
            r.kpriv = v.KPriv.trimmed();
            const QString kod = v.Kod.trimmed();
            done = RunCommand(f, kLineAddCaption, [&] {
                QByteArray idRes;
                // Must come before the binding: it sets idRes, by which the binding refers to the
                // new row.
                writer.WriteResursParty(norms, r, idRes);
                // The binding goes to the table in the slot after the price files: they take the
                // indexes 0 to kPriceFileCount - 1. The type letter is upper-cased for it.
                if (WResurs::IsMaterialGroup(kod))
                    TExtendedBookBinding::AddResursBinding(state.PriceTables[MainWindowState::kPriceFileCount].get(),
                                                           norm,
                                                           {UpperLetter(r.key.tip), r.key.sbor, r.key.tabl, r.key.poz},
                                                           idRes, kod, FindOglavlNaimByKodRes(f, kod));
            });
            if (done)
                ++state.ChangeCount;
            // The new row wherever the order placed it.
            for (size_t i = 0; i < position.ResursRows.size(); ++i)
                if (position.ResursRows[i].Kod.trimmed() == kod) {
                    // The first row with the code wins: a match at index 4 makes grid row 5
                    // current. Without a match the current row stays.
                    m_view.setCurrentRow(kLineGrid, int(i) + 1);
                    break;
                }
            m_view.setFocus(kLineGrid);
        }
    }
    // Runs after a cancelled dialog too, so the window is redrawn on each way out.
    m_view.refresh();
    return done;
}
