/*
 * Connects the where-used commands and the resource statistics window to the main window.
 * InstallWhereUsedWindow registers a StatisticWindow as the ResursStatistic service and binds two
 * menu items, whose handlers build their command object afresh on each click. The import handler
 * first runs the reader window, then passes the rate it read to the import together with a
 * callback that asks the user about units.
 */
#include "whereused/ui/InstallWhereUsedWindow.h"

#include "edits/PositionEditorServices.h"
#include "ground/Installation.h"
#include "ground/TForm1.h"
#include "openbase/Navigator.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalRun.h"
#include "whereused/InstallWhereUsed.h"
#include "whereused/TForm1BurImport.h"
#include "whereused/TForm1DelUnrelatedRes.h"
#include "whereused/ui/TNormForDornelForm.h"
#include "whereused/ui/TResursStatisticDialog1.h"
#include "whereused/ui/TfAddEIex.h"
#include "window/TForm1Window.h"

#include <QTableWidget>

#include <memory>

namespace {

// Keeps one statistics dialog, made on first use and reused for every later resource. The dialog's
// jump callback captures this object, so the object must stay alive as long as the dialog can call
// it.
class StatisticWindow final : public ResursStatistic {
public:
    StatisticWindow(TForm1Window& w, Navigator& navigator) : m_w(w), m_navigator(navigator) {}

    void OpenResursStatistic(int kind, const PositionKey& key) override
    {
        if (!m_dialog)
            m_dialog = new TResursStatisticDialog1(
                m_w.form(), [this](const QString& norm, const QString& resource) { jump(norm, resource); }, &m_w);
        m_dialog->SetResurs(key, kind);
        // A hidden dialog fills itself in showEvent; show() on a visible one raises no such event,
        // so the new resource needs this call.
        if (m_dialog->isVisible())
            m_dialog->Fill();
        m_dialog->show();
        m_dialog->raise();
        m_dialog->activateWindow();
    }

private:
    // A bookmark, the norm, then the resource's row in its resource part
    // (trimmed, in lower case) when that grid is shown.
    void jump(const QString& norm, const QString& resource)
    {
        // Made before GotoKod moves away, so that the bookmark marks the place the user came from.
        m_navigator.MakeBookmark();
        m_navigator.GotoKod(norm, 1);
        QTableWidget* grid = m_w.StringGridResurs1;
        if (!grid || !grid->isVisible())
            return;
        const QString wanted = resource.trimmed().toLower();
        // Row 0 is never matched, and a cell without an item is passed over. Both texts are
        // trimmed and lower-cased, so " З1-2 " finds "з1-2"; the first match ends the search.
        for (int row = 1; row < grid->rowCount(); ++row)
            if (QTableWidgetItem* cell = grid->item(row, 0); cell && cell->text().trimmed().toLower() == wanted) {
                grid->selectRow(row);
                grid->scrollToItem(cell);
                grid->setFocus();
                break;
            }
    }

    TForm1Window& m_w;
    Navigator& m_navigator;
    TResursStatisticDialog1* m_dialog = nullptr; // owned by the main window
};

} // namespace

void InstallWhereUsedWindow(TForm1Window& w, const WhereUsedPorts& ports)
{
    InstallWhereUsed(w.installation());
    w.installation().provide<ResursStatistic>(std::make_unique<StatisticWindow>(w, ports.navigator));
    // The handler outlives this call, so it does not capture ports itself: protocols refers to the
    // object behind the port, and opening is a value of its own.
    w.connectWritingItem(QStringLiteral("DeleteResursNotUseInResursParty1"),
                         [&w, &protocols = ports.protocols, opening = OpeningPorts{ports.navigator, ports.sborniki}] {
                             Installation& in = w.installation();
                             TForm1DelUnrelatedRes({w.form(), in.view(), in.controls(), protocols, opening})
                                 .DeleteResursNotUseInResursParty1Click();
                         });
    w.connectItem(QStringLiteral("ImportBurItem1"), [&w, &protocols = ports.protocols,
                                                     opening = OpeningPorts{ports.navigator, ports.sborniki}] {
        Installation& in = w.installation();
        TNormForDornelForm reader(&w);
        ui::execModal(reader);
        // One dialog serves every unit question of the run.
        std::unique_ptr<TfAddEIex> dialog;
        // Called by the import for a unit it needs answered; the dialog is made at the first
        // question, so a run without questions creates none.
        auto ask = [&w, &dialog](const QString& imported, TBurImport& job) {
            if (!dialog)
                dialog = std::make_unique<TfAddEIex>(&w);
            // Set again for each question, because it holds a reference to the job passed with
            // this call.
            dialog->OnClearEiEx = [&job] {
                if (ui::messageBox(QStringLiteral(" Очистить таблицу соответствия единиц измерения?"), QString(),
                                   ui::MsgButtons::YesNo, ui::MsgIcon::Warning, 1, true) == ui::MsgResult::Yes)
                    job.ClearUnitCorrespondence();
            };
            dialog->SetUnits(job.UnitNames());
            dialog->SetImportedUnit(imported);
            const int result = ui::execModal(*dialog);
            using R = TBurImport::UnitAnswer::Result;
            // Any result other than Accepted or 5 counts as Cancel, which includes closing the
            // dialog by Escape. The selected unit is filled in whatever the result, so the
            // receiver has to look at the result first.
            return TBurImport::UnitAnswer{result == QDialog::Accepted ? R::Ok
                                          : result == 5               ? R::Ignore
                                                                      : R::Cancel,
                                          dialog->GetSelectedUnit()};
        };
        // GetNorm points into reader, a local of this handler that lives until the import has
        // returned.
        TForm1BurImport(w.form(), in.view(), in.controls(), protocols, opening)
            .ImportBurItem1Click(reader.GetNorm(), ask);
    });
}
