#pragma once
// The check list of "Удалить неиспользуемые записи..." (TCheckListBoxDialog1,
// 700 pixels wide, none ticked).

#include "checks/DeleteUnusedRecords.h"

class QWidget;

class DeleteUnusedRecordsDialog final : public DeleteUnusedRecordsDialogPort {
public:
    explicit DeleteUnusedRecordsDialog(QWidget* owner) : m_owner(owner) {}
    bool runDeleteUnusedRecords(const QString& caption, const QStringList& lines, const QList<int>& disabled,
                                QList<int>& ticked) override;

private:
    QWidget* m_owner;
};
