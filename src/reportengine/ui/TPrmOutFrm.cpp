/*
 * Runs the parameter dialog of report forms over a live set that it edits in place. A widget's
 * name and its "tag" property decide which key it edits: wire() connects the tagged widgets once,
 * BindControls() fills them from the set, and StoreControl() writes changes back. m_updating is on
 * while controls are being filled, so their change signals run the enabling rules but store
 * nothing. Simple controls whose key the set lacks are hidden and lose their tag, and containers
 * left without bound widgets go after them. The set must be given before the dialog is shown,
 * because the first activation binds it.
 */
#include "reportengine/ui/TPrmOutFrm.h"

#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <cstdlib>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

int tagOf(const QObject* o)
{
    // A widget without the property gives an invalid QVariant, which reads as 0, so an untagged
    // widget counts as unbound.
    return o->property("tag").toInt();
}

// Widgets below a root in pre-order, a container before its children.
void preOrder(QWidget* root, QList<QWidget*>& out)
{
    for (QObject* child : root->children())
        if (auto* w = qobject_cast<QWidget*>(child)) {
            out << w;
            preOrder(w, out);
        }
}

// A panel or group is kept by any bound widget below it; a tab sheet only by
// a bound control, so the merge tab goes when no merge control is bound.
bool hasBoundBelow(QWidget* w, bool controlsOnly)
{
    for (QWidget* child : w->findChildren<QWidget*>())
        if (tagOf(child) > 0 && !(controlsOnly && child->property("container").toBool()))
            return true;
    return false;
}

// The cell editor of the width lists: the decimal key filter of the dialog.
class WidthDelegate final : public QStyledItemDelegate {
public:
    WidthDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), m_filter(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The dialog's eventFilter reads "filter" from the object it watches, so the editor that
        // Qt creates for the cell has to carry the property itself.
        editor->setProperty("filter", int(KeyFilter::Decimal));
        editor->installEventFilter(m_filter);
        return editor;
    }

private:
    QObject* m_filter;
};

class FontSizeValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // An empty text is Intermediate, so the user may clear the box and type again. "3" is
    // Acceptable at once; "32" is Invalid, and the line edit then refuses the second keystroke.
    State validate(QString& text, int&) const override
    {
        if (FontSizeTextAllowed(text, true))
            return Acceptable;
        return FontSizeTextAllowed(text, false) ? Intermediate : Invalid;
    }
};

const QStringList kFormats{QStringLiteral("A4PT"), QStringLiteral("A4LS"), QStringLiteral("A3PT"),
                           QStringLiteral("A3LS")};

} // namespace

TFrmFont::TFrmFont(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmFont"));
    setWindowTitle(QStringLiteral("FrmFont"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    layout->addLayout(line);
    line->addWidget(new QLabel(u("Размер"), this));
    LE_Size = new QLineEdit(QStringLiteral("12"), this);
    LE_Size->setObjectName(QStringLiteral("LE_Size"));
    LE_Size->setAccessibleName(u("Размер"));
    LE_Size->setValidator(new FontSizeValidator(LE_Size));
    line->addWidget(LE_Size);
    CB_Bold = new QCheckBox(u("Жирный"), this);
    CB_Italic = new QCheckBox(u("Курсив"), this);
    CB_Upper = new QCheckBox(u("ЗАГЛАВНЫМИ БУКВАМИ"), this);
    for (auto [box, name] :
         {std::pair{CB_Bold, "CB_Bold"}, std::pair{CB_Italic, "CB_Italic"}, std::pair{CB_Upper, "CB_Upper"}}) {
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(box->text());
        layout->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnCancel = new QPushButton(u("Отмена"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancel);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The validator lets the box stand empty while typing, so OK is switched off until the text is
    // a complete size from 1 to 31.
    connect(LE_Size, &QLineEdit::textChanged, this,
            [this](const QString& text) { BitBtnOK->setEnabled(FontSizeTextAllowed(text, true)); });
}

TPrmOutFrmSave::TPrmOutFrmSave(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPrmOutFrmSave"));
    setWindowTitle(u("Сохранить параметры"));
    auto* layout = new QVBoxLayout(this);
    // A layout constructed with the group box as parent becomes that box's layout, which is what
    // lets the radio helper below add to g->layout().
    auto group = [&](const char* caption) {
        auto* g = new QGroupBox(u(caption), this);
        new QVBoxLayout(g);
        layout->addWidget(g);
        return g;
    };
    auto radio = [](QGroupBox* g, const char* caption, bool on, bool enabled) {
        auto* r = new QRadioButton(u(caption), g);
        r->setAccessibleName(r->text());
        r->setChecked(on);
        r->setEnabled(enabled);
        g->layout()->addWidget(r);
        return r;
    };
    QGroupBox* g = group(" Параметры: ");
    RB_Sheet = radio(g, "Текущего листа", false, false);
    RB_All = radio(g, "Все параметры", true, true);
    // The ui:: prefix is required: inside this class a plain Choice names the member function.
    ui::Choice(this, {RB_Sheet, RB_All});
    g = group(" Применить к формам: ");
    RB_Current = radio(g, "К текущей", true, true);
    RB_AllForms = radio(g, "Ко всем формам", false, false);
    ui::Choice(this, {RB_Current, RB_AllForms});
    g = group(" Область применения: ");
    CB_CurrentEstimate = new QCheckBox(u("Только к текущей смете"), g);
    CB_CurrentEstimate->setChecked(true);
    CB_DefaultForNew = new QCheckBox(u("Использовать по умолчанию в новых сметах"), g);
    for (QCheckBox* c : {CB_CurrentEstimate, CB_DefaultForNew}) {
        c->setAccessibleName(c->text());
        g->layout()->addWidget(c);
    }
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    BitBtnSave = new QPushButton(u("Сохранить"), this);
    BitBtnSave->setDefault(true);
    BitBtnCancel = new QPushButton(u("Отменить"), this);
    buttons->addWidget(BitBtnSave);
    buttons->addWidget(BitBtnCancel);
    buttons->addWidget(new QPushButton(u("Справка"), this));
    connect(BitBtnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

SaveChoice TPrmOutFrmSave::Choice() const
{
    // The values fill SaveChoice by position, so they must keep the order of its fields. All four
    // are bool, and a swapped pair would still compile.
    return {RB_All->isChecked(), RB_Current->isChecked(), CB_CurrentEstimate->isChecked(),
            CB_DefaultForNew->isChecked()};
}

TPrmOutFrmLoad::TPrmOutFrmLoad(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPrmOutFrmLoad"));
    setWindowTitle(u("Загрузить параметры"));
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGroupBox(u(" Параметры: "), this);
    new QVBoxLayout(g);
    layout->addWidget(g);
    RB_Sheet = new QRadioButton(u("Текущего листа"), g);
    RB_Sheet->setEnabled(false);
    RB_All = new QRadioButton(u("Все параметры"), g);
    RB_All->setChecked(true);
    g->layout()->addWidget(RB_Sheet);
    g->layout()->addWidget(RB_All);
    ui::Choice(this, {RB_Sheet, RB_All});
    g = new QGroupBox(u(" Откуда загружать: "), this);
    new QVBoxLayout(g);
    layout->addWidget(g);
    // The captions stand in the order of LoadSource, because Source() turns the index of the
    // checked button straight into the enum. Index 4, for example, is both the undo caption and
    // LoadSource::UndoChanges. A new source has to be added at the same place in both, and the
    // bound 6 raised in the loops and the array.
    const char* captions[6] = {
        "Другие формы текущей сметы ...",          "Формы другой сметы ...", "Параметры по умолчанию",
        "Параметры, установленные для новых смет", "Отменить изменения",     "Текущая смета"};
    for (int i = 0; i < 6; ++i) {
        RB_Source[i] = new QRadioButton(u(captions[i]), g);
        RB_Source[i]->setAccessibleName(RB_Source[i]->text());
        RB_Source[i]->setEnabled(i >= 2);
        g->layout()->addWidget(RB_Source[i]);
    }
    ui::Choice(this, {RB_Source[0], RB_Source[1], RB_Source[2], RB_Source[3], RB_Source[4], RB_Source[5]});
    RB_Source[int(LoadSource::UndoChanges)]->setChecked(true);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    BitBtnLoad = new QPushButton(u("Загрузить"), this);
    BitBtnLoad->setDefault(true);
    BitBtnCancel = new QPushButton(u("Отменить"), this);
    buttons->addWidget(BitBtnLoad);
    buttons->addWidget(BitBtnCancel);
    buttons->addWidget(new QPushButton(u("Справка"), this));
    connect(BitBtnLoad, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

LoadSource TPrmOutFrmLoad::Source() const
{
    for (int i = 0; i < 6; ++i)
        if (RB_Source[i]->isChecked())
            return LoadSource(i);
    // With no button checked the answer is the same source that the constructor preselects.
    return LoadSource::UndoChanges;
}

bool TPrmOutFrmLoad::AllParams() const
{
    return RB_All->isChecked();
}

TPrmOutFrm::TPrmOutFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPrmOutFrm"));
    m_designedCaption = u("Параметры формы");
    setWindowTitle(m_designedCaption);
    // buildLayout() must run first: wire() walks the widgets that exist at that moment and
    // connects no later ones.
    buildLayout();
    wire();
}

QWidget* TPrmOutFrm::control(const QString& name) const
{
    return findChild<QWidget*>(name);
}

bool TPrmOutFrm::checked(const QString& name) const
{
    auto* b = control<QAbstractButton>(name);
    return b && b->isChecked();
}

// Switches a group of controls by name. A name with no widget is skipped, and a widget marked
// "alwaysDisabled" stays off even when on is true, so the rules in onToggled can list it without a
// special case.
void TPrmOutFrm::enable(const QStringList& names, bool on)
{
    for (const QString& name : names)
        if (QWidget* w = control(name))
            w->setEnabled(on && !w->property("alwaysDisabled").toBool());
}

void TPrmOutFrm::SetParams(CtFrmParameters& live, const CtFrmParameters& defaults)
{
    // Only addresses are kept here, so both sets must outlive the dialog. The snapshot is a real
    // copy of the set as it was handed over; the undo source of the load dialog restores it,
    // however many loads or resets came between.
    m_live = &live;
    m_defaults = &defaults;
    m_snapshot = live;
}

void TPrmOutFrm::SetFiles(const Str::CStr& globalFile, const Str::CStr& currentFile)
{
    m_globalFile = globalFile;
    m_currentFile = currentFile;
}

void TPrmOutFrm::SetTitle(const Str::CStr& title)
{
    m_title = title;
}

// Connects each tagged widget by its type. The connections outlive a tag that is later set to 0;
// StoreControl then finds no key and stores nothing. Order matters in the chain of casts, since a
// widget takes the first branch that fits.
void TPrmOutFrm::wire()
{
    QList<QWidget*> all;
    preOrder(this, all);
    for (QWidget* w : all) {
        if (w->property("alwaysDisabled").toBool())
            w->setEnabled(false);
        if (tagOf(w) <= 0)
            continue;
        // Tagged push buttons are left out, as they have no state to keep. The toggled signal is
        // used because it also fires for setChecked, on which the binding and the twin controls
        // depend.
        if (auto* b = qobject_cast<QAbstractButton*>(w);
            b && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)))
            connect(b, &QAbstractButton::toggled, this, [this, w](bool on) { onToggled(w, on); });
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::currentIndexChanged, this, [this, c] { onComboChanged(c); });
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A numeric edit is stored only when editing finishes, after its formula has been
            // checked; a half-typed "2+" would be refused. Plain text is stored at each change.
            if (e->property("filter").isValid()) {
                e->installEventFilter(this);
                connect(e, &QLineEdit::editingFinished, this, [this, e] { EditDoneNumericValue(e); });
            } else
                connect(e, &QLineEdit::textChanged, this, [this, e] { StoreControl(e); });
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
                if (m_updating || !m_live)
                    return;
                // The row finds its parameter by the key kept in UserRole, not by its position,
                // since the list shows only the entries of one page format.
                const Str::CStr key(item->data(Qt::UserRole).toString());
                if (m_live->Shows().Contains(key))
                    m_live->Shows().Get(key).SetShown(item->checkState() == Qt::Checked);
            });
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            table->installEventFilter(this);
            // The font list needs just the event filter for Enter; its cells are read-only, and
            // EditFontRow stores the change.
            if (w->objectName() == QStringLiteral("ValueListEditor_FontSize"))
                continue;
            table->setItemDelegateForColumn(1, new WidthDelegate(this, table));
            connect(table, &QTableWidget::itemChanged, this, [this, table](QTableWidgetItem* item) {
                if (!m_updating && item->column() == 1) {
                    // EditDoneNumericValue works on the table's current item, and the selection
                    // may already have moved on when the change arrives, so the changed cell is
                    // made current first.
                    table->setCurrentItem(item);
                    EditDoneNumericValue(table);
                }
            });
        }
    }
    connect(BitBtn_Ok, &QPushButton::clicked, this, &TPrmOutFrm::BitBtn_OkClick);
    connect(BitBtn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn_SetDefault, &QPushButton::clicked, this, &TPrmOutFrm::Button_SetDefaultClick);
    connect(BitBtn_SaveAll, &QPushButton::clicked, this, &TPrmOutFrm::BitBtn_SaveAllClick);
    connect(BitBtn_LoadAll, &QPushButton::clicked, this, &TPrmOutFrm::BitBtn_LoadAllClick);
}

void TPrmOutFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

bool TPrmOutFrm::event(QEvent* event)
{
    // Both showing and activation lead to FormActivate; its m_bound flag makes the second call
    // harmless.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TPrmOutFrm::FormActivate()
{
    setWindowTitle(m_designedCaption + QStringLiteral(" \"") + m_title + QStringLiteral("\""));
    // Binding happens once. Without m_bound each return from a message box would activate the
    // window and refill the fields, wiping out the refused number the user was sent back to
    // correct. When no set has been given yet, m_bound stays false and a later activation can
    // still bind.
    if (m_bound || !m_live)
        return;
    m_bound = true;
    BindControls();
}

// Fills every keyed widget from the live set; also called after a reset or a load has replaced the
// set's contents. Containers are judged last, because bindOne may have set more tags to 0, and
// hideEmptyContainers counts the tags that remain.
void TPrmOutFrm::BindControls()
{
    if (!m_live)
        return;
    m_updating = true;
    QList<QWidget*> all;
    preOrder(this, all);
    for (QWidget* w : all) {
        const Str::CStr key = ControlParamKey(w->objectName(), tagOf(w));
        if (!key.isEmpty())
            bindOne(w, key);
    }
    hideEmptyContainers();
    m_updating = false;
}

void TPrmOutFrm::bindOne(QWidget* w, const Str::CStr& key)
{
    CtFrmParams& params = m_live->Params();
    // Simple controls look their key up in Params, so a missing key can be settled here for all of
    // them. The lists draw on Shows, Widths and FontSizes instead and deal with an empty
    // collection themselves.
    const bool simple = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                        qobject_cast<QComboBox*>(w);
    if (simple && !params.Contains(key)) {
        w->setHidden(true);
        // Without its tag the control has no key any more: later binding passes skip it,
        // StoreControl ignores it, and it no longer keeps its container visible.
        w->setProperty("tag", 0);
        return;
    }
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        const bool on = params.Get(key).AsBool();
        // setChecked emits toggled only on a change, so the box is first set to the opposite
        // value. That makes onToggled run for the final state and set the dependent controls even
        // when the box already showed it.
        c->setChecked(!on);
        c->setChecked(on);
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        const bool exclusive = r->autoExclusive();
        // Each radio button has a bool of its own in the set. With auto-exclusion on, Qt would not
        // let the checked button be cleared and would clear its siblings when another is checked,
        // so it is lifted while the value is copied in.
        r->setAutoExclusive(false);
        r->setChecked(params.Get(key).AsBool());
        r->setAutoExclusive(exclusive);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(params.Get(key).AsText());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Signals are blocked and the handler is called directly, so it runs exactly once for this
        // combo, even when the index was already right and Qt would have sent no signal.
        combo->blockSignals(true);
        combo->setCurrentIndex(params.Get(key).AsInt());
        combo->blockSignals(false);
        onComboChanged(combo);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        bindColumnList(list);
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
        if (key == QStringLiteral("FontSize"))
            bindFontList(table);
        else
            bindWidthList(table);
    }
}

void TPrmOutFrm::bindColumnList(QListWidget* list)
{
    list->clear();
    auto& shows = m_live->Shows().entries();
    if (shows.empty()) {
        list->setProperty("tag", 0);
        return;
    }
    // The format comes from the end of the widget's name: "CheckListBox_ColsShowA4PT" takes the
    // keys that end in "A4PT". The widget's own key only marks it as bound.
    const QString format = PageFormatOf(list->objectName());
    for (auto& [key, show] : shows) {
        if (!KeyHasFormat(key, format))
            continue;
        // The item belongs to the list from its construction, so the setters below already emit
        // itemChanged, the first of them before the key is in UserRole. m_updating keeps those
        // signals from storing anything.
        auto* item = new QListWidgetItem(show.GetCaption(), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(show.IsShown() ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, QString(key));
    }
}

void TPrmOutFrm::bindWidthList(QTableWidget* table)
{
    table->setRowCount(0);
    if (!m_rowKeys.contains(table) && tagOf(table) <= 0)
        return;
    auto& widths = m_live->Widths().entries();
    if (widths.empty()) {
        m_rowKeys.remove(table);
        table->setProperty("tag", 0);
        return;
    }
    // Maps the row number, counted from 1, to the parameter key. Table rows count from 0, so the
    // entry for table row 0 is rows[1]; storeWidthList makes the same shift. The map is rebuilt
    // together with the rows, as a stale one would send widths to the wrong columns.
    QMap<int, Str::CStr>& rows = m_rowKeys[table];
    rows.clear();
    const QString format = PageFormatOf(table->objectName());
    for (auto& [key, width] : widths) {
        if (!KeyHasFormat(key, format))
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        auto* name = new QTableWidgetItem(width.GetCaption());
        // Only the caption is locked; column 1 keeps its default flags and stays editable, which
        // is where the width delegate works.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, 0, name);
        table->setItem(row, 1, new QTableWidgetItem(WidthListText(width.GetWidth())));
        rows.insert(row + 1, key);
    }
}

// Lists all font entries, without the page-format filter of the other lists. Both text columns are
// read-only; a font is changed through the button in column 2 or with Enter, and both ways end in
// EditFontRow.
void TPrmOutFrm::bindFontList(QTableWidget* table)
{
    table->setRowCount(0);
    auto& fonts = m_live->FontSizes().entries();
    if (fonts.empty()) {
        m_rowKeys.remove(table);
        table->setProperty("tag", 0);
        return;
    }
    QMap<int, Str::CStr>& rows = m_rowKeys[table];
    rows.clear();
    for (auto& [key, font] : fonts) {
        const int row = table->rowCount();
        table->insertRow(row);
        for (int col = 0; col < 2; ++col) {
            auto* item = new QTableWidgetItem(col == 0 ? QString(font.GetCaption()) : FontListText(font.GetFont()));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(row, col, item);
        }
        auto* ellipsis = new QToolButton(table);
        ellipsis->setText(QStringLiteral("..."));
        ellipsis->setAccessibleName(QStringLiteral("...") + font.GetCaption());
        // The row is captured by value, because the loop variable no longer exists when the button
        // is clicked. EditFontRow counts from 1, like the key map.
        connect(ellipsis, &QToolButton::clicked, this, [this, row] { EditFontRow(row + 1); });
        table->setCellWidget(row, 2, ellipsis);
        rows.insert(row + 1, key);
    }
}

void TPrmOutFrm::hideEmptyContainers()
{
    QList<QWidget*> all;
    preOrder(this, all);
    QList<QWidget*> emptySheets;
    for (QWidget* w : all) {
        if (!w->property("container").toBool())
            continue;
        // A tab page is a child of the tab widget's inner stack, so the QTabWidget is two parents
        // up. A container is treated as a sheet only if that tab widget still lists it.
        auto* stack = w->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        const bool sheet = tabs && tabs->indexOf(w) >= 0;
        if (hasBoundBelow(w, sheet))
            continue;
        if (sheet) {
            emptySheets << w;
            continue;
        }
        if (qobject_cast<QGroupBox*>(w)) {
            w->setHidden(true);
            continue;
        }
        w->setHidden(true);
        w->setProperty("tag", 0);
    }
    // An empty sheet is taken out of the tab bar instead of being hidden. removeTab does not
    // delete the page, so its controls can still be found by name. The index is looked up again
    // for each sheet, since each removal shifts the ones after it.
    for (QWidget* sheet : emptySheets) {
        auto* tabs = qobject_cast<QTabWidget*>(sheet->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(sheet) >= 0)
            tabs->removeTab(tabs->indexOf(sheet));
    }
}

// Writes one control's value into the live set. Nothing is stored while controls are being filled,
// and a key the set lacks is skipped rather than created. A combo stores its index, not its text.
// The column list and the font list are not stored here: the first goes through its itemChanged
// handler, the second through EditFontRow.
void TPrmOutFrm::StoreControl(QWidget* w)
{
    if (m_updating || !m_live)
        return;
    const Str::CStr key = ControlParamKey(w->objectName(), tagOf(w));
    if (key.isEmpty())
        return;
    CtFrmParams& params = m_live->Params();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (params.Contains(key))
            params.Get(key).SetBool(b->isChecked());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (params.Contains(key))
            params.Get(key).SetText(e->text());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (params.Contains(key))
            params.Get(key).SetInt(c->currentIndex());
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        if (key != QStringLiteral("FontSize"))
            storeWidthList(t);
    }
}

// Stores all rows, not just the edited one. A row whose text is refused keeps its former width in
// the set, and the remaining rows are still stored.
void TPrmOutFrm::storeWidthList(QTableWidget* table)
{
    if (m_updating || !m_rowKeys.contains(table))
        return;
    const QMap<int, Str::CStr>& rows = m_rowKeys[table];
    for (int row = 1; row <= table->rowCount(); ++row) {
        const Str::CStr key = rows.value(row);
        if (key.isEmpty() || !m_live->Widths().Contains(key) || !table->item(row - 1, 1))
            continue;
        const NumberCheck n = CheckNumber(table->item(row - 1, 1)->text());
        if (n.valid)
            m_live->Widths().Get(key).SetWidth(n.value);
    }
}

// Checks a finished number, shows its result and stores it. False means that the text was refused:
// the user is back in the control with the wrong part of an edit selected, and the live set keeps
// its former value. A table with no current cell in column 1 has nothing to check and answers
// true.
bool TPrmOutFrm::EditDoneNumericValue(QWidget* control)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    auto* table = qobject_cast<QTableWidget*>(control);
    QTableWidgetItem* cell = table ? table->currentItem() : nullptr;
    if (table && (!cell || cell->column() != 1))
        return true;
    if (!edit && !cell)
        return true;
    const NumberCheck n = CheckNumber(edit ? edit->text() : cell->text());
    if (!n.valid) {
        ui::messageBox(n.error, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        control->setFocus();
        if (edit && n.errorPos >= 0)
            edit->setSelection(n.errorPos, n.errorLen);
        return false;
    }
    // The value of the formula is what is shown and kept.
    const QString value = Str::FloatToStr(n.value, 20);
    // Setting the text emits change signals, which for a table would lead straight back into this
    // function. The former state is restored rather than false, so a call made during binding does
    // not switch storing on too early.
    const bool was = m_updating;
    m_updating = true;
    if (edit) {
        if (edit->text() != value)
            edit->setText(value);
    } else if (cell->text() != value) {
        cell->setText(value);
    }
    m_updating = was;
    // This has to follow the restore of m_updating; while the flag is on, StoreControl returns at
    // once.
    StoreControl(control);
    return true;
}

// Sees the keys of the numeric edits, the tables and the cell editors of the width lists. True
// swallows the key, false lets the widget handle it. Pasted text does not come through as a
// printable character, so CheckNumber is what judges it.
bool TPrmOutFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* table = qobject_cast<QTableWidget*>(watched);
    if (table && table->objectName() == QStringLiteral("ValueListEditor_FontSize")) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (table->currentRow() >= 0)
                EditFontRow(table->currentRow() + 1);
            // Enter is swallowed even when no row is current.
            return true;
        }
        return false;
    }
    const QVariant filter = watched->property("filter");
    if (!filter.isValid())
        return QDialog::eventFilter(watched, event);
    // Enter ends the edit: editingFinished of an edit, the commit of a cell.
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint())
        return false;
    const std::optional<QChar> c = FilterKey(KeyFilter(filter.toInt()), text[0]);
    if (!c)
        return true;
    // The key became another character, as "," does under the Decimal filter. The original event
    // is swallowed and the new character inserted at the cursor, where insert() also replaces a
    // selection as typing would.
    if (*c != text[0]) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            e->insert(QString(*c));
        return true;
    }
    return false;
}

// Takes a row counted from 1, finds its key through the map and lets the user edit a copy of the
// font. The live set changes only after OK, and then the row's text is built again from what the
// set holds. Row 0 or a row outside the map gives an empty key and returns.
void TPrmOutFrm::EditFontRow(int row)
{
    auto* table = control<QTableWidget>(QStringLiteral("ValueListEditor_FontSize"));
    if (!table || !m_rowKeys.contains(table) || !m_live)
        return;
    const Str::CStr key = m_rowKeys[table].value(row);
    if (key.isEmpty() || !m_live->FontSizes().Contains(key))
        return;
    CtFrmParamFont_Size& param = m_live->FontSizes().Get(key);
    const FontCut font = param.GetFont();
    TFrmFont editor(this);
    editor.LE_Size->setText(QString::number(font.GetSize()));
    editor.CB_Bold->setChecked(font.IsBold());
    editor.CB_Italic->setChecked(font.IsItalic());
    editor.CB_Upper->setChecked(font.IsUpper());
    // The size is tested again after OK, so a text such as "45" cannot reach the set; atol then
    // gets at most two digits.
    if (ui::execDialog(editor) != QDialog::Accepted || !FontSizeTextAllowed(editor.LE_Size->text(), true))
        return;
    param.SetFont(FontCut(editor.CB_Bold->isChecked(), editor.CB_Italic->isChecked(), editor.CB_Upper->isChecked(),
                          int(std::atol(editor.LE_Size->text().toLatin1().constData()))));
    if (QTableWidgetItem* item = table->item(row - 1, 1))
        item->setText(FontListText(param.GetFont()));
}

// With the default box ticked the set is also saved to the global file before the dialog closes. A
// failed write keeps the dialog open; a file that does not exist is no obstacle, and the dialog is
// accepted.
void TPrmOutFrm::BitBtn_OkClick()
{
    if (CheckBox_Default->isChecked() && m_live && SaveParamsToFile(*m_live, m_globalFile) == SaveOutcome::Failed) {
        ui::messageBox(u("Ошибка параметра выпуска формы!\nПожалуйста, обратитесь к разработчикам."), u("Выпуск формы"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    accept();
}

// Copies the defaults over the live set, so the set stays the same object for the form that owns
// it. m_snapshot is not touched, which lets the load dialog still undo the reset.
void TPrmOutFrm::Button_SetDefaultClick()
{
    if (!m_live || !m_defaults)
        return;
    *m_live = *m_defaults;
    BindControls();
}

void TPrmOutFrm::BitBtn_SaveAllClick()
{
    if (!m_live)
        return;
    TPrmOutFrmSave dialog(this);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    // The first failure ends the loop with a message. If it happens at the second file, the first
    // has already been saved and stays so.
    for (const QString& file : SaveTargets(dialog.Choice(), m_currentFile, m_globalFile))
        if (SaveParamsToFile(*m_live, file) == SaveOutcome::Failed) {
            ui::messageBox(u("Ошибка параметра выпуска формы!\nПожалуйста, обратитесь к разработчикам."),
                           u("Выпуск формы"), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            return;
        }
}

void TPrmOutFrm::BitBtn_LoadAllClick()
{
    if (!m_live || !m_defaults)
        return;
    TPrmOutFrmLoad dialog(this);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    // A false answer means that the set was not replaced, so the controls are left alone. The set
    // is overwritten in place, and the controls show the new values only after the new binding.
    if (LoadParamsFrom(dialog.Source(), dialog.AllParams(), *m_live, m_snapshot, *m_defaults, m_currentFile,
                       m_globalFile))
        BindControls();
}

// Shows the panels and lists of one page format and hides those of the other three. The format is
// built from the size combo and the portrait button: index 1 with portrait off gives "A3LS", while
// index 0 or a missing combo gives "A4".
void TPrmOutFrm::setPageView()
{
    auto* size = control<QComboBox>(QStringLiteral("ComboBox_PageSize"));
    const bool portrait = checked(QStringLiteral("RadioButton_OrientPortrait"));
    const QString format = QString::fromLatin1(size && size->currentIndex() != 0 ? "A3" : "A4") +
                           QString::fromLatin1(portrait ? "PT" : "LS");
    for (const QString& f : kFormats)
        for (const QString& prefix : {QStringLiteral("Panel_ColsMerge"), QStringLiteral("CheckListBox_ColsShow"),
                                      QStringLiteral("ValueListEditor_ColsShow")})
            if (QWidget* w = control(prefix + f))
                w->setHidden(f != format);
    // Each margin has one edit per orientation, and only the matching one is shown: with portrait
    // on, the LS edit compares false != true and is hidden. The tag test keeps an edit that was
    // hidden for want of its key from coming back.
    for (const char* key : {"MarginTopWidth", "MarginBottomWidth", "MarginRightWidth", "MarginLeftWidth",
                            "MarginHeaderyWidth", "MarginFooteryWidth"})
        for (const char* orient : {"PT", "LS"})
            if (QWidget* w = control(QStringLiteral("Edit_") + QString::fromLatin1(key) + QString::fromLatin1(orient));
                w && tagOf(w) > 0)
                w->setHidden((QString::fromLatin1(orient) == QStringLiteral("PT")) != portrait);
}

// The page size has two combos on the dialog, which are kept at the same index. Signals of the
// twin are blocked so the two do not answer each other. One store is enough, since both names give
// the key "PageSize". The twin is set before setPageView(), which reads only the first combo.
void TPrmOutFrm::onComboChanged(QComboBox* combo)
{
    const QString name = combo->objectName();
    if (name == QStringLiteral("ComboBox_PageSize") || name == QStringLiteral("ComboBox2_PageSize")) {
        auto* twin =
            control<QComboBox>(name == QStringLiteral("ComboBox_PageSize") ? QStringLiteral("ComboBox2_PageSize")
                                                                           : QStringLiteral("ComboBox_PageSize"));
        if (twin && twin->currentIndex() != combo->currentIndex()) {
            twin->blockSignals(true);
            twin->setCurrentIndex(combo->currentIndex());
            twin->blockSignals(false);
        }
        setPageView();
    }
    StoreControl(combo);
}

// The merge controls form a chain, and each rule settles its own level and then calls the next.
// The order matters: rule 2 tests whether its check box is enabled, so that box must be switched
// here first. When merging is off, the whole chain below is disabled in one go.
void TPrmOutFrm::applyMergeRule1(const QString& fmt)
{
    if (checked(QStringLiteral("CheckBox_MergeWithNaim") + fmt)) {
        enable({QStringLiteral("CheckBox_MergeWithNaimShifr") + fmt, QStringLiteral("CheckBox_MergeWithNaimEI") + fmt},
               true);
        applyMergeRule2(fmt);
    } else {
        enable({QStringLiteral("CheckBox_MergeWithNaimShifr") + fmt, QStringLiteral("CheckBox_MergeWithNaimEI") + fmt,
                QStringLiteral("RadioButton_MergeWithNaimEIBreakLF") + fmt,
                QStringLiteral("RadioButton_MergeWithNaimEIBreakStr") + fmt,
                QStringLiteral("Edit_MergeWithNaimEIBreakString") + fmt},
               false);
    }
}

void TPrmOutFrm::applyMergeRule2(const QString& fmt)
{
    QWidget* ei = control(QStringLiteral("CheckBox_MergeWithNaimEI") + fmt);
    const QStringList breaks{QStringLiteral("RadioButton_MergeWithNaimEIBreakLF") + fmt,
                             QStringLiteral("RadioButton_MergeWithNaimEIBreakStr") + fmt};
    // Both tests are needed: a check box may keep its tick while disabled, and must not bring the
    // break options back to life.
    if (ei && ei->isEnabled() && checked(ei->objectName())) {
        enable(breaks, true);
        applyMergeRule3(fmt);
    } else {
        enable(breaks + QStringList{QStringLiteral("Edit_MergeWithNaimEIBreakString") + fmt}, false);
    }
}

// The text edit is open only while the BreakStr button is checked and enabled. Checking the LF
// button closes it, and with neither button checked the edit keeps its state.
void TPrmOutFrm::applyMergeRule3(const QString& fmt)
{
    auto* lf = control<QRadioButton>(QStringLiteral("RadioButton_MergeWithNaimEIBreakLF") + fmt);
    auto* str = control<QRadioButton>(QStringLiteral("RadioButton_MergeWithNaimEIBreakStr") + fmt);
    const QStringList edit{QStringLiteral("Edit_MergeWithNaimEIBreakString") + fmt};
    for (QRadioButton* r : {lf, str})
        if (r && r->isChecked())
            enable(edit, r == str && r->isEnabled());
}

// Stores the new state first, because nearly every branch below returns, and then applies the rule
// tied to the control's name. Rules run during binding too, where the store does nothing but the
// enabling must still follow the values. Setting another control here can re-enter this function,
// so twins are guarded by m_twinBusy.
void TPrmOutFrm::onToggled(QWidget* w, bool on)
{
    const QString name = w->objectName();
    const auto is = [&](const char* n) { return name == QString::fromLatin1(n); };
    const auto S = [](const char* n) { return QString::fromLatin1(n); };
    StoreControl(w);

    if (is("RadioButton_OrientPortrait") || is("RadioButton_OrientLandScape") || is("RadioButton2_OrientPortrait") ||
        is("RadioButton2_OrientLandScape")) {
        // Changing orientation toggles two buttons; only the one switched on goes further, so the
        // work is not repeated for the one switched off.
        if (!on)
            return;
        // The same choice stands in two places on the dialog. Turning on
        // "RadioButton2_OrientPortrait" checks "RadioButton_OrientPortrait", whose own signal
        // re-enters here and finds m_twinBusy set, so it does not answer back. The twin is set
        // before setPageView(), which reads only the first of the two portrait buttons.
        if (!m_twinBusy) {
            m_twinBusy = true;
            QString twin = name;
            if (twin.startsWith(S("RadioButton2_")))
                twin.replace(S("RadioButton2_"), S("RadioButton_"));
            else
                twin.replace(S("RadioButton_"), S("RadioButton2_"));
            if (auto* t = control<QRadioButton>(twin))
                t->setChecked(true);
            m_twinBusy = false;
        }
        setPageView();
        return;
    }
    if (is("RadioButton_DateCurrent") || is("RadioButton_DateDefine")) {
        // Only the button being switched on decides; the signal of the one switched off says
        // nothing about which button replaced it.
        if (on)
            enable({S("ComboBox_DateDefineMonth"), S("ComboBox_DateDefineYear"), S("LabelYear")},
                   is("RadioButton_DateDefine"));
        return;
    }
    if (is("RadioButton_TablSetkaHide") || is("RadioButton_TablSetkaShowAll") || is("RadioButton_TablSetkaShowPart")) {
        if (on)
            enable({S("CheckBox_TablSetkaShowPartVert"), S("CheckBox_TablSetkaShowPartHoriz")},
                   is("RadioButton_TablSetkaShowPart"));
        return;
    }
    if (is("CheckBox_HideNormaIfZero"))
        return enable({S("CheckBox_HideNormaIfZeroSaveNums")}, on);
    if (is("CheckBox_ShowPopravsToNorma"))
        return enable({S("CheckBox_UseCNotation")}, on);
    if (is("CheckBox_ShowExcludedResourcesToNorma"))
        return enable({S("CheckBox2_UseCNotation"), S("CheckBox_ExcludedResourcesSplitByLine")}, on);
    if (is("CheckBox_UseCNotation") || is("CheckBox2_UseCNotation")) {
        // During binding both boxes are filled from the one key, and the deliberate flip in
        // bindOne must not be passed on to the twin.
        if (m_updating || m_twinBusy)
            return;
        m_twinBusy = true;
        if (auto* twin = control<QCheckBox>(is("CheckBox_UseCNotation") ? S("CheckBox2_UseCNotation")
                                                                        : S("CheckBox_UseCNotation")))
            twin->setChecked(on);
        m_twinBusy = false;
        return;
    }
    if (is("CheckBox_ShowResources"))
        return enable({S("CheckBox_HideNeuchtRes"), S("CheckBox_HideResourceIfZero"),
                       S("CheckBox_HideResourceIfPriceZeroBas"), S("CheckBox_HideResourceIfPriceZeroCur"),
                       S("CheckBox_HideZTIfZero"), S("CheckBox_HideZPMAndMechForRes")},
                      on);
    // Names are compared whole, so the suffix "PP" does not also catch the "PPSingle" controls.
    for (const char* sfx : {"LS", "PPSingle", "PP"}) {
        const QString x = S(sfx);
        const QString itogo = S("CheckBox_ShowRazdelKonzItogoOnly") + x;
        const QStringList infos{S("CheckBox_ShowPrcInfoRazdelKonz") + x, S("CheckBox_ShowPrcInfoNRSPRazdelKonz") + x};
        if (name == S("CheckBox_ShowRazdelKonz") + x) {
            if (on) {
                enable({itogo}, true);
                QWidget* it = control(itogo);
                // The two info boxes are open only when the totals-only box is unticked and itself
                // enabled. It is enabled on the line before, but one marked "alwaysDisabled" stays
                // off, and then the info boxes stay off too.
                enable(infos, !checked(itogo) && it && it->isEnabled());
            } else {
                enable(QStringList{itogo} + infos, false);
            }
            return;
        }
        if (name == itogo) {
            enable(infos, !on && w->isEnabled());
            return;
        }
    }
    if (is("CheckBox_ShowColsNums")) {
        if (on) {
            enable({S("RadioButton_ShowOnPagesHeaderNum"), S("RadioButton_ShowOnPagesNum")}, true);
        } else {
            // The plain header button is checked first, so a choice remains when the two numbered
            // ones are cleared and disabled.
            if (auto* header = control<QRadioButton>(S("RadioButton_ShowOnPagesHeader")))
                header->setChecked(true);
            for (const char* other : {"RadioButton_ShowOnPagesHeaderNum", "RadioButton_ShowOnPagesNum"})
                if (auto* r = control<QRadioButton>(S(other))) {
                    const bool exclusive = r->autoExclusive();
                    r->setAutoExclusive(false);
                    r->setChecked(false);
                    r->setAutoExclusive(exclusive);
                    r->setEnabled(false);
                    // Clearing a button that was already off sends no signal, so false is stored
                    // explicitly for both.
                    StoreControl(r);
                }
        }
        return;
    }
    if (is("CheckBox_SbrnShowObshChast")) {
        // Works one way only: ticking this box clears the bold one, while unticking it leaves the
        // bold one as it is.
        if (on)
            if (auto* bold = control<QCheckBox>(S("CheckBox_ObshChastBold")))
                bold->setChecked(false);
        return;
    }
    if (is("CheckBox_NoShowPricesCols")) {
        for (const QString& f : kFormats)
            if (auto* list = control<QListWidget>(S("CheckListBox_ColsShow") + f)) {
                if (list->count() > 0) {
                    const bool was = m_updating;
                    // The first column's tick follows the price box on screen only. Storing is off
                    // meanwhile, so the itemChanged handler does not write this tick into the set.
                    m_updating = true;
                    list->item(0)->setCheckState(on ? Qt::Unchecked : Qt::Checked);
                    m_updating = was;
                }
                list->setEnabled(!on);
            }
        return;
    }
    // The merge controls exist once per page format, with the format as the end of the name. The
    // rule is applied to that format alone, so "CheckBox_MergeWithNaimEIA3PT" affects only the
    // A3PT panel.
    for (const QString& f : kFormats) {
        if (!name.endsWith(f))
            continue;
        if (name == S("CheckBox_MergeWithNaim") + f)
            return applyMergeRule1(f);
        if (name == S("CheckBox_MergeWithNaimEI") + f)
            return applyMergeRule2(f);
        if (name == S("RadioButton_MergeWithNaimEIBreakLF") + f || name == S("RadioButton_MergeWithNaimEIBreakStr") + f)
            return applyMergeRule3(f);
    }
}

bool TPrmOutFrmEditor::EditParams(CtFrmParameters& live, const CtFrmParameters& defaults, const Str::CStr& globalFile,
                                  const Str::CStr& currentFile, const Str::CStr& title)
{
    TPrmOutFrm dialog(QApplication::activeWindow());
    // The set, files and title go in before the dialog runs, because showing it binds the controls
    // and builds the caption.
    dialog.SetParams(live, defaults);
    dialog.SetFiles(globalFile, currentFile);
    dialog.SetTitle(title);
    return ui::execDialog(dialog) == QDialog::Accepted;
}

void installFormParamsDialog()
{
    // The installed pointer is not owned, so the editor is static and stays valid until the
    // program ends.
    static TPrmOutFrmEditor editor;
    installFormParamsEditor(&editor);
}
