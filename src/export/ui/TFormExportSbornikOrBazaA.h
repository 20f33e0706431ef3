#pragma once
// "Что выгружать": the current collection, a category of the contents book,
// a list of collections ticked in "Выбор сборников", or the whole base. The
// dialog ends with the outcome of ImpEx::ExportChoice (done(outcome)).

#include "export/CcRegenerate.h"
#include "export/ExportDialogPort.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace ImpEx {

class TFormExportSbornikOrBazaA : public QDialog {
    Q_OBJECT
public:
    TFormExportSbornikOrBazaA(QWidget* owner, const QString& showCode, const NCommon::CcCommon& common,
                              const NCommon::CcBaza& baza, const QList<TIP_NAIM>& tipNaim);

    // What was chosen; outcome as the dialog ended.
    ExportChoice Choice(int outcome) const;

    void OnRadioChanged();
    void btnListClick();
    void btnOkClick();
    void btnCancelClick();

    QRadioButton* btnSbornik = nullptr;
    QRadioButton* btnKategoria = nullptr;
    QComboBox* cbTipNaim = nullptr;
    QRadioButton* btnBaza = nullptr;
    QRadioButton* btnList = nullptr;
    QCheckBox* chbClearFieldOglav = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FormCreate();

    NCommon::CcCommon m_common;
    NCommon::CcBaza m_baza;
    QString m_showCode;
    QList<TIP_NAIM> m_tipNaim;
    char m_category = 0;
    std::vector<NCommon::CcSbornik> m_list;
};

} // namespace ImpEx
