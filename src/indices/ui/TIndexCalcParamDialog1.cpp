#include "indices/ui/TIndexCalcParamDialog1.h"

#include "indices/ui/PointOnly.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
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
    return index->isChecked() ? 1 : price->isChecked() ? 2 : 0;
}

void setKind(QCheckBox* index, QCheckBox* price, int value)
{
    index->setChecked(value == 1);
    price->setChecked(value == 2);
}

// The two boxes of a kind exclude each other.
void exclusive(QCheckBox* a, QCheckBox* b)
{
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
    return {QStringLiteral("Строительные работы"),
            QStringLiteral("Ремонтно-строительные работы"),
            QStringLiteral("Монтаж оборудования"),
            QStringLiteral("Ремонт оборудования"),
            QStringLiteral("Пусконаладочные работы"),
            QStringLiteral("Реставрационные работы"),
            QStringLiteral("Техническое обслуживание и ремонт"),
            QStringLiteral("Укрупненные нормативы"),
            QStringLiteral("Техническая эксплуатация зданий и сооружений"),
            QStringLiteral("Перевозка грузов, транспортные затраты")};
}

TIndexCalcParamDialog1::TIndexCalcParamDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("IndexCalcParamDialog1"));
    setWindowTitle(QStringLiteral("Параметры расчета текущих индексов"));
    auto check = [this](const char* name, const char16_t* text) {
        return ui::named(new QCheckBox(QString::fromUtf16(text), this), name);
    };
    auto radio = [this](const char* name, const char16_t* text) {
        return ui::named(new QRadioButton(QString::fromUtf16(text), this), name);
    };
    auto edit = [this](const char* name, const char16_t* accessible) {
        QLineEdit* e = ui::named(new QLineEdit(this), name);
        e->setAccessibleName(QString::fromUtf16(accessible));
        PointOnly(e);
        return e;
    };

    KolRoundUpDown1 = ui::named(new QSpinBox(this), "KolRoundUpDown1");
    KolRoundUpDown1->setRange(0, 9);
    KolRoundUpDown1->setAccessibleName(QStringLiteral("Количество знаков после запятой"));
    EdKoeffZPCheckBox1 = check("EdKoeffZPCheckBox1", u"Единый коэффициент для индексов заработной платы");
    EdKoeffZPEdit1 = edit("EdKoeffZPEdit1", u"Единый коэффициент");
    EdKoeffZPOnlyPriOtkloneniiCheckBox1 =
        check("EdKoeffZPOnlyPriOtkloneniiCheckBox1", u"Только при отклонении индекса от коэффициента не более чем на");
    EdKoeffZPOtklonenieEdit1 = edit("EdKoeffZPOtklonenieEdit1", u"Отклонение");

    auto* formGroup = new QGroupBox(QStringLiteral("Выходная форма"), this);
    NoFormRadioButton1 = radio("NoFormRadioButton1", u"Не выводить");
    SmallFormRadioButton1 = radio("SmallFormRadioButton1", u"Краткая форма");
    LargeFormRadioButton1 = radio("LargeFormRadioButton1", u"Настраиваемая форма");
    auto* formBox = new QVBoxLayout(formGroup);
    for (QRadioButton* b : {NoFormRadioButton1, SmallFormRadioButton1, LargeFormRadioButton1})
        formBox->addWidget(b);

    auto* sbornikGroup = new QGroupBox(QStringLiteral("Сборники"), this);
    AllSbornikiRadioButton1 = radio("AllSbornikiRadioButton1", u"Все сборники");
    SborEdNormaRadioButton1 = radio("SborEdNormaRadioButton1", u"Сборники единичных расценок");
    SborResursRadioButton1 = radio("SborResursRadioButton1", u"Сборники ресурсов");
    SelectSbornikEdNormaButton1 =
        ui::named(new QPushButton(QStringLiteral("Виды сборников..."), this), "SelectSbornikEdNormaButton1");
    auto* sbornikBox = new QVBoxLayout(sbornikGroup);
    for (QRadioButton* b : {AllSbornikiRadioButton1, SborEdNormaRadioButton1, SborResursRadioButton1})
        sbornikBox->addWidget(b);
    sbornikBox->addWidget(SelectSbornikEdNormaButton1, 0, Qt::AlignLeft);

    VidIndexComboBox1 = ui::named(new QComboBox(this), "VidIndexComboBox1");
    VidIndexComboBox1->addItems(
        {QStringLiteral("Индексы по каждой единичной позиции"), QStringLiteral("Средние индексы по сборнику"),
         QStringLiteral("Средние индексы по таблице"), QStringLiteral("Средние индексы по оглавлению"),
         QStringLiteral("Индексы по оглавлению")});
    VidIndexComboBox1->setAccessibleName(QStringLiteral("Вид индексов"));
    NoUseMaterialsCxxx_9xxxCheckBox1 =
        check("NoUseMaterialsCxxx_9xxxCheckBox1", u"Не использовать материалы группы 9 (Cxxx-9xxx)");

    auto* kindGroup = new QGroupBox(QStringLiteral("Ресурсы"), this);
    IndexMaterialsCheckBox1 = check("IndexMaterialsCheckBox1", u"Индексы материалов");
    TekCenaMaterialsCheckBox1 = check("TekCenaMaterialsCheckBox1", u"Текущие цены материалов");
    IndexMashineCheckBox1 = check("IndexMashineCheckBox1", u"Индексы машин");
    TekCenaMashineCheckBox1 = check("TekCenaMashineCheckBox1", u"Текущие цены машин");
    IndexZatratyTrudaCheckBox1 = check("IndexZatratyTrudaCheckBox1", u"Индексы затрат труда");
    TekCenaZatratyTrudaCheckBox1 = check("TekCenaZatratyTrudaCheckBox1", u"Текущие цены затрат труда");
    TekCenaTransportCheckBox1 = check("TekCenaTransportCheckBox1", u"Текущие цены перевозки");
    auto* kindBox = new QFormLayout(kindGroup);
    kindBox->addRow(IndexMaterialsCheckBox1, TekCenaMaterialsCheckBox1);
    kindBox->addRow(IndexMashineCheckBox1, TekCenaMashineCheckBox1);
    kindBox->addRow(IndexZatratyTrudaCheckBox1, TekCenaZatratyTrudaCheckBox1);
    kindBox->addRow(TekCenaTransportCheckBox1);
    exclusive(IndexMaterialsCheckBox1, TekCenaMaterialsCheckBox1);
    exclusive(IndexMashineCheckBox1, TekCenaMashineCheckBox1);
    exclusive(IndexZatratyTrudaCheckBox1, TekCenaZatratyTrudaCheckBox1);

    auto* rayonGroup = new QGroupBox(QStringLiteral("Район с базисными ценами"), this);
    SootRayonRadioButton1 = radio("SootRayonRadioButton1", u"Соответствующий району с текущими ценами");
    SelectBaseRayonRadioButton1 = radio("SelectBaseRayonRadioButton1", u"Выбранный район");
    SelectRayonButton1 = ui::named(new QPushButton(QStringLiteral("Выбрать район..."), this), "SelectRayonButton1");
    RayonLabel1 = ui::named(new QLabel(this), "RayonLabel1");
    auto* rayonBox = new QVBoxLayout(rayonGroup);
    rayonBox->addWidget(SootRayonRadioButton1);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(SelectBaseRayonRadioButton1);
    chosen->addWidget(SelectRayonButton1);
    chosen->addWidget(RayonLabel1, 1);
    rayonBox->addLayout(chosen);

    auto* nrspGroup = new QGroupBox(QStringLiteral("Накладные расходы и сметная прибыль"), this);
    IndekSMR_NR_SP_CheckBox1 = check("IndekSMR_NR_SP_CheckBox1", u"Расчет индекса к СМР вместо ПЗ");
    UseKoeffNRSPCheckBox1 = check("UseKoeffNRSPCheckBox1", u"Коэффициенты к нормативам НР и СП");
    UseKoeffNRBaseCheckBox1 = check("UseKoeffNRBaseCheckBox1", u"НР в базисном уровне");
    KoeffNRBaseEdit1 = edit("KoeffNRBaseEdit1", u"Коэффициент НР в базисном уровне");
    UseKoeffNRTekCheckBox1 = check("UseKoeffNRTekCheckBox1", u"НР в текущем уровне");
    KoeffNRTekEdit1 = edit("KoeffNRTekEdit1", u"Коэффициент НР в текущем уровне");
    UseKoeffSPBaseCheckBox1 = check("UseKoeffSPBaseCheckBox1", u"СП в базисном уровне");
    KoeffSPBaseEdit1 = edit("KoeffSPBaseEdit1", u"Коэффициент СП в базисном уровне");
    UseKoeffSPTekCheckBox1 = check("UseKoeffSPTekCheckBox1", u"СП в текущем уровне");
    KoeffSPTekEdit1 = edit("KoeffSPTekEdit1", u"Коэффициент СП в текущем уровне");
    ProcentOkruglNRSPCheckBox1 = check("ProcentOkruglNRSPCheckBox1", u"Округлять проценты");
    KolZnakProcentOkruglNRSPUpDown1 = ui::named(new QSpinBox(this), "KolZnakProcentOkruglNRSPUpDown1");
    KolZnakProcentOkruglNRSPUpDown1->setRange(0, 9);
    KolZnakProcentOkruglNRSPUpDown1->setAccessibleName(QStringLiteral("Знаков при округлении процентов"));
    auto* nrspBox = new QFormLayout(nrspGroup);
    nrspBox->addRow(IndekSMR_NR_SP_CheckBox1);
    nrspBox->addRow(UseKoeffNRSPCheckBox1);
    nrspBox->addRow(UseKoeffNRBaseCheckBox1, KoeffNRBaseEdit1);
    nrspBox->addRow(UseKoeffNRTekCheckBox1, KoeffNRTekEdit1);
    nrspBox->addRow(UseKoeffSPBaseCheckBox1, KoeffSPBaseEdit1);
    nrspBox->addRow(UseKoeffSPTekCheckBox1, KoeffSPTekEdit1);
    nrspBox->addRow(ProcentOkruglNRSPCheckBox1, KolZnakProcentOkruglNRSPUpDown1);

    NoUsedKorzinaCheckBox1 = check("NoUsedKorzinaCheckBox1", u"Не использовать позиции со статусом \"К\"");
    NoUsedZayavkaCheckBox1 = check("NoUsedZayavkaCheckBox1", u"Не использовать позиции со статусом \"З\"");
    OutZeroC1CheckBox1 = check("OutZeroC1CheckBox1", u"Не выводить районы без цены позиции");
    PrintOnlyFirstPositionOglavlCheckBox1 =
        check("PrintOnlyFirstPositionOglavlCheckBox1", u"Выводить только первый уровень оглавления");

    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    OkButton1->setDefault(true);
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Знаков после запятой:"), KolRoundUpDown1);
    top->addRow(QStringLiteral("Вид индексов:"), VidIndexComboBox1);
    top->addRow(EdKoeffZPCheckBox1, EdKoeffZPEdit1);
    top->addRow(EdKoeffZPOnlyPriOtkloneniiCheckBox1, EdKoeffZPOtklonenieEdit1);
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(formGroup);
    middle->addWidget(sbornikGroup);
    middle->addWidget(kindGroup);
    layout->addLayout(middle);
    layout->addWidget(rayonGroup);
    layout->addWidget(nrspGroup);
    for (QCheckBox* b : {NoUseMaterialsCxxx_9xxxCheckBox1, NoUsedKorzinaCheckBox1, NoUsedZayavkaCheckBox1,
                         OutZeroC1CheckBox1, PrintOnlyFirstPositionOglavlCheckBox1})
        layout->addWidget(b);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    layout->addLayout(buttons);

    connect(OkButton1, &QPushButton::clicked, this, &TIndexCalcParamDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(SelectSbornikEdNormaButton1, &QPushButton::clicked, this, &TIndexCalcParamDialog1::chooseSbornikKinds);
    connect(SelectRayonButton1, &QPushButton::clicked, this, [this] {
        QString rayon, rayonX, poyas, name;
        if (!m_chooseRayon || !m_chooseRayon(rayon, rayonX, poyas, name))
            return;
        m_params.aRayon = rayon;
        m_params.aRayon_X = rayonX;
        m_params.aPoyas = poyas;
        RayonLabel1->setText(name);
        SelectBaseRayonRadioButton1->setChecked(true);
    });
}

void TIndexCalcParamDialog1::SetParams(const CalcTekIndexSettings& p, const QString& baseType)
{
    m_params = p;
    m_baseType = baseType;
    KolRoundUpDown1->setValue(p.KolRound);
    EdKoeffZPCheckBox1->setChecked(p.UseEdKoeffZP);
    EdKoeffZPEdit1->setText(p.EdKoeffZP);
    EdKoeffZPOnlyPriOtkloneniiCheckBox1->setChecked(p.bUseEdKoeffZPOnlyPriOtklonenii);
    EdKoeffZPOtklonenieEdit1->setText(p.aEdKoeffZPOtklonenie);
    NoFormRadioButton1->setChecked(p.InputWord != 1 && p.InputWord != 2);
    SmallFormRadioButton1->setChecked(p.InputWord == 1);
    LargeFormRadioButton1->setChecked(p.InputWord == 2);
    AllSbornikiRadioButton1->setChecked(p.SbornikiDiapason != 1 && p.SbornikiDiapason != 2);
    SborEdNormaRadioButton1->setChecked(p.SbornikiDiapason == 1);
    SborResursRadioButton1->setChecked(p.SbornikiDiapason == 2);
    VidIndexComboBox1->setCurrentIndex(p.VidIndex >= 0 && p.VidIndex <= 4 ? p.VidIndex : 0);
    NoUseMaterialsCxxx_9xxxCheckBox1->setChecked(p.bNoUseMaterialsCxxx_9xxx);
    setKind(IndexMaterialsCheckBox1, TekCenaMaterialsCheckBox1, p.VidIndexMaterials);
    setKind(IndexMashineCheckBox1, TekCenaMashineCheckBox1, p.VidIndexMashine);
    setKind(IndexZatratyTrudaCheckBox1, TekCenaZatratyTrudaCheckBox1, p.VidIndexZatratyTruda);
    TekCenaTransportCheckBox1->setChecked(p.VidIndexTransport == 2);
    SelectBaseRayonRadioButton1->setChecked(p.bUseBaseRayon);
    SootRayonRadioButton1->setChecked(!p.bUseBaseRayon);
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

void TIndexCalcParamDialog1::OkButton1Click()
{
    CalcTekIndexSettings& p = m_params;
    p.KolRound = KolRoundUpDown1->value();
    p.UseEdKoeffZP = EdKoeffZPCheckBox1->isChecked();
    p.EdKoeffZP = EdKoeffZPEdit1->text().trimmed();
    p.bUseEdKoeffZPOnlyPriOtklonenii = EdKoeffZPOnlyPriOtkloneniiCheckBox1->isChecked();
    p.aEdKoeffZPOtklonenie = EdKoeffZPOtklonenieEdit1->text().trimmed();
    p.InputWord = SmallFormRadioButton1->isChecked() ? 1 : LargeFormRadioButton1->isChecked() ? 2 : 0;
    p.SbornikiDiapason = SborEdNormaRadioButton1->isChecked() ? 1 : SborResursRadioButton1->isChecked() ? 2 : 0;
    const int vid = VidIndexComboBox1->currentIndex();
    p.VidIndex = vid >= 1 && vid <= 4 ? vid : 0;
    p.bNoUseMaterialsCxxx_9xxx = NoUseMaterialsCxxx_9xxxCheckBox1->isChecked();
    p.VidIndexMaterials = kindValue(IndexMaterialsCheckBox1, TekCenaMaterialsCheckBox1);
    p.VidIndexMashine = kindValue(IndexMashineCheckBox1, TekCenaMashineCheckBox1);
    p.VidIndexZatratyTruda = kindValue(IndexZatratyTrudaCheckBox1, TekCenaZatratyTrudaCheckBox1);
    p.VidIndexTransport = TekCenaTransportCheckBox1->isChecked() ? 2 : 0;
    p.bUseBaseRayon = SelectBaseRayonRadioButton1->isChecked();
    p.bIndekSMR_NR_SP = IndekSMR_NR_SP_CheckBox1->isChecked();
    p.bUseKoeffNRSP = UseKoeffNRSPCheckBox1->isChecked();
    p.bUseKoeffNRBase = UseKoeffNRBaseCheckBox1->isChecked();
    p.aKoeffNRBase = KoeffNRBaseEdit1->text().trimmed();
    p.bUseKoeffNRTek = UseKoeffNRTekCheckBox1->isChecked();
    p.aKoeffNRTek = KoeffNRTekEdit1->text().trimmed();
    p.bUseKoeffSPBase = UseKoeffSPBaseCheckBox1->isChecked();
    p.aKoeffSPBase = KoeffSPBaseEdit1->text().trimmed();
    p.bUseKoeffSPTek = UseKoeffSPTekCheckBox1->isChecked();
    p.aKoeffSPTek = KoeffSPTekEdit1->text().trimmed();
    p.bProcentOkruglNRSP = ProcentOkruglNRSPCheckBox1->isChecked();
    p.KolZnakProcentOkruglNRSP = KolZnakProcentOkruglNRSPUpDown1->value();
    p.bNoUsedKorzina = NoUsedKorzinaCheckBox1->isChecked();
    p.bNoUsedZayavka = NoUsedZayavkaCheckBox1->isChecked();
    p.bOutNoZeroC1 = OutZeroC1CheckBox1->isChecked();
    p.bPrintOnlyFirstPositionOglavl = PrintOnlyFirstPositionOglavlCheckBox1->isChecked();
    accept();
}

void TIndexCalcParamDialog1::chooseSbornikKinds()
{
    QDialog chooser(this);
    chooser.setObjectName(QStringLiteral("SelectSbornikEdNormaDialog1"));
    chooser.setWindowTitle(QStringLiteral("Виды сборников"));
    auto* layout = new QVBoxLayout(&chooser);
    QList<QCheckBox*> boxes;
    const QStringList names = SbornikKindNames();
    for (int k = 0; k < names.size(); ++k) {
        auto* box = new QCheckBox(names[k], &chooser);
        box->setChecked(k < m_params.aCheckedSbornikEdNorma.size() && m_params.aCheckedSbornikEdNorma.at(k) == u'1');
        boxes << box;
        layout->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    if (ui::execDialog(chooser) != QDialog::Accepted)
        return;
    QString flags;
    for (QCheckBox* box : boxes)
        flags += box->isChecked() ? u'1' : u'0';
    m_params.aCheckedSbornikEdNorma = flags;
}
