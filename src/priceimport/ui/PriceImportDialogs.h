#pragma once
// The dialogs of the price import, run through the dialog runner.

#include "priceimport/PriceImportDialogPort.h"

class QWidget;

class PriceImportDialogs : public PriceImportDialogPort {
public:
    explicit PriceImportDialogs(QWidget* owner = nullptr) : m_owner(owner) {}

    QString runOpenDictTemplateDialog(const QString& fileName) override;
    QString runSaveDictDialog(const QString& fileName) override;

private:
    QWidget* m_owner;
};
