#include "openbase/TForm1CloseBase.h"

#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "openbase/ClosingTasks.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/Feedback.h"

#include <QFile>
#include <QFileInfo>

QString TForm1CloseBase::DateStamp(const QDateTime& local)
{
    return local.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString TForm1CloseBase::BaseFolder() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return state.Base.HasFolders() ? state.Base.BaseFolder().withSlash() : QString();
}

void TForm1CloseBase::CloseNormBase()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    state.GridChanged = false;
    // The tasks of the subsystems above at a closing; none: nothing to do.
    if (ClosingTasks* tasks = PartOf<PortTable>(m_form).Find<ClosingTasks>(); tasks && state.Base.HasFolders())
        tasks->BaseClosing();

    const QString folder = BaseFolder();
    if (!folder.isEmpty() && state.ChangeCount > 0 &&
        m_view.isChecked(QStringLiteral("AutoChangeDateTimeInNBIniItem1")))
        WIniFile().WriteString(folder + QStringLiteral("nb.ini"), QStringLiteral("Version"), QStringLiteral("Date"),
                               DateStamp(QDateTime::currentDateTime()), true);

    state.Base.PublishClosing();
    if (const dbf::Table* prices = state.PriceTables[0].get()) {
        const QString temp =
            StoredPath::resolve(QFileInfo(prices->FilePath()).absolutePath() + QStringLiteral("/resttemp.dbf"));
        if (QFileInfo::exists(temp))
            QFile::remove(temp);
    }
    // Every table of the base; the folders stay, so BaseFolder() still names it.
    state.Base.CloseAll();

    for (const char* panel :
         {"PanelForName1", "C1_Panel", "C2_Panel", "C3_Panel", "C4_Panel", "C5_Panel", "Trud2_Panel", "C1_CalcPanel",
          "C2_CalcPanel", "C3_CalcPanel", "C4_CalcPanel", "C5_CalcPanel", "Trud2_CalcPanel", "NR_Panel", "SP_Panel",
          "NR_CalcPanel", "SP_CalcPanel"})
        m_view.setText(QLatin1String(panel), QString());

    m_controls.SetBaseControls(false);
    m_view.setVisible(QStringLiteral("CenaPanel1"), false);
}

bool TForm1CloseBase::PackDbfFile(const QString& path)
{
    ui::BusyCursor busy;
    m_view.setStatusText(0, QStringLiteral("Упаковка файла..."));
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo(file).isFile())
        return false;
    try {
        // A plain open: a file the engine cannot read is left as it is.
        dbf::Table table;
        table.SetDatabaseName(QFileInfo(file).absolutePath());
        table.SetTableName(QFileInfo(file).fileName());
        table.Open();
        table.Close();
        // Nothing to remove: the table keeps its bytes and its date.
        if (dbf::hasDeletedRecords(file))
            dbf::packTable(file);
    } catch (const dbf::DbfError&) {
        return false;
    }
    m_view.setStatusText(0, QString());
    return true;
}

void TForm1CloseBase::PackBaseTables()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (state.ChangeCount == 0 || !state.Base.HasFolders() || state.Base.ReadOnly())
        return;

    // The tables of the base folder the opening opened (the dictionaries are
    // shared by other bases), then the other tables a command may have
    // changed; each file is closed first and packed once.
    const QString base = state.Base.BaseFolder().withSlash();
    QStringList files;
    for (const QString& file : state.Base.OpenedFiles())
        if (file.startsWith(base))
            files.append(file);
    for (const char* relative :
         {"ZEN/n_tabl.dbf", "VerRed.dbf", "sootetal.dbf", "protocol_soot_res.dbf", "TR_CALC/ktr.dbf", "Job_time.dbf",
          "Zveno.dbf", "Rayon.dbf", "ei_1.dbf", "ei_2.dbf", "Ukrup/limit.dbf", "Ukrup/ncs_f02_cena_nb.dbf",
          "Ukrup/ncs_f02_nb.dbf", "Ukrup/prochie.dbf"}) {
        const QString file = state.Base.BaseFile(QString::fromLatin1(relative)).str();
        if (!files.contains(file))
            files.append(file);
    }
    state.Base.CloseAll();
    for (const QString& file : files)
        PackDbfFile(file);
}
