#include "priceimport/ui/PriceImportDialogs.h"

#include "platform/ui/DialogRunner.h"

#include <QFileDialog>

namespace {

const QStringList kDbfFilters{QStringLiteral("DBF файлы (*.dbf *.DBF)"), QStringLiteral("Все файлы (*)")};

QString runFileDialog(QWidget* owner, const char* name, const QString& title, QFileDialog::AcceptMode mode,
                      const QString& fileName)
{
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(kDbfFilters);
    dialog.selectFile(fileName);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

QString PriceImportDialogs::runOpenDictTemplateDialog(const QString& fileName)
{
    return runFileDialog(m_owner, "OpenDBFDialog",
                         QStringLiteral("Укажите путь к шаблону справочника внесённых шифров "),
                         QFileDialog::AcceptOpen, fileName);
}

QString PriceImportDialogs::runSaveDictDialog(const QString& fileName)
{
    return runFileDialog(m_owner, "SaveDBFDialog", QStringLiteral("Путь к справочнику внесённых шифров"),
                         QFileDialog::AcceptSave, fileName);
}
