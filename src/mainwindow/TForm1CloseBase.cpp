/*
 * Closes a base, packs its table files after changes and writes the date stamp to nb.ini. The
 * tables live in slots of m_form that the opening code fills, so closing mostly means emptying
 * those slots. PackBaseTables comes before CloseNormBase, because it takes the file paths from the
 * table objects that closing frees. Both leave the N_POZ_Table object in place, closed, since
 * BaseFolder reads the folder of the base from it. The opening wizard resets the change count and
 * that object afterwards.
 */
#include "mainwindow/TForm1CloseBase.h"

#include "core/base/StoredPath.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Controls.h"
#include "mainwindow/TForm1View.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/Feedback.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Closes a table and frees its object.
void drop(WDbfFile::TablePtr& table)
{
    WDbfFile().Close(table);
}

// The file of a table object (open or closed); empty without one.
QString fileOf(const WDbfFile::TablePtr& table)
{
    return table ? table->FilePath() : QString();
}

bool isOpen(const WDbfFile::TablePtr& table)
{
    return table && table->Active();
}

} // namespace

// The pattern has no AM/PM mark, so hours run from 00 to 23: two in the afternoon is written as
// 14.
QString TForm1CloseBase::DateStamp(const QDateTime& local)
{
    return local.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// Works on a closed table too, since the path comes from the object. Without an N_POZ_Table object
// the result is empty, which callers take as no base to stamp or back up.
QString TForm1CloseBase::BaseFolder() const
{
    const QString file = fileOf(m_form.N_POZ_Table);
    if (file.isEmpty())
        return {};
    return StoredPath::withSlash(QFileInfo(file).absolutePath());
}

void TForm1CloseBase::CloseNormBase()
{
    m_form.GridChanged = false;

    const QString folder = BaseFolder();
    // The stamp needs a known folder, at least one change and the menu option, so ChangeCount must
    // still hold its value when this runs.
    if (!folder.isEmpty() && m_form.ChangeCount > 0 &&
        m_view.isChecked(QStringLiteral("AutoChangeDateTimeInNBIniItem1")))
        WIniFile().WriteString(folder + QStringLiteral("nb.ini"), QStringLiteral("Version"), QStringLiteral("Date"),
                               DateStamp(QDateTime::currentDateTime()), true);

    drop(m_form.O_POZ_Table);
    drop(m_form.O_POZ_Table2);
    // Closed but not freed: the object still knows its file, so BaseFolder keeps working until the
    // pointer is reset.
    if (m_form.N_POZ_Table)
        m_form.N_POZ_Table->Close();
    drop(m_form.ED_IZM_Table);
    drop(m_form.R_POZ_C_Table);
    m_form.ZamenaResurs.Close();
    m_form.BazPop.Close();

    // The path is built from the first price table, so it has to be worked out before the loop
    // below frees that table.
    if (WDbfFile::TablePtr& prices = m_form.PriceTables[0]) {
        const QString temp =
            StoredPath::resolve(QFileInfo(prices->FilePath()).absolutePath() + QStringLiteral("/resttemp.dbf"));
        if (QFileInfo::exists(temp))
            QFile::remove(temp);
    }
    for (WDbfFile::TablePtr& t : m_form.PriceTables)
        drop(t);
    m_form.ResursDeltaK.Close();

    for (WDbfFile::TablePtr* t :
         {&m_form.Z_POZ_A_Table, &m_form.ZONA_Table, &m_form.ABC_0_Table, &m_form.ABC_N_Table, &m_form.OKP_Table,
          &m_form.SOSTAV_Table, &m_form.OborudTable1, &m_form.MtsnTable, &m_form.SbornikTable})
        drop(*t);

    for (const char* panel :
         {"PanelForName1", "C1_Panel", "C2_Panel", "C3_Panel", "C4_Panel", "C5_Panel", "Trud2_Panel", "C1_CalcPanel",
          "C2_CalcPanel", "C3_CalcPanel", "C4_CalcPanel", "C5_CalcPanel", "Trud2_CalcPanel", "NR_Panel", "SP_Panel",
          "NR_CalcPanel", "SP_CalcPanel"})
        m_view.setText(QLatin1String(panel), QString());

    m_controls.SetBaseControls(false);
    m_view.setVisible(QStringLiteral("CenaPanel1"), false);
}

// Returns false for a missing file or one that raises DbfError. PackBaseTables ignores the result,
// so a base that lacks some of the listed files still has the others packed.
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
        dbf::packTable(file);
    } catch (const dbf::DbfError&) {
        return false;
    }
    m_view.setStatusText(0, QString());
    return true;
}

void TForm1CloseBase::PackBaseTables()
{
    if (m_form.ChangeCount == 0)
        return;

    // Closes the table (keeping the object when asked) and packs its file.
    auto packTable = [this](WDbfFile::TablePtr& table, bool keepObject = false) {
        if (!table)
            return;
        // The path is copied first because WDbfFile::Close frees the object it comes from.
        const QString file = table->FilePath();
        if (keepObject)
            table->Close();
        else
            WDbfFile().Close(table);
        PackDbfFile(file);
    };

    if (isOpen(m_form.SOSTAV_Table))
        packTable(m_form.SOSTAV_Table);
    if (isOpen(m_form.R_POZ_C_Table))
        packTable(m_form.R_POZ_C_Table);
    if (isOpen(m_form.O_POZ_Table)) {
        // O_POZ_Table2 is a second table on the same o_poz.dbf, so it must let go of the file
        // before the packing.
        WDbfFile().Close(m_form.O_POZ_Table2);
        packTable(m_form.O_POZ_Table);
    }
    if (isOpen(m_form.N_POZ_Table))
        packTable(m_form.N_POZ_Table, true);
    if (isOpen(m_form.ZONA_Table))
        packTable(m_form.ZONA_Table);
    if (isOpen(m_form.ED_IZM_Table))
        packTable(m_form.ED_IZM_Table);
    packTable(m_form.Z_POZ_A_Table);
    for (WDbfFile::TablePtr& t : m_form.PriceTables)
        packTable(t);
    packTable(m_form.SbornikTable);
    if (WNormBaseInfo::IsMtsn(m_form.Install.TipNB)) {
        packTable(m_form.MtsnTable);
        packTable(m_form.OKP_Table);
    }

    const QString base = StoredPath::withSlash(StoredPath::resolve(m_form.Install.PathNB));
    auto packFile = [&](const char* relative) { PackDbfFile(StoredPath::resolve(base + QLatin1String(relative))); };
    for (const char* f : {"ZEN/n_tabl.dbf", "VerRed.dbf", "sootetal.dbf", "protocol_soot_res.dbf"})
        packFile(f);
    // Closed before r_zamena.dbf is packed, just as ResursDeltaK is made inactive before
    // ResDeltK.dbf further down.
    m_form.ZamenaResurs.Close();
    packFile("ZEN/r_zamena.dbf");
    for (const char* f : {"TR_CALC/ktr.dbf", "Job_time.dbf", "Zveno.dbf", "Rayon.dbf", "ei_1.dbf", "ei_2.dbf",
                          "Ukrup/limit.dbf", "Ukrup/ncs_f02_cena_nb.dbf", "Ukrup/ncs_f02_nb.dbf", "Ukrup/prochie.dbf"})
        packFile(f);
    m_form.ResursDeltaK.SetActive(false);
    packFile("Ukrup/ResDeltK.dbf");
    packTable(m_form.OborudTable1);
}
