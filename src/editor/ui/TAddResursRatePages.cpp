// The unit-rate, enlarged-norm and labour pages of the position editor, the
// overhead and profit pairs, the expected C1 and the price block.

#include "core/ui/BoxName.h"
#include "editor/ui/PositionEditorBinder.h"
#include "editor/ui/TAddResursDialog1.h"
#include "editor/ui/TAddResursMaterialPage.h"
#include "ground/CalcState.h"
#include "ground/CopyPasteState.h"
#include "ground/EditorState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "core/ClGetKod.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "editor/NormAttributes.h"
#include "editor/Pricing.h"
#include "editor/TAddResursCalc.h"
#include "editor/TAddResursCostCalc.h"
#include "editor/ui/TAddResursMashinePage.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PositionServices.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

namespace {

// Names the control and hands the same pointer back, so creation, naming and assignment fit in one
// expression. The names matter beyond display: pages and the overhead and profit controls are
// found again through findChild by object name.
template <class W> W* cpNamed(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
QLabel* cpLabel(const char* name, const QString& text, const QString& hint = {})
{
    auto* l = cpNamed(new QLabel(text), name);
    l->setToolTip(hint);
    return l;
}
// A checkable "%" button; its checked state says that the percentage is the typed value of the
// pair and the amount follows from it.
QToolButton* cpToggle(const char* name)
{
    auto* b = cpNamed(new QToolButton, name);
    b->setText(QStringLiteral("%"));
    b->setCheckable(true);
    return b;
}

// A money amount: at least two decimals, empty below 1e-8.
QString cpShortText(long double v)
{
    // The comparison uses the absolute value, so a negative amount is still shown; only values
    // next to zero become blank. For example 0.000000001 gives an empty box and -5 gives a text.
    return std::fabs(double(v)) < 1e-8 ? QString() : TForm1Texts::FloatToStr2(v);
}

// Both conditions must hold: the base is one that IsGesn accepts and its subtype, with surrounding
// blanks removed, is exactly "1". The result goes into the model's context through refreshContext.
bool cpGesnSubType1(const TForm1& form)
{
    const MainWindowState& state = PartOf<MainWindowState>(form);
    return WNormBaseInfo::IsGesn(state.Install.TipNB) && state.Install.SubTypeNB.trimmed() == u"1";
}

} // namespace

// Creates the controls of Costs, places them on pages that already exist and connects them. It
// needs Pages filled beforehand, because it moves some of those controls and hangs the menu on its
// code label. It is meant for a single run per dialog: a second one would create the controls and
// connections again.
void TAddResursDialog1::BuildRatePages()
{
    TAddResursRatePages& c = Costs;
    // Gives null when the page control has no child of that name; the block that lays out that
    // page is then skipped.
    auto page = [this](const char* name) { return PageControl1->findChild<QWidget*>(QLatin1String(name)); };

    // "ЕР": the mass's unit and name beside the other values of the page.
    c.MassaEdIzmLabel1 = cpLabel("MassaEdIzmLabel1", QStringLiteral("Ед. изм. массы:"));
    c.MassaEdIzmComboBox1 = cpNamed(new QComboBox, "MassaEdIzmComboBox1");
    // The empty first item stands for "no unit". LoadEdRaszenkaPage selects by exact,
    // case-sensitive text, so these strings have to stay identical to the names that
    // WEdIzm::GetEdIzmName returns.
    c.MassaEdIzmComboBox1->addItems({QString(), QStringLiteral("кг"), QStringLiteral("т")});
    c.MassaNameLabel1 = cpLabel("MassaNameLabel1", QStringLiteral("Наим. массы:"));
    c.MassaNameEdit1 = cpNamed(new QLineEdit, "MassaNameEdit1");
    if (Pages.MassaPanel1) {
        QLayout* l = Pages.MassaPanel1->layout();
        // The other costs belong on "Укр.".
        for (int i = 0; i < 4; ++i)
            if (Pages.PR_Edit[i]) {
                // removeWidget only takes the control out of the layout; its parent stays the
                // same. The label and box therefore live on until the grid of "Укр." takes them
                // over further down.
                l->removeWidget(Pages.PR_Label[i]);
                l->removeWidget(Pages.PR_Edit[i]);
            }
        for (QWidget* w : std::initializer_list<QWidget*>{c.MassaEdIzmLabel1, c.MassaEdIzmComboBox1, c.MassaNameLabel1,
                                                          c.MassaNameEdit1})
            l->addWidget(w);
    }

    // "Укр.".
    if (QWidget* p = page("UkrupnenkaTabSheet1")) {
        auto* fields = new QWidget;
        auto* g = new QGridLayout(fields);
        const QString unit = TForm1PositionServices(m_form).GetMoneyUnit();
        // Builds one amount and percentage row and stores the new controls through the reference
        // parameters, so the same code fills the overhead and the profit members of Costs. The row
        // gets its own panel with its own box layout, which keeps its widths independent of the
        // grid columns used by the rows below.
        auto pair = [&](QWidget*& panel, const char* panelName, QLabel*& caption, const char* captionName,
                        const QString& captionText, QLineEdit*& amount, const char* amountName, QLineEdit*& prc,
                        const char* prcName, QToolButton*& button, const char* buttonName, QLabel*& kLabel,
                        const char* kLabelName, const QString& kHint, QLineEdit*& koeff, const char* koeffName,
                        int row) {
            panel = cpNamed(new QWidget, panelName);
            auto* h = new QHBoxLayout(panel);
            h->setContentsMargins(0, 0, 0, 0);
            caption = cpLabel(captionName, captionText);
            amount = cpNamed(new QLineEdit, amountName);
            prc = cpNamed(new QLineEdit, prcName);
            button = cpToggle(buttonName);
            kLabel = cpLabel(kLabelName, QStringLiteral("Коэф-т:"), kHint);
            koeff = cpNamed(new QLineEdit, koeffName);
            QString named = captionText;
            // Cuts the caption down to its first word for screen readers: "НР (x):" becomes "НР",
            // and the box is announced as "% НР". A caption without a blank is kept whole by
            // left(-1), which is why the colon is removed as well.
            named = named.left(named.indexOf(u' ')).remove(u':');
            prc->setAccessibleName(QStringLiteral("% ") + named);
            for (QWidget* w : std::initializer_list<QWidget*>{caption, amount, prc, button, kLabel, koeff})
                h->addWidget(w);
            g->addWidget(panel, row, 0, 1, 4);
        };
        pair(c.Panel9, "Panel9", c.NRLabel1, "NRLabel1", QStringLiteral("НР (%1):").arg(unit), c.UkrNREdit1,
             "UkrNREdit1", c.UkrNR_PRC_Edit1, "UkrNR_PRC_Edit1", c.UkrProcentNRButton1, "UkrProcentNRButton1", c.Label4,
             "Label4", QStringLiteral("Коэффициент к НР для текущего уровня цен "), c.UkrKoeffNREdit1,
             "UkrKoeffNREdit1", 0);
        pair(c.Panel10, "Panel10", c.SPLabel1, "SPLabel1", QStringLiteral("СП (%1):").arg(unit), c.UkrSPEdit1,
             "UkrSPEdit1", c.UkrSP_PRC_Edit1, "UkrSP_PRC_Edit1", c.UkrProcentSPButton1, "UkrProcentSPButton1", c.Label5,
             "Label5", QStringLiteral("Коэффициент к СП для текущего уровня цен "), c.UkrKoeffSPEdit1,
             "UkrKoeffSPEdit1", 1);
        c.Label9 = cpLabel("Label9", QStringLiteral("Прочие лимитированные затраты:"));
        c.LimitZatratEdit1 = cpNamed(new QLineEdit, "LimitZatratEdit1");
        c.LimitZatratPrcEdit1 = cpNamed(new QLineEdit, "LimitZatratPrcEdit1");
        // This toggle and the percentage box beside it are filled on loading like the others, but
        // LoadUkrupnenkaPage keeps both hidden, so the user sees the amount alone.
        c.ProcentLimitZatratButton1 = cpToggle("ProcentLimitZatratButton1");
        g->addWidget(c.Label9, 2, 0);
        g->addWidget(c.LimitZatratEdit1, 2, 1);
        g->addWidget(c.LimitZatratPrcEdit1, 2, 2);
        g->addWidget(c.ProcentLimitZatratButton1, 2, 3);
        c.Label10 = cpLabel("Label10", QStringLiteral("Стоимость оборудования:"));
        c.OborudEdit1 = cpNamed(new QLineEdit, "OborudEdit1");
        c.Label11 = cpLabel("Label11", QStringLiteral("Прямые затраты без стоимости оборудования:"));
        c.C1NoOborud_Edit1 = cpNamed(new QLineEdit, "C1NoOborud_Edit1");
        c.Label12 = cpLabel("Label12", QStringLiteral("Коэфф-т перехода от массы нетто к массе брутто:"));
        c.K_MAS_N_B_Edit1 = cpNamed(new QLineEdit, "K_MAS_N_B_Edit1");
        c.Vkl_NR_SPCheckBox1 =
            cpNamed(new QCheckBox(QStringLiteral("НР и СП включены в прямые затраты")), "Vkl_NR_SPCheckBox1");
        g->addWidget(c.Label10, 3, 0);
        g->addWidget(c.OborudEdit1, 3, 1);
        g->addWidget(c.Label11, 4, 0);
        g->addWidget(c.C1NoOborud_Edit1, 4, 1);
        g->addWidget(c.Label12, 5, 0);
        g->addWidget(c.K_MAS_N_B_Edit1, 5, 1);
        g->addWidget(c.Vkl_NR_SPCheckBox1, 6, 0, 1, 2);
        static const char16_t* kPrCaptions[] = {u"Прочие С3:", u"Прочие С4:", u"Прочие С5:", u"Вспом. С5:"};
        for (int i = 0; i < 4; ++i)
            if (Pages.PR_Edit[i]) {
                // The boxes taken off the mass panel get captions that suit this page. They occupy
                // rows 7 to 10, directly below the check box in row 6; a new row above them means
                // shifting this offset too.
                Pages.PR_Label[i]->setText(QString::fromUtf16(kPrCaptions[i]));
                g->addWidget(Pages.PR_Label[i], 7 + i, 0);
                g->addWidget(Pages.PR_Edit[i], 7 + i, 1);
            }
        // The fields go in front of whatever the page already holds and take the stretch, so the
        // existing controls keep their place after them.
        if (auto* h = qobject_cast<QBoxLayout*>(p->layout()))
            h->insertWidget(0, fields, 1);
        else
            (new QHBoxLayout(p))->addWidget(fields);
    }

    // "ЗТ".
    if (QWidget* p = page("ZatratyTrudaTabSheet1")) {
        // The grid is created without a parent; insertLayout or setLayout below hands it and its
        // controls over to the page.
        auto* g = new QGridLayout;
        c.TarifKoeffLabel1 = cpLabel("TarifKoeffLabel1", QStringLiteral("Тарифный коэффициент:"));
        c.TarifKoeffEdit1 = cpNamed(new QLineEdit, "TarifKoeffEdit1");
        c.RazryadLabel1 = cpLabel("RazryadLabel1", QStringLiteral("Разряд:"));
        c.RazryadEdit1 = cpNamed(new QLineEdit, "RazryadEdit1");
        g->addWidget(c.TarifKoeffLabel1, 0, 0);
        g->addWidget(c.TarifKoeffEdit1, 0, 1);
        g->addWidget(c.RazryadLabel1, 1, 0);
        g->addWidget(c.RazryadEdit1, 1, 1);
        if (auto* box = qobject_cast<QBoxLayout*>(p->layout()))
            box->insertLayout(0, g);
        else if (!p->layout())
            p->setLayout(g);
    }

    // Machines: overhead and profit.
    auto nrSp = [&](QWidget* panel, QLabel*& caption, const char* captionName, const QString& captionText,
                    QLineEdit*& amount, const char* amountName, const QString& amountHint, QLineEdit*& prc,
                    const char* prcName, const QString& prcHint, QToolButton*& button, const char* buttonName) {
        // The machines page may have laid the pair out already: its controls are used then.
        if (panel && panel->layout()) {
            // Reuse counts only if all four controls are found by name. If one is missing, the
            // pointers set here are overwritten by a complete new set below, so a pair is never a
            // mixture of found and new controls.
            caption = panel->findChild<QLabel*>(QLatin1String(captionName));
            amount = panel->findChild<QLineEdit*>(QLatin1String(amountName));
            prc = panel->findChild<QLineEdit*>(QLatin1String(prcName));
            button = panel->findChild<QToolButton*>(QLatin1String(buttonName));
            if (caption && amount && prc && button)
                return;
        }
        // Set as soon as either pair is created here. It decides two later steps: whether the
        // toggles are connected at the end of this method and whether LoadRatePages fills the
        // boxes for kind 'x'. When the machines page supplied both pairs, neither step is done
        // here.
        Costs.OwnNrSp = true;
        caption = cpLabel(captionName, captionText);
        amount = cpNamed(new QLineEdit, amountName);
        amount->setToolTip(amountHint);
        prc = cpNamed(new QLineEdit, prcName);
        prc->setToolTip(prcHint);
        button = cpToggle(buttonName);
        // Without a panel the controls exist but are not laid out. They are still assigned,
        // because the connections and the loading code use them without testing for null.
        if (!panel)
            return;
        auto* h = new QHBoxLayout(panel);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{caption, amount, prc, button})
            h->addWidget(w);
    };
    const QString unit = TForm1PositionServices(m_form).GetMoneyUnit();
    nrSp(Pages.NR_Panel1, c.NR_Label1, "NR_Label1", QStringLiteral("НР:"), c.NR_Edit1, "NR_Edit1",
         QStringLiteral("НР, ") + unit, c.NR_PRC_Edit1, "NR_PRC_Edit1", QStringLiteral("% НР"), c.ProcentNRButton1,
         "ProcentNRButton1");
    nrSp(Pages.SP_Panel1, c.SP_Label1, "SP_Label1", QStringLiteral("СП:"), c.SP_Edit1, "SP_Edit1",
         QStringLiteral("СП, ") + unit, c.SP_PRC_Edit1, "SP_PRC_Edit1", QStringLiteral("% СП"), c.ProcentSPButton1,
         "ProcentSPButton1");

    // The menu of "Код:".
    c.CopyPopupMenu1 = cpNamed(new QMenu(this), "CopyPopupMenu1");
    c.CopyCenaItem1 = cpNamed(c.CopyPopupMenu1->addAction(QStringLiteral("Копировать цены")), "CopyCenaItem1");
    c.PasteCenaItem1 = cpNamed(c.CopyPopupMenu1->addAction(QStringLiteral("Вставить цены")), "PasteCenaItem1");
    connect(c.CopyCenaItem1, &QAction::triggered, this, [this] { CopyCenaItem1Click(); });
    connect(c.PasteCenaItem1, &QAction::triggered, this, [this] { PasteCenaItem1Click(); });
    if (QLabel* kod = Pages.KodLabel1) {
        // With this policy Qt emits customContextMenuRequested on a right click instead of
        // handling the menu itself; the handler then refreshes the paste item before the menu
        // appears.
        kod->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(kod, &QWidget::customContextMenuRequested, this, [this, kod](const QPoint& at) {
            CopyPopupMenu1Popup();
            Costs.CopyPopupMenu1->popup(kod->mapToGlobal(at));
        });
    }

    // The rules run in the model; the toggles' clicks run theirs.
    for (auto [button, pair] : {std::pair{c.UkrProcentNRButton1, &PositionEditorModel::kUkrNR},
                                std::pair{c.UkrProcentSPButton1, &PositionEditorModel::kUkrSP}})
        if (button)
            connect(button, &QToolButton::clicked, this, [this, button, pair] { toggleRule(*pair, button); });
    // The machines' toggles laid out here: down, the percentage is typed and the amount computed.
    if (Costs.OwnNrSp) {
        // These buttons are connected to toggled, while those of "Укр." use clicked. toggled also
        // fires when code changes the state, so setChecked in LoadRatePages runs the rule by
        // itself. clicked needs a user's click, so LoadUkrupnenkaPage has to call its two click
        // methods explicitly. Changing either signal means changing the matching loader.
        for (auto [button, pair] : {std::pair{c.ProcentNRButton1, &PositionEditorModel::kNR},
                                    std::pair{c.ProcentSPButton1, &PositionEditorModel::kSP}})
            connect(button, &QToolButton::toggled, this, [this, button, pair] { toggleRule(*pair, button); });
    }
    connect(Pages.C1_Button1, &QPushButton::clicked, this, [this] { C1_Button1Click(); });
}

// Chooses the loader from the kind of the position, which is looked up from the first letter of
// the prepared code. Kinds 'e' and 'z' share one page, 'u' and 't' another; the kind is passed on
// because the table or the visible controls depend on it. For other kinds no boxes are filled
// here.
void TAddResursDialog1::LoadRatePages()
{
    // Dropped before the first box is filled and left down on return.
    Model.CanRecalc = false;
    const QString letter = TAddResursCalc::PrepareKod(Kod_Edit1->text()).left(1);
    // The letter is converted to the ANSI code page for the lookup. With no library loaded or an
    // empty code the kind stays empty, which ends in '\0' below and loads nothing.
    const QByteArray kind =
        m_state.CommonDll && !letter.isEmpty() ? m_state.CommonDll->TIP_fail(CodePage::toAnsi(letter)) : QByteArray();
    // Only an answer of exactly one byte counts as a kind; a longer one is treated like no answer.
    const char k = kind.size() == 1 ? kind[0] : '\0';
    if (k == 'e' || k == 'z')
        LoadEdRaszenkaPage(QString(QLatin1Char(k)));
    else if (k == 'u' || k == 't')
        LoadUkrupnenkaPage(QString(QLatin1Char(k)));
    else if (k == 'l')
        LoadZatratyTrudaPage();
    else if (k == 'x' && Costs.OwnNrSp) {
        const PositionRecords::stNormativ::stMashine& m = Normativ.Mashine;
        Costs.NR_Edit1->setText(cpShortText(m.NR_X));
        Costs.NR_PRC_Edit1->setText(TAddResursCalc::LongFormat(m.NR_PRC_X));
        // The percentage mode is derived from the stored amount: with an amount of 0 and a
        // percentage of 95 the toggle goes down, with an amount of 120 it stays up. It is set
        // after both texts because a change of state runs toggleRule immediately.
        Costs.ProcentNRButton1->setChecked(m.NR_X <= 1e-10L);
        Costs.SP_Edit1->setText(cpShortText(m.SP_X));
        Costs.SP_PRC_Edit1->setText(TAddResursCalc::LongFormat(m.SP_PRC_X));
        Costs.ProcentSPButton1->setChecked(m.SP_X <= 1e-10L);
    }
}

// Belongs after LoadRatePages. The order inside matters: the checks run first with the loading
// flag up, then the contents of the boxes are marked as loaded, so that anything the checks
// changed counts as found and not as the user's edit.
void TAddResursDialog1::RecalcRatePages()
{
    // The checks of the loaded values; amounts are not recomputed from their
    // percentages, so opening and accepting changes nothing.
    {
        // The rollback restores the previous value at the end of this block on every way out, an
        // exception included, so later edits of C2 are not mistaken for loading. C2_Edit1Change
        // passes the flag on to the model.
        const QScopedValueRollback loading(m_loadingCosts, true);
        C2_Edit1Change();
    }
    // What the boxes show now is what the user found.
    Model.MarkLoaded(PositionEditorModel::RateFields());
}

// Copies what the model needs to know about the base, the region's prices and the dialog's
// percentages into its context. The calculations below call it first, since these values belong to
// the form and the dialog and the model would otherwise work with an older state. The callbacks
// set in prepareModel are left alone.
void TAddResursDialog1::refreshContext()
{
    PositionEditorModel::Context& c = Model.context;
    c.baseType = m_state.Install.TipNB;
    c.gesnSubType1 = cpGesnSubType1(m_form);
    c.moneyUnit = TForm1PositionServices(m_form).GetMoneyUnit();
    c.n11 = ResursPrc1;
    c.n17 = ResursPrc2;
    c.currentPrices = TForm1Rayon(m_form).IsRayonBaseSet();
}

// Readies the model for a position: loaded marks are dropped, the context is filled, the callbacks
// are set and the opening state is recorded. The callbacks capture this dialog, so the model must
// not call them after the dialog is gone.
void TAddResursDialog1::prepareModel()
{
    Model.CanRecalc = false;
    Model.ForgetLoaded();
    refreshContext();
    PositionEditorModel::Context& c = Model.context;
    c.refresh = [this] { refreshContext(); };
    c.tarifZ0 = [this] { return m_ports.pricing.GetCenaTarifZ0_0001(); };
    // Turns the success flag and output parameter of CalcUkrupnenka into an optional. An empty
    // result means the calculation failed; a successful one may well return 0, so the two must not
    // be merged.
    c.ukrupnenka = [this]() -> std::optional<long double> {
        long double c1 = 0;
        if (!CalcUkrupnenka(c1))
            return std::nullopt;
        return c1;
    };
    c.keiByName = [this](const QString& name) { return GetKeiByName(name); };
    // Asks the binders in order and takes the name of the first box found; if none has the box,
    // the internal name itself is returned, so a message still has something to show.
    c.boxName = [this](const QString& name) {
        for (const PositionEditorBinder* b : Binders)
            if (const QWidget* box = b->Box(name))
                return BoxName(box);
        return name;
    };
    // The state at opening is kept separately from the values being edited.
    Model.opening.editMode = EditMode;
    Model.opening.normativ = Normativ;
}

// Writes the button's state into the model before running the pair's rule, so the rule works with
// the new position of the toggle. If the widget is null or not a button, the rule runs with the
// state the model already holds.
void TAddResursDialog1::toggleRule(const PositionEditorModel::Pair& pair, const QWidget* button)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(button))
        Model.SetDown(QLatin1String(pair.toggle), b->isChecked());
    Model.Toggle(pair);
}

void TAddResursDialog1::LoadEdRaszenkaPage(const QString& kind)
{
    dbf::Table* t = TForm1Normativ(m_form).PriceTable(kind == u"z" ? 'z' : 'e');
    const PositionRecords::stNormativ::stEdRaszenka& e = Normativ.EdRaszenka;
    // Whether a box can be edited depends on the column being present in the price table, not on
    // the record: a missing table or column disables the box, yet the record's text is still
    // shown.
    const bool hasName = t && t->FindField("MAS_NAIM");
    Costs.MassaNameEdit1->setEnabled(hasName);
    Costs.MassaNameLabel1->setEnabled(hasName);
    Costs.MassaNameEdit1->setText(e.MAS_NAIM);
    // Outside bases of kind "M" (where it holds X) the first extra value is the mass.
    if (!WNormBaseInfo::IsMtsn(m_state.Install.TipNB)) {
        const bool hasMass = t && t->FindField("MAS");
        X_Edit1->setEnabled(hasMass);
        Pages.X_Label1->setEnabled(hasMass);
        X_Edit1->setText(e.MAS);
    }
    // Both "!" and a blank code mean that no unit is given and lead to the empty item of the list.
    // Any other code is converted to the OEM code page and looked up in the unit table.
    const QString unit = e.MAS_KEI.trimmed() == u"!" || e.MAS_KEI.trimmed().isEmpty()
                             ? QString()
                             : WEdIzm::GetEdIzmName(m_state.ED_IZM_Table.get(), CodePage::toOem(e.MAS_KEI)).trimmed();
    // Going through -1 makes the following selection a real change, so the box emits its signal
    // even if the same unit was selected before. A unit name that is not in the list leaves the
    // box without a selection, because findText returns -1.
    Costs.MassaEdIzmComboBox1->setCurrentIndex(-1);
    Costs.MassaEdIzmComboBox1->setCurrentIndex(
        Costs.MassaEdIzmComboBox1->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TAddResursDialog1::LoadUkrupnenkaPage(const QString& kind)
{
    const PositionRecords::stNormativ::stEdRaszenka& e = Normativ.EdRaszenka;
    TAddResursRatePages& c = Costs;
    // A stored coefficient below -0.999 is treated as not given and shown as the neutral "1.0": -1
    // gives "1.0", while 1.15 and also 0 are shown as they are.
    auto koeff = [](long double k) { return k < -0.999L ? QStringLiteral("1.0") : TAddResursCalc::LongFormat(k); };
    c.UkrNREdit1->setText(cpShortText(e.NR_R));
    c.UkrNR_PRC_Edit1->setText(TAddResursCalc::LongFormat(e.NR_PRC_R));
    c.UkrKoeffNREdit1->setText(koeff(e.NR_KF_R));
    // A stored amount above the threshold leaves the toggle up and the amount in charge; zero or
    // less puts it down so that the percentage is. This setChecked does not run the rule, since
    // the button is connected to clicked.
    c.UkrProcentNRButton1->setChecked(e.NR_R <= 1e-10L);
    c.UkrSPEdit1->setText(cpShortText(e.SP_R));
    c.UkrSP_PRC_Edit1->setText(TAddResursCalc::LongFormat(e.SP_PRC_R));
    c.UkrKoeffSPEdit1->setText(koeff(e.SP_KF_R));
    c.UkrProcentSPButton1->setChecked(e.SP_R <= 1e-10L);
    c.LimitZatratEdit1->setText(cpShortText(e.PR_R));
    c.LimitZatratPrcEdit1->setText(TAddResursCalc::LongFormat(e.PR_PRC_R));
    c.ProcentLimitZatratButton1->setChecked(e.PR_R <= 1e-10L);
    c.OborudEdit1->setText(TAddResursCalc::LongFormat(e.OBORUD_R));
    c.C1NoOborud_Edit1->setText(TAddResursCalc::LongFormat(e.C1NOOB_R));
    c.Vkl_NR_SPCheckBox1->setChecked(e.VKL_NR_SP);
    c.K_MAS_N_B_Edit1->setText(TAddResursCalc::LongFormat(e.K_MAS_N_B));
    // Runs the rules of both pairs by hand, after the texts and toggles are in place, so that they
    // start from the loaded values.
    UkrProcentNRButton1Click();
    UkrProcentSPButton1Click();

    const bool u = kind == u"u", t = kind == u"t";
    // These controls are shown for kind 'u' only. The null test is for the controls from Pages,
    // which need not exist.
    for (QWidget* w : std::initializer_list<QWidget*>{
             c.Label4, c.UkrKoeffNREdit1, c.Label5, c.UkrKoeffSPEdit1, c.Label9, c.LimitZatratEdit1, c.Label10,
             c.OborudEdit1, c.Label11, c.C1NoOborud_Edit1, Pages.PR_Label[0], Pages.PR_Edit[0], Pages.PR_Label[1],
             Pages.PR_Edit[1], Pages.PR_Label[2], Pages.PR_Edit[2], Pages.PR_Label[3], Pages.PR_Edit[3]})
        if (w)
            w->setVisible(u);
    c.LimitZatratPrcEdit1->setVisible(false);
    c.ProcentLimitZatratButton1->setVisible(false);
    // The three side dialogs are offered for kind 'u' and only when the base type is exactly "G"
    // or "M".
    const bool sideTables = u && (m_state.Install.TipNB == u"G" || m_state.Install.TipNB == u"M");
    for (QWidget* w : std::initializer_list<QWidget*>{Pages.ProchieResursButton1, Pages.LimitZatratButton1,
                                                      Pages.TechPokazatelButton1})
        if (w)
            w->setVisible(sideTables);
    // Without the attributes service normAttributes returns null and a click would do nothing, so
    // the buttons are shown disabled.
    for (QPushButton* b : {Pages.ProchieResursButton1, Pages.LimitZatratButton1, Pages.TechPokazatelButton1})
        if (b)
            b->setEnabled(m_aids.attributes != nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{c.Label12, c.K_MAS_N_B_Edit1, c.Vkl_NR_SPCheckBox1})
        w->setVisible(t);
}

void TAddResursDialog1::LoadZatratyTrudaPage()
{
    dbf::Table* t = TForm1Normativ(m_form).PriceTable('l');
    const PositionRecords::stNormativ::stZatratyTruda& z = Normativ.ZatratyTruda;
    // The coefficient's column belongs to a region: its name is built for the current region from
    // the pattern "K2_R". The same table can therefore allow editing in one region and not in
    // another.
    const bool hasK2 =
        t && t->FindField(QLatin1String(prices::RegionFieldName(PartOf<RegionState>(m_form).CurRayon, "K2_R")));
    Costs.TarifKoeffEdit1->setEnabled(hasK2);
    Costs.TarifKoeffLabel1->setEnabled(hasK2);
    Costs.TarifKoeffEdit1->setText(std::fabs(double(z.K2_R)) >= 1e-8 ? TAddResursCalc::LongFormat(z.K2_R) : QString());
    const bool hasRazryad = t && t->FindField("RAZRYAD");
    Costs.RazryadEdit1->setEnabled(hasRazryad);
    Costs.RazryadLabel1->setEnabled(hasRazryad);
    // Unlike the coefficient above, which keeps its text in a disabled box, this value is shown
    // only if the table has the column.
    Costs.RazryadEdit1->setText(hasRazryad ? z.RAZRYAD.trimmed() : QString());
}

long double TAddResursDialog1::CalcC6()
{
    refreshContext();
    return Model.ExpectedC6();
}

// Also called by RecalcRatePages during loading; the flag tells the model which of the two cases
// it is.
void TAddResursDialog1::C2_Edit1Change()
{
    refreshContext();
    Model.C2Change(m_loadingCosts);
}

void TAddResursDialog1::NR_PRC_Edit1Change()
{
    Model.RunRule(QStringLiteral("NR_PRC_Edit1"));
}

void TAddResursDialog1::SP_PRC_Edit1Change()
{
    Model.RunRule(QStringLiteral("SP_PRC_Edit1"));
}

void TAddResursDialog1::NR_Edit1Change()
{
    Model.RunRule(QStringLiteral("NR_Edit1"));
}

void TAddResursDialog1::SP_Edit1Change()
{
    Model.RunRule(QStringLiteral("SP_Edit1"));
}

// Goes straight to the conversion of percentage into amount, whereas the handlers of the machines'
// boxes run a rule chosen by the box's name.
void TAddResursDialog1::UkrNR_PRC_Edit1Change()
{
    Model.UkrPercentToAmount(PositionEditorModel::kUkrNR);
}

void TAddResursDialog1::UkrSP_PRC_Edit1Change()
{
    Model.UkrPercentToAmount(PositionEditorModel::kUkrSP);
}

void TAddResursDialog1::UkrProcentNRButton1Click()
{
    toggleRule(PositionEditorModel::kUkrNR, Costs.UkrProcentNRButton1);
}

void TAddResursDialog1::UkrProcentSPButton1Click()
{
    toggleRule(PositionEditorModel::kUkrSP, Costs.UkrProcentSPButton1);
}

// Empty when the model can give no expected value; C1_Button1Click then ends without asking.
std::optional<long double> TAddResursDialog1::CalcC1()
{
    refreshContext();
    return Model.ExpectedC1();
}

void TAddResursDialog1::C1_Edit1Change()
{
    Model.CheckC1();
}

void TAddResursDialog1::C1_Button1Click()
{
    // In the mandatory-attributes mode a material's transport costs follow its calculation first.
    if (MandatoryMode && MaterialPage && PageControl1->currentWidget() &&
        PageControl1->currentWidget()->objectName() == QStringLiteral("MaterialTabSheet1"))
        MaterialPage->ApplyTransportCalc();
    // Computed after the transport costs have been applied and before the question, so the user
    // confirms a value that already exists. It is not recomputed after the answer.
    const std::optional<long double> expected = CalcC1();
    if (!expected)
        return;
    // The question is made from the button's tool tip, so a change of that tip changes this text
    // as well. No and Cancel both leave C1 as it was, but transport costs applied above stay
    // applied.
    if (ui::messageBox(QStringLiteral("Рассчитать: ") + Pages.C1_Button1->toolTip().trimmed() + u'?', windowTitle(),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    Model.Edit(QStringLiteral("C1_Edit1"), TForm1Texts::FloatToStr2(*expected));
}

void TAddResursDialog1::TarifKoeffEdit1Change()
{
    Model.TarifKoeffChange();
}

// Common entry of the three side dialogs: returns the service and fills the key from the code now
// in the box. Null comes back if the service or the library is absent or the code cannot be split;
// the key is then untouched, so callers must test the pointer before using it.
NormAttributes* TAddResursDialog1::normAttributes(PositionKey& key) const
{
    NormAttributes* attributes = m_aids.attributes;
    if (!attributes || !m_state.CommonDll)
        return nullptr;
    ClGetKod::Parts parts;
    // The first character of the base type, or '\0' for an empty type, since at(0) requires a
    // non-empty string.
    const char baseKind = m_state.Install.TipNB.isEmpty() ? '\0' : m_state.Install.TipNB.at(0).toLatin1();
    if (!ClGetKod(*m_state.CommonDll, m_state.Install.TipNB)
             .SplitKod(TAddResursCalc::PrepareKod(Kod_Edit1->text()), baseKind, false, parts))
        return nullptr;
    key = PositionKey(parts.tip, parts.sbor, parts.tabl, parts.poz);
    return attributes;
}

void TAddResursDialog1::LimitZatratButton1Click()
{
    PositionKey key;
    NormAttributes* attributes = normAttributes(key);
    if (!attributes)
        return;
    // The dialog receives the position being edited and, separately, the selected positions
    // converted to keys; the list may be empty.
    QList<PositionKey> selected;
    for (const CopyPasteState::stTSTP_ID& id : SelectedPositions)
        selected.append(PositionKey(id.TIP, id.SBOR, id.TABL, id.POZ));
    attributes->LimitZatratDialog(key, selected, !PartOf<CalcState>(m_form).CalcParams.BaseTL);
}

void TAddResursDialog1::TechPokazatelButton1Click()
{
    PositionKey key;
    if (NormAttributes* attributes = normAttributes(key))
        attributes->TechPokazatelDialog(key, TForm1Rayon(m_form).IsRayonBaseSet());
}

void TAddResursDialog1::ProchieResursButton1Click()
{
    PositionKey key;
    if (NormAttributes* attributes = normAttributes(key))
        attributes->ProchieResursDialog(key);
}

// Calculates an enlarged norm from the values held in the model and writes the results back there,
// marking overhead and profit that disagree. The model reaches it through the callback set in
// prepareModel. On failure it returns false with c1 at 0 and without changing boxes or marks.
bool TAddResursDialog1::CalcUkrupnenka(long double& c1)
{
    c1 = 0;
    if (!m_state.CommonDll)
        return false;
    ClGetKod::Parts parts;
    const char baseKind = m_state.Install.TipNB.isEmpty() ? '\0' : m_state.Install.TipNB.at(0).toLatin1();
    // The code is read from the model here, while normAttributes reads it from the edit box.
    if (!ClGetKod(*m_state.CommonDll, m_state.Install.TipNB)
             .SplitKod(TAddResursCalc::PrepareKod(Model.text(QStringLiteral("Kod_Edit1"))), baseKind, false, parts))
        return false;
    // The inputs must be collected before anything is written: the overhead and profit amounts
    // read here are overwritten with the calculated ones below.
    Pricing::NormaCostInput in;
    in.key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
    in.c2 = Model.number(QStringLiteral("C2_Edit1"));
    in.c3 = Model.number(QStringLiteral("C3_Edit1"));
    in.c4 = Model.number(QStringLiteral("C4_Edit1"));
    in.c5 = Model.number(QStringLiteral("C5_Edit1"));
    in.nr = Model.number(QStringLiteral("UkrNREdit1"));
    in.sp = Model.number(QStringLiteral("UkrSPEdit1"));
    in.nrPrc = Model.number(QStringLiteral("UkrNR_PRC_Edit1"));
    in.spPrc = Model.number(QStringLiteral("UkrSP_PRC_Edit1"));
    in.rayonBase = TForm1Rayon(m_form).IsRayonBaseSet();
    Pricing::NormaCostTables out;
    if (!m_ports.pricing.CalcNormaCost(in, out))
        return false;
    // A missing entry gives 0 and still counts as success; only the return value tells a failure.
    c1 = out.fourth.count(1) ? out.fourth.at(1) : 0;
    // Treats a code missing from the table as 0, so the boxes below are reset instead of keeping
    // an amount from an earlier calculation.
    auto value = [](const std::map<int, long double>& table, int code) {
        const auto it = table.find(code);
        return it == table.end() ? 0.0L : it->second;
    };
    // Maps result codes to boxes. The entries 301 and 302 go back into the two boxes that supplied
    // nr and sp, so the next run starts from the calculated amounts.
    const std::pair<int, const char*> boxes[] = {
        {9070, "LimitZatratEdit1"}, {9003, "PR_C3_Edit1"}, {9004, "PR_C4_Edit1"}, {9005, "PR_C5_Edit1"},
        {8005, "VSM_C5_Edit1"},     {301, "UkrNREdit1"},   {302, "UkrSPEdit1"}};
    for (const auto& [code, box] : boxes)
        Model.Set(QLatin1String(box), TAddResursCalc::LongFormat(value(out.first, code)));
    const QString unit = TForm1PositionServices(m_form).GetMoneyUnit();
    for (const PositionEditorModel::Pair* p : {&PositionEditorModel::kUkrNR, &PositionEditorModel::kUkrSP}) {
        const int code = p == &PositionEditorModel::kUkrNR ? 301 : 302;
        // Compares the results from the two tables and the entered percentage, within the dialog's
        // tolerance, and returns a colour and a hint. The codes are the same as in the map above
        // and have to be changed together with it.
        const auto check = TAddResursCostCalc::CheckEngineAmount(
            value(out.first, code), value(out.second, code), Model.number(QLatin1String(p->percentage)),
            RashozhdenieTolerance, QString::fromUtf8(p->prefix), unit);
        // The mark is set in both cases, so a result that agrees clears the red left by an earlier
        // calculation.
        Model.SetMark(QLatin1String(p->amount),
                      check.red ? PositionEditorModel::Mark::RedText : PositionEditorModel::Mark::None, check.hint);
    }
    return true;
}

void TAddResursDialog1::CopyPopupMenu1Popup()
{
    Costs.PasteCenaItem1->setEnabled(PartOf<EditorState>(m_form).CenaBuffer1.filled);
}

// Stores the boxes as text, exactly as shown apart from trimmed blanks in the first four, so
// pasting involves no conversion or rounding. The buffer belongs to the main form's state and not
// to this dialog, so it can be pasted after another position has been opened.
void TAddResursDialog1::CopyCenaItem1Click()
{
    EditorState::CenaBuffer& b = PartOf<EditorState>(m_form).CenaBuffer1;
    b.c1 = C_Edit[0]->text().trimmed();
    b.c2 = C_Edit[1]->text().trimmed();
    b.massaNetto = MassaNettoEdit1->text().trimmed();
    b.massaBrutto = MassaBruttoEdit1->text().trimmed();
    b.massaNettoEdIzm = Pages.MassaNettoEdIzmComboBox1->currentText();
    b.massaBruttoEdIzm = Pages.MassaBruttoEdIzmComboBox1->currentText();
    b.skladRash = Pages.SkladRashEdit1->text();
    b.skladRashProcent = Pages.SkladRashProcentComboBox1->currentText();
    // The toggles are copied along with the texts; without them a paste could not tell whether the
    // amount or the percentage was the typed value.
    b.skladRashProcentDown = Pages.SkladRashProcentButton1->isChecked();
    b.transportRash = Pages.TransportRashEdit1->text();
    b.transportRashProcent = Pages.TransportRashProcentEdit1->text();
    b.transportRashProcentDown = Pages.TransportRashProcentButton1->isChecked();
    b.filled = true;
}

void TAddResursDialog1::PasteCenaItem1Click()
{
    const EditorState::CenaBuffer& b = PartOf<EditorState>(m_form).CenaBuffer1;
    // The menu item is disabled while the buffer is empty, but the method can also be called
    // directly; without this test it would blank the boxes.
    if (!b.filled)
        return;
    C_Edit[0]->setText(b.c1);
    C_Edit[1]->setText(b.c2);
    MassaNettoEdit1->setText(b.massaNetto);
    MassaBruttoEdit1->setText(b.massaBrutto);
    for (auto [box, unit] : {std::pair{Pages.MassaNettoEdIzmComboBox1, b.massaNettoEdIzm},
                             std::pair{Pages.MassaBruttoEdIzmComboBox1, b.massaBruttoEdIzm}})
        box->setCurrentIndex(box->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The toggle is set before the amount and percentage, so the pasted texts are written last and
    // replace anything a handler of the toggle may have put there.
    Pages.SkladRashProcentButton1->setChecked(b.skladRashProcentDown);
    Pages.SkladRashEdit1->setText(b.skladRash);
    QComboBox* zsr = Pages.SkladRashProcentComboBox1;
    if (zsr->isEditable()) {
        zsr->setEditText(b.skladRashProcent);
    } else {
        // In a fixed list a percentage that is not among the items cannot be selected, so it is
        // added first: pasting "1.75" into a list without it appends the item and selects it.
        // Pasting the same value again finds it and adds nothing.
        int i = zsr->findText(b.skladRashProcent, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0) {
            zsr->addItem(b.skladRashProcent);
            i = zsr->count() - 1;
        }
        zsr->setCurrentIndex(i);
    }
    // setChecked does not emit clicked, so the handler connected to that signal is not reached
    // here; it is triggered at the end, once both transport texts are in place.
    Pages.TransportRashProcentButton1->setChecked(b.transportRashProcentDown);
    Pages.TransportRashEdit1->setText(b.transportRash);
    Pages.TransportRashProcentEdit1->setText(b.transportRashProcent);
    // The transport toggle's own handler sets the read-only states.
    emit Pages.TransportRashProcentButton1->clicked(b.transportRashProcentDown);
}
