/*
 * Shows a read-only grid of two columns, filled once from the materials table of the base and from
 * the book. SetParams has to come before the first showing, since showEvent runs FormActivate and
 * that builds the list a single time. The rows stay in m_rows, which feeds both the grid and the
 * saved text file, while copying takes the text of the current cell.
 */
#include "transport/ui/TListTrCalcDialog1.h"

#include "contents/TForm1KnigaServices.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TListTrCalcDialog1::TListTrCalcDialog1(QWidget* owner) : TransportDialog(owner)
{
    setObjectName(QStringLiteral("TListTrCalcDialog1"));
    setWindowTitle(QStringLiteral("Список транспортных калькуляций"));
    StringGrid1 = ui::named(new QTableWidget(1, 2, this), "StringGrid1");
    StringGrid1->setAccessibleName(QStringLiteral("Список транспортных калькуляций"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Нормативная база"), QStringLiteral("Справочник")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("Копировать"));
    N1->setObjectName(QStringLiteral("N1"));
    SaveToFileItem1 = PopupMenu1->addAction(QStringLiteral("Сохранить в файл..."));
    SaveToFileItem1->setObjectName(QStringLiteral("SaveToFileItem1"));

    // The accept button exists but stays hidden, as the list has nothing to confirm; the dialog is
    // left through the close button.
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    OkButton1->hide();
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Закрыть"), this), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Without auto-default, Enter pressed in the grid does not click one of these buttons.
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);
    resize(520, 480);

    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(SaveToFileItem1, &QAction::triggered, this, [this] { SaveToFileItem1Click(); });
    // The signal gives the point in the grid's viewport coordinates, and the menu needs it in
    // screen coordinates.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p)); });
}

// Only stores the two paths. Called after the first activation it changes nothing on screen,
// because the list is not built again.
void TListTrCalcDialog1::SetParams(const QString& baseFolder, const QString& bookPath)
{
    m_baseFolder = baseFolder;
    m_bookPath = bookPath;
}

void TListTrCalcDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TListTrCalcDialog1::FormActivate()
{
    if (m_activated)
        return;
    // Set before the work starts, so that another show event, even one arriving during the build,
    // cannot start a second one.
    m_activated = true;
    ui::BusyCursor busy;
    // The folder is resolved and given its separator first; the joined path is then resolved
    // again, so that the appended part goes through the same look-up.
    const QString materials = StoredPath::resolve(StoredPath::withSlash(StoredPath::resolve(m_baseFolder)) +
                                                  QStringLiteral("ZEN/z_poz_c.dbf"));
    m_rows = transport::ListKtrNumbers(materials, m_bookPath);
    // An empty list still leaves one blank row. That row has no items, which is why N1Click has to
    // cope with a null cell.
    StringGrid1->setRowCount(qMax(1, int(m_rows.size())));
    for (int i = 0; i < m_rows.size(); ++i) {
        StringGrid1->setItem(i, 0, new QTableWidgetItem(m_rows[i].base));
        StringGrid1->setItem(i, 1, new QTableWidgetItem(m_rows[i].book));
    }
}

void TListTrCalcDialog1::N1Click()
{
    const QTableWidgetItem* cell = StringGrid1->currentItem();
    QString text = cell ? cell->text() : QString();
    // Only blanks at the end are cut: "12  " is copied as "12", while blanks in front stay.
    // Without a current cell the text is empty and is still passed on.
    while (text.endsWith(u' '))
        text.chop(1);
    TForm1KnigaServices::CopyTextToClipboard(text, false);
}

void TListTrCalcDialog1::SaveToFileItem1Click()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveListTrCalcDialog"));
    dialog.setWindowTitle(QStringLiteral("Сохранить как"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilter(QStringLiteral("Текстовый файл (*.txt)"));
    // Both a cancelled dialog and an empty selection end here without a message. A name typed
    // without an extension comes back with the default suffix, "list" as "list.txt".
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    // Writes m_rows and not the grid's cells, so the blank row shown for an empty list is not part
    // of what is saved.
    if (!transport::SaveKtrList(path, m_rows))
        ui::messageBox(QStringLiteral("Ошибка при создании файла: ") + path, windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
}
