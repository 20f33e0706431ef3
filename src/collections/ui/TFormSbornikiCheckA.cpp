/*
 * Shows the lines of a CcSbornikiView as rows of a tree widget, with the tick drawn as a
 * character. The view holds the marks and the widget mirrors them: row i is line i, so one index
 * serves both. The mark zone, the space key and the double-click signal lead to ToggleSelected,
 * which changes the view first and then redraws the row. OK is refused while nothing is marked.
 */
#include "collections/ui/TFormSbornikiCheckA.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The mark is part of the text of column 0: a checked line with the code 12 reads "☑ 12". Take the
// code from the view's line, not from the cell.
const QString kEmptyMark = QStringLiteral("☐ ");
const QString kSetMark = QStringLiteral("☑ ");

} // namespace

TFormSbornikiCheckA::TFormSbornikiCheckA(QWidget* owner, const QString& okText, const NCommon::CcBaza& baza,
                                         const NCommon::CcCommon& common)
    : QDialog(owner), m_view(baza, common)
{
    setWindowTitle(QStringLiteral("Выбор сборников"));
    resize(780, 480);
    auto* layout = new QVBoxLayout(this);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Шифр"), QStringLiteral("Наименование")});
    ListView1->setColumnWidth(0, 80);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // An item view gets mouse events through its viewport and key events itself, so eventFilter
    // has to be installed on both.
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
    layout->addWidget(ListView1);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(okText.isEmpty() ? QStringLiteral("&Выбрать") : okText, this);
    btnCancel = new QPushButton(QStringLiteral("&Закрыть"), this);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TFormSbornikiCheckA::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ToggleSelected(); });

    try {
        m_view.Load();
    } catch (const ELocException& e) {
        ui::messageBox(e.Message(), QString(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
    }
    m_view.Fill();
    FillList();
}

void TFormSbornikiCheckA::FillList()
{
    ListView1->clear();
    for (size_t i = 0; i < m_view.Lines().size(); ++i) {
        const CcSbornikiView::Line& line = m_view.Lines()[i];
        // The parent argument appends the item to the list, which then owns it; ShowMark fills in
        // the empty first column.
        new QTreeWidgetItem(ListView1, {QString(), line.sbornik.Naim});
        ShowMark(int(i));
    }
}

void TFormSbornikiCheckA::ShowMark(int line)
{
    const CcSbornikiView::Line& l = m_view.Lines()[size_t(line)];
    ListView1->topLevelItem(line)->setText(0, (l.checked ? kSetMark : kEmptyMark) + l.kod);
}

bool TFormSbornikiCheckA::ToggleSelected()
{
    // Without a current item the index is -1; ShowMark would index Lines() with it, so it runs
    // only after Toggle has returned true.
    const int line = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    if (!m_view.Toggle(line))
        return false;
    ShowMark(line);
    return true;
}

void TFormSbornikiCheckA::btnOKClick()
{
    if (m_view.HasChecked())
        accept();
    else
        ui::messageBox(QStringLiteral("Не выбрано ни одного сборника"), QString());
}

bool TFormSbornikiCheckA::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a row is swallowed, so the row is made current here, and before ToggleSelected,
    // which works on the current row. A press on empty space goes on to the widget.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = ListView1->itemAt(press->position().toPoint());
        if (item)
            ListView1->setCurrentItem(item);
        if (item && press->position().x() <= CcSbornikiView::kMarkZone)
            ToggleSelected();
        return item != nullptr;
    }
    if (watched == ListView1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ToggleSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
