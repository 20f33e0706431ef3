#pragma once
// The dialogs of the price import, run through the dialog runner.

#include "priceimport/PriceImportDialogPort.h"

class Protocols;
class QWidget;
class TForm1;
class TForm1View;

class PriceImportDialogs : public PriceImportDialogPort {
public:
    // protocols serve the contents chooser of the code mask's dialog.
    PriceImportDialogs(TForm1& form, TForm1View& view, Protocols& protocols, QWidget* owner)
        : m_form(form), m_view(view), m_protocols(protocols), m_owner(owner)
    {
    }

    QString runOpenDictTemplateDialog(const QString& fileName) override;
    QString runSaveDictDialog(const QString& fileName) override;
    QString runSaveXlsxCopyDialog(const QString& fileName) override;
    bool runKodMaskDialog(QString& kod, int& blockSize) override;
    bool runEmkostiDialog(const QString& kod, const std::vector<TGetEmkosti::stTSTP>& taken, int minCount,
                          int blockSize, std::vector<TGetEmkosti::stTSTP>& kods) override;
    bool runPriceConverter(const PriceConverterRequest& request, std::vector<CsPrice>& prices) override;

private:
    // The modal window shown now (the converter), else the owner.
    QWidget* owner() const;

    TForm1& m_form;
    TForm1View& m_view;
    Protocols& m_protocols;
    QWidget* m_owner;
};
