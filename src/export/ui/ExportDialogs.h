#pragma once
// The export's dialogs run through the modal runner over the main window.

#include "export/ExportDialogPort.h"

class QWidget;

namespace ImpEx {

class ExportDialogs final : public ExportDialogPort {
public:
    explicit ExportDialogs(QWidget* owner) : m_owner(owner) {}
    ExportChoice ChooseWhat(const QString& showCode, const NCommon::CcBaza& baza, const NCommon::CcCommon& common,
                            const QList<TIP_NAIM>& tipNaim) override;
    bool SelectFolder(const QString& prompt, QString& folder) override;

private:
    QWidget* m_owner;
};

} // namespace ImpEx
