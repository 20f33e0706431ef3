#pragma once
// The dialogs a collection load asks, over the main window: the region
// mapping "Соответствие полей" (TFormMapFieldsB) through the modal runner.

#include "import/ImportDialogPort.h"

class QWidget;

namespace ImpEx {

class ImportDialogs final : public ImportDialogPort {
public:
    explicit ImportDialogs(QWidget* owner) : m_owner(owner) {}
    Mapping runMapFieldsDialog(dbf::Table& exchange, dbf::Table& base, QMap<QString, QString>& map,
                               bool& askAgain) override;

private:
    QWidget* m_owner;
};

} // namespace ImpEx
