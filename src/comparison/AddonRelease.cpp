/*
 * Prepares a release that compares the open base with another one and hands the finished report
 * tree to the report library. The user's choice is gathered first, the paths and region by
 * ChoosePreviousEdition and the name switches by AskNames; EditionPair then opens both bases from
 * it. The choosing, opening and handing steps return false on failure or cancel, so a caller can
 * stop at the first one that does not succeed.
 */
#include "comparison/AddonRelease.h"

#include "comparison/CompareSettings.h"
#include "comparison/ComparisonDialogPort.h"
#include "core/ReportLibrary.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/ui/Feedback.h"
#include "regions/model/RayonScope.h"
#include "schema/Schema.h"

#include <QDir>

namespace {

const QString kNameSection = QStringLiteral("CompareNameResursDialog");
// Position i is the key of switch i in the CleaningSet that AskNames reads, shows and writes, and
// that set fills NameCompareOptions by position, so these keys cannot be reordered alone.
const char* const kNameKeys[6] = {"bRegister", "bProbel", "bComma", "bEngToRus", "bDefisTire", "bKavjichki"};

} // namespace

// Both readers take the parameter and not m_form, because members are initialised in declaration
// order and m_form comes last.
EditionPair::EditionPair(TForm1& form) : mine(form), other(form), m_form(form) {}

bool EditionPair::Open(const QString& pathNB, const QString& tipNB, const QString& pathDop, const QString& rayon,
                       const QString& rayonX, const QString& poyas)
{
    const RegionState::sRayon& current = PartOf<RegionState>(m_form).CurRayon;
    mine.SetInstall(PartOf<MainWindowState>(m_form).Install);
    mine.SetRayon(current.RAYON, current.RAYON_X, current.POYAS, QString());
    if (!mine.Open())
        return false;
    other.SetPath(pathNB, tipNB, pathDop);
    other.SetRayon(rayon, rayonX, poyas, QString());
    if (!other.Open()) {
        // The open base is already open at this point, so it is closed by hand for a failed call
        // to leave neither one open.
        mine.Close();
        return false;
    }
    other.ShareBriefTexts(mine);
    return true;
}

bool EditionPair::Open(const PreviousEdition& e)
{
    return Open(e.pathNB, e.tipNB, e.pathDop, e.rayon, e.rayonX, e.poyas);
}

bool EditionPair::OpenWithContents(const PreviousEdition& e)
{
    if (!Open(e))
        return false;
    myContents = mine.Table(schema::TableId::NTabl);
    otherContents = other.Table(schema::TableId::NTabl);
    myPositions = mine.Table(schema::TableId::OPoz);
    otherPositions = other.Table(schema::TableId::OPoz);
    // All four lookups are made before this test, so after false a null pointer tells which table
    // is absent. Unlike a failed Open, this exit closes neither reader.
    return myContents && otherContents && myPositions && otherPositions;
}

bool EditionPair::Open(const SecondBase& s)
{
    return Open(s.base.PathNB, s.base.TipNB, s.base.PathDop, s.rayon.RAYON, s.rayon.RAYON_X, s.rayon.POYAS);
}

bool ChoosePreviousEdition(TForm1& form, ComparisonDialogPort& dialogs, PreviousEdition& into)
{
    PricesDialogPort* regions = dialogs.regionDialogs();
    MainWindowState::stInstall base;
    RegionState::sRayon rayon;
    if (!regions || !prices::SelectOtherBaseRayon(
                        form, [&dialogs] { return dialogs.choosePreviousEdition(); }, *regions, base, rayon))
        return false;
    // Reached only after a complete choice, so a cancelled one leaves the caller's record as it
    // was. The names member is not filled here.
    into.pathNB = base.PathNB;
    into.tipNB = base.TipNB;
    into.pathDop = base.PathDop;
    into.rayon = rayon.RAYON;
    into.rayonX = rayon.RAYON_X;
    into.poyas = rayon.POYAS;
    return true;
}

bool AskNames(TForm1& form, ComparisonDialogPort& dialogs, NameCompareOptions& names)
{
    const QString& file = PartOf<MainWindowState>(form).IniFileName;
    WIniFile ini;
    CleaningSet set{};
    for (size_t i = 0; i < set.size(); ++i)
        ini.ReadBool(file, kNameSection, QString::fromLatin1(kNameKeys[i]), set[i]);
    // The dialog changes the set in place; on cancel neither the settings file nor the caller's
    // names have been touched.
    if (!dialogs.runNameOptions(set))
        return false;
    for (size_t i = 0; i < set.size(); ++i)
        ini.WriteBool(file, kNameSection, QString::fromLatin1(kNameKeys[i]), set[i]);
    names = {set[0], set[1], set[2], set[3], set[4], set[5]};
    return true;
}

void SetRayonDate(TForm1& form, CcReportElement& root)
{
    QString date;
    WIniFile().ReadString(
        QDir(PartOf<MainWindowState>(form).Base.BaseFolder().str()).filePath(QStringLiteral("nb.ini")),
        QStringLiteral("Version"), QStringLiteral("BaseCostDate"), date);
    root.SetAttribute(QStringLiteral("Rayon_Date"), date);
}

bool HandToReportLibrary(TForm1& form, ReportLibrary& library, const CcReportElement& root, const QString& templateName)
{
    if (!library.CreateReportFromDLL(
            root, TForm1PrintIndexses::ReportLibraryFile(form), TForm1PrintIndexses::ReportTemplatesFolder(form),
            templateName, TForm1PrintIndexses::GetTabulonIniDir(form), TForm1PrintIndexses::OutFolder(form))) {
        TForm1PrintIndexses::ReportLibraryFailed();
        return false;
    }
    return true;
}

bool ReleaseToReportLibrary(TForm1& form, ReportLibrary& library,
                            const std::function<std::unique_ptr<CcReportElement>()>& build, const QString& templateName)
{
    std::unique_ptr<CcReportElement> root;
    {
        // The inner block ends the busy cursor before the handover, so a failure message does not
        // appear under it.
        ui::BusyCursor busy;
        root = build();
    }
    // A null root stops here: the library is not called and no failure message is shown.
    return root && HandToReportLibrary(form, library, *root, templateName);
}
