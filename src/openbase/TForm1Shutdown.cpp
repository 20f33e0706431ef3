#include "openbase/TForm1Shutdown.h"

#include "core/WDirFile.h"
#include "desk/TForm1Chat.h"
#include "desk/WSnow.h"
#include "ground/ChecksState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1Backup.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1Undo.h"

#include <QDir>

void TForm1Shutdown::FormClose()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ChecksState& checks = PartOf<ChecksState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    KnigaState& kniga = PartOf<KnigaState>(m_form);
    // The base folder is taken before packing closes the name dictionary, so
    // that a changed base is backed up as well as an unchanged one.
    TForm1Controls controls(m_form, m_view);
    TForm1CloseBase closer(m_form, m_view, controls);
    const QString baseFolder = closer.BaseFolder();
    closer.PackBaseTables();
    closer.CloseNormBase();
    state.Base.Forget();
    if (!baseFolder.trimmed().isEmpty())
        TForm1Backup(m_form, m_view).BackupNormBase(baseFolder);

    for (ChecksState::stFindList& list : checks.FindLists) {
        list.Items.clear();
        list.Flag = false;
    }
    regions.RayonList.clear();

    // The work folders; a folder that cannot be emptied is left as it is.
    // Without the installation folder (start-up ended early) there is none.
    if (!state.SmrDir.trimmed().isEmpty())
        WDirFile().DeleteDir(state.SmrDir + QStringLiteral("RAB/SBOR_PRN/"), QStringLiteral("*.*"));
    WDirFile().DeleteDir(QDir::tempPath() + QStringLiteral("/R.temp/"), QStringLiteral("*.*"));

    kniga.NodeChars.clear();
    TForm1Undo(m_form, &m_view).ResetUndo();

    TForm1Settings::View view;
    view.TabSheet = m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0 ? 0 : 1;
    view.ResCalcParamText = m_view.text(QStringLiteral("ResCalcParamEdit1")).trimmed();
    TForm1Settings(state.IniFileName).WriteClosingView(view);
}

void TForm1Shutdown::FormDestroy()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    try {
        TForm1Chat(m_form, m_view).StopChat();
    } catch (...) {
        state.Messager.reset();
    }
    state.Snow.reset();
}
