/*
 * Lets the user pair the fields of a base table with those of a collection table and hands the
 * pairs to the caller's map. The pairing itself lives in m_model; the two lists only display it. A
 * button, double click or key goes through guarded to a handler, and the pairing handlers copy the
 * list selection into the model, let it act, show its message if it has one and redraw the lists.
 * The caller's map is passed on only when the user accepts, so a cancel leaves it as it was.
 */
#include "regions/ui/TFormMapFieldsB.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <exception>

namespace {

// Takes the names in table order. The dialog works on these copies and does not keep the tables
// after construction.
QStringList fieldNames(dbf::Table& table)
{
    QStringList names;
    for (const dbf::FieldDef& f : table.FieldDefs())
        names << f.name;
    return names;
}

QTreeWidget* list(QWidget* owner, const char* name, const QStringList& columns)
{
    auto* view = ui::named(new QTreeWidget(owner), name);
    view->setHeaderLabels(columns);
    view->setRootIsDecorated(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->header()->setSectionResizeMode(QHeaderView::Stretch);
    return view;
}

} // namespace

// A null exclusion list counts as an empty one. The result map is held by reference, so it must
// outlive the dialog.
TFormMapFieldsB::TFormMapFieldsB(QWidget* owner, dbf::Table& collection, dbf::Table& base,
                                 const QStringList* collectionExcluded, const QStringList* baseExcluded,
                                 QMap<QString, QString>& result, const QString& baseCaption, const QString& pairCaption,
                                 const QString& fromCaption)
    : QDialog(owner),
      m_model(fieldNames(collection), fieldNames(base), collectionExcluded ? *collectionExcluded : QStringList(),
              baseExcluded ? *baseExcluded : QStringList()),
      m_result(result)
{
    setObjectName(QStringLiteral("FormMapFieldsB"));
    setWindowTitle(QStringLiteral("Соответствие полей"));
    lvMap = list(this, "lvMap", {baseCaption, pairCaption});
    lvFrom = list(this, "lvFrom", {fromCaption});
    ClearRowButton = ui::named(new QPushButton(QStringLiteral("Очистить выделенную &Cтроку"), this), "ClearRowButton");
    ClearAllButton = ui::named(new QPushButton(QStringLiteral("Очистить &Все"), this), "ClearAllButton");
    AddButton = ui::named(new QPushButton(QStringLiteral("&Добавить в соответствие"), this), "AddButton");
    AcceptButton = ui::named(new QPushButton(QStringLiteral("&Принять"), this), "AcceptButton");
    CancelButton = ui::named(new QPushButton(QStringLiteral("&Отменить импорт"), this), "CancelButton");
    AcceptAllButton =
        ui::named(new QPushButton(QStringLiteral("Принять для &Всех сборников этого типа"), this), "AcceptAllButton");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
    // list would then click one of them. With this off, Enter triggers no button.
    for (QPushButton* b : {ClearRowButton, ClearAllButton, AddButton, AcceptButton, CancelButton, AcceptAllButton})
        b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lvMap, 2);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(AddButton);
    middle->addStretch();
    lists->addLayout(middle);
    lists->addWidget(lvFrom, 1);
    layout->addLayout(lists);
    auto* buttons = new QGridLayout;
    buttons->addWidget(ClearRowButton, 0, 0);
    buttons->addWidget(ClearAllButton, 0, 1);
    buttons->addWidget(AcceptButton, 1, 0);
    buttons->addWidget(CancelButton, 1, 1);
    buttons->addWidget(AcceptAllButton, 2, 0, 1, 2);
    layout->addLayout(buttons);
    resize(640, 420);

    // Connects a button to a member function through guarded, so that no exception leaves a slot
    // and runs into Qt's event loop. Cancel is connected directly, as it only rejects.
    const auto on = [this](QPushButton* b, void (TFormMapFieldsB::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    on(ClearRowButton, &TFormMapFieldsB::ClearRowButtonClick);
    on(ClearAllButton, &TFormMapFieldsB::ClearAllButtonClick);
    on(AddButton, &TFormMapFieldsB::AddButtonClick);
    on(AcceptButton, &TFormMapFieldsB::AcceptButtonClick);
    on(AcceptAllButton, &TFormMapFieldsB::AcceptAllButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    for (QTreeWidget* view : {lvMap, lvFrom}) {
        connect(view, &QTreeWidget::itemDoubleClicked, this, [this] { guarded([this] { AddButtonClick(); }); });
        view->installEventFilter(this);
    }
    // Needs both lists to exist, so it comes last.
    showModel();
}

// Rows are added in model order and the lists are not sorted, so a row number is also the index in
// m_model.Map or m_model.From. Sorting a view would break takeSelection, which relies on this.
void TFormMapFieldsB::showModel()
{
    lvMap->clear();
    for (const TFormMapFieldsBModel::Entry& e : m_model.Map)
        lvMap->addTopLevelItem(new QTreeWidgetItem(QStringList{e.caption, e.paired}));
    if (m_model.MapSelected >= 0)
        lvMap->setCurrentItem(lvMap->topLevelItem(m_model.MapSelected));
    // The left list is rebuilt each time because its pairs change in place. The right one is
    // refilled only when the number of entries differs; otherwise it keeps its selection and
    // scroll position.
    if (lvFrom->topLevelItemCount() != m_model.From.size()) {
        lvFrom->clear();
        for (const QString& caption : m_model.From)
            lvFrom->addTopLevelItem(new QTreeWidgetItem(QStringList{caption}));
        if (m_model.FromSelected >= 0)
            lvFrom->setCurrentItem(lvFrom->topLevelItem(m_model.FromSelected));
    }
}

// Must run before a model call that works on the selected rows, since the model sees only these
// two indexes. With the third row selected the index is 2; with nothing selected it is -1.
void TFormMapFieldsB::takeSelection()
{
    const auto selected = [](QTreeWidget* view) {
        QTreeWidgetItem* item = view->currentItem();
        // The current item can exist without being selected, for example after a Ctrl click on it,
        // so both are tested.
        return item && item->isSelected() ? view->indexOfTopLevelItem(item) : -1;
    };
    m_model.MapSelected = selected(lvMap);
    m_model.FromSelected = selected(lvFrom);
}

void TFormMapFieldsB::say(const QString& text)
{
    if (!text.isEmpty())
        ui::messageBox(text, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

// The handlers run from the most specific type to the least: DbfError gives its own Message(),
// other standard exceptions their what(), and anything else the system text for errno.
void TFormMapFieldsB::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const dbf::DbfError& e) {
        ui::messageBox(e.Message(), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    } catch (...) {
        ui::messageBox(QStringLiteral("Нераспознанная ошибка!\nПричина:") +
                           QString::fromLocal8Bit(std::strerror(errno)),
                       windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
}

void TFormMapFieldsB::AddButtonClick()
{
    takeSelection();
    // An empty text from the model means there is nothing to report, and say then shows no box.
    // The lists are redrawn in either case.
    say(m_model.AddPair());
    showModel();
}

void TFormMapFieldsB::MapAllRayons()
{
    takeSelection();
    say(m_model.MapAllRayons());
    showModel();
}

void TFormMapFieldsB::ClearRowButtonClick()
{
    takeSelection();
    say(m_model.ClearSelected());
    showModel();
}

void TFormMapFieldsB::ClearAllButtonClick()
{
    takeSelection();
    m_model.ClearAll();
    showModel();
}

void TFormMapFieldsB::AcceptButtonClick()
{
    m_model.Accept(m_result);
    accept();
}

void TFormMapFieldsB::AcceptAllButtonClick()
{
    // Set before accepting, so that the flag is already cleared when the dialog closes and the
    // caller asks AskAgain().
    m_model.AskAgain = false;
    AcceptButtonClick();
}

// Both lists are watched, but only the left one has special keys: Ctrl+A pairs through
// MapAllRayons and Space adds a pair. Returning true keeps the list from also using the key for
// its own selection.
bool TFormMapFieldsB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvMap && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl; Ctrl+Shift+A goes on to the list.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            guarded([this] { MapAllRayons(); });
            return true;
        }
        if (key->key() == Qt::Key_Space) {
            guarded([this] { AddButtonClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
