/*
 * Completes the material page with the transport calculation button, menus and handlers, loads the
 * material part of the position record, and routes transport and storage costs through the
 * dialog's PositionEditorModel. Controls are enabled by the fields present in the position's price
 * file, and the percent toggles are applied once loading is done. Choosing a transport calculation
 * stores its number in the model, works out the delivery amount from mass and price, applies it
 * and then recalculates C1. The transport service is optional, and without it the choice is
 * disabled.
 */
#include "editor/ui/TAddResursMaterialPage.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "contents/TransportServices.h"
#include "core/Rounding.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "editor/TAddResursCalc.h"
#include "editor/TAddResursTexts.h"
#include "editor/ui/TAddResursDialog1.h"
#include "edits/ChooseMaterial.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "regions/model/RayonFields.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <cmath>

namespace {

// Selects an exact, case-sensitive match. An unknown name leaves the selection as it is, so
// callers set their fallback index first.
void selectName(QComboBox* box, const QString& name)
{
    const int i = box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

// m_pages refers to the dialog's own Pages, which must already be built because build() connects
// to their controls. The dialog is the parent and deletes this object.
TAddResursMaterialPage::TAddResursMaterialPage(TAddResursDialog1& dialog, TForm1& form)
    : QObject(&dialog), m_dialog(dialog), m_pages(dialog.Pages), m_form(form)
{
    build();
}

// NumberTransportCalcPanel1 serves as the sign that the material page exists; without it nothing
// is created or connected.
void TAddResursMaterialPage::build()
{
    QLabel* panel = m_pages.NumberTransportCalcPanel1;
    if (!panel)
        return;
    auto* grid = qobject_cast<QGridLayout*>(panel->parentWidget()->layout());
    NumberTransportCalcButton1 = new QToolButton;
    NumberTransportCalcButton1->setObjectName(QStringLiteral("NumberTransportCalcButton1"));
    NumberTransportCalcButton1->setText(QStringLiteral("..."));
    NumberTransportCalcButton1->setToolTip(QStringLiteral("Выбор транспортной калькуляции"));
    NumberTransportCalcButton1->setAccessibleName(NumberTransportCalcButton1->toolTip());
    // The state is fixed here, so the transport service has to be available to the dialog before
    // this page is constructed.
    NumberTransportCalcButton1->setEnabled(m_dialog.Aids().transport != nullptr);
    connect(NumberTransportCalcButton1, &QToolButton::clicked, this, [this] { NumberTransportCalcButton1Click(); });
    if (grid)
        grid->addWidget(NumberTransportCalcButton1, 0, 5);
    ClearKTRItem1 = new QAction(QStringLiteral("Очистить транспортную калькуляцию"), panel);
    ClearKTRItem1->setObjectName(QStringLiteral("ClearKTRItem1"));
    // Under ActionsContextMenu the panel shows its own actions on a right click, so no separate
    // menu is needed.
    panel->addAction(ClearKTRItem1);
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ClearKTRItem1, &QAction::triggered, this, [this] { ClearKTRItem1Click(); });

    // The labels of the measures, by their order in the grid.
    if (grid)
        for (int row = 3; row < 6; ++row)
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                if (auto* label = qobject_cast<QLabel*>(item->widget())) {
                    // Grid rows 3 to 5 map to slots 0 to 2: the label in row 4 becomes AreaLabel1.
                    // A cell without a label leaves its pointer null, which LoadMaterialPage
                    // allows for.
                    QLabel** slot[] = {&VolumeLabel1, &AreaLabel1, &LengthLabel1};
                    const char* names[] = {"VolumeLabel1", "AreaLabel1", "LengthLabel1"};
                    *slot[row - 3] = label;
                    label->setObjectName(QString::fromLatin1(names[row - 3]));
                }

    // A percentage outside the list may be typed, and NoInsert keeps such entries from being added
    // to the list.
    m_pages.SkladRashProcentComboBox1->setEditable(true);
    m_pages.SkladRashProcentComboBox1->setInsertPolicy(QComboBox::NoInsert);
    connect(m_pages.TransportRashProcentButton1, &QToolButton::clicked, this,
            [this] { TransportRashProcentButton1Click(); });
    connect(m_pages.SkladRashProcentButton1, &QToolButton::clicked, this, [this] { SkladRashProcentButton1Click(); });
    connect(m_pages.RepKodButton1, &QToolButton::clicked, this, [this] { RepKodButton1Click(); });
    // textEdited reports typing but not setText, so filling the edits in LoadMaterialPage does not
    // start the check.
    for (QLineEdit* e : {m_pages.TransportRashEdit1, m_pages.TransportRashProcentEdit1})
        connect(e, &QLineEdit::textEdited, this, [this] { CheckTransportRash(); });

    TR_ZSR_PopupMenu1 = new QMenu(&m_dialog);
    TR_ZSR_PopupMenu1->setObjectName(QStringLiteral("TR_ZSR_PopupMenu1"));
    CalcTR_ZSRItem1 = TR_ZSR_PopupMenu1->addAction(QStringLiteral("Рассчитать транспортные расходы и ЗСР"));
    CalcTR_ZSRItem1->setObjectName(QStringLiteral("CalcTR_ZSRItem1"));
    connect(CalcTR_ZSRItem1, &QAction::triggered, this, [this] { CalcTR_ZSRItem1Click(); });
    // Both labels share one menu. Whether the split is possible is asked as the menu opens, since
    // it depends on the values at that moment.
    for (QLabel* label : {m_pages.TransportRashLabel1, m_pages.SkladRashLabel1}) {
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QWidget::customContextMenuRequested, this, [this, label](const QPoint& at) {
            CalcTR_ZSRItem1->setEnabled(CanSplitTransportSklad());
            TR_ZSR_PopupMenu1->popup(label->mapToGlobal(at));
        });
    }
}

// A field of the position's own price file: a price-list position (п) keeps
// its material part in the file p, which may lack what the file c has.
bool TAddResursMaterialPage::hasField(const QByteArray& name, bool regional) const
{
    // The file is chosen by the first character of the code now in Kod_Edit1, so the code has to
    // be shown before the page is loaded.
    const bool priceList = WResurs::IsKodP(m_dialog.Kod_Edit1->text().trimmed().left(1));
    dbf::Table* t = TForm1Normativ(m_form).PriceTable(priceList ? 'p' : 'c');
    if (!t || !t->Active())
        return false;
    // A regional name depends on the current region; an empty result counts as a missing field.
    const QByteArray field = regional ? prices::RegionFieldName(PartOf<RegionState>(m_form).CurRayon, name) : name;
    return !field.isEmpty() && t->FindField(QLatin1String(field));
}

// Copies the material record into the model's opening state, then fills the controls group by
// group. Enabled states come from hasField, and labels and buttons follow the control they belong
// to. The toggles are applied last, once the values they work on are in place.
void TAddResursMaterialPage::LoadMaterialPage()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TAddResursKindPages& p = m_pages;
    if (!p.KlassGruzaComboBox1)
        return;
    PositionEditorModel& model = m_dialog.Model;
    model.opening.normativ.Material = m_dialog.Normativ.Material;
    const PositionRecords::stNormativ::stMaterial& m = m_dialog.Normativ.Material;
    auto show = [](QLineEdit* e, const QString& text) { e->setText(text); };

    // Cargo class.
    p.KlassGruzaComboBox1->setEnabled(hasField("CLASS", false));
    p.KlassGruzaLabel1->setEnabled(p.KlassGruzaComboBox1->isEnabled());
    p.KlassGruzaComboBox1->clear();
    // The list is built with the stored class passed in; if the class is still not found, findText
    // gives -1 and nothing is selected.
    p.KlassGruzaComboBox1->addItems(TAddResursCalc::KlassGruzaList(m.CLASS));
    p.KlassGruzaComboBox1->setCurrentIndex(p.KlassGruzaComboBox1->findText(m.CLASS, Qt::MatchExactly));

    // The calculation number is written through the model and not straight to the label, as the
    // other methods here read it back from the model.
    model.Set(QStringLiteral("NumberTransportCalcPanel1"), m.KTR);
    show(m_dialog.RepKodEdit1, m.REP_KOD_TR);

    // Transport.
    p.TransportRashEdit1->setEnabled(hasField("TR_R", true));
    p.TransportRashLabel1->setEnabled(p.TransportRashEdit1->isEnabled());
    p.TransportRashProcentEdit1->setEnabled(hasField("TR_PRC_R", true));
    p.TransportRashProcentButton1->setEnabled(p.TransportRashProcentEdit1->isEnabled());
    show(p.TransportRashProcentEdit1, addresurs::LongText(m.TR_PRC_R));
    show(p.TransportRashEdit1, addresurs::ShortText(m.TR_R));
    // A stored amount of 0 with, say, 12 % checks the toggle, so the percentage leads; an amount
    // of 350 leaves it up.
    p.TransportRashProcentButton1->setChecked(m.TR_R <= 1e-10L);

    // Storage.
    p.SkladRashEdit1->setEnabled(hasField("STORE_R", true));
    p.SkladRashLabel1->setEnabled(p.SkladRashEdit1->isEnabled());
    p.SkladRashProcentComboBox1->setEnabled(hasField("STORE_PRC", false));
    p.SkladRashProcentButton1->setEnabled(p.SkladRashProcentComboBox1->isEnabled());
    p.SkladRashProcentComboBox1->clear();
    p.SkladRashProcentComboBox1->addItems(TAddResursCalc::SkladProcentList(m.STORE_PRC));
    // The selection is dropped before the text is set, because a change of index rewrites the edit
    // text of an editable list. The stored percentage is then shown whether or not the list offers
    // it.
    p.SkladRashProcentComboBox1->setCurrentIndex(-1);
    p.SkladRashProcentComboBox1->setEditText(TAddResursCalc::LongFormat(m.STORE_PRC));
    show(p.SkladRashEdit1, addresurs::ShortText(m.STORE_R));
    p.SkladRashProcentButton1->setChecked(m.STORE_R <= 1e-10L);

    // Mass units.
    p.MassaNettoEdIzmComboBox1->setEnabled(hasField("MAS_N_KEI", false));
    p.MassaBruttoEdIzmComboBox1->setEnabled(hasField("MAS_KEI", false));
    const std::pair<QComboBox*, QString> masses[] = {{p.MassaNettoEdIzmComboBox1, m.MAS_N_KEI},
                                                     {p.MassaBruttoEdIzmComboBox1, m.MAS_KEI}};
    for (const auto& [box, kei] : masses) {
        // Index 0 is the blank unit. It stays selected when the unit code has no name in the table
        // or the name is neither "кг" nor "т".
        box->setCurrentIndex(0);
        selectName(box, WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), CodePage::toOem(kei)).trimmed());
    }

    // Representative.
    m_dialog.RepKodEdit1->setEnabled(hasField("REP_KOD_TR", false));
    if (p.RepKodLabel1)
        p.RepKodLabel1->setEnabled(m_dialog.RepKodEdit1->isEnabled());
    p.RepKodButton1->setEnabled(m_dialog.RepKodEdit1->isEnabled());

    // Volume, area, length.
    const struct {
        QLineEdit* edit;
        QComboBox* box;
        QLabel* label;
        long double value;
        // A reference into the dialog's record, valid here because the record outlives this local
        // table.
        const QString& kei;
        const char *valueField, *keiField;
    } measures[] = {
        {p.VolumeEdit1, p.VolumeComboBox1, VolumeLabel1, m.VOLUME, m.VOLUME_KEI, "VOLUME", "VOLUME_KEI"},
        {p.AreaEdit1, p.AreaComboBox1, AreaLabel1, m.AREA, m.AREA_KEI, nullptr, "AREA_KEI"},
        {p.LengthEdit1, p.LengthComboBox1, LengthLabel1, m.LEN, m.LEN_KEI, nullptr, "LEN_KEI"},
    };
    // Volume has a field of its own for the value. Area and length pass nullptr, and their edits
    // take the state of their unit list, which therefore has to be set before the edit.
    for (const auto& x : measures) {
        show(x.edit, addresurs::LongText(x.value));
        // Clears the unit of the previous position, since selectName would leave it standing when
        // the new one is not found.
        x.box->setCurrentIndex(-1);
        selectName(x.box, WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), CodePage::toOem(x.kei)));
        x.box->setEnabled(hasField(x.keiField, false));
        x.edit->setEnabled(x.valueField ? hasField(x.valueField, false) : x.box->isEnabled());
        if (x.label)
            x.label->setEnabled(x.edit->isEnabled() || x.box->isEnabled());
    }

    // Called with the stored values in the controls and before the toggles, which may still fill
    // in an amount.
    model.MarkLoaded(PositionEditorModel::MaterialFields());
    // The toggles' states; an amount missing beside a percentage follows it.
    TransportRashProcentButton1Click();
    SkladRashProcentButton1Click();
}

void TAddResursMaterialPage::SkladRashProcentComboBox1Change()
{
    m_dialog.Model.SkladPercentToAmount();
}

// The model is told the button's state first, then Toggle acts on the pair of amount and
// percentage.
void TAddResursMaterialPage::toggle(const PositionEditorModel::Pair& pair, const QAbstractButton* button)
{
    m_dialog.Model.SetDown(QLatin1String(pair.toggle), button->isChecked());
    m_dialog.Model.Toggle(pair);
}

void TAddResursMaterialPage::TransportRashProcentButton1Click()
{
    toggle(PositionEditorModel::kTransport, m_pages.TransportRashProcentButton1);
}

void TAddResursMaterialPage::SkladRashProcentButton1Click()
{
    toggle(PositionEditorModel::kSklad, m_pages.SkladRashProcentButton1);
}

// Removes just the number; no transport amount is recalculated here.
void TAddResursMaterialPage::ClearKTRItem1Click()
{
    m_dialog.Model.Set(QStringLiteral("NumberTransportCalcPanel1"), QString());
}

void TAddResursMaterialPage::NumberTransportCalcButton1Click()
{
    // Without the transport book nothing is chosen (its button is off).
    TransportServices* transport = m_dialog.Aids().transport;
    const QString panel = QStringLiteral("NumberTransportCalcPanel1");
    QString number = m_dialog.Model.text(panel).trimmed();
    // The current number goes in and the chosen one comes back in the same variable. A cancelled
    // choice ends here with the model unchanged.
    if (!transport || !transport->PickTransportCalc(number))
        return;
    // The order matters: ApplyTransportCalc reads the number back from the model, and C1 is
    // calculated after the new transport amount is applied. If CalcC1 gives no value, C1 stays as
    // it was.
    m_dialog.Model.Set(panel, number);
    ApplyTransportCalc();
    if (const std::optional<long double> c1 = m_dialog.CalcC1())
        m_dialog.Model.Set(QStringLiteral("C1_Edit1"), addresurs::ShortText(*c1));
}

// Asks the transport service for the delivery amount and percentage of a calculation number. It
// returns false after a warning when there is no service or the service refuses the parameters.
bool TAddResursMaterialPage::CalcTransportRash(const QString& number, long double& amount, long double& percent)
{
    amount = 0;
    percent = 0;
    // Without the transport book no delivery is worked out.
    TransportServices* transport = m_dialog.Aids().transport;
    const PositionEditorModel& model = m_dialog.Model;
    // The service gets the gross mass, its unit in lower case and the C2 price, all read from the
    // model, so they must be up to date there.
    if (transport &&
        transport->CheckTransportParams(number, model.number(QStringLiteral("MassaBruttoEdit1")),
                                        model.text(QStringLiteral("MassaBruttoEdIzmComboBox1")).trimmed().toLower(),
                                        model.number(QStringLiteral("C2_Edit1")), amount, percent)) {
        // Rounded to two decimals with halves away from zero: 10.125 becomes 10.13. The percentage
        // is passed on unrounded.
        amount = rounding::halfAwayDecimal(amount, 2);
        return true;
    }
    ui::messageBox(QStringLiteral("Не удалось рассчитать транспортные расходы."), m_dialog.windowTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    // In mandatory mode a number that could not be calculated is also removed from the panel.
    if (m_dialog.MandatoryMode)
        m_dialog.Model.Set(QStringLiteral("NumberTransportCalcPanel1"), QString());
    return false;
}

// Hands just the amount to the model; the percentage from the service is not used here. Without a
// transport service the amount is 0.
void TAddResursMaterialPage::ApplyTransportCalc()
{
    long double amount = 0, percent = 0;
    CalcTransportRash(m_dialog.Model.text(QStringLiteral("NumberTransportCalcPanel1")).trimmed(), amount, percent);
    m_dialog.Model.ApplyTransportAmount(amount);
}

// The chooser starts without a code, and a cancelled choice leaves the representative's code as it
// was.
void TAddResursMaterialPage::RepKodButton1Click()
{
    QString chosen;
    if (ChooseMaterial(m_form, m_dialog.Ports().resources, QString(), chosen))
        m_dialog.RepKodEdit1->setText(chosen.trimmed());
}

bool TAddResursMaterialPage::CanSplitTransportSklad() const
{
    return m_dialog.Model.CanSplitTransportSklad();
}

// The model does the split and reports whether it could. On refusal the user is warned and the
// caller gets false.
bool TAddResursMaterialPage::CalcTR_ZSRItem1Click()
{
    if (m_dialog.Model.SplitTransportSklad())
        return true;
    ui::messageBox(TAddResursCalc::kSplitWarning, m_dialog.windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                   true);
    return false;
}

bool TAddResursMaterialPage::CheckTransportRash()
{
    // Both texts are copied into the model before the check, so that it judges the amount and the
    // percentage as they now stand, whichever of the two was typed.
    for (const QLineEdit* e : {m_pages.TransportRashEdit1, m_pages.TransportRashProcentEdit1})
        m_dialog.Model.Set(e->objectName(), e->text());
    return m_dialog.Model.CheckTransportRash(m_dialog.MandatoryMode);
}
