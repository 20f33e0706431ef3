/*
 * Lets the user change the edition of the current position, and opens the resource statistic for a
 * count column. The edition travels in packed form through the dialog, is unpacked, then packed
 * again into RED and copied to the position's other rows within one command. Both actions work on
 * the current row of O_POZ_Table and quietly do nothing when the table is closed or empty.
 */
#include "edits/TForm1RedaktInfo.h"

#include "basefiles/TForm1CenaWriter.h"
#include "core/TWriteGuard.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/PositionEditorServices.h"
#include "edits/TForm1Attributes.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

void TForm1RedaktInfo::EditRedaktInfo(OpenBaseDialogPort& dialogs)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* t = state.O_POZ_Table.get();
    if (!t || !t->Active() || t->RecordCount() == 0)
        return;
    dbf::Field* field = t->FindField("RED");
    if (!field)
        return;
    const TForm1CenaWriter writer(f);
    // Twice the field size, so a RED of 3 bytes gives 6; packing and unpacking must use the same
    // n.
    const int n = 2 * field->Size();
    QByteArray red = writer.PackFieldText(CodePage::fromOem(TForm1KodNormativa(f).GetRedNormativa(*t)), n);
    if (!dialogs.runRedaktInfoDialog(state.Install.PathNB, red, false, PartOf<RegionState>(f).CurRayon.RAYON))
        return;
    // The dialog hands its choice back in `red`; without CommonDll the bytes are taken as they
    // are.
    const QString chosen = CodePage::fromOem(state.CommonDll ? state.CommonDll->Upacks_r(red, n) : red);
    const QByteArray tip = t->FieldByName("TIP").AsString(), sbor = t->FieldByName("SBOR").AsString(),
                     tabl = t->FieldByName("TABL").AsString(), poz = t->FieldByName("POZ").AsString();
    const bool ok = RunCommand(
        f, QStringLiteral("Информация о редакции (версии) нормативов"),
        [&] {
            // The current row is posted before the edition is copied to the others, and both
            // belong to one command, so the rows do not end up with different editions if it
            // fails.
            t->Edit();
            t->FieldByName("RED").SetAsString(writer.PackFieldText(chosen, n));
            PostOrCancel(*t);
            TForm1Attributes::CopyAttributesToOtherRost(f, {tip, sbor, tabl, poz});
        },
        CommandOptions()
            .WithKod(TForm1KodNormativa(f).MakeKodNormativa({tip, sbor, tabl, poz}).trimmed().toUpper())
            .WithBoxCaption(ui::applicationTitle()));
    if (ok)
        ++state.ChangeCount;
}

int TForm1RedaktInfo::StatisticKind(const QString& columnTitle)
{
    // Titles must match exactly, full stop included: "Рем." gives 1, "Рем" gives 3.
    if (columnTitle == u"Стр.")
        return 0;
    if (columnTitle == u"Рем.")
        return 1;
    if (columnTitle == u"Монт.")
        return 2;
    return 3;
}

void TForm1RedaktInfo::ShowResursStatisticByColumn(const QString& columnTitle)
{
    dbf::Table* t = PartOf<MainWindowState>(m_form).O_POZ_Table.get();
    ResursStatistic* statistic =
        PartOf<PortTable>(m_form).Find<ResursStatistic>(); // where-used window, installed later: else nothing
    if (!t || !t->Active() || t->RecordCount() == 0 || !statistic)
        return;
    statistic->OpenResursStatistic(StatisticKind(columnTitle),
                                   {t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                                    t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString()});
}
