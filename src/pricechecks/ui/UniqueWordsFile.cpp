/*
 * Asks for the path of a text file through a save dialog that starts from a proposed name; it
 * returns the path and writes nothing.
 */
#include "pricechecks/ui/UniqueWordsFile.h"

#include "platform/ui/DialogRunner.h"

#include <QFileDialog>

QString UniqueWordsFile::runSaveWords(const QString& proposed)
{
    QFileDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setWindowTitle(QStringLiteral("Сохранить как"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Текстовые файлы (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(proposed);
    // A cancelled dialog gives an empty string.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
