/*
 * Builds the popup menus for price-file-wide changes and hangs them on the editor's labels.
 * Opening a menu first runs its popup method, which sets captions and enabled items from the
 * current code; choosing an item hands the box's value to a TAddResursBulk, which does the change
 * and asks its questions through TAddResursBulkDialogs. Afterwards the percentage commands close
 * the editor so that it can be opened again, while the fuel commands leave it open and only reload
 * the machine page. Fuel lines are numbered from 1, the arrays from 0.
 */
#include "editor/ui/TAddResursBulkMenus.h"

#include "basefiles/TForm1Normativ.h"
#include "domain/TForm1KodNormativa.h"
#include "editor/TAddResursCalc.h"
#include "editor/TAddResursForm.h"
#include "editor/ui/TAddResursDialog1.h"
#include "editor/ui/TInputProcentNRSPDialog1.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/TForm1Rayon.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

namespace {

struct FuelControls {
    const char* label;
    const char* kodEdit;
    const char* menu;
    const char* addItem;
    const char* clearItem;
};
constexpr FuelControls kFuelControls[TAddResursBulk::kFuelLines] = {
    {"BenzinLabel1", "BenzinKodEdit1", "BenzinPopupMenu1", "AddKodBenzinItem1", "ClearKodBenzinItem1"},
    {"DizToplivoLabel1", "DizToplivoKodEdit1", "DizToplivoPopupMenu1", "AddKodDizToplivoItem1",
     "ClearKodDizToplivoItem1"},
    {"ElEnergLabel1", "ElEnergKodEdit1", "ElEnergPopupMenu1", "AddKodElEnergItem1", "ClearKodElEnergItem1"},
    {"SgatVozduhLabel1", "SgatVozduhKodEdit1", "SgatVozduhPopupMenu1", "AddKodSgatVozduhItem1",
     "ClearKodSgatVozduhItem1"},
    {"GidravlGidkostLabel1", "GidravlGidkostKodEdit1", "GidravlGidkostPopupMenu1", "AddKodGidravlGidkostItem1",
     "ClearKodGidravlGidkostItem1"},
};

// The object name lets the item be found by name; the menu owns the action.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

// The menu opens over the widget after `prepare`; a widget takes one menu.
void attachMenu(QWidget* w, QMenu* menu, std::function<void()> prepare)
{
    // The property marks a label already served. Without it a second Attach would connect the
    // label again, and one right click would open the menu twice.
    if (!w || w->property("kalmoraBulkMenu").toBool())
        return;
    w->setProperty("kalmoraBulkMenu", true);
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends when the menu is deleted. prepare
    // runs before exec because the captions must be right when the menu appears.
    QObject::connect(w, &QWidget::customContextMenuRequested, menu, [w, menu, prepare](const QPoint& at) {
        prepare();
        menu->exec(w->mapToGlobal(at));
    });
}

} // namespace

// Kind, Procent, Kod and Exclude go in; Scope, Procent1, Context and Procent2 come back on
// acceptance only, so after a cancel values is as it was.
bool TAddResursBulkDialogs::runInputProcentNRSP(ProcentNRSP& values)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TInputProcentNRSPDialog1 dialog(m_owner);
    dialog.SetParams(state.GetIniFileName(), state.Base.BaseFolder().str(), values.Kind, values.Procent, values.Kod,
                     values.Exclude);
    // FormShow is called by hand after SetParams and before the dialog runs, so that it works on
    // the parameters just given.
    dialog.FormShow();
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParams(values.Scope, values.Procent1, values.Context, values.Procent2);
    return true;
}

// Chosen is filled even when the dialog is cancelled, so the caller has to go by the returned
// flag.
bool TAddResursBulkDialogs::runSelectRayons(SelectRayons& values)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(PartOf<MainWindowState>(m_form).Install.PathNB, values.OnlyCurrentPrice, values.Code,
                     values.Enable);
    const bool chosen = dialog.Execute();
    values.Chosen = dialog.Chosen();
    return chosen;
}

// A line outside 1 to kFuelLines gives an empty name, not null, so the result can go straight into
// QLatin1String.
const char* TAddResursBulkMenus::FuelLabel(int line)
{
    return line >= 1 && line <= TAddResursBulk::kFuelLines ? kFuelControls[line - 1].label : "";
}

const char* TAddResursBulkMenus::FuelKodEdit(int line)
{
    return line >= 1 && line <= TAddResursBulk::kFuelLines ? kFuelControls[line - 1].kodEdit : "";
}

// The menus are children of the dialog and this object is too, so all of them go with it.
TAddResursBulkMenus::TAddResursBulkMenus(TAddResursDialog1& dialog, TForm1& form)
    : QObject(&dialog), m_dialog(dialog), m_form(form)
{
    NR_PopupMenu1 = new QMenu(&dialog);
    NR_PopupMenu1->setObjectName(QStringLiteral("NR_PopupMenu1"));
    InputProcentNRItem1 =
        menuItem(NR_PopupMenu1, "InputProcentNRItem1", QStringLiteral("Внести процент НР по машинам"));
    DeleteProcentNRItem1 = menuItem(NR_PopupMenu1, "DeleteProcentNRItem1", QStringLiteral("Исключить НР"));
    // On for an enlarged norm, when the calculation gives the labour of a norm.
    CalcNRSP_For_Trud1 = menuItem(NR_PopupMenu1, "CalcNRSP_For_Trud1", QStringLiteral("Расчет НР и СП от трудозатрат"));
    // Off until NR_PopupMenu1Popup finds a code that allows it.
    CalcNRSP_For_Trud1->setEnabled(false);
    SP_PopupMenu1 = new QMenu(&dialog);
    SP_PopupMenu1->setObjectName(QStringLiteral("SP_PopupMenu1"));
    InputProcentSPItem1 =
        menuItem(SP_PopupMenu1, "InputProcentSPItem1", QStringLiteral("Внести процент СП по машинам"));
    DeleteProcentSPItem1 = menuItem(SP_PopupMenu1, "DeleteProcentSPItem1", QStringLiteral("Исключить СП"));
    connect(InputProcentNRItem1, &QAction::triggered, this,
            [this] { InputProcentNRSP(TAddResursBulk::Overhead, false); });
    connect(DeleteProcentNRItem1, &QAction::triggered, this,
            [this] { InputProcentNRSP(TAddResursBulk::Overhead, true); });
    connect(CalcNRSP_For_Trud1, &QAction::triggered, this,
            [this] { InputProcentNRSP(TAddResursBulk::FromLabour, false); });
    connect(InputProcentSPItem1, &QAction::triggered, this,
            [this] { InputProcentNRSP(TAddResursBulk::Profit, false); });
    connect(DeleteProcentSPItem1, &QAction::triggered, this,
            [this] { InputProcentNRSP(TAddResursBulk::Profit, true); });

    // The handlers capture line by value, since the loop variable is gone by the time an item is
    // chosen.
    for (int line = 1; line <= TAddResursBulk::kFuelLines; ++line) {
        const FuelControls& c = kFuelControls[line - 1];
        const QString word = TAddResursBulk::FuelWord(line);
        QMenu* menu = FuelPopupMenu[size_t(line - 1)] = new QMenu(&dialog);
        menu->setObjectName(QLatin1String(c.menu));
        AddKodItem[size_t(line - 1)] = menuItem(
            menu, c.addItem, QStringLiteral("Внести текущий код ") + word + QStringLiteral(" по всем машинам"));
        ClearKodItem[size_t(line - 1)] =
            menuItem(menu, c.clearItem, QStringLiteral("Очистить код ") + word + QStringLiteral(" по всем машинам"));
        connect(AddKodItem[size_t(line - 1)], &QAction::triggered, this, [this, line] { AddKodToAllMashine(line); });
        connect(ClearKodItem[size_t(line - 1)], &QAction::triggered, this,
                [this, line] { ClearKodInAllMashine(line); });
    }
    // Last, because the labels are given the menus made above.
    Attach();
}

// May be called repeatedly: labels that have their menu are passed over and names not found are
// skipped, so only new labels are connected. Several label names share one menu because the pages
// name the same line differently.
void TAddResursBulkMenus::Attach()
{
    for (const char* name : {"NR_Label1", "NRLabel1"})
        attachMenu(m_dialog.findChild<QWidget*>(QLatin1String(name)), NR_PopupMenu1, [this] { NR_PopupMenu1Popup(); });
    for (const char* name : {"SP_Label1", "SPLabel1", "Label9"})
        attachMenu(m_dialog.findChild<QWidget*>(QLatin1String(name)), SP_PopupMenu1, [this] { SP_PopupMenu1Popup(); });
    for (int line = 1; line <= TAddResursBulk::kFuelLines; ++line)
        attachMenu(m_dialog.findChild<QWidget*>(QLatin1String(FuelLabel(line))), FuelPopupMenu[size_t(line - 1)],
                   [this, line] { FuelPopupMenuPopup(line); });
}

// A missing box reads as empty text, the same as a blank one.
QString TAddResursBulkMenus::text(const char* control) const
{
    const auto* edit = m_dialog.findChild<QLineEdit*>(QLatin1String(control));
    return edit ? edit->text() : QString();
}

void TAddResursBulkMenus::NR_PopupMenu1Popup()
{
    setCaptions(InputProcentNRItem1, DeleteProcentNRItem1, QStringLiteral("НР"));
    const char kind = TAddResursBulk::NrSpFileKind(m_dialog.Kod_Edit1->text().trimmed());
    // Kind 'u' turns the item on if there is a pricing service; 'x' and 't' turn it off. With kind
    // 0 the item keeps its last state, just as setCaptions then keeps the last captions.
    if (kind != 0)
        CalcNRSP_For_Trud1->setEnabled(kind == 'u' && m_dialog.Aids().pricing);
}

void TAddResursBulkMenus::SP_PopupMenu1Popup()
{
    setCaptions(InputProcentSPItem1, DeleteProcentSPItem1, QStringLiteral("СП"));
}

void TAddResursBulkMenus::setCaptions(QAction* set, QAction* exclude, const QString& what)
{
    const char kind = TAddResursBulk::NrSpFileKind(m_dialog.Kod_Edit1->text().trimmed());
    // For example, kind 't' with what "НР" gives "Внести процент НР по транспорту" and "Исключить
    // НР по транспорту".
    const QString word = kind == 'x'   ? QStringLiteral("машинам")
                         : kind == 't' ? QStringLiteral("транспорту")
                         : kind == 'u' ? QStringLiteral("укрупненным нормативам")
                                       : QString();
    if (word.isEmpty())
        return;
    set->setText(QStringLiteral("Внести процент ") + what + QStringLiteral(" по ") + word);
    exclude->setText(QStringLiteral("Исключить ") + what + QStringLiteral(" по ") + word);
}

void TAddResursBulkMenus::FuelPopupMenuPopup(int line)
{
    // A code of blanks counts as none, matching the trimming in AddKodToAllMashine. Clearing needs
    // no code, so that item is on regardless.
    AddKodItem[size_t(line - 1)]->setEnabled(!text(FuelKodEdit(line)).trimmed().isEmpty());
    ClearKodItem[size_t(line - 1)]->setEnabled(true);
}

void TAddResursBulkMenus::InputProcentNRSP(int kind, bool exclude)
{
    // Profit with exclude false reads SP_PRC_Edit1; with exclude true the percentage is 0 whatever
    // the box holds. FromLabour passes 0 too, since no percentage box is read for it.
    const long double procent =
        exclude || kind == TAddResursBulk::FromLabour
            ? 0
            : TAddResursCalc::ReadNumber(text(kind == TAddResursBulk::Overhead ? "NR_PRC_Edit1" : "SP_PRC_Edit1"));
    TAddResursBulkDialogs dialogs(m_form, &m_dialog);
    TAddResursBulk bulk(m_form, m_dialog.windowTitle(), m_dialog.Aids().pricing);
    const bool overhead = kind == TAddResursBulk::Overhead;
    const QAction* item = kind == TAddResursBulk::FromLabour ? CalcNRSP_For_Trud1
                          : overhead                         ? (exclude ? DeleteProcentNRItem1 : InputProcentNRItem1)
                                                             : (exclude ? DeleteProcentSPItem1 : InputProcentSPItem1);
    // The step takes the item's present caption, so it carries the words the user saw in the menu,
    // including the kind of resource.
    bulk.SetStepName(item->text());
    // On false the editor stays open with its contents as they are.
    if (!bulk.InputProcentNRSP(dialogs, kind, procent, exclude, m_dialog.Kod_Edit1->text()))
        return;
    // Opened again on the same tab, on the stored values.
    const int index = m_dialog.RayonTabControl1->currentIndex();
    // The tab index is used as an index into this list, so tabs and list must keep one order. With
    // no tab chosen (-1) or an index past the end, Rayon and RayonIndex stay unchanged.
    const std::vector<RegionState::sRayon> list = TForm1Rayon(m_form).GetRayonList();
    if (index >= 0 && size_t(index) < list.size()) {
        m_dialog.Rayon = list[size_t(index)];
        m_dialog.RayonIndex = index;
    }
    // Set before reject, which ends the modal run: the caller sees a dialog that was not accepted
    // and learns from NavigateResult why it closed.
    m_dialog.NavigateResult = TAddResursForm::RegionChanged;
    m_dialog.reject();
}

void TAddResursBulkMenus::AddKodToAllMashine(int line)
{
    TAddResursBulk bulk(m_form, m_dialog.windowTitle(), m_dialog.Aids().pricing);
    bulk.SetStepName(AddKodItem[size_t(line - 1)]->text());
    // Only a result of 1 reloads the page; after any other the page is left alone.
    if (bulk.AddKodToAllMashine(line, text(FuelKodEdit(line)).trimmed()) == 1)
        reloadMashine();
}

void TAddResursBulkMenus::ClearKodInAllMashine(int line)
{
    TAddResursBulk bulk(m_form, m_dialog.windowTitle(), m_dialog.Aids().pricing);
    bulk.SetStepName(ClearKodItem[size_t(line - 1)]->text());
    if (bulk.ClearKodInAllMashine(line) == 1)
        reloadMashine();
}

// Reads the norm again by the code in the box and shows its machine part. An empty code or one
// that ParseKod refuses ends it with the page unchanged.
void TAddResursBulkMenus::reloadMashine()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString kod = TAddResursCalc::PrepareKod(m_dialog.Kod_Edit1->text());
    // 'G' stands in when TipNB is empty, as at(0) needs at least one character.
    const char kind = state.Install.TipNB.isEmpty() ? 'G' : state.Install.TipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    if (kod.isEmpty() || !TForm1KodNormativa(m_form).ParseKod(kod, kind, false, parts))
        return;
    // Only Mashine is copied from the shared PositionState, so the other parts of the dialog's
    // Normativ are not replaced.
    if (TForm1Normativ(m_form).ReadNormativ({parts.tip, parts.sbor, parts.tabl, parts.poz}, true) == 1)
        m_dialog.Normativ.Mashine = PartOf<PositionState>(m_form).Normativ.Mashine;
    // Tested first because calling an empty std::function throws. It runs even if the read did not
    // return 1, and then shows the machine data the dialog already had.
    if (LoadMashinePage)
        LoadMashinePage();
}

// The dialog owns the new object as its QObject parent, so the reference is good only while the
// dialog lives and must not be deleted by the caller.
TAddResursBulkMenus& InstallBulkMenus(TAddResursDialog1& dialog, TForm1& form)
{
    return *new TAddResursBulkMenus(dialog, form);
}
