/*
 * Handles the main window's items for work composition, determinant and job time, and keeps the
 * card's composition tab filled. The position comes either from the positions table or, on the
 * contents page by identifiers, from the node selected there. ConnectNormAttributeItems binds the
 * items to the handlers, and InstallSostavRabotTab registers the tab and refreshes it when its
 * page is shown.
 */
#include "attributes/ui/NormAttributeItems.h"

#include "attributes/NormLabour.h"
#include "attributes/TSostavRabot.h"
#include "attributes/ui/TJobTimeDialog1.h"
#include "attributes/ui/TOpredEdit1.h"
#include "attributes/ui/TSostOprDialog1.h"
#include "attributes/ui/TSostavRabotDialog1.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/Installation.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "positions/CardTab.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

void SostavRabotItem1Click(TForm1& form, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    PositionState& position = PartOf<PositionState>(form);
    TSostavRabotDialog1 dialog(state.Base, owner);
    dialog.GroupBox1->setTitle(QStringLiteral("Состав работ норматива: ") + position.Normativ.Kod.trimmed());
    // The tables are bound before the position is set. The answer of OpenTables is not used, so
    // the dialog opens even when the correspondence table could not be.
    dialog.OpenTables(state.SOSTAV_Table.get(), state.Install.TipNB);
    dialog.SetPosition({position.Normativ.TIP, position.Normativ.SBOR, position.Normativ.TABL, position.Normativ.POZ},
                       position.Normativ.Kod);
    ui::execDialog(dialog);
}

void OpredItem1Click(TForm1& form, QWidget* owner)
{
    OpenOpredEdit1(form, owner);
}

namespace {

// The page of the contents book by identifiers in KnigaPageControl1.
constexpr int kKnigaIDPage = 1;

// The card's tab "Состав работ": the work composition of the position the
// card shows, filled while the tab is the page shown.
class SostavRabotTab final : public CardTab {
public:
    SostavRabotTab(TForm1& form, TForm1View& view) : m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view)
    {
    }
    // Fills the memo for the record the positions table stands on. Some exits leave the memo as it
    // was (page not shown, table closed, no active tree, a read error), others empty it because
    // there is no position to describe.
    void ShowTab(dbf::Table& positions) override
    {
        if (m_view.activePage(QStringLiteral("PageControl1")) != int(CardPage::SostavRabot) || !positions.Active())
            return;
        const QString memo = QStringLiteral("SostavRabotMemo1");
        if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == kKnigaIDPage) {
            if (!TForm1KnigaTabs::ActiveTree(m_form))
                return;
            // A selected node that is not a norm has no composition, so the previous text must not
            // stay visible.
            if (!TForm1KnigaTabs::SelectedNorma(m_form)) {
                m_view.setText(memo, QString());
                return;
            }
        }
        // With an empty table the key stays empty, and the check of its type below then clears the
        // memo.
        PositionKey key;
        try {
            if (!positions.IsEmpty())
                key = PositionKey(positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
                                  positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString());
        } catch (const dbf::DbfError&) {
            return;
        }
        if (key.tip.isEmpty()) {
            m_view.setText(memo, QString());
            return;
        }
        // A new reader for each fill: on a base of type "4" it opens the correspondence table here
        // and its destructor closes it at the end of the method.
        TSostavRabot reader(m_state.Base);
        reader.OpenTables(m_state.SOSTAV_Table.get(), m_state.Install.TipNB);
        reader.TIP = key.tip;
        // The three parts are brought to the form KeyPart3 gives, because the reader passes
        // collection and table on as they are when it translates nothing.
        reader.SBOR = KeyPart3(key.sbor);
        reader.TABL = KeyPart3(key.tabl);
        reader.POZ = KeyPart3(key.poz);
        reader.NORM = TForm1KodNormativa(m_form).MakeKodNormativa(key);
        m_view.setText(memo, reader.GetSostavText());
    }

private:
    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
};

} // namespace

void InstallSostavRabotTab(TForm1Window& w)
{
    auto tab = std::make_unique<SostavRabotTab>(w.form(), w.view());
    // Taken before the move: ownership passes to the installation, and the lambda below uses this
    // plain pointer, so the tab must live as long as the connection.
    SostavRabotTab* shown = tab.get();
    w.installation().provide<CardTab>(std::move(tab));
    // Showing the tab fills it for the current position.
    QObject::connect(w.PageControl1, &QTabWidget::currentChanged, &w,
                     [&w, &state = PartOf<MainWindowState>(w.form()), shown](int index) {
                         // ShowTab needs an active table behind the reference, hence the check
                         // before dereferencing.
                         if (w.PageControl1->widget(index) == w.SostavRabotMemo1 && state.O_POZ_Table.Active())
                             shown->ShowTab(*state.O_POZ_Table);
                     });
}

// Determines the norm the job time dialog is for. On the page by identifiers the tree supplies
// both key and code; elsewhere the key comes from the current position record and the code is
// built from it. Without a record or an active tree the target comes back empty.
JobTimeTarget JobTimeNorma(TForm1& form, bool knigaIDPage)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    KnigaState& kniga = PartOf<KnigaState>(form);
    JobTimeTarget target;
    if (!knigaIDPage) {
        dbf::Table* t = state.O_POZ_Table.get();
        if (t && t->Active() && !t->Eof()) {
            target.key = PositionKey(t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                                     t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString());
            target.kod = TForm1KodNormativa(form).MakeKodNormativa(target.key);
        }
    } else if (kniga.KnigaID && kniga.KnigaID->IsActive()) {
        QString caption;
        target.kod = kniga.KnigaID->GetSelected(target.key, caption);
    }
    return target;
}

// Decides by the first letter of the type, converted from OEM, whether the item applies. Outside
// the page by identifiers the type is that of the current collection, so no position has to be
// selected; on that page a norm must be. No type means disabled.
bool JobTimeItemEnabled(TForm1& form, bool knigaIDPage)
{
    KnigaState& kniga = PartOf<KnigaState>(form);
    SbornikState& sbornik = PartOf<SbornikState>(form);
    QByteArray tip;
    if (!knigaIDPage) {
        tip = sbornik.CurSbornik.TIP;
    } else if (kniga.KnigaID && kniga.KnigaID->IsActive() && kniga.KnigaID->IsSelectedNorma()) {
        PositionKey key;
        QString caption;
        kniga.KnigaID->GetSelected(key, caption);
        tip = key.tip;
    }
    return !tip.isEmpty() && WResurs::IsKodGroupE(CodePage::fromOem(tip.left(1)));
}

void JobTimeItem1Click(TForm1& form, bool knigaIDPage, int costVariant, QWidget* owner, NormLabour& labour)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const JobTimeTarget target = JobTimeNorma(form, knigaIDPage);
    // The labour is calculated before the dialog exists, from the same target the dialog then
    // receives.
    const long double trud = labour.TrudOfNorma(target.key, target.kod, costVariant);
    const QString folder = state.Base.BaseFolder().withSlash() + QStringLiteral("Zveno/");
    TJobTimeDialog1 dialog(form, owner);
    dialog.SetNorma(target.kod, target.key, folder, trud);
    ui::execDialog(dialog);
}

// Called once the window's actions exist, since items are looked up by name. The lambdas hold
// form, window and labour by reference, so labour has to outlive these connections.
void ConnectNormAttributeItems(TForm1Window& w, NormLabour& labour)
{
    TForm1& form = w.form();
    MainWindowState& state = PartOf<MainWindowState>(form);
    w.registerLongLivedDialog("TSostOprDialog1", &CreateSostOprDialog1);
    w.connectItem(QStringLiteral("SostavRabotItem1"), [&form, &w] { SostavRabotItem1Click(form, &w); });
    // The editor's changes are commands of their own: it opens once the
    // item's own step has closed.
    w.connectItem(QStringLiteral("OpredItem1"),
                  [&form, &w] { QTimer::singleShot(0, &w, [&form, &w] { OpredItem1Click(form, &w); }); });
    if (QAction* item = w.action(QStringLiteral("SostavRabotItem1")))
        item->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
    // Its writes are commands of their own, after the item's step has closed.
    w.connectWritingItem(QStringLiteral("JobTimeItem1"), [&form, &w, &labour] {
        // The page and the cost variant are read when the timer fires, not at the click. An
        // unselected combo box, index -1, counts as variant 0. The window is the timer's context,
        // so the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, &w, [&form, &w, &labour] {
            JobTimeItem1Click(form, w.activePage(QStringLiteral("KnigaPageControl1")) == kKnigaIDPage,
                              std::max(0, w.view().itemIndex(QStringLiteral("Cena_ComboBox1"))), &w, labour);
        });
    });
    QAction* menu = w.action(QStringLiteral("SpravochnikiItem1"));
    QAction* jobTime = w.action(QStringLiteral("JobTimeItem1"));
    // The item's state is worked out anew each time the menu is about to open, so changes of page
    // or selection need not update it. Without the menu or the action nothing is connected.
    if (menu && menu->menu() && jobTime)
        QObject::connect(menu->menu(), &QMenu::aboutToShow, jobTime, [&form, &state, &w, jobTime] {
            jobTime->setEnabled(
                state.O_POZ_Table.Active() &&
                JobTimeItemEnabled(form, w.activePage(QStringLiteral("KnigaPageControl1")) == kKnigaIDPage));
        });
}
