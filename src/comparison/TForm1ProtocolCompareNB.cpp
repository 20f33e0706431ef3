/*
 * Turns the protocol files picked in a dialog into report trees and passes them to the library in
 * a single call. Each file is loaded and checked by itself, and one that gives no usable tree is
 * skipped, so it does not stop the others. The loop collects the owning trees, and a parallel list
 * of plain pointers is then built for the library.
 */
#include "comparison/TForm1ProtocolCompareNB.h"

#include "comparison/CcCustomReports.h"
#include "comparison/ComparisonDialogPort.h"
#include "core/ReportLibrary.h"
#include "ground/StateParts.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

const QString TForm1ProtocolCompareNB::kTemplate = QStringLiteral("CustomPartCompare.xml");
const QString TForm1ProtocolCompareNB::kUnreadable = QStringLiteral("Ошибка при чтении файла: ");
const QString TForm1ProtocolCompareNB::kNothing =
    QStringLiteral("В файле нет ни одной строки протокола сравнения двух НБ, документ не выпущен:\n");

int TForm1ProtocolCompareNB::ProtocolComapeNBItem1Click(ComparisonDialogPort& dialogs)
{
    const QStringList files = dialogs.chooseProtocolFiles();
    if (files.isEmpty())
        return -1;
    std::vector<std::unique_ptr<CcReportElement>> trees;
    for (const QString& file : files) {
        std::vector<std::unique_ptr<CcReportElement>> one;
        QStringList unreadable;
        // Loading one file at a time ties the error box and the emptiness test below to that file.
        CcCustomReports::LoadProtocols({file}, one, &unreadable);
        for (const QString& path : unreadable)
            ui::messageBox(kUnreadable + path, QStringLiteral("Kalmora"), ui::MsgButtons::Ok, ui::MsgIcon::Error);
        if (one.empty())
            continue;
        // A file with no line of a protocol would give a document with nothing in it.
        if (one.front()->GetAttributeCount() == 0 && one.front()->ChildCount() == 0) {
            ui::messageBox(kNothing + file, QStringLiteral("Kalmora"), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            continue;
        }
        trees.push_back(std::move(one.front()));
    }
    if (trees.empty())
        return 0;
    // The pointers are borrowed, so the trees must stay alive until the library call has returned.
    std::vector<const CcReportElement*> roots;
    roots.reserve(trees.size());
    for (const std::unique_ptr<CcReportElement>& tree : trees)
        roots.push_back(tree.get());
    // The folder comes from the first chosen file even when that file was skipped: with one empty
    // file followed by two good ones, the empty file's folder is passed and 2 is returned.
    if (!m_library.CreateReportsFromDLL(
            roots, TForm1PrintIndexses::ReportLibraryFile(m_form), TForm1PrintIndexses::ReportTemplatesFolder(m_form),
            kTemplate, TForm1PrintIndexses::GetTabulonIniDir(m_form), TForm1PrintIndexses::OutFolder(m_form),
            QFileInfo(files.front()).absolutePath())) {
        TForm1PrintIndexses::ReportLibraryFailed();
        return 0;
    }
    return int(trees.size());
}
