#pragma once
// The runs of the collection exchange as the commands below the exchange
// subsystems start them: "Выгрузка сборника..." (the interactive export), the
// import's selection form (one collection again into its folder) and the
// collection-issue command (a code range or a set of contents nodes into
// RAB/SBOR_PRN/). Declared beside its lowest caller; the export's install
// (InstallCollectionExport) provides it.

#include "ground/SbornikState.h"

#include <QString>
#include <QStringList>

#include <memory>

class TCommonDLL;

// One export or import run.
class CollectionTransfer {
public:
    virtual ~CollectionTransfer() = default;
    // Throws on failure.
    virtual void Run() = 0;
    virtual bool HasErrors() const = 0;
    // Closes the run's report and gives its path.
    virtual QString GetReportFile() = 0;
};

struct TransferParams {
    QString BaseFolder;              // with a trailing '/'
    QChar TipNB;                     // first character of the base type code
    QString ProgramFolder;           // with a trailing '/'
    QString InstallFolder;           // SM_R/ under the program root, with a trailing '/'
    SbornikState::tSbornik Sbornik;  // the current collection (the export's)
    const TCommonDLL* Dll = nullptr; // the program's binding of the support library
};

// A form that shows the progress of a run it started itself; its runs never
// cancel.
class TransferOwner {
public:
    virtual ~TransferOwner() = default;
    virtual void StartProgress(const QString& caption, int max) = 0;
    virtual void StepProgress(int position) = 0;
    // Whether the form's progress indicator shows; a box hides it around itself.
    virtual bool ProgressVisible() const = 0;
    virtual void SetProgressVisible(bool visible) = 0;
};

class CollectionExports {
public:
    virtual ~CollectionExports() = default;
    // The interactive run: what to unload and the folder are asked.
    virtual std::unique_ptr<CollectionTransfer> MakeExport(const TransferParams& params) = 0;
    // The current collection of the params into `folder`, only the positions
    // of the edition `redFilter` when it is not empty; progress to `owner`.
    virtual std::unique_ptr<CollectionTransfer> MakeSbornikExport(const TransferParams& params, const QString& folder,
                                                                  const QString& redFilter, TransferOwner* owner) = 0;
    // The positions between two printable codes.
    virtual std::unique_ptr<CollectionTransfer> MakeRangeExport(const TransferParams& params, const QString& kodFrom,
                                                                const QString& kodTo, const QString& folder,
                                                                const QString& redFilter) = 0;
    // The positions under the contents nodes (their ID texts).
    virtual std::unique_ptr<CollectionTransfer> MakeNodesExport(const TransferParams& params, const QStringList& nodes,
                                                                const QString& folder, const QString& redFilter) = 0;
};
