/*
 * Lets one end of a replacement chain be edited and written back to the history. The norm comes
 * from the grid's hint or the current position, and the record id from the grid's row; both ends
 * take the same path and differ only in the caption and in the getter and setter of WZamenaResurs.
 * Consumption and code are checked in turn, and a refusal of either ends the method before the
 * command starts.
 */
#include "edits/TForm1ChangeZamena.h"

#include "basefiles/TForm1Lookups.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingDialogPort.h"
#include "edits/TForm1ResursWriter.h"
#include "openbase/WZamenaResurs.h"

#include "core/TypedNumber.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "undo/RunCommand.h"

#include <optional>

void TForm1ChangeZamena::ChangeZamenaResurs(EditingDialogPort& dialogs, int end)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (!state.O_POZ_Table.Active())
        return;
    const QString grid = QString::fromLatin1(kGrid);
    // The norm the history grid shows (its hint), else the current one.
    const std::optional<PositionKey> shown = PositionKey::Parse(m_view.hint(grid));
    const WZamenaResurs::Key norm = shown ? *shown : TForm1ResursWriter(f, m_view).NormKey(*state.O_POZ_Table);
    const QString id = m_view.currentRowText(grid, 9).trimmed();
    WZamenaResurs history(state.Base, state.CommonDll.get());
    WZamenaResurs::End chainEnd;
    if (!(end == First ? history.GetFirstResurs(norm, id, chainEnd) : history.GetLastResurs(norm, id, chainEnd)))
        return;

    const WZamenaResurs::Key& r = chainEnd.resurs;
    const QByteArray stored = KeyBytes(r.tip, 0, 1) + KeyPart3(r.sbor) + KeyPart3(r.tabl) + KeyPart3(r.poz);
    EditResursValues v;
    v.Caption = QStringLiteral("Замена ресурса");
    v.OkCaption = QStringLiteral("Принять");
    v.Kod = CodePage::fromOem(TForm1Lookups(f).MakeKodResursa(stored, state.Install.TipNB));
    v.Rash = chainEnd.rash;
    v.Mode = 0;
    if (!dialogs.runEditResursDialog(v))
        return;
    // The history keeps the consumption as the resource part would.
    QString rash;
    // Without the history table or its RASH_NEW field a width of 6 is used.
    const dbf::Field* rashField = state.ZamenaTable ? state.ZamenaTable->FindField("RASH_NEW") : nullptr;
    if (RefusedTypedNumber(v.Caption,
                           [&] { rash = TForm1ResursWriter::StoredRash(v.Rash, rashField ? rashField->Size() : 6); }))
        return;

    // An empty TipNB gives a blank kind, since front() needs at least one character.
    const char kind = state.Install.TipNB.isEmpty() ? ' ' : state.Install.TipNB.front().toLatin1();
    ClGetKod::Parts parts;
    if (!TForm1KodNormativa(f).ParseKod(v.Kod.trimmed(), kind, true, parts))
        return;
    const WZamenaResurs::End written{{parts.tip, parts.sbor, KeyPart3(parts.tabl), KeyPart3(parts.poz)}, rash};
    const int row = m_view.currentRow(grid);
    // RunCommand can succeed although the setter wrote nothing, so the setter's answer is kept
    // apart and both must be true before ChangeCount rises.
    bool set = false;
    const QString caption =
        end == First ? QStringLiteral("Заменить первый ресурс") : QStringLiteral("Заменить последний ресурс");
    if (!RunCommand(f, caption,
                    [&] {
                        set = end == First ? history.SetFirstResurs(norm, id, written)
                                           : history.SetLastResurs(norm, id, written);
                    }) ||
        !set)
        return;
    // The row number was taken before the command, so the selection lands on the same line again.
    m_view.setCurrentRow(grid, row);
    ++state.ChangeCount;
}
