/*
 * Edits one element of a transport calculation and works out its tariff before giving it back.
 * SetParams loads the element and its calculation's header, and the first showing runs
 * FormActivate, which fills the surcharge and tariff table lists and selects the stored choices.
 * The norm is found automatically from category, distance and table, or taken from a code entered
 * by hand. Accepting always runs CalcElement, which gathers the boxes into an ElementInput and
 * puts the result into the panels. GetParams then builds the element from the boxes, the panels
 * and the members.
 */
#include "transport/ui/TTransportCalcEditDialog1.h"

#include "core/WIniFile.h"
#include "core/ui/NumberBox.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "platform/ui/RunAndWait.h"
#include "transport/TransportElementCalc.h"
#include "transport/ui/PointEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Panels hold their value behind one blank.
void setPanel(QLabel* panel, const QString& value)
{
    panel->setText(QLatin1Char(' ') + value);
}

// Undoes the blank of setPanel, so a value survives the round trip: "12.5" is shown as " 12.5" and
// read back as "12.5".
QString panel(const QLabel* panel)
{
    return panel->text().trimmed();
}

// Widens only the dropped list to its longest entry, so long names can be read while the box keeps
// its size. With a widest text of 200 pixels the list gets at least 206. It must run after the box
// is filled.
void setDroppedWidth(QComboBox* box)
{
    const QFontMetrics metrics(box->font());
    int width = 0;
    for (int i = 0; i < box->count(); ++i)
        width = qMax(width, metrics.horizontalAdvance(box->itemText(i)));
    box->view()->setMinimumWidth(width + 6);
}

} // namespace

TTransportCalcEditDialog1::TTransportCalcEditDialog1(TForm1& form, ResursChooser& resources, QWidget* owner)
    : QDialog(owner), m_form(form), m_resources(resources)
{
    setObjectName(QStringLiteral("TTransportCalcEditDialog1"));
    setWindowTitle(QStringLiteral("Редактирование элемента транспортной схемы"));
    auto edit = [this](const char* name, bool point = false) {
        return ui::named(point ? new PointEdit(this) : new QLineEdit(this), name);
    };
    auto label = [this](const char* name) { return ui::named(new QLabel(this), name); };
    NumberEdit1 = edit("NumberEdit1");
    NumberEdit1->setEnabled(false);
    NameEdit1 = edit("NameEdit1");
    DolyaPostavkiEdit1 = edit("DolyaPostavkiEdit1", true);
    GroupEdit1 = edit("GroupEdit1");
    RepKodEdit1 = edit("RepKodEdit1");
    RepKodEdit1->setEnabled(false);
    VidTransportComboBox1 = ui::named(new QComboBox(this), "VidTransportComboBox1");
    VidTransportComboBox1->addItems({QStringLiteral("Автомобильные"), QStringLiteral("Тракторные")});
    // No category is chosen until SetParams finds a known letter or the user picks one.
    VidTransportComboBox1->setCurrentIndex(-1);
    DistanceEdit1 = edit("DistanceEdit1", true);
    RouteButton1 = ui::named(new QToolButton(this), "RouteButton1");
    RouteButton1->setText(QStringLiteral(">>"));
    RouteButton1->setToolTip(QStringLiteral("Рассчитать маршрут"));
    TarifTableComboBox1 = ui::named(new QComboBox(this), "TarifTableComboBox1");
    NadbavkiComboBox1 = ui::named(new QComboBox(this), "NadbavkiComboBox1");
    NadbavkiComboBox1->setMaxVisibleItems(12);
    ProcentNadbavkiPanel1 = label("ProcentNadbavkiPanel1");
    AutoSelectPerevozkaRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("Автоматически"), this), "AutoSelectPerevozkaRadioButton1");
    AutoSelectPerevozkaRadioButton1->setChecked(true);
    HandleSelectPerevozkaRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("Вручную"), this), "HandleSelectPerevozkaRadioButton1");
    ui::Choice(this, {AutoSelectPerevozkaRadioButton1, HandleSelectPerevozkaRadioButton1});
    HandleNormaEdit1 = edit("HandleNormaEdit1");
    SelectNormaFromNBSpeedButton1 = ui::named(new QToolButton(this), "SelectNormaFromNBSpeedButton1");
    SelectNormaFromNBSpeedButton1->setText(QStringLiteral(">>"));
    SelectNormaFromNBSpeedButton1->setToolTip(QStringLiteral("Выбрать из НБ"));
    KoeffPerevozkaEdit1 = edit("KoeffPerevozkaEdit1", true);
    // An empty distance or coefficient reads as 0.
    TypedNumber shareRule{QStringLiteral("Доля поставки")}, distanceRule{QStringLiteral("Расстояние (км)")},
        koeffRule{QStringLiteral("Коэффициент")};
    distanceRule.empty = koeffRule.empty = true;
    // The rules belong to the boxes from here on; NumbersTaken later checks the whole window at
    // once, before a calculation. The share keeps the default rule for an empty box, unlike the
    // other two.
    numberbox::Declare(DolyaPostavkiEdit1, shareRule);
    numberbox::Declare(DistanceEdit1, distanceRule);
    numberbox::Declare(KoeffPerevozkaEdit1, koeffRule);
    ClassGruzaPanel1 = label("ClassGruzaPanel1");
    TarifPanel1 = label("TarifPanel1");
    KodPerevozkiPanel1 = label("KodPerevozkiPanel1");
    KodPerevozkiPanel1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MassaB_Panel1 = label("MassaB_Panel1");
    EdIzm_MassaB_Panel1 = label("EdIzm_MassaB_Panel1");
    TransportRashodPredstavitelPanel1 = label("TransportRashodPredstavitelPanel1");
    RunButton1 =
        ui::named(new QPushButton(QStringLiteral("F3 - Рассчитать элемент транспортной схемы"), this), "RunButton1");

    // The names a screen reader speaks: the captions of their labels (a
    // panel speaks its value).
    const std::pair<QWidget*, const char16_t*> names[] = {
        {NumberEdit1, u"Номер калькуляции"},    {NameEdit1, u"Наименование элемента"},
        {DolyaPostavkiEdit1, u"Доля поставки"}, {GroupEdit1, u"Группа"},
        {RepKodEdit1, u"Код представителя"},    {VidTransportComboBox1, u"Категория"},
        {DistanceEdit1, u"Расстояние (км)"},    {TarifTableComboBox1, u"Таблица тарифа"},
        {NadbavkiComboBox1, u"Вариант"},        {HandleNormaEdit1, u"Код норматива перевозки"},
        {KoeffPerevozkaEdit1, u"Коэффициент"},
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf16(name));

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Номер калькуляции:"), NumberEdit1);
    top->addRow(QStringLiteral("Наименование элемента:"), NameEdit1);
    top->addRow(QStringLiteral("Доля поставки : %"), DolyaPostavkiEdit1);
    top->addRow(QStringLiteral("Группа:"), GroupEdit1);
    top->addRow(QStringLiteral("Код представителя:"), RepKodEdit1);

    auto* automatic = new QFormLayout;
    automatic->addRow(AutoSelectPerevozkaRadioButton1);
    auto* category = new QLabel(QStringLiteral("Категория:"), this);
    automatic->addRow(category, VidTransportComboBox1);
    auto* distanceRow = new QHBoxLayout;
    distanceRow->addWidget(DistanceEdit1);
    distanceRow->addWidget(RouteButton1);
    auto* distance = new QLabel(QStringLiteral("Расстояние (км):"), this);
    automatic->addRow(distance, distanceRow);
    auto* table = new QLabel(QStringLiteral("Таблица тарифа:"), this);
    automatic->addRow(table, TarifTableComboBox1);
    auto* charges = new QGroupBox(QStringLiteral("Надбавки"), this);
    auto* chargesForm = new QFormLayout(charges);
    auto* variant = new QLabel(QStringLiteral("Вариант:"), charges);
    chargesForm->addRow(variant, NadbavkiComboBox1);
    auto* percent = new QLabel(QStringLiteral("Процент:"), charges);
    auto* percentSign = new QLabel(QStringLiteral("%"), charges);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(ProcentNadbavkiPanel1);
    percentRow->addWidget(percentSign);
    chargesForm->addRow(percent, percentRow);
    automatic->addRow(charges);

    auto* hand = new QFormLayout;
    hand->addRow(HandleSelectPerevozkaRadioButton1);
    auto* handRow = new QHBoxLayout;
    handRow->addWidget(HandleNormaEdit1);
    handRow->addWidget(SelectNormaFromNBSpeedButton1);
    hand->addRow(handRow);
    auto* koeff = new QLabel(QStringLiteral("Коэффициент:"), this);
    hand->addRow(koeff, KoeffPerevozkaEdit1);

    auto* results = new QFormLayout;
    results->addRow(QStringLiteral("Класс груза:"), ClassGruzaPanel1);
    results->addRow(QStringLiteral("Норматив из НБ:"), KodPerevozkiPanel1);
    results->addRow(QStringLiteral("Тариф:"), TarifPanel1);
    results->addRow(QStringLiteral("Масса брутто:"), MassaB_Panel1);
    results->addRow(QStringLiteral("Ед. изм массы брутто:"), EdIzm_MassaB_Panel1);
    auto* costs = new QGroupBox(QStringLiteral("Транспортные расходы "), this);
    auto* costsForm = new QFormLayout(costs);
    costsForm->addRow(QStringLiteral("По представителю:"), TransportRashodPredstavitelPanel1);
    results->addRow(costs);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(automatic);
    layout->addLayout(hand);
    layout->addLayout(results);
    layout->addWidget(RunButton1);
    auto* buttons = new QHBoxLayout;
    ui::MakeAcceptCancelHelp(this, OkButton1, CancelButton1, HelpButton1);
    // Enter does not depend on a default button here: keyPressEvent turns it into OkButton1Click
    // for the whole window.
    OkButton1->setDefault(false);
    OkButton1->setAutoDefault(false);
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // SetEnabledControls walks these two lists, so a control follows the radio buttons only if it
    // is entered here. The captions are listed too, to be greyed together with their boxes.
    m_autoControls = {category, VidTransportComboBox1, distance, DistanceEdit1, table, TarifTableComboBox1,
                      variant,  NadbavkiComboBox1,     percent,  percentSign};
    m_handControls = {HandleNormaEdit1, SelectNormaFromNBSpeedButton1, koeff, KoeffPerevozkaEdit1};

    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(RunButton1, &QPushButton::clicked, this, [this] { RunButton1Click(); });
    connect(RouteButton1, &QToolButton::clicked, this, [this] { RouteButton1Click(); });
    connect(SelectNormaFromNBSpeedButton1, &QToolButton::clicked, this,
            [this] { SelectNormaFromNBSpeedButton1Click(); });
    // One connection serves both radio buttons: they exclude each other, so this one toggles on
    // either choice.
    connect(AutoSelectPerevozkaRadioButton1, &QRadioButton::toggled, this, [this] { SetEnabledControls(); });
    // Reacts to a choice by the user only, so the selection made in SetParams does not read the
    // tariff tables early. The two connections below also fire on changes made by code, which is
    // why the filling methods block signals.
    connect(VidTransportComboBox1, &QComboBox::activated, this, [this] { VidTransportComboBox1Change(); });
    connect(NadbavkiComboBox1, &QComboBox::currentIndexChanged, this, [this] { NadbavkiComboBox1Change(); });
    connect(TarifTableComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { TarifTableComboBox1->setToolTip(TarifTableComboBox1->currentText()); });
    // The panel follows the code typed by hand, because GetParams takes the norm code from the
    // panel. An automatic calculation overwrites the panel but not this box.
    connect(HandleNormaEdit1, &QLineEdit::textChanged, this,
            [this] { setPanel(KodPerevozkiPanel1, HandleNormaEdit1->text().trimmed()); });
}

// Call before the window is shown. The lists are not filled yet, so the stored variant, table
// number and region are only remembered here, and FormActivate matches them against the entries.
void TTransportCalcEditDialog1::SetParams(int mode, const KtrHeader& calc, const KtrElement& e,
                                          const TransportCalcBook& book)
{
    setWindowTitle(mode == TransportCalcBook::Edit ? QStringLiteral("Редактирование элемента транспортной схемы")
                                                   : QStringLiteral("Добавление элемента транспортной схемы"));
    // The whole element is kept, so fields without a box of their own come back unchanged from
    // GetParams.
    m_element = e;
    NumberEdit1->setText(calc.KTR);
    GroupEdit1->setText(e.GROUP);
    RepKodEdit1->setText(calc.REP_NORM);
    const std::pair<QLineEdit*, const char*> widths[] = {
        {NameEdit1, "NAIM"}, {DolyaPostavkiEdit1, "DOLYA_POST"}, {DistanceEdit1, "DISTANCE"}};
    // Limits are set before the texts below. CalcElement later takes the distance width from the
    // limit of its box.
    for (const auto& [edit, field] : widths)
        if (const int w = book.Width(field); w > 0)
            edit->setMaxLength(w);
    NameEdit1->setText(e.NAIM);
    DolyaPostavkiEdit1->setText(e.DOLYA_POST);
    DistanceEdit1->setText(e.DISTANCE);
    // The category is the first letter of VID; an empty VID becomes one blank. "А" selects entry 0
    // and "Т" entry 1, while other letters leave the box without a choice in a new window.
    m_category = e.VID.left(1).isEmpty() ? QStringLiteral(" ") : e.VID.left(1);
    if (m_category == u"А")
        VidTransportComboBox1->setCurrentIndex(0);
    else if (m_category == u"Т")
        VidTransportComboBox1->setCurrentIndex(1);
    m_varNadbav = e.VAR_NADBAV;
    // The stored percent is shown first. FormActivate replaces it with the one from the list if
    // the variant is found there, and otherwise it stays.
    setPanel(ProcentNadbavkiPanel1, e.PRC_NADBAV);
    m_varPerev = e.VAR_PEREV;
    m_rayon = calc.RAYON;
    m_rayonX = calc.RAYON_X;
    setPanel(KodPerevozkiPanel1, e.KOD_PEREV);
    // Setting this text also refreshes the code panel through textChanged.
    HandleNormaEdit1->setText(e.KOD_PEREV.trimmed());
    setPanel(TarifPanel1, e.C3);
    setPanel(ClassGruzaPanel1, calc.CLASS);
    (e.SELECT_PER.trimmed() == u"1" ? HandleSelectPerevozkaRadioButton1 : AutoSelectPerevozkaRadioButton1)
        ->setChecked(true);
    KoeffPerevozkaEdit1->setText(e.KOEFF_PER.trimmed());
    m_tarif = e.TR_RASHOD;
    m_calculated = false;
}

// Fills the tariff table box for m_category and selects the entry numbered m_varPerev. Returns
// false when the tables cannot be read; the box is empty by then and the callers close the window.
bool TTransportCalcEditDialog1::ReadPerevozki()
{
    // The signals are blocked while the box is rebuilt, so the tooltip has to be set by hand at
    // the end.
    const QSignalBlocker block(TarifTableComboBox1);
    TarifTableComboBox1->clear();
    if (!transport::ReadPerevozki(m_form, m_category, m_perevozki))
        return false;
    int selected = -1;
    // Entries are added in the order of m_perevozki, one for each table. CalcElement and
    // OkButton1Click rely on this when they use the index of the box on that list.
    for (const transport::stPerevozki& p : std::as_const(m_perevozki)) {
        TarifTableComboBox1->addItem(p.NAIM);
        if (p.NUMBER.trimmed() == m_varPerev.trimmed())
            selected = TarifTableComboBox1->count() - 1;
    }
    // Without a match the first table is taken: with three tables and an unknown number the index
    // is 0. With no tables at all it stays -1.
    TarifTableComboBox1->setCurrentIndex(selected < 0 && TarifTableComboBox1->count() > 0 ? 0 : selected);
    TarifTableComboBox1->setToolTip(TarifTableComboBox1->currentText());
    return true;
}

bool TTransportCalcEditDialog1::FormActivate()
{
    RegionState& regions = PartOf<RegionState>(m_form);
    {
        // Adding the first entry to an empty box selects it. Unblocked, that would run
        // NadbavkiComboBox1Change and overwrite the stored percent before the variant is looked
        // for.
        const QSignalBlocker block(NadbavkiComboBox1);
        NadbavkiComboBox1->clear();
        if (!transport::ReadNadbavki(m_form, m_nadbavki))
            return false;
        for (const transport::stNadbavki& n : std::as_const(m_nadbavki)) {
            NadbavkiComboBox1->addItem(n.VARIANT.trimmed() + QStringLiteral(": ") + n.NAIM.trimmed());
            if (n.VARIANT.trimmed() == m_varNadbav.trimmed()) {
                NadbavkiComboBox1->setCurrentIndex(NadbavkiComboBox1->count() - 1);
                NadbavkiComboBox1->setToolTip(NadbavkiComboBox1->currentText());
                setPanel(ProcentNadbavkiPanel1, n.PROCENT);
            }
        }
        // The tooltip is set only on a match, so an empty one means the variant was not found. The
        // entry that Qt selected by itself is then cleared, so that no surcharge appears chosen.
        // This relies on the method running once, with the tooltip still empty.
        if (NadbavkiComboBox1->toolTip().isEmpty())
            NadbavkiComboBox1->setCurrentIndex(-1);
    }
    if (!ReadPerevozki())
        return false;
    // A calculation with region "*" is priced in the region that is current in the main window.
    // The replacement serves the price lookup only: GetParams does not return the region.
    if (m_rayon == u"*")
        m_rayon = regions.CurRayon.RAYON.trimmed();
    if (m_rayonX == u"*")
        m_rayonX = regions.CurRayon.RAYON_X.trimmed();
    setDroppedWidth(TarifTableComboBox1);
    setDroppedWidth(NadbavkiComboBox1);
    SetEnabledControls();
    NumberEdit1->setFocus();
    return true;
}

void TTransportCalcEditDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Set before the work, so showing the window again neither refills the boxes nor discards what
    // was entered. A failed start closes the window through reject.
    m_activated = true;
    if (!FormActivate())
        reject();
}

void TTransportCalcEditDialog1::SetEnabledControls()
{
    const bool automatic = AutoSelectPerevozkaRadioButton1->isChecked();
    for (QWidget* w : std::as_const(m_autoControls))
        w->setEnabled(automatic);
    for (QWidget* w : std::as_const(m_handControls))
        w->setEnabled(!automatic);
}

void TTransportCalcEditDialog1::VidTransportComboBox1Change()
{
    // Keeps the letter in step with the box, since the tables are read by m_category. The tables
    // are then read again: a table with the remembered number is selected if the new category has
    // one, else the first.
    if (VidTransportComboBox1->currentIndex() == 0)
        m_category = QStringLiteral("А");
    else if (VidTransportComboBox1->currentIndex() == 1)
        m_category = QStringLiteral("Т");
    if (ReadPerevozki())
        SetEnabledControls();
    else
        reject();
}

void TTransportCalcEditDialog1::NadbavkiComboBox1Change()
{
    const int i = NadbavkiComboBox1->currentIndex();
    NadbavkiComboBox1->setToolTip(NadbavkiComboBox1->currentText());
    // The box and m_nadbavki share their order, so the index finds the percent. Without a choice
    // the panel is emptied.
    setPanel(ProcentNadbavkiPanel1, i >= 0 && i < m_nadbavki.size() ? m_nadbavki[i].PROCENT : QString());
}

bool TTransportCalcEditDialog1::NumbersTaken()
{
    return numberbox::AllStored(this, windowTitle());
}

// Checks the numbers, collects the input, has transport::CalcElement do the sum and shows the
// outcome. On failure it returns false and leaves m_tarif and the cost and tariff panels
// untouched, so the last good result stays.
bool TTransportCalcEditDialog1::CalcElement()
{
    if (!NumbersTaken())
        return false;
    const QString caption = windowTitle();
    // Returns false in every case, so a check can report and leave in one statement. An empty
    // message fails without a box.
    auto warn = [&](const QString& message) {
        if (!message.isEmpty())
            ui::messageBox(message, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    };
    transport::ElementInput in;
    in.group = GroupEdit1->text();
    if (in.group.trimmed().isEmpty())
        return warn(QStringLiteral("Не задана группа!"));
    QString cls, message;
    // Fills the mass and its unit straight into the input. A failed lookup ends the calculation
    // before anything is shown.
    if (!transport::GetPredstavitelParams(m_form, RepKodEdit1->text().trimmed(), cls, in.mass, in.massUnit, message))
        return warn(message);
    // The cargo class is the one from the calculation's header, which SetParams put into the
    // panel.
    in.cargoClass = panel(ClassGruzaPanel1);
    in.choice = AutoSelectPerevozkaRadioButton1->isChecked()     ? transport::ElementInput::Automatic
                : HandleSelectPerevozkaRadioButton1->isChecked() ? transport::ElementInput::ByHand
                                                                 : transport::ElementInput::Neither;
    in.category = m_category;
    // Without a chosen table the input keeps its initial state for this field, and the calculation
    // decides what that means.
    if (const int t = TarifTableComboBox1->currentIndex(); t >= 0 && t < m_perevozki.size())
        in.table = transport::TariffTableChoice{m_perevozki[t].NUMBER, m_perevozki[t].VID_TIP};
    in.variantChosen = NadbavkiComboBox1->currentIndex() >= 0;
    in.percent = panel(ProcentNadbavkiPanel1);
    in.distance = DistanceEdit1->text();
    // 32767 is the limit of a line edit for which none was set, so it says nothing about the
    // field, and 3 is used instead. A field width of 5 gives 5.
    in.distanceWidth =
        DistanceEdit1->maxLength() > 0 && DistanceEdit1->maxLength() < 32767 ? DistanceEdit1->maxLength() : 3;
    in.handCode = HandleNormaEdit1->text();
    in.koeff = KoeffPerevozkaEdit1->text();
    in.rayon = m_rayon;
    // The calculation gets a price lookup instead of the base, so it can ask for the norms it
    // needs in the region of this calculation.
    const transport::ElementResult r =
        transport::CalcElement(in, [this](const QString& kod) { return GetNormaCena(kod); });
    // The mass is shown even if the calculation failed, except when the cargo class was refused;
    // the panels then keep their previous text.
    if (r.ok || r.message != transport::kBadClassMessage) {
        MassaB_Panel1->setText(in.mass.trimmed());
        EdIzm_MassaB_Panel1->setText(in.massUnit);
    }
    // Comes before the test for success, so the user sees which norm was found even when the sum
    // could not be finished.
    if (!r.normCode.isEmpty())
        setPanel(KodPerevozkiPanel1, r.normCode);
    if (!r.ok)
        return warn(r.message);
    setPanel(TransportRashodPredstavitelPanel1, r.perRepresentativeText);
    m_tarif = r.tarifText;
    setPanel(TarifPanel1, r.tarifText);
    return true;
}

void TTransportCalcEditDialog1::OkButton1Click()
{
    if (!OkButton1->isEnabled())
        return;
    // The element is calculated anew on every accept, so the tariff given back belongs to the
    // values now in the boxes. If that fails, the window stays open for a correction.
    m_calculated = false;
    if (!CalcElement())
        return;
    m_calculated = true;
    // The chosen entries are taken over only after a good calculation. With no choice the stored
    // variant or table number is kept, so an entry missing from the lists is not lost.
    if (const int v = NadbavkiComboBox1->currentIndex(); v >= 0 && v < m_nadbavki.size())
        m_varNadbav = m_nadbavki[v].VARIANT;
    if (const int t = TarifTableComboBox1->currentIndex(); t >= 0 && t < m_perevozki.size())
        m_varPerev = m_perevozki[t].NUMBER;
    accept();
}

// Prices a norm for the region of the calculation, after FormActivate has replaced a "*" by the
// current region.
transport::NormPrice TTransportCalcEditDialog1::GetNormaCena(const QString& kod) const
{
    return transport::NormPriceIn(m_form, m_rayon, m_rayonX)(kod);
}

// Meant for use after the window was accepted: the tariff and the norm code are those of the last
// calculation. Before one they are still the values that SetParams loaded.
KtrElement TTransportCalcEditDialog1::GetParams() const
{
    KtrElement e = m_element;
    e.GROUP = GroupEdit1->text().trimmed();
    e.NAIM = NameEdit1->text().trimmed();
    e.DOLYA_POST = DolyaPostavkiEdit1->text().trimmed();
    e.DISTANCE = DistanceEdit1->text().trimmed();
    // Taken from the box and not from m_category, so a missing choice gives an empty VID instead
    // of the blank used inside.
    e.VID = VidTransportComboBox1->currentIndex() == 0   ? QStringLiteral("А")
            : VidTransportComboBox1->currentIndex() == 1 ? QStringLiteral("Т")
                                                         : QString();
    e.VAR_NADBAV = m_varNadbav.trimmed();
    e.PRC_NADBAV = panel(ProcentNadbavkiPanel1);
    e.VAR_PEREV = m_varPerev.trimmed();
    // The panel holds the code for both ways of choosing: the norm found automatically or the one
    // entered by hand.
    e.KOD_PEREV = panel(KodPerevozkiPanel1);
    e.C3 = panel(TarifPanel1);
    e.TR_RASHOD = m_tarif.trimmed();
    e.SELECT_PER = HandleSelectPerevozkaRadioButton1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    e.KOEFF_PER = KoeffPerevozkaEdit1->text().trimmed();
    return e;
}

void TTransportCalcEditDialog1::SelectNormaFromNBSpeedButton1Click()
{
    QString kod;
    if (!transport::PickCarriageNorm(m_form, m_resources, kod))
        return;
    HandleNormaEdit1->setText(kod);
    // Needed besides the line above: if the picked code equals the text already in the box,
    // textChanged does not fire, and the panel would keep a code from an earlier automatic
    // calculation.
    setPanel(KodPerevozkiPanel1, kod);
}

// Runs the external route program and takes the distance from a file it leaves behind. Without a
// file the distance in the box stays as it was.
void TTransportCalcEditDialog1::RouteButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString routes = state.ProgramRoot + QStringLiteral("INIFILES/ROUTES/");
    const QString exchange = routes + QStringLiteral("dist.tmp");
    QDir().mkpath(routes);
    // An old file is removed before the start, so a file found afterwards comes from this run and
    // not from an earlier route.
    QFile::remove(exchange);
    QString region;
    WIniFile().ReadString(state.Base.BaseFile(u"nb.ini").str(), QStringLiteral("Version"), QStringLiteral("RegionName"),
                          region);
    region = region.trimmed();
    // A region name gets the word for its centre added, while an empty name stays empty, without a
    // lone suffix.
    if (!region.isEmpty())
        region += QStringLiteral(" центр");
    // Waits with a Cancel that ends the route program.
    QDialog wait(this);
    wait.setObjectName(QStringLiteral("RouteWaitDialog"));
    wait.setWindowTitle(windowTitle());
    auto* layout = new QVBoxLayout(&wait);
    layout->addWidget(new QLabel(QStringLiteral("Расчет маршрута..."), &wait));
    auto* cancel = ui::named(new QPushButton(QStringLiteral("Отменить"), &wait), "CancelButton1");
    layout->addWidget(cancel);
    // Both lambdas hold this local by reference. That works because the waiting ends before the
    // method returns.
    bool cancelled = false;
    connect(cancel, &QPushButton::clicked, &wait, [&cancelled] { cancelled = true; });
    wait.show();
    ui::RunAndWait(state.ProgramFolder + QStringLiteral("KLMRoute"),
                   {QStringLiteral("КЛМ маршрут?Транспортные калькуляции?") + region + u'?'},
                   [&cancelled] { return cancelled; });
    wait.hide();
    QFile file(exchange);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromLocal8Bit(file.readAll());
    file.close();
    // Only the first word counts, cut to 99 characters, after line breaks and repeated blanks are
    // reduced to single ones: "125 km" followed by a line break gives "125".
    const QString word = text.simplified().section(u' ', 0, 0).left(99);
    DistanceEdit1->setText(word.trimmed());
    QFile::remove(exchange);
}

void TTransportCalcEditDialog1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in a box accepts the window, which includes the calculation; F3 goes to the
        // calculate button's handler instead.
        OkButton1Click();
        return;
    case Qt::Key_F1:
        // F1 ends here without an action, and the key is not passed on to the owner window.
        return;
    case Qt::Key_F3:
        RunButton1Click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
