/*
 * Leads the user through the choice of base, region and zone, then opens the base's tables into
 * the shared slots of m_form. OpenNormBase1Click is the wizard: it packs, closes and backs up the
 * previous base, then calls OpenNormBase, which prepares the files, runs OpenBaseTables and shows
 * a collection. OpenBaseTables adds missing fields, picks index tags to suit the fields it finds
 * and stops at the first required table that fails. The dialog steps and OpenNormBase share result
 * codes: -1 leaves, 0 steps back, 1 goes on. Tables are closed before their fields are added or
 * widened.
 */
#include "mainwindow/TForm1OpenBase.h"

#include "core/CodePage.h"
#include "core/StoredPath.h"
#include "core/WEdIzm.h"
#include "core/WH00_File.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WSQL.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Backup.h"
#include "mainwindow/TForm1CloseBase.h"
#include "mainwindow/TForm1Controls.h"
#include "mainwindow/TForm1SelectRayon.h"
#include "mainwindow/TForm1IndexFiles.h"
#include "mainwindow/TForm1Settings.h"
#include "mainwindow/TForm1Undo.h"
#include "mainwindow/TForm1User.h"
#include "mainwindow/TForm1View.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "prices/TForm1Rayon.h"
#include "prices/TForm1Zona.h"
#include "schema/Schema.h"

#include <QFile>
#include <QFileInfo>

namespace {

using Defs = QList<WDbfFile::IndexDefinition>;

// O_POZ_Table and O_POZ_Table2 are both opened with these six tags. TSTPR_IND is the starting
// order, and NPTSTP_IND serves the SortForNPItem1 option.
const Defs kPositionTags = {
    {"TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST", "ROST"},    {"TSTP_IND", "TIP+SBOR+TABL+POZ", "TIP"},
    {"NPTSTP_IND", "NP0+NP1+TIP+SBOR+TABL+POZ", "NP1"}, {"TSTR_IND", "TIP+SBOR+TABL+ROST", "TIP"},
    {"TSRT_IND", "TIP+SBOR+ROST+TABL", "ROST"},         {"TSR_IND", "TIP+SBOR+ROST", "TIP"},
};
// Kept apart because they index DED, which a base may lack. OpenBaseTables appends them once it
// has seen the field, which makes eight tags instead of six.
const Defs kPositionDedTags = {{"DEDR_IND", "DED+ROST", "DED"}, {"DEDRPR_IND", "DED+ROST+PORYADOK", "DED"}};
// The first opening of sostav.dbf uses this tag alone because it does not touch NORM. Three of the
// four tags in the full set below do, so they have to wait until the field is known to exist.
const Defs kSostavFirst = {{"TSTR_IND", "TIP+SBOR+TABL+ROST", "ROST"}};
const Defs kSostavTags = {{"TSTR_IND", "TIP+SBOR+TABL+ROST", "ROST"},
                          {"TSTRN_IND", "TIP+SBOR+TABL+ROST+NORM", "ROST"},
                          {"NORMR_IND", "NORM+ROST", "ROST"},
                          {"NORM_IND", "NORM", "NORM"}};
const Defs kOborudTags = {{"TSTP_R_IND", "TIP+SBOR+TABL+POZ+TIP_R+SBOR_R+TABL_R+POZ_R", "TIP"},
                          {"TSTP_IND", "TIP+SBOR+TABL+POZ", "TIP"}};
const Defs kResursyTags = {{"TSTPRS_IND", "TIP+SBOR+TABL+POZ+TIP_RES+SBOR_RES+TABL_RES+POZ_RES", "TIP"},
                           {"TSTP_IND", "TIP+SBOR+TABL+POZ", "TIP"},
                           {"TSTPID_IND", "TIP+SBOR+TABL+POZ+TIP_RES+SBOR_RES+TABL_RES+POZ_RES+ID_RES", "TIP"},
                           {"RES_IND", "TIP_RES+SBOR_RES+TABL_RES+POZ_RES", "TIP_RES"}};
const Defs kResursPartTags = {{"TSTP_IND", "TIP+SBOR+TABL+POZ", "TIP"}, {"KOD_IND", "KOD", "KOD"}};

// The fields the opening adds to every base's table of that file (the
// upgrades of schema::openingUpgrades() not tied to base kinds).
QList<std::pair<QString, int>> addedFields(QLatin1StringView file)
{
    QList<std::pair<QString, int>> fields;
    // The path is compared as literal text: ZEN/o_poz.dbf would not match an entry spelled
    // ZEN\o_poz.dbf, and the list would come back empty without any error.
    for (const schema::FieldUpgrade& u : schema::openingUpgrades())
        if (u.kind == schema::FieldUpgrade::Add && u.kinds.isEmpty() && u.path == file)
            fields.append({QString::fromLatin1(u.field), u.width});
    return fields;
}

// Looks at the header alone, so a true result says nothing about the records behind it.
bool readable(const QString& path)
{
    try {
        dbf::readHeader(path);
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

// A null or closed table answers false just like one without the field, so the table must be open
// for a false to mean that the field is missing.
bool hasField(const WDbfFile::TablePtr& table, const char* name)
{
    return table && table->Active() && table->FindField(QLatin1String(name)) != nullptr;
}

// Adds the missing character fields to a closed table file (WSQL::AddField);
// true when it has them all afterwards. Stops at the first that cannot be added.
bool addCharFields(const QString& path, const QList<std::pair<QString, int>>& wanted)
{
    const QFileInfo file(StoredPath::resolve(path));
    dbf::Table table;
    table.SetDatabaseName(file.absolutePath());
    table.SetTableName(file.fileName());
    WSQL sql;
    // An empty list leaves the file alone and counts as success. Nothing is rolled back here when
    // a later field fails after earlier ones were added.
    for (const auto& [name, width] : wanted)
        if (!sql.AddField(table, name, QString::number(width), 1))
            return false;
    return true;
}

} // namespace

// Reads Install.PathNB on each call, so the result follows the base chosen last. Do not keep a
// path across a change of base.
QString TForm1OpenBase::basePath(const QString& relative) const
{
    return StoredPath::resolve(StoredPath::withSlash(StoredPath::resolve(m_form.Install.PathNB)) + relative);
}

// The format needs one %1 for the path. The result is a fixed false, so a caller can report and
// leave in a single return statement. The cursor is reset first so that the message does not
// appear under a busy cursor.
bool TForm1OpenBase::fail(const QString& format, const QString& path)
{
    ui::cursor().reset();
    ui::messageBox(QString(format).arg(path), m_form.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return false;
}

// A title of Prog and a NameNB of Base give Prog: "Base".
QString TForm1OpenBase::BaseCaption() const
{
    return m_form.ProgramTitle + QStringLiteral(": \"") + m_form.Install.NameNB + u'"';
}

QString TForm1OpenBase::BaseRayonCaption() const
{
    return TForm1SelectRayon::BaseCaption(m_form);
}

// ---- side tables ----

bool TForm1OpenBase::OpenZenPriceTable(const QString& baseFolder, const QString& fileName, WDbfFile::TablePtr& table)
{
    const QString path =
        StoredPath::resolve(StoredPath::withSlash(StoredPath::resolve(baseFolder)) + QStringLiteral("ZEN/") + fileName);
    if (!QFileInfo(path).isFile())
        return false;
    Defs defs = {{"TSTP_IND", "TIP+SBOR+TABL+POZ", "TIP"}};
    // This file is opened twice: first to see whether it has REP_KOD_TR, then with tags to suit.
    // With the field it gets TSTP_IND and REPKOD_IND, without it TSTP_IND alone. The name is
    // compared in lower case, so the case used by the caller does not matter.
    if (fileName.toLower() == u"z_poz_c.dbf") {
        if (!WDbfFile().Open(table, path, 1))
            return false;
        const bool rep = hasField(table, "REP_KOD_TR");
        WDbfFile().Close(table);
        if (rep)
            defs.append({"REPKOD_IND", "REP_KOD_TR", "REP_KOD_TR"});
    }
    return WDbfFile().OpenEx(table, path, 1, true, defs, QStringLiteral("TSTP_IND"));
}

bool TForm1OpenBase::OpenAbcAndZonaTables()
{
    // The two abc files are taken from PathDop, while z_poz_a.dbf belongs to the base itself.
    const QString dop = StoredPath::withSlash(StoredPath::resolve(m_form.Install.PathDop));
    struct Item {
        WDbfFile::TablePtr* table;
        QString path;
        Defs defs;
        QString index;
    };
    QList<Item> items = {
        {&m_form.ABC_0_Table,
         StoredPath::resolve(dop + QStringLiteral("DOP/abc_0.dbf")),
         {{"ABC_IND", "KOD_ABC", "KOD_ABC"}},
         QStringLiteral("ABC_IND")},
        {&m_form.ABC_N_Table, StoredPath::resolve(dop + QStringLiteral("DOP/abc_n.dbf")), {}, QString()},
        {&m_form.Z_POZ_A_Table,
         basePath(QStringLiteral("ZEN/z_poz_a.dbf")),
         {{"TS_INDEX", "TIP+SBOR", "TIP"}},
         QStringLiteral("TS_INDEX")},
    };
    for (Item& item : items) {
        // The slot is emptied before the file is looked for, so a missing file cannot leave a
        // table of an earlier base behind. Items opened before a failure stay open; OpenNormBase
        // closes them through CloseNormBase.
        WDbfFile().Close(*item.table);
        if (!QFileInfo(item.path).isFile())
            return fail(QStringLiteral("Файл не найден: %1!"), item.path);
        WDbfFile dbf;
        dbf.Description = m_form.ProgramTitle;
        // The index flag follows the definitions: abc_n.dbf has none, so it is opened with the
        // flag off and an empty index name.
        if (!dbf.OpenEx(*item.table, item.path, 0, !item.defs.isEmpty(), item.defs, item.index))
            return fail(QStringLiteral("Ошибка при чтении файла: %1!"), item.path);
    }
    // The price file of the current zone, when one is chosen.
    return TForm1Zona(m_form).OpenZonaTable();
}

// Reports its own failures, and OpenBaseTables gives up when it returns false.
bool TForm1OpenBase::OpenOkpTable()
{
    WDbfFile().Close(m_form.OKP_Table);
    const QString path = basePath(QStringLiteral("okp0000.dbf"));
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), path);
    if (!WDbfFile().OpenEx(m_form.OKP_Table, path, 0, true, {{"OKR_IND", "KOD_OKP", "KOD_OKP"}},
                           QStringLiteral("OKR_IND")))
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), path);
    return true;
}

// Returns false without a message of its own, and OpenBaseTables ignores the result, so a base
// opens without Resursy0.dbf as well.
bool TForm1OpenBase::OpenResursy0Table()
{
    WDbfFile().Close(m_form.MtsnTable);
    const QString path = basePath(QStringLiteral("Resursy0.dbf"));
    if (!QFileInfo(path).isFile())
        return false;
    if (!WDbfFile().Open(m_form.MtsnTable, path, 1))
        return false;
    // The first opening serves to look for ID_RES. TSTPOI_IND uses that field, so it is requested
    // just when the field is there; TSTPO_IND is the active order either way.
    const bool idRes = hasField(m_form.MtsnTable, "ID_RES");
    WDbfFile().Close(m_form.MtsnTable);
    Defs defs = {{"TSTPO_IND", "TIP+SBOR+TABL+POZ+KOD_OKP", "TIP"}};
    if (idRes)
        defs.append({"TSTPOI_IND", "TIP+SBOR+TABL+POZ+KOD_OKP+ID_RES", "TIP"});
    return WDbfFile().OpenEx(m_form.MtsnTable, path, 1, true, defs, QStringLiteral("TSTPO_IND"));
}

// ---- the tables ----

bool TForm1OpenBase::OpenBaseTables(bool reduced)
{
    TForm1& f = m_form;
    // A reduced opening skips the settings of the base, the closing of the old tables and most
    // field upgrades, and goes on to open the tables. When a required table fails, those already
    // opened stay open, and it is up to the caller to close them.
    const QString nbIni = basePath(QStringLiteral("nb.ini"));
    WIniFile ini;

    TForm1Rayon(f).LoadRayonList();

    if (!reduced) {
        // Both flags start as false and CommonDll is told the outcome in either case, so a choice
        // made for the previous base does not linger there.
        bool repair = false, base2022 = false;
        ini.ReadBool(nbIni, "Calculation", "KodRemontSbornik_GESN", repair);
        ini.ReadBool(nbIni, "Calculation", "KodPerevozki2022", base2022);
        if (f.CommonDll) {
            f.CommonDll->SetKodRemontSbornik_GESN(repair);
            if (base2022)
                f.CommonDll->SetupUseBase2022();
            else
                f.CommonDll->ClearUseBase2022();
        }
        f.Install.SubTypeNB = QStringLiteral("0");
        ini.ReadString(nbIni, "Version", "SubTypeNB", f.Install.SubTypeNB);
        f.MoneyUnitText = QStringLiteral("руб.");
        ini.ReadString(nbIni, "Unit", "MoneyUnit", f.MoneyUnitText);
        f.MoneyUnitText = f.MoneyUnitText.trimmed();
        int bur = 0;
        ini.ReadInteger(nbIni, "Version", "BUR", bur);
        // Any nonzero number counts: BUR=2 sets BurBase just as BUR=1 does.
        f.BurBase = bur != 0;
        ui::cursor().setBusy();
        m_controls.SetStatusText(QStringLiteral("Индексирование файлов..."));
        // Closing comes before the widening below, because the form may still hold the same files
        // open.
        TForm1CloseBase(f, m_view, m_controls).CloseNormBase();

        // A table that cannot be read is reported once, by its opening below.
        for (const schema::FieldUpgrade& u : schema::openingUpgrades())
            if (u.kind == schema::FieldUpgrade::Widen && readable(basePath(u.path)))
                WDbfFile().SetFieldWidth(basePath(u.path), QString::fromLatin1(u.field), u.width);
    } else {
        ui::cursor().setBusy();
    }
    // Every return below leaves the cursor as it found it.
    struct Restore {
        ~Restore() { ui::cursor().restore(); }
    } restore;

    const QString positions = basePath(QStringLiteral("ZEN/o_poz.dbf"));
    // In a full opening this first pass shows that o_poz.dbf can be opened before anything is
    // added to it. The table is then closed, because addCharFields works on a closed file, and
    // opened again so that the check for DED sees the new fields.
    if (!WDbfFile().Open(f.O_POZ_Table, positions, 1))
        return false;
    if (!reduced) {
        WDbfFile().Close(f.O_POZ_Table);
        if (!addCharFields(positions, addedFields(QLatin1StringView("ZEN\\o_poz.dbf"))))
            return false;
        // The contents table and the link of positions to it; the outcome is not examined.
        const QString contents = basePath(QStringLiteral("ZEN/n_tabl.dbf"));
        if (QFileInfo(contents).isFile())
            addCharFields(contents, addedFields(QLatin1StringView("ZEN\\n_tabl.dbf")));
        // The outcome is not used, because the check for DED below decides about the tags. A base
        // of another kind that already has the field therefore gets the DED tags too.
        if (WNormBaseInfo::IsGesn(f.Install.TipNB) || WNormBaseInfo::IsMtsn(f.Install.TipNB))
            addCharFields(positions, {{QStringLiteral("DED"), 8}});
        if (!WDbfFile().Open(f.O_POZ_Table, positions, 1))
            return false;
    }
    const bool ded = hasField(f.O_POZ_Table, "DED");
    WDbfFile().Close(f.O_POZ_Table);

    if (!WDbfFile().OpenEx(f.O_POZ_Table, positions, 1, true, ded ? kPositionTags + kPositionDedTags : kPositionTags,
                           QStringLiteral("TSTPR_IND")))
        return false;
    try {
        // The table starts in TSTPR_IND order; the option switches it to NPTSTP_IND, which sorts
        // by NP0 and NP1 before the position code. If the index cannot be selected, the opening
        // ends here.
        if (m_view.isChecked(QStringLiteral("SortForNPItem1")))
            f.O_POZ_Table->SetIndexName(QStringLiteral("NPTSTP_IND"));
    } catch (const dbf::DbfError&) {
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), positions);
    }

    WDbfFile().Close(f.O_POZ_Table2);
    // A second table over the same file, so it can stand on another record and use another order
    // than O_POZ_Table. It goes without the DED tags even when the field exists.
    if (!WDbfFile().OpenEx(f.O_POZ_Table2, positions, 0, true, kPositionTags, QStringLiteral("TSTPR_IND")))
        return fail(QStringLiteral("Ошибка при чтении файла: %1!"), positions);
    f.O_POZ_Table2->DisableControls();

    const QString names = basePath(QStringLiteral("n_poz.dbf"));
    // CloseNormBase leaves this object closed but allocated, so it is freed here before the new
    // base gets its own.
    f.N_POZ_Table.reset();
    if (!QFileInfo(names).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), names);
    {
        WDbfFile::TablePtr probe;
        if (!WDbfFile().Open(probe, names, 0))
            return fail(QStringLiteral("Ошибка при чтении файла: %1!"), names);
        // NAIM_W is preferred when the file has it. Both variants use the tag name NR_IND, so code
        // that selects the index need not know which field is behind it.
        const bool naimW = hasField(probe, "NAIM_W");
        WDbfFile().Close(probe);
        const Defs defs = {{"KNR_IND", "KOD_NAIM+ROST", "ROST"},
                           naimW ? WDbfFile::IndexDefinition{"NR_IND", "NAIM_W+ROST", "NAIM_W"}
                                 : WDbfFile::IndexDefinition{"NR_IND", "NAIM+ROST", "NAIM"}};
        if (!WDbfFile().OpenEx(f.N_POZ_Table, names, 0, true, defs, QStringLiteral("KNR_IND")))
            return fail(QStringLiteral("Ошибка при чтении файла: %1!"), names);
    }

    // Units of measure of the base kind.
    {
        const QString units = WEdIzm(f.Install.TipNB, f.Install.PathNB, f.Install.PathDop).GetFileName();
        WDbfFile::TablePtr probe;
        if (!WDbfFile().Open(probe, units, 1))
            return false;
        // The same approach as for n_poz.dbf: ED_IZ_IND runs on ED_IZ_W when the field exists and
        // on ED_IZ otherwise.
        const bool nameW = hasField(probe, "ED_IZ_W");
        WDbfFile().Close(probe);
        if (!WDbfFile().OpenEx(f.ED_IZM_Table, units, 1, true,
                               {{"KEI_IND", "KEI", "KEI"},
                                nameW ? WDbfFile::IndexDefinition{"ED_IZ_IND", "ED_IZ_W", "ED_IZ_W"}
                                      : WDbfFile::IndexDefinition{"ED_IZ_IND", "ED_IZ", "ED_IZ"}},
                               QStringLiteral("KEI_IND")))
            return false;
    }

    const QString parts = basePath(QStringLiteral("ZEN/r_poz_c.dbf"));
    f.R_POZ_C_Table.reset();
    if (!QFileInfo(parts).isFile())
        return fail(QStringLiteral("Файл не найден: %1!"), parts);
    if (!WDbfFile().OpenEx(f.R_POZ_C_Table, parts, 0, true, kResursPartTags, QStringLiteral("TSTP_IND")))
        return fail(QStringLiteral("Ошибка при открытии файла: %1!"), parts);

    const QString sostav = basePath(QStringLiteral("ZEN/sostav.dbf"));
    if (!WDbfFile().OpenEx(f.SOSTAV_Table, sostav, 1, true, kSostavFirst, QStringLiteral("TSTR_IND")))
        return false;
    // When NORM is missing it is added, 30 characters wide. The table is closed on both paths,
    // since it has to be opened again with the full set of tags.
    if (!hasField(f.SOSTAV_Table, "NORM")) {
        WDbfFile().Close(f.SOSTAV_Table);
        if (!addCharFields(sostav, {{QStringLiteral("NORM"), 30}}))
            return false;
    }
    WDbfFile().Close(f.SOSTAV_Table);
    if (!WDbfFile().OpenEx(f.SOSTAV_Table, sostav, 1, true, kSostavTags, QStringLiteral("TSTR_IND")))
        return false;

    // The result just shows or hides the tab; a base for which this returns false still opens.
    m_view.setVisible(QStringLiteral("ZamenaResursTabSheet1"), f.ZamenaResurs.Open(f.Install.PathNB));
    f.BazPop.Open(f.Install.PathNB);

    WDbfFile().Close(f.OborudTable1);
    const QString oborud = basePath(QStringLiteral("Ukrup/Oborud.dbf"));
    // A missing Oborud.dbf is accepted, but one that exists and fails to open ends the opening.
    // The same holds for resursy.dbf below.
    if (QFileInfo(oborud).isFile() &&
        !WDbfFile().OpenEx(f.OborudTable1, oborud, 1, true, kOborudTags, QStringLiteral("TSTP_R_IND")))
        return false;
    const QString resursy = basePath(QStringLiteral("resursy.dbf"));
    // Slot 11 belongs to the same array as the price tables, so the loops in TForm1CloseBase that
    // pack and close PriceTables cover this table too.
    if (QFileInfo(resursy).isFile() &&
        !WDbfFile().OpenEx(f.PriceTables[11], resursy, 1, true, kResursyTags, QStringLiteral("TSTPID_IND")))
        return false;

    f.ResursDeltaK.Open(f.Install.PathNB, QStringLiteral("Kalmora"));

    f.ZamenaResurs.SetUserInfo(TForm1User(f, m_view).GetUserName(), TForm1Settings(f.IniFileName).ReadUser().Email);

    // The results are ignored, so a price file that is missing does not stop the base from
    // opening. The index i picks both the letter in the file name and the slot.
    for (int i = 0; i < TForm1::kPriceFileCount; ++i)
        OpenZenPriceTable(f.Install.PathNB, QStringLiteral("z_poz_%1.dbf").arg(TForm1::PriceLetter(i)),
                          f.PriceTables[size_t(i)]);

    if (WNormBaseInfo::IsBase4(f.Install.TipNB) && !OpenAbcAndZonaTables())
        return false;
    if (WNormBaseInfo::IsMtsn(f.Install.TipNB)) {
        if (!OpenOkpTable())
            return false;
        OpenResursy0Table();
        if (!reduced) {
            for (int i : {1, 10}) { // z_poz_e, z_poz_z
                // Held by reference so that the reopened table lands in the same slot. A file that
                // has X but not Y goes through the upgrade as well, with both names passed on.
                WDbfFile::TablePtr& t = f.PriceTables[size_t(i)];
                if (!t || (hasField(t, "X") && hasField(t, "Y")))
                    continue;
                // Taken before the close, which frees the object that knows the path. The file
                // name is needed again for the reopening.
                const QString path = t->FilePath();
                WDbfFile().Close(t);
                if (!addCharFields(path, {{QStringLiteral("X"), 10}, {QStringLiteral("Y"), 10}}))
                    return false;
                OpenZenPriceTable(f.Install.PathNB, QFileInfo(path).fileName(), t);
            }
        }
    }

    TForm1::stCalcParams& c = f.CalcParams;
    // Each flag is cleared before it is read, so a value from the previous base does not show
    // through when nb.ini lacks the key.
    for (auto [key, target] : {std::pair{"UseC4FromRayonBase", &c.UseC4FromRayonBase},
                               {"BaseTL", &c.BaseTL},
                               {"NCS", &c.NCS},
                               {"NotCalcC2", &c.NotCalcC2},
                               {"NotCalcC4", &c.NotCalcC4},
                               {"NotCalcLimitRubRub", &c.NotCalcLimitRubRub},
                               {"BUR_MatProchie", &c.BUR_MatProchie}}) {
        *target = false;
        ini.ReadBool(nbIni, "Calculation", QLatin1String(key), *target);
    }
    m_controls.SetStatusText(QString());
    return true;
}

// ---- collections ----

bool TForm1OpenBase::LoadFirstSbornik()
{
    WDbfFile::TablePtr table;
    const QString path = basePath(QStringLiteral("ZEN/n_knig.dbf"));
    if (!WDbfFile().OpenEx(table, path, 1, true, {{"TS_IND", "TIP+SBOR", "TIP"}}, QStringLiteral("TS_IND")))
        return false;
    bool found = false;
    try {
        // TS_IND is the active order, so this is the record with the lowest TIP+SBOR and not the
        // first one written to the file.
        table->First();
        if (!table->Eof()) {
            // Filled as a local copy and assigned at the end, so an error while reading leaves
            // CurSbornik as it was. A TIP of 01 gives KodSbornika 01, KodPrefix 01- and KodCopy
            // 01.
            TForm1::tSbornik s;
            s.TIP = table->FieldByName("TIP").AsString();
            s.SBOR = table->FieldByName("SBOR").AsString();
            s.TABL = QByteArray(3, ' ');
            s.Naim = table->FieldByName("NAIM").AsText().trimmed();
            s.KodSbornika = CodePage::fromOem(s.TIP);
            s.KodPrefix = s.KodSbornika + u'-';
            s.KodCopy = s.KodSbornika;
            m_form.CurSbornik = s;
            found = true;
        }
    } catch (const dbf::DbfError&) {
        found = false;
    }
    // Reached after a read error too, since the handler above does not return.
    WDbfFile().Close(table);
    return found;
}

int TForm1OpenBase::ShowSbornikPositions(const QString& kod)
{
    (void)kod;
    // Turns back on what CloseNormBase turned off: the base controls and CenaPanel1. The fixed
    // result 1 is the code for going on, which SelectSbornik hands to its caller.
    m_controls.SetBaseControls(true);
    m_view.setVisible(QStringLiteral("CenaPanel1"), true);
    return 1;
}

int TForm1OpenBase::SelectSbornik()
{
    // The codes -1 and 0 go straight back without showing positions. CurSbornik is read after the
    // chooser has run, so the order of these steps matters.
    const int result = m_view.runSelectSbornik();
    if (result == -1 || result == 0)
        return result;
    m_view.refresh();
    return ShowSbornikPositions(m_form.CurSbornik.KodPrefix);
}

// ---- opening ----

int TForm1OpenBase::OpenNormBase(int showChooser)
{
    // Returns -1 when the preparation or the opening fails or the chooser is left, 0 when the user
    // steps back from the chooser, and 1 once the base is shown. After a -1 or 0 from the chooser
    // the tables stay open.
    TForm1& f = m_form;
    m_view.refresh();
    ui::BusyCursor busy;

    if (!TForm1IndexFiles(f).PrepareCalculation())
        return -1;
    // Done before OpenBaseTables, which opens the units file for the same kind and paths.
    WEdIzm(f.Install.TipNB, f.Install.PathNB, f.Install.PathDop).CopyFromDop();
    const QString h00 = WH00_File().GetFileName(f.Install.PathDop, f.Install.TipNB, f.Install.PathNB);
    if (!h00.isEmpty() && QFileInfo::exists(StoredPath::resolve(h00)))
        f.Nachisl.Load(h00);

    const QString nbIni = basePath(QStringLiteral("nb.ini"));
    WIniFile ini;
    // Emptied as a whole so that no value of the previous base survives the reads that follow.
    f.BurParams = {};
    ini.ReadBool(nbIni, "Calculation", "BUR_NR_SP_TRUD", f.BurParams.BUR_NR_SP_TRUD);
    ini.ReadFloat(nbIni, "Calculation", "BUR_ZP_Hour", f.BurParams.BUR_ZP_Hour);
    ini.ReadFloat(nbIni, "Calculation", "BUR_SP_Norma", f.BurParams.BUR_SP_Norma);

    const QString dict = basePath(QStringLiteral("ZEN/dict.txt"));
    if (QFileInfo::exists(dict))
        QFile::remove(dict);

    if (!OpenBaseTables(false)) {
        // What was opened before the failing step is closed again: no base is open.
        TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
        // CloseNormBase keeps this object. Freeing it makes BaseFolder return an empty path, so
        // the wizard will not back up a base that failed to open.
        f.N_POZ_Table.reset();
        ui::cursor().reset();
        m_controls.SetStatusText(QString());
        return -1;
    }

    // The chooser runs when showChooser is 1 and page 0 is active. On another page the first
    // collection is loaded instead, and with any other showChooser value CurSbornik stays as it
    // is.
    if (showChooser == 1 && m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0) {
        const int result = SelectSbornik();
        if (result == -1 || result == 0)
            return result;
    } else {
        if (showChooser == 1)
            LoadFirstSbornik();
        ShowSbornikPositions(QString());
    }

    m_view.setColumnWidth(QStringLiteral("StringGridResurs1"), 6, WNormBaseInfo::IsMtsn(f.Install.TipNB) ? 64 : -1);
    m_view.setActivePage(QStringLiteral("KnigaPageControl1"), 0);
    m_view.setVisible(QStringLiteral("RaszenkiStringGrid1"), true);
    m_view.setVisible(QStringLiteral("Splitter7"), true);
    m_controls.ArrangePanels(1);
    return 1;
}

void TForm1OpenBase::OpenNormBase1Click()
{
    TForm1& f = m_form;
    enum class Step { Base, Region, Zone, Open, Done };
    Step step = Step::Base;
    // A function and not a stored flag, because TipNB may differ after the user goes back and
    // picks another base.
    const auto isKind4 = [&f] { return f.Install.TipNB.startsWith(u'4'); };

    // For kind 4 the path is Base, Region, Zone, Open; other kinds skip Zone. Stepping back from
    // Open leads to Zone for kind 4 and to Region otherwise, and the tables opened meanwhile are
    // closed by the next opening or by cancelWizard.
    while (step != Step::Done) {
        switch (step) {
        case Step::Base: {
            // On the first pass nothing has been closed yet, so leaving here keeps the current
            // base open and the caption is set to match it.
            if (m_view.runSelectNormBase() != 1) {
                step = Step::Done;
                break;
            }
            f.CurSbornik.KodCopy.clear();
            f.CurRayon.Row = 0;
            f.ZonaState.Row = 0;
            f.PositionsAdded = false;
            f.SavedView.Saved = false;
            // Panel 0 is left out because progress texts such as that of PackDbfFile go there.
            for (int panel = 1; panel <= 8; ++panel)
                m_view.setStatusText(panel, QString());
            m_view.setCaption(BaseCaption());
            m_view.refresh();

            ui::BusyCursor busy;
            TForm1CloseBase closer(f, m_view, m_controls);
            // Has to run before CloseNormBase, which frees the tables whose paths the packing
            // needs.
            if (f.ChangeCount != 0)
                closer.PackBaseTables();

            m_controls.SetStatusText(QStringLiteral("Удаление индексов..."));
            // Read while the N_POZ_Table object still exists; the backup needs the folder after
            // that object is gone.
            const QString previous = closer.BaseFolder();
            // The count is reset once the closing has stamped a changed base.
            closer.CloseNormBase();
            f.ChangeCount = 0;
            f.OkpChanged = false;
            f.N_POZ_Table.reset(); // the previous base is done with: it is copied once
            if (!previous.trimmed().isEmpty())
                TForm1Backup(f, m_view).BackupNormBase(StoredPath::withoutSlash(previous));

            // Runs while the tables are closed and before the new base is opened. The folders are
            // the base itself, its ZEN subfolder and DOP under PathDop, where OpenBaseTables finds
            // much of what it opens.
            TForm1IndexFiles index(f);
            const QString folder = StoredPath::withoutSlash(StoredPath::resolve(f.Install.PathNB));
            index.CheckIndexFilesInFolder(folder);
            index.CheckIndexFilesInFolder(StoredPath::resolve(folder + QStringLiteral("/ZEN")));
            index.CheckIndexFilesInFolder(StoredPath::resolve(
                StoredPath::withSlash(StoredPath::resolve(f.Install.PathDop)) + QStringLiteral("DOP")));
            m_controls.SetStatusText(QString());
            step = Step::Region;
            break;
        }
        case Step::Region: {
            const int r = m_view.runSelectRayonDialog();
            if (r == -1) {
                cancelWizard();
                return;
            }
            step = r == 0 ? Step::Base : (isKind4() ? Step::Zone : Step::Open);
            // No Zone step follows for this kind, so a zone name left from an earlier base is
            // cleared here.
            if (r == 1 && !isKind4())
                f.ZonaState.Naim.clear();
            break;
        }
        case Step::Zone: {
            const int r = m_view.runSelectZonaDialog();
            if (r == -1) {
                cancelWizard();
                return;
            }
            step = r == 0 ? Step::Region : Step::Open;
            break;
        }
        case Step::Open: {
            m_view.refresh();
            // Repeated on each pass through this step, also when the user stepped back and opens
            // again.
            TForm1Undo(f).ResetUndo();
            const int r = OpenNormBase(1);
            // A -1 can mean a failed opening or a chooser that was left. StateCaption tells them
            // apart, because the first leaves no table open and the second does.
            if (r == -1) {
                m_view.setCaption(StateCaption());
                return;
            }
            step = r == 0 ? (isKind4() ? Step::Zone : Step::Region) : Step::Done;
            break;
        }
        case Step::Done:
            break;
        }
    }
    m_view.setCaption(StateCaption());
}

void TForm1OpenBase::cancelWizard()
{
    // The previous base is closed already; a new one opened before the user
    // stepped back from the collection chooser is closed as well, so that
    // leaving the wizard leaves no base half shown.
    if (m_form.O_POZ_Table && m_form.O_POZ_Table->Active()) {
        TForm1CloseBase(m_form, m_view, m_controls).CloseNormBase();
        // CloseNormBase keeps this object, and with it the folder of the base, so it is dropped
        // separately.
        m_form.N_POZ_Table.reset();
    }
    m_view.setCaption(StateCaption());
}

// Judges by O_POZ_Table, the first table OpenBaseTables opens and one that CloseNormBase frees, so
// the caption follows the real state and not the path taken through the wizard.
QString TForm1OpenBase::StateCaption() const
{
    const bool open = m_form.O_POZ_Table && m_form.O_POZ_Table->Active();
    return open ? BaseRayonCaption() : m_form.ProgramTitle;
}
