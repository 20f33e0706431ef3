/*
 * Puts the export runs behind the interface that the rest of the program asks for transfers. Each
 * Make method turns the transfer's parameters into the folders and the collection key of a
 * CcExport, picks the constructor that fits the request, and wraps the result in an
 * ExportTransfer. Making a transfer does not call Export; that happens when the caller calls Run.
 */
#include "export/InstallCollectionExport.h"

#include "copypaste/CollectionTransfers.h"
#include "export/CcExport.h"
#include "ground/Installation.h"

namespace {

// Owns the CcExport and passes each call on to it, so errors and the report file can be asked for
// as long as the transfer lives.
class ExportTransfer final : public CollectionTransfer {
public:
    explicit ExportTransfer(std::unique_ptr<ImpEx::CcExport> run) : m_run(std::move(run)) {}
    void Run() override { m_run->Export(); }
    bool HasErrors() const override { return m_run->HasErrors(); }
    QString GetReportFile() override { return m_run->GetReportFile(); }

private:
    std::unique_ptr<ImpEx::CcExport> m_run;
};

ImpEx::CcRegenerate::Folders foldersOf(const TransferParams& p)
{
    // A null type letter becomes the zero char; toLatin1 also gives zero for a letter outside
    // Latin-1.
    return {p.BaseFolder, p.TipNB.isNull() ? char(0) : char(p.TipNB.toLatin1()), p.ProgramFolder, p.InstallFolder,
            p.Dll};
}

ImpEx::StoredSbornik sbornikOf(const TransferParams& p)
{
    return {p.Sbornik.TIP, p.Sbornik.SBOR, p.Sbornik.TABL};
}

class Exports final : public CollectionExports {
public:
    explicit Exports(ImpEx::ExportDialogPort& dialogs) : m_dialogs(dialogs) {}

    std::unique_ptr<CollectionTransfer> MakeExport(const TransferParams& p) override
    {
        // The one run that gets the dialogs; the other three are given their folder and filter by
        // the caller.
        return std::make_unique<ExportTransfer>(
            std::make_unique<ImpEx::CcExport>(foldersOf(p), sbornikOf(p), m_dialogs));
    }
    std::unique_ptr<CollectionTransfer> MakeSbornikExport(const TransferParams& p, const QString& folder,
                                                          const QString& redFilter, TransferOwner* owner) override
    {
        // Only this run is handed the owner.
        return std::make_unique<ExportTransfer>(
            std::make_unique<ImpEx::CcExport>(foldersOf(p), sbornikOf(p), folder, redFilter, owner));
    }
    std::unique_ptr<CollectionTransfer> MakeRangeExport(const TransferParams& p, const QString& kodFrom,
                                                        const QString& kodTo, const QString& folder,
                                                        const QString& redFilter) override
    {
        return std::make_unique<ExportTransfer>(
            std::make_unique<ImpEx::CcExport>(foldersOf(p), sbornikOf(p), kodFrom, kodTo, folder, redFilter));
    }
    std::unique_ptr<CollectionTransfer> MakeNodesExport(const TransferParams& p, const QStringList& nodes,
                                                        const QString& folder, const QString& redFilter) override
    {
        return std::make_unique<ExportTransfer>(
            std::make_unique<ImpEx::CcExport>(foldersOf(p), sbornikOf(p), nodes, folder, redFilter));
    }

private:
    // Held by reference and used by later MakeExport calls, so the dialogs must outlive this
    // object.
    ImpEx::ExportDialogPort& m_dialogs;
};

} // namespace

CollectionExports& InstallCollectionExport(Installation& in, ImpEx::ExportDialogPort& dialogs)
{
    return in.provide<CollectionExports>(std::make_unique<Exports>(dialogs));
}
