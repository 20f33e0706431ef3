#pragma once
// The Qt dialogs of the current-price import and the machine-hour prices.

#include "priceimport/ImportDialogPort.h"

class QWidget;
class TForm1;

class ImportDialogs : public ImportDialogPort {
public:
    ImportDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    QString openTekCenaFile() override;
    std::optional<int> runListBoxDialog(const ListChoice& choice) override;
    int runSelectSootEtalFileDialog(const QString& listPath, bool& add, QString& path, bool& reverse) override;
    bool runSelectRayonsDialog(const QString& baseFolder, std::vector<TForm1::sRayon>& chosen) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
