/*
 * Runs the word-search dialog with a collection preselected from the active book page and passes
 * the code chosen there to the navigator. The page decides the source of the preselection: the
 * current row of the position table or the selected node of the contents tree. The released-key
 * mapping stands apart: it touches no state and only names the action for its caller.
 */
#include "navigation/TForm1FindWords.h"

#include "collections/TForm1Sbornik.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "positions/PositionDialogPort.h"

#include <Qt>

namespace {

// Keeps a table's controls off for a while.
class ControlsOff {
public:
    explicit ControlsOff(dbf::Table* table) : m_table(table)
    {
        if (m_table)
            m_table->DisableControls();
    }
    // Runs on every way out of the scope, an exception from the dialog included, so each
    // DisableControls gets its EnableControls; with a null table both ends do nothing.
    ~ControlsOff()
    {
        if (m_table)
            m_table->EnableControls();
    }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    dbf::Table* m_table;
};

} // namespace

QString TForm1FindWords::SbornikToPreselect() const
{
    TForm1& f = m_form;
    const int page = m_view.activePage(QStringLiteral("KnigaPageControl1"));
    QByteArray tip, sbor;
    if (page == 0) {
        dbf::Table* positions = PartOf<MainWindowState>(f).O_POZ_Table.get();
        if (!positions || !positions->Active())
            return {};
        // A failed read counts as nothing to preselect, so the dialog still opens, with an empty
        // collection code.
        try {
            if (positions->RecordCount() < 1)
                return {};
            tip = positions->FieldByName("TIP").AsString();
            sbor = positions->FieldByName("SBOR").AsString();
        } catch (const dbf::DbfError&) {
            return {};
        }
    } else if (page == 1) {
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
        if (!kniga)
            return {};
        PositionKey key;
        QString caption;
        kniga->GetSelected(key, caption);
        tip = key.tip;
        sbor = key.sbor;
    } else {
        return {};
    }
    // MakeKodSbornika makes the key the current collection's, as it always does.
    return TForm1Sbornik(f).MakeKodSbornika(tip, sbor, QByteArray());
}

void TForm1FindWords::FindButton1Click(PositionDialogPort& dialogs, bool altHeld, Navigator& navigator)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    QString kod;
    {
        // The inner scope ends before GotoKodInKniga, so the list has its controls back when the
        // navigator moves. An inactive table is passed as null and left alone.
        ControlsOff off(state.O_POZ_Table.Active() ? state.O_POZ_Table.get() : nullptr);
        PositionDialogPort::FindWordsParams params;
        params.kodSbornika = SbornikToPreselect();
        params.iniFile = state.IniFileName;
        params.section = QStringLiteral("FindWordsDialog");
        params.alt = altHeld;
        params.mode = 0;
        params.units = state.ED_IZM_Table.get();
        kod = dialogs.runFindWordsDialog(params);
        m_view.refresh();
    }
    if (!kod.isEmpty())
        navigator.GotoKodInKniga(kod);
}

TForm1FindWords::KeyAction TForm1FindWords::FormKeyUp(int key, bool alt, bool ctrl, bool usageInfoOn)
{
    // F3 counts only with Alt, and F5 only with Ctrl and the information on, while F2 passes
    // whatever modifiers are held.
    if (key == Qt::Key_F3 && alt)
        return KeyAction::Find;
    if (key == Qt::Key_F2)
        return KeyAction::FocusFindKod;
    if (key == Qt::Key_F5 && ctrl && usageInfoOn)
        return KeyAction::RefreshNormRes;
    return KeyAction::None;
}
