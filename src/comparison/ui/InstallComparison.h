#pragma once
// Connects "Сравнение двух нормативных баз..." (CompareParametersResursTwoNBItem1,
// checks menu), "Протокол  сравнения двух НБ" (ProtocolComapeNBItem1, menu
// "Выпуск"), "Выпуск дополнений по материалам..." and "... по машинам..."
// (VypuskDopPoMaterialItem1, VypuskDopPoMasineItem1, menu "Выпуск"), "Выпуск дополнений по единичным
// расценкам..." and "... по ГЭСН..." (VypuskDopPoEdRaszenkaItem1, VypuskDopPoGESNItem1) and "В пределах одного
// файла..." (CopyFieldsSingleFileItem1, the dialog TCopyFieldsDialog1), and provides the port ComparisonDialogPort: the
// second base through the port SecondBaseChooser handed over, the parameters dialog, the chooser of correspondence
// tables of the price import.

#include "comparison/ComparisonDialogPort.h"
#include "comparison/ComparisonPorts.h"

#include <memory>

class ImportDialogPort;
class QWidget;
class TForm1;
class TForm1Window;

void InstallComparison(TForm1Window& window, const ComparisonPorts& ports);

class ComparisonDialogs : public ComparisonDialogPort {
public:
    ComparisonDialogs(TForm1& form, QWidget* owner, const ComparisonPorts& ports);
    ~ComparisonDialogs() override;

    bool chooseSecondBase(SecondBase& second) override;
    bool runParameters(CompareSettings& settings, bool hasAltSrc, const QString& baseFolder) override;
    ImportDialogPort& sootDialogs() override;
    QStringList chooseProtocolFiles() override;
    int choosePreviousEdition() override;
    PricesDialogPort* regionDialogs() override;
    bool runNameOptions(CleaningSet& set) override;
    bool runZamenaDialog(const ZamenaDialogParams& params, std::vector<stSborniki>& chosen) override;
    bool runCheckList(const QString& caption, const QStringList& items, std::vector<bool>& ticks) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    ComparisonPorts m_ports;
    std::unique_ptr<ImportDialogPort> m_soot;
};
