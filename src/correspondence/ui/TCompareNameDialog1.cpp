/*
 * Builds a dialog of check boxes from a Setup and turns the boxes back into a CompareNameParams.
 * The boxes themselves hold the state; besides them only the compact and transport flags are kept,
 * because EnableControls needs them on later runs. SetParams fills the boxes without signals and
 * then runs EnableControls once; after that, toggling a kind box or a comparison box runs it
 * again. The constructor sets neither the enabling nor the caption of the Сxxx-9xxx box, so
 * SetParams has to come before the dialog is shown.
 */
#include "correspondence/ui/TCompareNameDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TCompareNameDialog1::TCompareNameDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TCompareNameDialog1"));
    setWindowTitle(QStringLiteral("Настройка параметров"));
    auto* v = new QVBoxLayout(this);
    // Boxes start without a parent and get one when they enter a layout that belongs to a widget,
    // so a box left out of the layouts would not be owned by the dialog.
    auto box = [](const char* name, const QString& text) { return ui::named(new QCheckBox(text), name); };
    auto indented = [](QVBoxLayout* into, QWidget* w) {
        auto* h = new QHBoxLayout;
        h->addSpacing(20);
        h->addWidget(w);
        into->addLayout(h);
    };
    MaterialCheckBox1 = box("MaterialCheckBox1", QStringLiteral("Обрабатывать материальные ресурсы"));
    PerenosTrZsrCheckBox1 =
        box("PerenosTrZsrCheckBox1", QStringLiteral("Переносить ТР и ЗСР при наличии в исходной НБ"));
    // No text yet: SetParams picks one of two captions by sourceBaseCaption.
    MaterialsCxxx_9xxxCheckBox1 = box("MaterialsCxxx_9xxxCheckBox1", QString());
    MashineCheckBox1 = box("MashineCheckBox1", QStringLiteral("Обрабатывать машины и механизмы"));
    ZatratyTrudaCheckBox1 = box("ZatratyTrudaCheckBox1", QStringLiteral("Обрабатывать затраты труда"));
    v->addWidget(MaterialCheckBox1);
    indented(v, PerenosTrZsrCheckBox1);
    indented(v, MaterialsCxxx_9xxxCheckBox1);
    v->addWidget(MashineCheckBox1);
    v->addWidget(ZatratyTrudaCheckBox1);

    // Gathering the comparison boxes in one widget lets SetParams hide them, separators included,
    // with a single setVisible.
    FullGroup = new QWidget;
    auto* full = new QVBoxLayout(FullGroup);
    full->setContentsMargins(0, 0, 0, 0);
    auto line = [full] {
        auto* f = new QFrame;
        f->setFrameShape(QFrame::HLine);
        full->addWidget(f);
    };
    ReplaceZeroPriceCheckBox1 = box("ReplaceZeroPriceCheckBox1", QStringLiteral("Заменять только нулевые цены"));
    UseFileSootCheckBox1 = box("UseFileSootCheckBox1", QStringLiteral("Использовать файл соответствия ресурсов"));
    CompareKodCheckBox1 = box("CompareKodCheckBox1", QStringLiteral("Сравнивать коды ресурсов"));
    CompareNameCheckBox1 = box("CompareNameCheckBox1", QStringLiteral("Сравнивать наименования ресурсов"));
    RegisterCheckBox1 = box("RegisterCheckBox1", QStringLiteral("без учета регистра"));
    ProbelCheckBox1 = box("ProbelCheckBox1", QStringLiteral("без учета пробелов"));
    CommaCheckBox1 = box("CommaCheckBox1", QStringLiteral("без учета знаков препинания"));
    EngToRusCheckBox1 = box("EngToRusCheckBox1", QStringLiteral("не различать английские H, K и русские Н, К"));
    line();
    full->addWidget(ReplaceZeroPriceCheckBox1);
    full->addWidget(UseFileSootCheckBox1);
    line();
    full->addWidget(CompareKodCheckBox1);
    full->addWidget(CompareNameCheckBox1);
    for (QCheckBox* b : {RegisterCheckBox1, ProbelCheckBox1, CommaCheckBox1, EngToRusCheckBox1})
        indented(full, b);
    v->addWidget(FullGroup);
    v->addStretch();

    ui::AddAcceptCancel(v, OkButton1, CancelButton1);

    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // Only these five boxes re-run the enabling. If EnableCompareNameControls comes to depend on
    // another box, that box must join this list, or the controls will lag behind its state.
    for (QCheckBox* b :
         {MaterialCheckBox1, MashineCheckBox1, ZatratyTrudaCheckBox1, CompareNameCheckBox1, CompareKodCheckBox1})
        connect(b, &QCheckBox::toggled, this, [this] { EnableControls(); });
}

void TCompareNameDialog1::SetParams(const Setup& s)
{
    m_compact = s.compact;
    m_trZsrAllowed = s.trZsrAllowed;
    const CompareNameParams& p = s.params;
    // The transport box is ticked only when Setup also allows it: perenosTrZsr true with
    // trZsrAllowed false gives an unticked box, and GetParams then returns false for it.
    const std::pair<QCheckBox*, bool> states[] = {{MaterialCheckBox1, p.material},
                                                  {PerenosTrZsrCheckBox1, p.perenosTrZsr && s.trZsrAllowed},
                                                  {MaterialsCxxx_9xxxCheckBox1, p.cxxx9xxx},
                                                  {MashineCheckBox1, p.mashine},
                                                  {ZatratyTrudaCheckBox1, p.zatratyTruda},
                                                  {UseFileSootCheckBox1, p.useFileSoot},
                                                  {CompareKodCheckBox1, p.compareKod},
                                                  {CompareNameCheckBox1, p.compareName},
                                                  {RegisterCheckBox1, p.ignoreCase},
                                                  {ProbelCheckBox1, p.ignoreBlanks},
                                                  {CommaCheckBox1, p.ignorePunct},
                                                  {EngToRusCheckBox1, p.latinToCyr},
                                                  {ReplaceZeroPriceCheckBox1, p.replaceZeroPrice}};
    for (const auto& [b, on] : states) {
        // Unblocked, setChecked would run EnableControls in mid-loop on a mix of old and new
        // states; the single call at the end of SetParams sees them all settled.
        const QSignalBlocker quiet(b);
        b->setChecked(on);
    }
    PerenosTrZsrCheckBox1->setEnabled(s.trZsrAllowed);
    // EnableControls does not touch these four boxes, so what Setup says here holds until the next
    // SetParams.
    CompareKodCheckBox1->setEnabled(s.compareKodEditable);
    CompareNameCheckBox1->setEnabled(s.compareNameEditable);
    UseFileSootCheckBox1->setEnabled(s.useFileSootEditable);
    ReplaceZeroPriceCheckBox1->setEnabled(s.replaceZeroPriceEditable);
    MaterialsCxxx_9xxxCheckBox1->setText(s.sourceBaseCaption
                                             ? QStringLiteral("Не учитывать материалы с кодом Сxxx-9xxx в исходной НБ")
                                             : QStringLiteral("Не учитывать материалы с кодом Сxxx-9xxx в текущей НБ"));
    FullGroup->setVisible(!s.compact);
    EnableControls();
}

// Reads all thirteen boxes whether or not they are enabled or visible. In compact mode the hidden
// comparison switches therefore come back as SetParams loaded them.
CompareNameParams TCompareNameDialog1::GetParams() const
{
    CompareNameParams p;
    p.material = MaterialCheckBox1->isChecked();
    p.perenosTrZsr = PerenosTrZsrCheckBox1->isChecked();
    p.cxxx9xxx = MaterialsCxxx_9xxxCheckBox1->isChecked();
    p.mashine = MashineCheckBox1->isChecked();
    p.zatratyTruda = ZatratyTrudaCheckBox1->isChecked();
    p.useFileSoot = UseFileSootCheckBox1->isChecked();
    p.compareKod = CompareKodCheckBox1->isChecked();
    p.compareName = CompareNameCheckBox1->isChecked();
    p.ignoreCase = RegisterCheckBox1->isChecked();
    p.ignoreBlanks = ProbelCheckBox1->isChecked();
    p.ignorePunct = CommaCheckBox1->isChecked();
    p.latinToCyr = EngToRusCheckBox1->isChecked();
    p.replaceZeroPrice = ReplaceZeroPriceCheckBox1->isChecked();
    return p;
}

// Feeds the current boxes and the two remembered flags to EnableCompareNameControls and applies
// the answer. It changes only the enabled state, never a tick, so no toggled signal follows and it
// cannot call itself again.
void TCompareNameDialog1::EnableControls()
{
    const CompareNameEnabling e = EnableCompareNameControls(GetParams(), m_compact, m_trZsrAllowed);
    for (QCheckBox* b : {RegisterCheckBox1, ProbelCheckBox1, CommaCheckBox1, EngToRusCheckBox1})
        b->setEnabled(e.nameSwitches);
    PerenosTrZsrCheckBox1->setEnabled(e.perenosTrZsr);
    MaterialsCxxx_9xxxCheckBox1->setEnabled(e.cxxx9xxx);
    OkButton1->setEnabled(e.ok);
}
