/*
 * Builds the report tree from the pairs, looking up each code's name through PositionName, and
 * passes it to the report library. A failure at any of these steps ends in one error box.
 */
#include "protocols/PairsPrint.h"

#include "basefiles/TForm1Lookups.h"
#include "core/ClGetKod.h"
#include "core/ReportLibrary.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/MessageService.h"

#include <exception>

namespace ProtocolList {

QString PositionName(TForm1& form, const QString& code)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    QString kod = code.trimmed();
    // Only the first letter is raised; the rest of the code goes to SplitKod as typed.
    if (!kod.isEmpty())
        kod[0] = kod[0].toUpper();
    const QString& tipNB = state.Install.TipNB;
    // tipNB must not be empty, since its first character is read below, and CommonDll is
    // dereferenced there.
    if (kod.isEmpty() || !state.CommonDll || tipNB.isEmpty())
        return {};
    ClGetKod::Parts p;
    if (!ClGetKod(*state.CommonDll, tipNB).SplitKod(kod, tipNB.at(0).toLatin1(), false, p))
        return {};
    QByteArray kei;
    bool found = false;
    return TForm1Lookups(form).GetPositionNaim({p.tip, p.sbor, p.tabl, p.poz}, kei, found);
}

void PrintPairs(TForm1& form, ReportLibrary* library, const std::vector<Pair>& pairs)
{
    if (pairs.empty())
        return;
    const MainWindowState& state = PartOf<MainWindowState>(form);
    bool done = false;
    // Covers the name lookups as well as the library call, so a standard exception from either
    // ends in the box below.
    try {
        CcReportElement root;
        BuildReport(root, pairs, [&](const QString& code) { return PositionName(form, code); });
        const QString out = state.SmrDir + QStringLiteral("RAB/DOC");
        // A null library short-circuits to false and takes the same path as a failed report.
        done = library && library->CreateReportFromDLL(
                              root, state.ProgramFolder + QStringLiteral("Tabulon/DLL/Reports.dll"),
                              state.ProgramFolder + QStringLiteral("Tabulon/XML"), QStringLiteral("NBNormByRes.xml"),
                              state.ProgramRoot + QStringLiteral("INIFILES/Tabulon"), out);
    } catch (const std::exception&) {
        done = false;
    }
    if (!done)
        ui::messageBox(QStringLiteral("Ошибка при выпуске формы"), QStringLiteral("Kalmora"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Error);
}

} // namespace ProtocolList
