/*
 * Runs the modal dialogs that the brand books ask for through the BrandBookDialogs interface. Each
 * dialog object lives for one call, gets its parameters before it is shown, and hands its answer
 * back through the return value or a reference parameter. The reference parameters stay as they
 * were unless the dialog was accepted.
 */
#include "references/brands/ui/BrandBookDialogsUi.h"

#include "collections/ui/SbornikDialogs.h"
#include "contentsjobs/ui/TViewIDPositionDialog1.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/ui/DialogRunner.h"
#include "references/brands/ui/TCenaZavodDialog1.h"
#include "references/brands/ui/TEditTwoColumnsDialog1.h"

int BrandBookDialogsUi::runSelectNormBase()
{
    return OpenBaseDialogs(m_form, m_owner).runSelectNormBase();
}

int BrandBookDialogsUi::runSelectSbornik(bool chooseOnly)
{
    SbornikDialogs dialogs(m_form, m_owner, {m_protocols, {}});
    dialogs.ChooseOnly = chooseOnly;
    return dialogs.runSelectSbornik();
}

bool BrandBookDialogsUi::runViewCollection(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                           const QString& header, PositionKey& chosen)
{
    TViewIDPositionDialog1 dialog(m_form, m_view, m_controls, m_protocols, m_navigator, m_owner);
    dialog.SetCollection(tip, sbor, tabl, header);
    dialog.Activate();
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    chosen = dialog.GetSelectedPosition();
    // Accepting without a position leaves tip empty and counts as no choice, though chosen has
    // been overwritten by then.
    return !chosen.tip.isEmpty();
}

void BrandBookDialogsUi::runCenaZavod(const QString& setFolder, const QByteArray& metka)
{
    // The dialog receives this object as well, so this object must outlive it.
    TCenaZavodDialog1 dialog(m_form, *this, m_owner);
    dialog.SetParams(setFolder, metka);
    // When activation fails the dialog is not shown, and the caller gets no sign of it.
    if (dialog.FormActivate())
        ui::execDialog(dialog);
}

bool BrandBookDialogsUi::runEditTwoColumns(const QString& caption, dbf::Table& table, const QString& codeTag,
                                           const QString& nameTag, const CodeUsers& users, QByteArray& kod)
{
    TEditTwoColumnsDialog1 dialog(m_form, m_owner);
    // kod works both ways: it goes in here and is replaced by the dialog's code only on
    // acceptance.
    dialog.SetParams(caption, table, codeTag, nameTag, users, kod);
    dialog.FormActivate();
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    kod = dialog.GetKod();
    return true;
}
