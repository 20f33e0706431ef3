#include "comparison/TForm1ProtocolCompareNB.h"

#include "comparison/CcCustomReports.h"
#include "comparison/ComparisonDialogPort.h"
#include "core/ReportLibrary.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "indices/TForm1PrintIndexses.h"

const QString TForm1ProtocolCompareNB::kTemplate = QStringLiteral("CustomPartCompare.xml");

int TForm1ProtocolCompareNB::ProtocolComapeNBItem1Click(ComparisonDialogPort& dialogs)
{
    const QStringList files = dialogs.chooseProtocolFiles();
    if (files.isEmpty())
        return -1;
    std::vector<std::unique_ptr<CcReportElement>> trees;
    CcCustomReports::LoadProtocols(files, trees);
    ReportLibrary* library = PartOf<PortTable>(m_form).Find<ReportLibrary>();
    int made = 0;
    for (const std::unique_ptr<CcReportElement>& tree : trees) {
        if (!library || !library->CreateReportFromDLL(*tree, TForm1PrintIndexses::ReportLibraryFile(m_form),
                                                      TForm1PrintIndexses::ReportTemplatesFolder(m_form), kTemplate,
                                                      TForm1PrintIndexses::GetTabulonIniDir(m_form),
                                                      TForm1PrintIndexses::OutFolder(m_form))) {
            TForm1PrintIndexses::ReportLibraryFailed();
            return made;
        }
        ++made;
    }
    return made;
}
