/*
 * Keeps a protocol of text lines in a read-only memo whose document is the sole store of them.
 * SetLines and AddLine fill it, and Lines reads it back block by block when the user saves, so the
 * file gets what the window shows. SaveMenuItemClick asks for a name, fixes the extension and
 * passes lines and path to the static SaveLines, which needs no window.
 */
#include "priceimport/ui/TLogForm.h"

#include "platform/base/CodePage.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBlock>
#include <QVBoxLayout>

const QString TLogForm::kLogFilter = QStringLiteral("Log файлы (*.log *.LOG)");
const QString TLogForm::kAllFilter = QStringLiteral("Все файлы (*)");

TLogForm::TLogForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TLogForm"));
    setWindowTitle(QStringLiteral("Протокол ошибок"));
    resize(981, 711);
    setMinimumSize(500, 300);
    MainMenu = new QMenuBar(this);
    SaveMenuItem = MainMenu->addAction(QStringLiteral("Сохранить"));
    SaveMenuItem->setObjectName(QStringLiteral("SaveMenuItem"));
    SaveMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The action joins the dialog as well as the menu bar, so its Ctrl+S shortcut does not hang on
    // the menu bar alone.
    addAction(SaveMenuItem);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setAccessibleName(QStringLiteral("Протокол ошибок"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(Memo, 1);
    layout->addLayout(bottom);
    connect(SaveMenuItem, &QAction::triggered, this, [this] { SaveMenuItemClick(); });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TLogForm::SetLines(const QStringList& lines)
{
    Memo->setPlainText(lines.join(u'\n'));
}

void TLogForm::AddLine(const QString& line)
{
    Memo->appendPlainText(line);
}

QStringList TLogForm::Lines() const
{
    QStringList lines;
    for (QTextBlock b = Memo->document()->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    // An empty document still has one empty block, so a lone empty line is reported as no lines; a
    // list that held just one empty string comes back empty too.
    if (lines.size() == 1 && lines.front().isEmpty())
        lines.clear();
    return lines;
}

int TLogForm::Execute()
{
    return ui::execDialog(*this);
}

bool TLogForm::SaveLines(const QStringList& lines, const QString& path)
{
    // QSaveFile collects the bytes apart from the target and replaces it at commit(), so a failed
    // open or write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += CodePage::toAnsi(line) + "\r\n";
    // A short write skips commit(), and the unfinished data is then dropped with the object.
    return file.write(bytes) == bytes.size() && file.commit();
}

void TLogForm::SaveMenuItemClick()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveLogDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kLogFilter, kAllFilter});
    dialog.selectNameFilter(kLogFilter);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().front();
    if (dialog.selectedNameFilter() == kLogFilter) {
        // completeBaseName cuts the last suffix alone: "prices.may.txt" becomes "prices.may.log",
        // and "report" becomes "report.log".
        const QFileInfo info(path);
        path = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".log");
    }
    if (!SaveLines(Lines(), path))
        ui::messageBox(QStringLiteral("Не удалось записать файл:\n") + path, windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Error);
}
