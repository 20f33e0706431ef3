/*
 * Runs the adjustments editor on the open base and brings the main window back afterwards. The
 * click handler closes the adjustments reader, fills the shared editor parameters from the main
 * window's state, binds a driver to them and hands a TMainAdjust built on that driver to the port.
 * The reader is closed before the driver binds to the same base and opened again once the editor
 * is done. Errors from the part in between end in a message, and the reopening follows them too.
 */
#include "adjustments/TForm1BasAdjust.h"

#include "adjustments/AdjustEditorPort.h"
#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/WBazPop.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QDir>

using namespace BasAdjust;

namespace {

QString withSeparator(const QString& folder)
{
    // An empty folder stays empty: with a slash added it would become the root directory.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

void TForm1BasAdjust::BasePopravkiItem1Click(AdjustEditorPort& port, const QString& code)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    WBazPop reader(state.Base);
    reader.Close();
    const auto fail = [this](const QString& text) {
        ui::messageBox(text, m_view.caption(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
    };
    try {
        TAdjustGlobalParametrs& params = GetAdjustGlobalParametrs();
        const QString base = withSeparator(state.Base.BaseFolder().str());
        params.SetPathToNB(base);
        params.SetPathToSMD(withSeparator(state.Base.DictFolder().str()));
        // An empty TipNB has no first character to take, so it counts as 'G'.
        params.SetTypeNB(state.Install.TipNB.isEmpty() ? 'G' : state.Install.TipNB[0].toLatin1());
        params.SetPathToSMR(withSeparator(state.SmrDir));
        params.SetPathToPopravki(base + QStringLiteral("POPRAVKI/"));
        params.SetPathToCopy(params.GetPathToPopravki() + QStringLiteral("COPY/"));
        params.SetPathToShablon(state.ProgramFolder + QStringLiteral("Kalmora/SHABLON/BASPOP/"));

        TDataDriverAdjust driver(state.Base, params);
        driver.Bind();
        TMainAdjust editor(m_form, driver);
        // A code that no row has leaves the editor on the row it started with.
        if (!code.isEmpty()) {
            for (int row = 0; row < editor.RowCount(); ++row)
                if (editor.Code(row) == code) {
                    editor.SetCurrentRow(row);
                    break;
                }
        }
        port.runMainAdjust(editor);
        driver.Close();
    } catch (const dbf::DbfError& e) {
        fail(e.Message());
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    } catch (...) {
        fail(QStringLiteral("Критическая ошибка при работе с редактором базовых поправок"));
    }
    // Stands after the handlers, so it also runs when the editor ended with an error.
    reader.Open();
    if (dbf::Table* positions = state.O_POZ_Table.get(); positions && positions->Active())
        positions->RunAfterScroll();
}
