/*
 * Edits the settings of an index calculation held in m_params. SetParams spreads them over the
 * widgets, showEvent completes them once, UpdateControls derives from the ticks what may be used,
 * and OkButton1Click reads the widgets back. The collection flags and the region codes have no
 * input widget: their choosers write them straight into m_params, so a caller must take GetParams
 * only after the dialog was accepted. Choosing and naming a region is left to two callbacks,
 * either of which may be missing.
 */
#include "indices/ui/TIndexCalcParamDialog1.h"

#include "core/RateCollectionKinds.h"
#include "core/ui/NumberBox.h"
#include "core/ui/PointOnly.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The kind value of a pair of boxes: 1 index, 2 current price, else 0.
int kindValue(const QCheckBox* index, const QCheckBox* price)
{
    // The index box would win if both were ticked, which `exclusive` prevents.
    return index->isChecked() ? 1 : price->isChecked() ? 2 : 0;
}

void setKind(QCheckBox* index, QCheckBox* price, int value)
{
    // Value 2 ticks the price box alone; 0 or an unknown value clears both.
    index->setChecked(value == 1);
    price->setChecked(value == 2);
}

// The two boxes of a kind exclude each other.
void exclusive(QCheckBox* a, QCheckBox* b)
{
    // Switching one box off does not tick the other, so both can be off, which is kind 0. The
    // handler ignores `false`, so clearing the partner does not bounce back. `toggled` also covers
    // changes made by code, such as those of setKind.
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool on) {
        if (on)
            b->setChecked(false);
    });
    QObject::connect(b, &QCheckBox::toggled, a, [a](bool on) {
        if (on)
            a->setChecked(false);
    });
}

} // namespace

QStringList TIndexCalcParamDialog1::SbornikKindNames()
{
    // The order matters: the name at index k belongs to the flag at position k + 1 of
    // aCheckedSbornikEdNorma.
    return RateCollectionKinds();
}

// Widgets are created first, then laid out, and UpdateControls is connected last. The defaults set
// on the way therefore cannot run it while some of the widgets it touches are still null.
TIndexCalcParamDialog1::TIndexCalcParamDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("IndexCalcParamDialog1"));
    setWindowTitle(QStringLiteral("Параметры расчета текущих индексов"));
    // Boxes and choices keep their own width, so a click on them lands on them.
    auto check = [this](const char* name, const char16_t* text) {
        QCheckBox* b = ui::named(new QCheckBox(QString::fromUtf16(text), this), name);
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        return b;
    };
    auto radio = [this](const char* name, const char16_t* text) {
        QRadioButton* b = ui::named(new QRadioButton(QString::fromUtf16(text), this), name);
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        return b;
    };
    auto edit = [this](const char* name, const char16_t* accessible) {
        QLineEdit* e = ui::named(new QLineEdit(this), name);
        e->setAccessibleName(QString::fromUtf16(accessible));
        PointOnly(e);
        // A coefficient or a percentage; an empty box is 0.
        TypedNumber rule;
        rule.empty = true;
        // OkButton1Click applies this rule to the box, with a message or silently depending on
        // whether the box is enabled.
        numberbox::Declare(e, rule);
        return e;
    };
    auto label = [this](const char* name, const char16_t* text) {
        return ui::named(new QLabel(QString::fromUtf16(text), this), name);
    };
    // A box of the grids: no caption of its own, named by its row and column.
    auto gridBox = [this](const char* name, const QString& accessible) {
        QCheckBox* b = ui::named(new QCheckBox(this), name);
        b->setAccessibleName(accessible);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return b;
    };

    KolRoundUpDown1 = ui::named(new QSpinBox(this), "KolRoundUpDown1");
    KolRoundUpDown1->setRange(0, 9);
    KolRoundUpDown1->setAccessibleName(QStringLiteral("Количество знаков после запятой при расчете индекса :"));
    EdKoeffZPCheckBox1 = check("EdKoeffZPCheckBox1", u"Использовать единый коэффициент к ЗП:");
    EdKoeffZPEdit1 = edit("EdKoeffZPEdit1", u"Единый коэффициент к ЗП");
    EdKoeffZPOnlyPriOtkloneniiCheckBox1 =
        check("EdKoeffZPOnlyPriOtkloneniiCheckBox1", u"только при расхождении от рассчит. значения более чем на");
    EdKoeffZPOtklonenieEdit1 = edit("EdKoeffZPOtklonenieEdit1", u"Расхождение");
    Label2 = label("Label2", u"руб.");

    auto* formGroup = new QGroupBox(QStringLiteral("Выходная форма"), this);
    SmallFormRadioButton1 = radio("SmallFormRadioButton1", u"Краткая");
    LargeFormRadioButton1 = radio("LargeFormRadioButton1", u"Настраиваемая");
    // The object name differs from the member name; a lookup by name has to use
    // "NoInputFormRadioButton1".
    NoFormRadioButton1 = radio("NoInputFormRadioButton1", u"Не выводить");
    // Each set of radio buttons is grouped explicitly. They are created as children of the dialog,
    // and Qt by itself treats radio buttons with one parent as a single exclusive set.
    ui::Choice(this, {SmallFormRadioButton1, LargeFormRadioButton1, NoFormRadioButton1});
    NoFormRadioButton1->setChecked(true);
    auto* formBox = new QVBoxLayout(formGroup);
    for (QRadioButton* b : {SmallFormRadioButton1, LargeFormRadioButton1, NoFormRadioButton1})
        formBox->addWidget(b);

    auto* sbornikGroup = new QGroupBox(QStringLiteral("Диапазон сборников:"), this);
    AllSbornikiRadioButton1 = radio("AllSbornikiRadioButton1", u"Все сборники");
    AllSbornikiRadioButton1->setChecked(true);
    SborEdNormaRadioButton1 = radio("SborEdNormaRadioButton1", u"Сборники с единичными расценками");
    SborResursRadioButton1 = radio("SborResursRadioButton1", u"Сборники с ресурсами ");
    ui::Choice(this, {AllSbornikiRadioButton1, SborEdNormaRadioButton1, SborResursRadioButton1});
    SelectSbornikEdNormaButton1 =
        ui::named(new QPushButton(QStringLiteral("Выбрать >>"), this), "SelectSbornikEdNormaButton1");
    Shape1 = ui::named(new QLabel(this), "Shape1");
    // Sixteen pixels square, so that the 8px radius in UpdateKindsIndicator makes a circle. Change
    // both together.
    Shape1->setFixedSize(16, 16);
    Shape1->setAccessibleName(QStringLiteral("Сборники единичных расценок"));
    // A label has no click signal; eventFilter passes a press on to the button beside it.
    Shape1->installEventFilter(this);
    auto* sbornikBox = new QGridLayout(sbornikGroup);
    sbornikBox->addWidget(AllSbornikiRadioButton1, 0, 0);
    sbornikBox->addWidget(SborEdNormaRadioButton1, 1, 0);
    sbornikBox->addWidget(SelectSbornikEdNormaButton1, 1, 1);
    sbornikBox->addWidget(Shape1, 1, 2);
    sbornikBox->addWidget(SborResursRadioButton1, 2, 0);

    // The kinds grid of resource collections: index or current price per row.
    auto* kindGroup = ui::named(new QGroupBox(this), "GroupBox3");
    IndexPanel1 = label("IndexPanel1", u"Индексы");
    TekCenaPanel1 = label("TekCenaPanel1", u"Тек. цены");
    auto* kindBox = new QGridLayout(kindGroup);
    kindBox->addWidget(IndexPanel1, 0, 1);
    kindBox->addWidget(TekCenaPanel1, 0, 2);
    // Each row carries the addresses of the two members that receive its boxes. A further kind
    // needs more than a row here: UpdateControls, SetParams and OkButton1Click name the boxes one
    // by one.
    const struct {
        const char16_t* row;
        const char* index;
        const char* price;
        QCheckBox** indexBox;
        QCheckBox** priceBox;
    } rows[] = {
        {u"Материалы, оборуд.:", "IndexMaterialsCheckBox1", "TekCenaMaterialsCheckBox1", &IndexMaterialsCheckBox1,
         &TekCenaMaterialsCheckBox1},
        {u"Машины:", "IndexMashineCheckBox1", "TekCenaMashineCheckBox1", &IndexMashineCheckBox1,
         &TekCenaMashineCheckBox1},
        {u"Зар. плата:", "IndexZatratyTrudaCheckBox1", "TekCenaZatratyTrudaCheckBox1", &IndexZatratyTrudaCheckBox1,
         &TekCenaZatratyTrudaCheckBox1},
    };
    // Row 0 holds the column headings. After the three kinds `r` is 4, the row of the freight
    // line.
    int r = 1;
    for (const auto& row : rows) {
        const QString caption = QString::fromUtf16(row.row);
        QLabel* rowLabel = new QLabel(caption, this);
        // Kept so that UpdateControls can grey the captions together with their boxes.
        KindRowLabels << rowLabel;
        *row.indexBox = gridBox(row.index, caption + QStringLiteral(" Индексы"));
        *row.priceBox = gridBox(row.price, caption + QStringLiteral(" Тек. цены"));
        kindBox->addWidget(rowLabel, r, 0);
        kindBox->addWidget(*row.indexBox, r, 1);
        kindBox->addWidget(*row.priceBox, r, 2);
        exclusive(*row.indexBox, *row.priceBox);
        ++r;
    }
    // Freight has no index box, so its kind is either 0 or 2 and column 1 stays empty.
    TransportLabel1 = label("TransportLabel1", u"Перевозка грузов (Т):");
    TekCenaTransportCheckBox1 = gridBox("TekCenaTransportCheckBox1", QStringLiteral("Перевозка грузов (Т): Тек. цены"));
    kindBox->addWidget(TransportLabel1, r, 0);
    kindBox->addWidget(TekCenaTransportCheckBox1, r, 2);

    VidIndexComboBox1 = ui::named(new QComboBox(this), "VidIndexComboBox1");
    // The position of an item is the stored VidIndex, 0 to 4, and UpdateControls tests for the
    // last one by number. Reordering the items would change the meaning of saved settings.
    VidIndexComboBox1->addItems({QStringLiteral("По каждой единичной позиции"), QStringLiteral("Средний по сборнику"),
                                 QStringLiteral("Средний по таблице"), QStringLiteral("Средний по группе оглавления"),
                                 QStringLiteral("По оглавлению")});
    VidIndexComboBox1->setAccessibleName(QStringLiteral("Вариант расчета индексов:"));
    NoUseMaterialsCxxx_9xxxCheckBox1 =
        check("NoUseMaterialsCxxx_9xxxCheckBox1", u"Не учитывать материалы с кодом Сxxx-9xxx");

    auto* rayonGroup = new QGroupBox(QStringLiteral("Район для базисных цен"), this);
    SootRayonRadioButton1 = radio("SootRayonRadioButton1", u"Использовать соотвествующий текушему базовый район");
    SootRayonRadioButton1->setChecked(true);
    SelectBaseRayonRadioButton1 = radio("SelectBaseRayonRadioButton1", u"Использовать выбранный базовый район");
    ui::Choice(this, {SootRayonRadioButton1, SelectBaseRayonRadioButton1});
    SelectRayonButton1 = ui::named(new QPushButton(QStringLiteral(">>"), this), "SelectRayonButton1");
    SelectRayonButton1->setAccessibleName(QStringLiteral("Выбрать базовый район"));
    // Here too the object name, "BaseRayonNamePanel1", is not the member name.
    RayonLabel1 = ui::named(new QLabel(this), "BaseRayonNamePanel1");
    RayonLabel1->setFrameShape(QFrame::Panel);
    auto* rayonBox = new QVBoxLayout(rayonGroup);
    rayonBox->addWidget(SootRayonRadioButton1);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(SelectBaseRayonRadioButton1);
    chosen->addWidget(SelectRayonButton1);
    chosen->addWidget(RayonLabel1, 1);
    rayonBox->addLayout(chosen);

    IndekSMR_NR_SP_CheckBox1 = check("IndekSMR_NR_SP_CheckBox1", u"Расчет индекса к СМР вместо ПЗ (с учетом НР и СП)");
    auto* nrspGroup = ui::named(new QGroupBox(this), "GroupBox6");
    UseKoeffNRSPCheckBox1 = check("UseKoeffNRSPCheckBox1", u"Применять коэффициенты к нормативам (%) НР и СП");
    NR_Label1 = label("NR_Label1", u"НР:");
    SP_Label1 = label("SP_Label1", u"СП:");
    UseKoeffNRBaseCheckBox1 = gridBox("UseKoeffNRBaseCheckBox1", QStringLiteral("НР: в баз. уровне цен"));
    KoeffNRBaseEdit1 = edit("KoeffNRBaseEdit1", u"Коэффициент НР в баз. уровне цен");
    UseKoeffNRTekCheckBox1 = gridBox("UseKoeffNRTekCheckBox1", QStringLiteral("НР: в тек. уровне цен"));
    KoeffNRTekEdit1 = edit("KoeffNRTekEdit1", u"Коэффициент НР в тек. уровне цен");
    UseKoeffSPBaseCheckBox1 = gridBox("UseKoeffSPBaseCheckBox1", QStringLiteral("СП: в баз. уровне цен"));
    KoeffSPBaseEdit1 = edit("KoeffSPBaseEdit1", u"Коэффициент СП в баз. уровне цен");
    UseKoeffSPTekCheckBox1 = gridBox("UseKoeffSPTekCheckBox1", QStringLiteral("СП: в тек. уровне цен"));
    KoeffSPTekEdit1 = edit("KoeffSPTekEdit1", u"Коэффициент СП в тек. уровне цен");
    // Start values for a dialog shown without SetParams, which overwrites these texts and ticks.
    KoeffNRBaseEdit1->setText(QStringLiteral("1"));
    KoeffNRTekEdit1->setText(QStringLiteral("0.85"));
    KoeffSPBaseEdit1->setText(QStringLiteral("1"));
    KoeffSPTekEdit1->setText(QStringLiteral("0.8"));
    UseKoeffNRTekCheckBox1->setChecked(true);
    UseKoeffSPTekCheckBox1->setChecked(true);
    ProcentOkruglNRSPCheckBox1 = check("ProcentOkruglNRSPCheckBox1", u"после применения коэфф. округлять % НР и СП до");
    ProcentOkruglNRSPCheckBox1->setChecked(true);
    KolZnakProcentOkruglNRSPUpDown1 = ui::named(new QSpinBox(this), "KolZnakProcentOkruglNRSPUpDown1");
    KolZnakProcentOkruglNRSPUpDown1->setRange(0, 9);
    KolZnakProcentOkruglNRSPUpDown1->setAccessibleName(QStringLiteral("знаков"));
    KolZnakLabel1 = label("KolZnakLabel1", u"знаков");
    // Column 0 names the row; columns 1 and 2 hold the tick and coefficient for base prices,
    // columns 3 and 4 those for current prices. The headings span two columns each for that
    // reason.
    auto* nrspBox = new QGridLayout(nrspGroup);
    nrspBox->addWidget(UseKoeffNRSPCheckBox1, 0, 0, 1, 5);
    nrspBox->addWidget(ui::named(new QLabel(QStringLiteral("в баз. уровне цен"), this), "Panel3"), 1, 1, 1, 2);
    nrspBox->addWidget(ui::named(new QLabel(QStringLiteral("в тек. уровне цен"), this), "Panel4"), 1, 3, 1, 2);
    nrspBox->addWidget(NR_Label1, 2, 0);
    nrspBox->addWidget(UseKoeffNRBaseCheckBox1, 2, 1);
    nrspBox->addWidget(KoeffNRBaseEdit1, 2, 2);
    nrspBox->addWidget(UseKoeffNRTekCheckBox1, 2, 3);
    nrspBox->addWidget(KoeffNRTekEdit1, 2, 4);
    nrspBox->addWidget(SP_Label1, 3, 0);
    nrspBox->addWidget(UseKoeffSPBaseCheckBox1, 3, 1);
    nrspBox->addWidget(KoeffSPBaseEdit1, 3, 2);
    nrspBox->addWidget(UseKoeffSPTekCheckBox1, 3, 3);
    nrspBox->addWidget(KoeffSPTekEdit1, 3, 4);
    auto* rounding = new QHBoxLayout;
    rounding->addWidget(ProcentOkruglNRSPCheckBox1);
    rounding->addWidget(KolZnakProcentOkruglNRSPUpDown1);
    rounding->addWidget(KolZnakLabel1);
    nrspBox->addLayout(rounding, 4, 0, 1, 5);

    NoUsedKorzinaCheckBox1 = check("NoUsedKorzinaCheckBox1", u"Не учитывать корзиночные позиции");
    NoUsedZayavkaCheckBox1 = check("NoUsedZayavkaCheckBox1", u"Не учитывать заявочные позиции");
    OutZeroC1CheckBox1 = check("OutZeroC1CheckBox1", u"Не учитывать позиции при нулевом значении С1");
    PrintOnlyFirstPositionOglavlCheckBox1 =
        check("PrintOnlyFirstPositionOglavlCheckBox1", u"Печатать только первую позицию оглавления");

    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    OkButton1->setDefault(true);
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");

    // Top to bottom as the form has it.
    auto* layout = new QVBoxLayout(this);
    auto* vid = new QFormLayout;
    vid->addRow(QStringLiteral("Вариант расчета индексов:"), VidIndexComboBox1);
    layout->addLayout(vid);
    layout->addWidget(PrintOnlyFirstPositionOglavlCheckBox1);
    layout->addWidget(IndekSMR_NR_SP_CheckBox1);
    layout->addWidget(nrspGroup);
    auto* zp = new QGridLayout;
    zp->addWidget(EdKoeffZPCheckBox1, 0, 0);
    zp->addWidget(EdKoeffZPEdit1, 0, 1);
    zp->addWidget(EdKoeffZPOnlyPriOtkloneniiCheckBox1, 1, 0);
    zp->addWidget(EdKoeffZPOtklonenieEdit1, 1, 1);
    zp->addWidget(Label2, 1, 2);
    layout->addLayout(zp);
    auto* ranges = new QHBoxLayout;
    ranges->addWidget(sbornikGroup);
    ranges->addWidget(kindGroup);
    layout->addLayout(ranges);
    layout->addWidget(OutZeroC1CheckBox1);
    layout->addWidget(NoUseMaterialsCxxx_9xxxCheckBox1);
    auto* positions = new QHBoxLayout;
    positions->addWidget(NoUsedKorzinaCheckBox1);
    positions->addWidget(NoUsedZayavkaCheckBox1);
    layout->addLayout(positions);
    auto* round = new QFormLayout;
    round->addRow(QStringLiteral("Количество знаков после запятой при расчете индекса :"), KolRoundUpDown1);
    layout->addLayout(round);
    layout->addWidget(formGroup);
    layout->addWidget(rayonGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    layout->addLayout(buttons);

    connect(OkButton1, &QPushButton::clicked, this, &TIndexCalcParamDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(SelectSbornikEdNormaButton1, &QPushButton::clicked, this, &TIndexCalcParamDialog1::chooseSbornikKinds);
    // Picks the base region through the callback. Without a callback, or after a cancelled
    // chooser, the earlier region and its caption stay.
    connect(SelectRayonButton1, &QPushButton::clicked, this, [this] {
        SelectBaseRayonRadioButton1->setChecked(true);
        QString rayon, rayonX, poyas, name;
        if (!m_chooseRayon || !m_chooseRayon(rayon, rayonX, poyas, name))
            return;
        // Written to m_params at once, since OkButton1Click reads no region codes from the
        // widgets. A cancelled dialog still drops them, as long as the caller does not take
        // GetParams.
        m_params.aRayon = rayon;
        m_params.aRayon_X = rayonX;
        m_params.aPoyas = poyas;
        RayonLabel1->setText(name);
    });
    // Every box and choice but the output form and the five read as they stand.
    const QList<QCheckBox*> readAsTheyStand = {NoUseMaterialsCxxx_9xxxCheckBox1, NoUsedKorzinaCheckBox1,
                                               NoUsedZayavkaCheckBox1, OutZeroC1CheckBox1,
                                               PrintOnlyFirstPositionOglavlCheckBox1};
    // findChildren also reaches the boxes that the layouts moved into group boxes, but it finds
    // just what exists by now, so this has to follow their creation. `clicked` is used because
    // UpdateControls unticks boxes itself, and `toggled` would call it again from within. It is
    // emitted after `toggled`, so the partner box of a kind is already cleared when UpdateControls
    // runs.
    for (QCheckBox* b : findChildren<QCheckBox*>())
        if (!readAsTheyStand.contains(b))
            connect(b, &QCheckBox::clicked, this, &TIndexCalcParamDialog1::UpdateControls);
    // `toggled` fires for the button going off as well, so one change may run UpdateControls
    // twice. That does no harm, because it works from the present state alone. It also runs when
    // SetParams switches a button.
    for (QRadioButton* b : {AllSbornikiRadioButton1, SborEdNormaRadioButton1, SborResursRadioButton1,
                            SootRayonRadioButton1, SelectBaseRayonRadioButton1})
        connect(b, &QRadioButton::toggled, this, &TIndexCalcParamDialog1::UpdateControls);
    connect(VidIndexComboBox1, &QComboBox::currentIndexChanged, this, &TIndexCalcParamDialog1::UpdateControls);
}

// Finishes the loading on the first show; m_activated keeps a later hide and show from overwriting
// the region caption.
void TIndexCalcParamDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // Zeros go in front, so the digits keep their distance from the end: "1011" becomes
    // "0000001011" and the last digit is position 10. This must precede UpdateControls, which
    // reads position 10 and counts all ten.
    while (m_params.aCheckedSbornikEdNorma.size() < 10)
        m_params.aCheckedSbornikEdNorma.prepend(u'0');
    UpdateControls();
    // Replaces the bare region code put there by SetParams with the full name.
    if (m_nameRayon)
        RayonLabel1->setText(m_nameRayon(m_params.aRayon, m_params.aRayon_X, m_params.aPoyas));
}

bool TIndexCalcParamDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the indicator counts as a click on the button, provided the button is enabled.
    // Returning true keeps the label from handling the press again.
    if (watched == Shape1 && event->type() == QEvent::MouseButtonPress && SelectSbornikEdNormaButton1->isEnabled()) {
        SelectSbornikEdNormaButton1->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Recomputes the state of the dependent controls from the ticks, from top to bottom. The order
// matters: later tests read boxes that earlier steps may have cleared or disabled. Most disabled
// boxes keep their tick, so it comes back into use with them; the freight box and the SMR box are
// cleared instead.
void TIndexCalcParamDialog1::UpdateControls()
{
    const bool zp = EdKoeffZPCheckBox1->isChecked();
    EdKoeffZPEdit1->setEnabled(zp);
    EdKoeffZPOnlyPriOtkloneniiCheckBox1->setEnabled(zp);
    Label2->setEnabled(zp);
    // The deviation limit needs both ticks: the common coefficient and its restriction to larger
    // deviations.
    EdKoeffZPOtklonenieEdit1->setEnabled(zp && EdKoeffZPOnlyPriOtkloneniiCheckBox1->isChecked());

    const bool all = AllSbornikiRadioButton1->isChecked(), resources = SborResursRadioButton1->isChecked(),
               rates = SborEdNormaRadioButton1->isChecked();
    // The kinds grid applies when resource collections are part of the range, that is for all
    // collections or for resources alone.
    const bool g = all || resources;
    const QList<QCheckBox*> kinds = {IndexMaterialsCheckBox1, TekCenaMaterialsCheckBox1,  IndexMashineCheckBox1,
                                     TekCenaMashineCheckBox1, IndexZatratyTrudaCheckBox1, TekCenaZatratyTrudaCheckBox1};
    for (QCheckBox* b : kinds)
        b->setEnabled(g);
    for (QLabel* l : KindRowLabels)
        l->setEnabled(g);
    // Freight also needs the tenth collection flag, so a change in the collection chooser can
    // switch this line off.
    const bool transport = g && IsKindChecked(m_params.aCheckedSbornikEdNorma, 10);
    TekCenaTransportCheckBox1->setEnabled(transport);
    TransportLabel1->setEnabled(transport);
    // Cleared, not just greyed, so that it neither counts as a ticked kind below nor gets stored
    // by OK.
    if (!transport)
        TekCenaTransportCheckBox1->setChecked(false);
    // Leaving out some materials has a meaning only while materials are calculated, by index or by
    // current price.
    NoUseMaterialsCxxx_9xxxCheckBox1->setEnabled(
        g && (IndexMaterialsCheckBox1->isChecked() || TekCenaMaterialsCheckBox1->isChecked()));
    for (QLabel* head : {IndexPanel1, TekCenaPanel1})
        head->setStyleSheet(g ? QStringLiteral("color: black") : QStringLiteral("color: silver"));
    SelectRayonButton1->setEnabled(SelectBaseRayonRadioButton1->isChecked());
    // With resource collections alone there is no SMR index. The tick is removed as well, which
    // closes the whole block of coefficients further down.
    if (all || rates) {
        IndekSMR_NR_SP_CheckBox1->setEnabled(true);
    } else {
        IndekSMR_NR_SP_CheckBox1->setChecked(false);
        IndekSMR_NR_SP_CheckBox1->setEnabled(false);
    }
    // Ticks in greyed boxes count here too. That has no effect, because the result matters for the
    // resource range alone, and there the six kind boxes are enabled.
    bool kindTicked = TekCenaTransportCheckBox1->isChecked();
    for (QCheckBox* b : kinds)
        kindTicked = kindTicked || b->isChecked();
    // For resources alone at least one kind must be ticked, or there would be nothing to
    // calculate; the other ranges leave OK open.
    OkButton1->setEnabled(!resources || kindTicked);
    // The start of a chain: the SMR tick opens the coefficient tick, that opens the four use boxes
    // and the rounding tick, and each of these opens its own field. Each link tests the enabled
    // state set just before, so a tick left in a greyed box opens nothing.
    const bool smr = IndekSMR_NR_SP_CheckBox1->isEnabled() && IndekSMR_NR_SP_CheckBox1->isChecked();
    UseKoeffNRSPCheckBox1->setEnabled(smr);
    const bool koeff = UseKoeffNRSPCheckBox1->isEnabled() && UseKoeffNRSPCheckBox1->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{NR_Label1, SP_Label1, UseKoeffNRBaseCheckBox1, UseKoeffNRTekCheckBox1,
                                         UseKoeffSPBaseCheckBox1, UseKoeffSPTekCheckBox1, ProcentOkruglNRSPCheckBox1})
        w->setEnabled(koeff);
    KoeffNRBaseEdit1->setEnabled(koeff && UseKoeffNRBaseCheckBox1->isChecked());
    KoeffNRTekEdit1->setEnabled(koeff && UseKoeffNRTekCheckBox1->isChecked());
    KoeffSPBaseEdit1->setEnabled(koeff && UseKoeffSPBaseCheckBox1->isChecked());
    KoeffSPTekEdit1->setEnabled(koeff && UseKoeffSPTekCheckBox1->isChecked());
    const bool signs = koeff && ProcentOkruglNRSPCheckBox1->isChecked();
    KolZnakProcentOkruglNRSPUpDown1->setEnabled(signs);
    KolZnakLabel1->setEnabled(signs);
    SelectSbornikEdNormaButton1->setEnabled(all || rates);
    // Index 4 is "По оглавлению", the last item of the list.
    PrintOnlyFirstPositionOglavlCheckBox1->setEnabled(VidIndexComboBox1->currentIndex() == 4);
    // Has to come after the collection button was enabled or disabled, since the indicator follows
    // it.
    UpdateKindsIndicator();
}

void TIndexCalcParamDialog1::UpdateKindsIndicator()
{
    int ticked = 0;
    // Each flag adds 0 or 1. Ten ticks give pale green, none red, anything between yellow.
    for (int k = 1; k <= 10; ++k)
        ticked += IsKindChecked(m_params.aCheckedSbornikEdNorma, k);
    // An empty colour stands for an indicator out of use. The hint and the cursor below test it,
    // so it has to be set before them.
    if (!SelectSbornikEdNormaButton1->isEnabled())
        m_indicatorColor.clear();
    else
        m_indicatorColor = ticked == 10  ? QStringLiteral("#c0dcc0")
                           : ticked == 0 ? QStringLiteral("red")
                                         : QStringLiteral("yellow");
    Shape1->setStyleSheet(m_indicatorColor.isEmpty()
                              ? QStringLiteral("border-radius: 8px; background: palette(button)")
                              : QStringLiteral("border-radius: 8px; background: %1").arg(m_indicatorColor));
    Shape1->setToolTip(KindsIndicatorHint());
    Shape1->setCursor(m_indicatorColor.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

QString TIndexCalcParamDialog1::KindsIndicatorHint() const
{
    // An indicator out of use has no hint. The text otherwise follows the same three cases as the
    // colour and must be changed along with it.
    if (m_indicatorColor.isEmpty())
        return {};
    int ticked = 0;
    for (int k = 1; k <= 10; ++k)
        ticked += IsKindChecked(m_params.aCheckedSbornikEdNorma, k);
    return ticked == 10  ? QStringLiteral("Выбраны все сборники единичных расценок")
           : ticked == 0 ? QStringLiteral("Сборники единичных расценок не выбраны")
                         : QStringLiteral("Выбрана часть сборников единичных расценок");
}

bool TIndexCalcParamDialog1::IsKindChecked(const QString& flags, int position)
{
    // Positions count from 1, and one outside the text reads as not ticked. With "101" positions 1
    // and 3 are ticked, 2 and 4 are not. Any digit but 0 counts as a tick; another character does
    // not.
    return position >= 1 && position <= flags.size() && flags[position - 1].isDigit() && flags[position - 1] != u'0';
}

// `position` must be at least 1, as it is not tested here.
void TIndexCalcParamDialog1::SetKindChecked(QString& flags, int position, bool ticked)
{
    // Missing places are filled on the right, unlike in showEvent: ticking position 3 of "1" gives
    // "100" and then "101". The flags therefore have to be brought to ten places before the
    // chooser writes to them.
    while (flags.size() < position)
        flags += u'0';
    flags[position - 1] = ticked ? u'1' : u'0';
}

void TIndexCalcParamDialog1::SetParams(const CalcTekIndexSettings& p, const QString& baseType)
{
    // Stored before any widget changes, because switching a radio button below may run
    // UpdateControls, which reads the flags from m_params. It also carries along the values that
    // have no widget.
    m_params = p;
    m_baseType = baseType;
    // The spin box limits the value to its range of 0 to 9.
    KolRoundUpDown1->setValue(p.KolRound);
    EdKoeffZPCheckBox1->setChecked(p.UseEdKoeffZP);
    EdKoeffZPEdit1->setText(p.EdKoeffZP);
    EdKoeffZPOnlyPriOtkloneniiCheckBox1->setChecked(p.bUseEdKoeffZPOnlyPriOtklonenii);
    EdKoeffZPOtklonenieEdit1->setText(p.aEdKoeffZPOtklonenie);
    // The three conditions exclude each other and cover every value, so one button ends up
    // checked; a value other than 1 or 2 means no form.
    NoFormRadioButton1->setChecked(p.InputWord != 1 && p.InputWord != 2);
    SmallFormRadioButton1->setChecked(p.InputWord == 1);
    LargeFormRadioButton1->setChecked(p.InputWord == 2);
    // Handled in the same way: anything but 1 or 2 selects all collections.
    AllSbornikiRadioButton1->setChecked(p.SbornikiDiapason != 1 && p.SbornikiDiapason != 2);
    SborEdNormaRadioButton1->setChecked(p.SbornikiDiapason == 1);
    SborResursRadioButton1->setChecked(p.SbornikiDiapason == 2);
    // A stored variant outside 0 to 4 falls back to the first item.
    VidIndexComboBox1->setCurrentIndex(p.VidIndex >= 0 && p.VidIndex <= 4 ? p.VidIndex : 0);
    NoUseMaterialsCxxx_9xxxCheckBox1->setChecked(p.bNoUseMaterialsCxxx_9xxx);
    setKind(IndexMaterialsCheckBox1, TekCenaMaterialsCheckBox1, p.VidIndexMaterials);
    setKind(IndexMashineCheckBox1, TekCenaMashineCheckBox1, p.VidIndexMashine);
    setKind(IndexZatratyTrudaCheckBox1, TekCenaZatratyTrudaCheckBox1, p.VidIndexZatratyTruda);
    // Just the value 2 ticks the box, as freight knows no index kind.
    TekCenaTransportCheckBox1->setChecked(p.VidIndexTransport == 2);
    SelectBaseRayonRadioButton1->setChecked(p.bUseBaseRayon);
    SootRayonRadioButton1->setChecked(!p.bUseBaseRayon);
    // Shows the bare code until showEvent asks the namer.
    RayonLabel1->setText(p.aRayon.trimmed());
    IndekSMR_NR_SP_CheckBox1->setChecked(p.bIndekSMR_NR_SP);
    UseKoeffNRSPCheckBox1->setChecked(p.bUseKoeffNRSP);
    UseKoeffNRBaseCheckBox1->setChecked(p.bUseKoeffNRBase);
    KoeffNRBaseEdit1->setText(p.aKoeffNRBase);
    UseKoeffNRTekCheckBox1->setChecked(p.bUseKoeffNRTek);
    KoeffNRTekEdit1->setText(p.aKoeffNRTek);
    UseKoeffSPBaseCheckBox1->setChecked(p.bUseKoeffSPBase);
    KoeffSPBaseEdit1->setText(p.aKoeffSPBase);
    UseKoeffSPTekCheckBox1->setChecked(p.bUseKoeffSPTek);
    KoeffSPTekEdit1->setText(p.aKoeffSPTek);
    ProcentOkruglNRSPCheckBox1->setChecked(p.bProcentOkruglNRSP);
    KolZnakProcentOkruglNRSPUpDown1->setValue(p.KolZnakProcentOkruglNRSP);
    NoUsedKorzinaCheckBox1->setChecked(p.bNoUsedKorzina);
    NoUsedZayavkaCheckBox1->setChecked(p.bNoUsedZayavka);
    OutZeroC1CheckBox1->setChecked(p.bOutNoZeroC1);
    PrintOnlyFirstPositionOglavlCheckBox1->setChecked(p.bPrintOnlyFirstPositionOglavl);
}

// Works in two passes: first the number boxes are checked and gathered in `numbers`, then all the
// settings are written. A refused entry returns before m_params is touched and leaves the dialog
// open.
void TIndexCalcParamDialog1::OkButton1Click()
{
    // The boxes in use take only numbers; a box switched off keeps what is
    // stored unless it holds one.
    std::map<const QLineEdit*, QString> numbers;
    for (QLineEdit* e : numberbox::Boxes(this)) {
        if (e->isEnabled()) {
            // A box in use must hold an acceptable entry; no value stops the acceptance.
            const std::optional<QString> text = numberbox::Text(e, windowTitle());
            if (!text)
                return;
            numbers[e] = *text;
        } else {
            try {
                // A greyed box is checked without a message. With "0.85" in it the text is stored;
                // if the rule throws, the box gets no entry and `number` returns the stored text,
                // so an unused field cannot block OK.
                numbers[e] = numberbox::Rule(e)->Check(e->text());
            } catch (const ETypedNumber&) {
            }
        }
    }
    // Gives the checked text of a box, or the value stored so far when the box has none.
    const auto number = [&](const QLineEdit* e, const QString& kept) {
        const auto it = numbers.find(e);
        return it != numbers.end() ? it->second : kept;
    };
    CalcTekIndexSettings& p = m_params;
    p.KolRound = KolRoundUpDown1->value();
    p.UseEdKoeffZP = EdKoeffZPCheckBox1->isChecked();
    p.EdKoeffZP = number(EdKoeffZPEdit1, p.EdKoeffZP);
    p.bUseEdKoeffZPOnlyPriOtklonenii = EdKoeffZPOnlyPriOtkloneniiCheckBox1->isChecked();
    p.aEdKoeffZPOtklonenie = number(EdKoeffZPOtklonenieEdit1, p.aEdKoeffZPOtklonenie);
    // The reverse of the mapping in SetParams; the two must be changed together.
    p.InputWord = SmallFormRadioButton1->isChecked() ? 1 : LargeFormRadioButton1->isChecked() ? 2 : 0;
    p.SbornikiDiapason = SborEdNormaRadioButton1->isChecked() ? 1 : SborResursRadioButton1->isChecked() ? 2 : 0;
    const int vid = VidIndexComboBox1->currentIndex();
    // A list without a selection reports -1, which is stored as 0.
    p.VidIndex = vid >= 1 && vid <= 4 ? vid : 0;
    p.bNoUseMaterialsCxxx_9xxx = NoUseMaterialsCxxx_9xxxCheckBox1->isChecked();
    p.VidIndexMaterials = kindValue(IndexMaterialsCheckBox1, TekCenaMaterialsCheckBox1);
    p.VidIndexMashine = kindValue(IndexMashineCheckBox1, TekCenaMashineCheckBox1);
    p.VidIndexZatratyTruda = kindValue(IndexZatratyTrudaCheckBox1, TekCenaZatratyTrudaCheckBox1);
    // Stored as 2, the value for current prices in the other kinds, or as 0.
    p.VidIndexTransport = TekCenaTransportCheckBox1->isChecked() ? 2 : 0;
    // Just the use of a chosen region is read here; its codes were stored by the ">>" handler.
    p.bUseBaseRayon = SelectBaseRayonRadioButton1->isChecked();
    p.bIndekSMR_NR_SP = IndekSMR_NR_SP_CheckBox1->isChecked();
    p.bUseKoeffNRSP = UseKoeffNRSPCheckBox1->isChecked();
    p.bUseKoeffNRBase = UseKoeffNRBaseCheckBox1->isChecked();
    p.aKoeffNRBase = number(KoeffNRBaseEdit1, p.aKoeffNRBase);
    p.bUseKoeffNRTek = UseKoeffNRTekCheckBox1->isChecked();
    p.aKoeffNRTek = number(KoeffNRTekEdit1, p.aKoeffNRTek);
    p.bUseKoeffSPBase = UseKoeffSPBaseCheckBox1->isChecked();
    p.aKoeffSPBase = number(KoeffSPBaseEdit1, p.aKoeffSPBase);
    p.bUseKoeffSPTek = UseKoeffSPTekCheckBox1->isChecked();
    p.aKoeffSPTek = number(KoeffSPTekEdit1, p.aKoeffSPTek);
    p.bProcentOkruglNRSP = ProcentOkruglNRSPCheckBox1->isChecked();
    p.KolZnakProcentOkruglNRSP = KolZnakProcentOkruglNRSPUpDown1->value();
    p.bNoUsedKorzina = NoUsedKorzinaCheckBox1->isChecked();
    p.bNoUsedZayavka = NoUsedZayavkaCheckBox1->isChecked();
    p.bOutNoZeroC1 = OutZeroC1CheckBox1->isChecked();
    p.bPrintOnlyFirstPositionOglavl = PrintOnlyFirstPositionOglavlCheckBox1->isChecked();
    accept();
}

// Lets the user tick the collections of unit rates. The dialog and its boxes live just for this
// call.
void TIndexCalcParamDialog1::chooseSbornikKinds()
{
    QDialog chooser(this);
    chooser.setObjectName(QStringLiteral("SelectSbornikEdNormaDialog1"));
    chooser.setWindowTitle(QStringLiteral("Выбор сборников единичных расценок"));
    auto* layout = new QVBoxLayout(&chooser);
    QList<QCheckBox*> boxes;
    const QStringList names = SbornikKindNames();
    // The list index starts at 0 and the flag position at 1, hence k + 1 here and when storing.
    for (int k = 0; k < names.size(); ++k) {
        auto* box = new QCheckBox(names[k], &chooser);
        box->setChecked(IsKindChecked(m_params.aCheckedSbornikEdNorma, k + 1));
        boxes << box;
        layout->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    // The flags are written after OK alone, straight into m_params. They reach the caller if the
    // outer dialog is accepted too.
    if (ui::execDialog(chooser) == QDialog::Accepted)
        for (int k = 0; k < boxes.size(); ++k)
            SetKindChecked(m_params.aCheckedSbornikEdNorma, k + 1, boxes[k]->isChecked());
    // The new flags can change the freight line, the OK button and the indicator. After a cancel
    // the flags are unchanged, and the call is merely a repeat.
    UpdateControls();
}
