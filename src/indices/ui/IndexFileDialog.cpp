/*
 * Both choosers set up their own QFileDialog and share `run`, which adds the filter and extension,
 * executes the dialog and turns a cancel into an empty path.
 */
#include "indices/ui/IndexFileDialog.h"

#include "platform/ui/DialogRunner.h"

#include <QFileDialog>

namespace {

QString run(QFileDialog& dialog)
{
    dialog.setNameFilter(QStringLiteral("Файлы с текущими индексами (*.dbf)"));
    // A name typed without an extension gets ".dbf".
    dialog.setDefaultSuffix(QStringLiteral("dbf"));
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

QString ChooseIndexFile(QWidget* owner, const QString& current)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setWindowTitle(QStringLiteral("Открыть"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A blank `current` leaves nothing preselected.
    if (!current.trimmed().isEmpty())
        dialog.selectFile(current.trimmed());
    return run(dialog);
}

QString SaveIndexFile(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setWindowTitle(QStringLiteral("Сохранить как"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // An existing file is returned without a question, so whether to replace it is left to the
    // caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return run(dialog);
}
