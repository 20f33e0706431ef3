/*
 * Takes the sample command from the region choice to the report library. The selection dialog
 * writes its settings to the section, ReadParams reads them back with the chosen collections, the
 * walk gathers the sample, and its tree goes out through Issue. A step that yields nothing ends
 * the command before the next one starts. Issue needs only a finished tree, so the additions
 * command uses it too.
 */
#include "reports/issue/sample/TForm1VyborkaResurs.h"

#include "core/ReportLibrary.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/ui/Feedback.h"
#include "reports/issue/sample/SampleDialogPort.h"

#include <exception>

using resource_sample::Params;

const QString TForm1VyborkaResurs::kSection = QStringLiteral("VyborkaResurs");
const QString TForm1VyborkaResurs::kTemplate = QStringLiteral("NBSampleRes.xml");

Params TForm1VyborkaResurs::ReadParams(const TForm1& form, const std::vector<stSborniki>& chosen)
{
    Params p;
    p.settings.Read(PartOf<MainWindowState>(form).IniFileName, QString(VyborkaResursSettings::MaskLength, u'1'));
    p.chosen = chosen;
    return p;
}

bool TForm1VyborkaResurs::Issue(TForm1& form, ReportLibrary& library, const CcReportElement& root)
{
    bool done = false;
    try {
        done = library.CreateReportFromDLL(
            root, TForm1PrintIndexses::ReportLibraryFile(form), TForm1PrintIndexses::ReportTemplatesFolder(form),
            kTemplate, TForm1PrintIndexses::GetTabulonIniDir(form), TForm1PrintIndexses::OutFolder(form));
    } catch (const std::exception&) {
        // An exception from the library counts as a plain refusal, so both kinds of failure end in
        // the same message and the same false.
        done = false;
    }
    if (!done)
        TForm1PrintIndexses::ReportLibraryFailed();
    return done;
}

int TForm1VyborkaResurs::VyborkaResursNewItem1Click(SampleDialogPort& dialogs)
{
    TForm1& f = m_form;
    bool confirmed = false;
    const std::vector<RegionState::sRayon> regions =
        dialogs.runSelectRayons(PartOf<RegionState>(f).CurRayon.RAYON, confirmed);
    // One region goes on even when the chooser was not confirmed; two regions with confirmed false
    // end the command.
    if (regions.empty() || (regions.size() > 1 && !confirmed))
        return -1;
    std::vector<stSborniki> chosen;
    if (!dialogs.runVyborkaResurs(true, regions.size() >= 2, chosen))
        return -1;
    std::optional<resource_sample::Sample> sample;
    {
        ui::BusyCursor busy;
        sample = resource_sample::Gather(f, ReadParams(f, chosen), regions);
    }
    if (!sample)
        return -1;
    const std::unique_ptr<CcReportElement> root = resource_sample::Tree(*sample);
    return Issue(f, m_library, *root) ? 1 : 0;
}
