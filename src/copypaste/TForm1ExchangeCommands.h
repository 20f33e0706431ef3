#pragma once
// "Выгрузка сборника..." and "Загрузка сборника...": the open base closed
// around an export or import run of collections, a run that logged errors
// reported with the offer to show its report, and the base opened again. The
// runs belong to the exchange subsystems: the export's comes from the port
// CollectionExports, the import's through a factory.

#include "copypaste/CollectionTransfers.h"
#include "copypaste/ExchangePorts.h"

#include <QString>

#include <functional>
#include <memory>

class TForm1;

class TForm1View;
class TForm1Controls;

using TransferFactory = std::function<std::unique_ptr<CollectionTransfer>(const TransferParams&)>;

class TForm1ExchangeCommands {
public:
    TForm1ExchangeCommands(TForm1& form, TForm1View& view, TForm1Controls& controls, const ExchangePorts& ports)
        : m_form(form), m_view(view), m_controls(controls), m_ports(ports)
    {
    }

    // The run from the export's runs.
    void ExportSbornik1Click(CollectionExports& exports);
    // Takes the snapshot "Загрузка сборника" first; the dictionary reloads afterwards.
    void ImportSbornik1Click(const TransferFactory& makeImport);

private:
    // Closes the base, runs, offers the report of a run with errors (not with
    // an empty errorsText), opens the base again (also after an exception).
    void Transfer(const TransferFactory& make, const QString& errorsText, const QString& caption);

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    ExchangePorts m_ports;
};
