#pragma once
// "Выгрузка сборника..." and "Загрузка сборника...": the open base closed
// around an export or import run of collections, a run that logged errors
// reported with the offer to show its report, and the base opened again. The
// runs belong to the exchange subsystems; they come in through a factory.

#include "ground/SbornikState.h"

#include <QString>

#include <functional>
#include <memory>

class TForm1;

class TForm1View;
class TForm1Controls;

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
    QString BaseFolder;             // with a trailing '/'
    QChar TipNB;                    // first character of the base type code
    QString ProgramFolder;          // with a trailing '/'
    QString InstallFolder;          // SM_R/ under the program root, with a trailing '/'
    SbornikState::tSbornik Sbornik; // the current collection (the export's)
};

using TransferFactory = std::function<std::unique_ptr<CollectionTransfer>(const TransferParams&)>;

class TForm1ExchangeCommands {
public:
    TForm1ExchangeCommands(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }

    void ExportSbornik1Click(const TransferFactory& makeExport);
    // Takes the snapshot "Загрузка сборника" first; the dictionary reloads afterwards.
    void ImportSbornik1Click(const TransferFactory& makeImport);

private:
    // Closes the base, runs, reports, opens the base again (also after an exception).
    void Transfer(const TransferFactory& make, const QString& errorsText, const QString& caption);

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};
