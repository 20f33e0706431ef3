#include "indices/ui/IndexFileDialog.h"

#include "platform/ui/DialogRunner.h"

#include <QFileDialog>

QString ChooseIndexFile(QWidget* owner, const QString& current)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setWindowTitle(QStringLiteral("Открыть"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Файлы с текущими индексами (*.dbf)"));
    dialog.setDefaultSuffix(QStringLiteral("dbf"));
    if (!current.trimmed().isEmpty())
        dialog.selectFile(current.trimmed());
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
