#include "openbase/TForm1Shutdown.h"

#include "core/WDirFile.h"
#include "desk/TForm1Chat.h"
#include "desk/WSnow.h"
#include "ground/TForm1.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1Backup.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1Undo.h"

#include <QDir>

void TForm1Shutdown::FormClose()
{
    // The base folder is taken before packing closes the name dictionary, so
    // that a changed base is backed up as well as an unchanged one.
    TForm1Controls controls(m_form, m_view);
    TForm1CloseBase closer(m_form, m_view, controls);
    const QString baseFolder = closer.BaseFolder();
    closer.PackBaseTables();
    closer.CloseNormBase();
    m_form.Base.Forget();
    if (!baseFolder.trimmed().isEmpty())
        TForm1Backup(m_form, m_view).BackupNormBase(baseFolder);

    for (TForm1::stFindList& list : m_form.FindLists) {
        list.Items.clear();
        list.Flag = false;
    }
    m_form.RayonList.clear();

    // The work folders; a folder that cannot be emptied is left as it is.
    // Without the installation folder (start-up ended early) there is none.
    if (!m_form.SmrDir.trimmed().isEmpty())
        WDirFile().DeleteDir(m_form.SmrDir + QStringLiteral("RAB/SBOR_PRN/"), QStringLiteral("*.*"));
    WDirFile().DeleteDir(QDir::tempPath() + QStringLiteral("/R.temp/"), QStringLiteral("*.*"));

    m_form.NodeChars.clear();
    TForm1Undo(m_form, &m_view).ResetUndo();

    TForm1Settings::View view;
    view.TabSheet = m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0 ? 0 : 1;
    view.ResCalcParamText = m_view.text(QStringLiteral("ResCalcParamEdit1")).trimmed();
    TForm1Settings(m_form.IniFileName).WriteClosingView(view);
}

void TForm1Shutdown::FormDestroy()
{
    try {
        TForm1Chat(m_form, m_view).StopChat();
    } catch (...) {
        m_form.Messager.reset();
    }
    m_form.Snow.reset();
}
