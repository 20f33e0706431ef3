// The work composition of the position editor: the tab "Состав работ" of the
// name pages (shown for у only), Panel3 with SostavRabotMemo1 and its caption
// (on that tab for у, on the unit-rate page for the other letters of the
// group), its loading at each opening and the scope question of the save.

#include "editor/ui/TAddResursDialog1.h"

#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "domain/TSostavText.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1TableNames.h"
#include "positions/ui/TSelectVidSaveSostavRabotDialog1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The widget's layout, a column made for it when it has none.
QLayout& columnOf(QWidget* w)
{
    if (!w->layout())
        new QVBoxLayout(w);
    return *w->layout();
}

} // namespace

// Panel3 is created without a parent; the placeSostavPanel call at the end gives it its first
// page. PageControl1, with its unit-rate page, and PageControl2 must therefore exist before this
// runs.
void TAddResursDialog1::BuildSostavRabot()
{
    Panel3 = new QWidget;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* column = new QVBoxLayout(Panel3);
    column->setContentsMargins(0, 0, 0, 0);
    SostavRabotInfoPanel1 = new QLabel(QStringLiteral("Состав работ (F6):"));
    SostavRabotInfoPanel1->setObjectName(QStringLiteral("SostavRabotInfoPanel1"));
    SostavRabotMemo1 = new QPlainTextEdit;
    SostavRabotMemo1->setObjectName(QStringLiteral("SostavRabotMemo1"));
    column->addWidget(SostavRabotInfoPanel1);
    column->addWidget(SostavRabotMemo1, 1);
    SostavRabotTabSheet1 = new QWidget;
    SostavRabotTabSheet1->setObjectName(QStringLiteral("SostavRabotTabSheet1"));
    PageControl2->addTab(SostavRabotTabSheet1, QStringLiteral("Состав работ"));
    placeSostavPanel(false);
}

void TAddResursDialog1::placeSostavPanel(bool onTab)
{
    // The unit-rate page is looked up by object name, so renaming that page means changing this
    // string and the one in SostavRabotToSave.
    QWidget* page =
        onTab ? SostavRabotTabSheet1 : PageControl1->findChild<QWidget*>(QStringLiteral("EdRaszenkaTabSheet1"));
    // Adding the panel to another page's layout reparents it and takes it out of the old one, so a
    // single memo serves both places and keeps its text.
    if (Panel3->parentWidget() != page)
        columnOf(page).addWidget(Panel3);
    // The tab is hidden rather than removed, so indexOf still finds it at the next call.
    PageControl2->setTabVisible(PageControl2->indexOf(SostavRabotTabSheet1), onTab);
}

void TAddResursDialog1::LoadSostavRabot()
{
    // Cleared before any test, so a letter outside the group or a closed table leaves an empty
    // memo instead of the previous position's text.
    SostavRabotMemo1->clear();
    const QString letter = CodePage::fromOem(Normativ.TIP.left(1));
    const bool groupE = !letter.isEmpty() && WResurs::IsKodGroupE(letter);
    placeSostavPanel(groupE && WResurs::IsKodU(letter));
    SostavRabotInfoPanel1->setText(QStringLiteral("Состав работ (F6):"));
    dbf::Table* sostav = m_state.SOSTAV_Table.get();
    if (groupE && sostav && sostav->Active()) {
        QString text;
        // The result says whose text was found. In edit mode 1 gives the caption for a norm, with
        // a code built from TIP, SBOR, TABL and POZ; other values give the table caption, built
        // without POZ.
        SostavRabotScope = TSostavText::LoadSostavText(*sostav, Normativ.TIP, Normativ.SBOR, Normativ.TABL,
                                                       Kod_Edit1->text().trimmed(), text);
        SostavRabotMemo1->setPlainText(text);
        SostavRabotMemo1->moveCursor(QTextCursor::Start);
        if (EditMode && SostavRabotScope == 1)
            SostavRabotInfoPanel1->setText(QStringLiteral("Состав работ для нормы (расценки) (F6): ") +
                                           TForm1KodNormativa(m_form).MakeKodNormativa(
                                               {Normativ.TIP, Normativ.SBOR, Normativ.TABL, Normativ.POZ}));
        else if (EditMode)
            SostavRabotInfoPanel1->setText(
                QStringLiteral("Состав работ для таблицы (F6): ") +
                TForm1TableNames(m_form).MakeKodTablicy(Normativ.TIP, Normativ.SBOR, Normativ.TABL));
    }
    // SostavRabotToSave takes this flag as the sign of a user's edit, so loading has to end with
    // it down.
    SostavRabotMemo1->document()->setModified(false);
}

bool TAddResursDialog1::SostavRabotToSave() const
{
    const QWidget* page = PageControl1->currentWidget();
    const QString name = page ? page->objectName() : QString();
    return (name == u"EdRaszenkaTabSheet1" || name == u"UkrupnenkaTabSheet1") &&
           SostavRabotMemo1->document()->isModified();
}

// Returns the scope chosen in the dialog, which starts from the given one, or 0 when the user
// cancels.
int TAddResursDialog1::AskSostavRabotScope(int scope)
{
    TSelectVidSaveSostavRabotDialog1 dialog(this);
    dialog.SetVid(scope);
    return dialog.Execute() == QDialog::Accepted ? dialog.GetVid() : 0;
}

void TAddResursDialog1::FocusSostavRabot()
{
    // On the tab the memo is hidden until its page is current, so the page is switched before the
    // focus is moved.
    if (Panel3->parentWidget() == SostavRabotTabSheet1)
        PageControl2->setCurrentWidget(SostavRabotTabSheet1);
    focusIfUsable(SostavRabotMemo1);
}
