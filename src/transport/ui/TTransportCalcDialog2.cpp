/*
 * Edits the header of one calculation and hands it back to the caller without writing it. The
 * caller gives the header, the regions and the mode through SetParams, shows the window, and reads
 * GetParams after it was accepted. The first showing runs FormActivate, which proposes a number in
 * add mode. Accepting checks the number against the chosen region and then the representative
 * code; only when both pass does the chosen region move into the members that GetParams returns.
 */
#include "transport/ui/TTransportCalcDialog2.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTransportCalcDialog2::TTransportCalcDialog2(const TransportCalcBook& book, ResursChooser& resources, QWidget* owner)
    : TransportDialog(owner), m_book(book), m_resources(resources)
{
    setObjectName(QStringLiteral("TransportCalcDialog2"));
    setWindowTitle(QStringLiteral("Транспортная калькуляция"));
    NumberEdit1 = ui::named(new QLineEdit(this), "NumberEdit1");
    NameEdit1 = ui::named(new QLineEdit(this), "NameEdit1");
    RepKodEdit1 = ui::named(new QLineEdit(this), "RepKodEdit1");
    SelectResursButton1 = ui::named(new QPushButton(QStringLiteral("..."), this), "SelectResursButton1");
    SelectResursButton1->setToolTip(QStringLiteral("Выбор из НБ"));
    SelectResursButton1->setAccessibleName(QStringLiteral("Выбор из НБ"));
    SelectResursButton1->setAutoDefault(false);
    RayonComboBox1 = ui::named(new QComboBox(this), "RayonComboBox1");
    ClassGruzaEdit1 = ui::named(new QLineEdit(this), "ClassGruzaEdit1");
    ui::MakeAcceptCancelHelp(this, OkButton1, CancelButton1, HelpButton1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Номер калькуляции:"), NumberEdit1);
    form->addRow(QStringLiteral("Наименование:"), NameEdit1);
    auto* repKod = new QHBoxLayout;
    repKod->addWidget(RepKodEdit1);
    repKod->addWidget(SelectResursButton1);
    form->addRow(QStringLiteral("Код представителя:"), repKod);
    // The spoken name is the row caption without its last character, the colon: "Район:" becomes
    // "Район". This row is looked up by its layout because the edit shares it with the button.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(repKod)))
        RepKodEdit1->setAccessibleName(label->text().chopped(1));
    form->addRow(QStringLiteral("Район:"), RayonComboBox1);
    form->addRow(QStringLiteral("Класс груза:"), ClassGruzaEdit1);
    for (QWidget* w : {static_cast<QWidget*>(NumberEdit1), static_cast<QWidget*>(NameEdit1),
                       static_cast<QWidget*>(RayonComboBox1), static_cast<QWidget*>(ClassGruzaEdit1)})
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(w)))
            w->setAccessibleName(label->text().chopped(1));
    auto* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(520, 220);

    // These are the boxes SetEnabledOk tests; the name may stay empty and so is not watched.
    for (QLineEdit* e : {NumberEdit1, RepKodEdit1, ClassGruzaEdit1})
        connect(e, &QLineEdit::textChanged, this, [this] { SetEnabledOk(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(SelectResursButton1, &QPushButton::clicked, this, [this] { SelectResursButton1Click(); });
}

// Call before the window is shown: FormActivate relies on the mode stored here.
void TTransportCalcDialog2::SetParams(int mode, const KtrHeader& header, const QList<Rayon>& rayons,
                                      const QByteArray& id)
{
    m_mode = mode;
    m_id = id;
    setWindowTitle(mode == TransportCalcBook::Edit ? QStringLiteral("Редактирование транспортной калькуляции")
                                                   : QStringLiteral("Добавление новой транспортной калькуляции"));
    const auto set = [this](QLineEdit* e, const QString& text, const char* field) {
        // The limit is set before the text, so the box never holds more than the book's field can
        // store. A width of 0 or less leaves the box unlimited.
        if (const int w = m_book.Width(field); w > 0)
            e->setMaxLength(w);
        e->setText(text);
    };
    set(NumberEdit1, header.KTR, "KTR");
    set(NameEdit1, header.NAIM, "NAIM");
    set(RepKodEdit1, header.REP_NORM, "REP_NORM");
    // The class comes from the representative's CLASS of the materials
    // price file: the box holds what that field holds.
    ClassGruzaEdit1->setText(header.CLASS);
    m_rayon = header.RAYON;
    m_rayonX = header.RAYON_X;
    m_rayons = rayons;
    RayonComboBox1->clear();
    // Stays -1 when the header's region is not in the list. The box then shows no choice, and
    // OkButton1Click keeps the header's region.
    int selected = -1;
    for (int i = 0; i < rayons.size(); ++i) {
        // Entry 0 is shown by its name alone, the others as "RAYON: name". The box has the same
        // order as m_rayons, so its index is used directly on that list.
        RayonComboBox1->addItem(i == 0 ? rayons[i].name : rayons[i].RAYON + QStringLiteral(": ") + rayons[i].name);
        if (i > 0 && rayons[i].RAYON.trimmed() == m_rayon.trimmed())
            selected = i;
    }
    // A region of "*" or a blank one means entry 0, which the loop above skips.
    if (m_rayon == u"*" || m_rayon.trimmed().isEmpty())
        selected = 0;
    RayonComboBox1->setCurrentIndex(selected);
    RayonComboBox1->setToolTip(RayonComboBox1->currentText());
    SetEnabledOk();
}

KtrHeader TTransportCalcDialog2::GetParams() const
{
    // The region comes from the members and not from the box, so a choice counts only after
    // OkButton1Click has accepted it.
    return {NumberEdit1->text().trimmed(), NameEdit1->text().trimmed(),      m_rayon, m_rayonX,
            RepKodEdit1->text().trimmed(), ClassGruzaEdit1->text().trimmed()};
}

void TTransportCalcDialog2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TTransportCalcDialog2::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    // In add mode the proposed number replaces the one from the header; in the other modes the
    // header's number stays.
    if (m_mode == TransportCalcBook::Add)
        NumberEdit1->setText(m_book.GetNewKtr());
    SetEnabledOk();
    NumberEdit1->setFocus();
}

void TTransportCalcDialog2::SetEnabledOk()
{
    OkButton1->setEnabled(!NumberEdit1->text().isEmpty() && !RepKodEdit1->text().isEmpty() &&
                          !ClassGruzaEdit1->text().isEmpty());
}

void TTransportCalcDialog2::OkButton1Click()
{
    // Enter calls this method directly, so the state of the button has to be tested here too.
    if (!OkButton1->isEnabled())
        return;
    // Works on copies, so a refused check leaves the members as they were and the window open.
    QString rayon = m_rayon;
    QString rayonX = m_rayonX;
    const int i = RayonComboBox1->currentIndex();
    if (i >= 0 && i < m_rayons.size()) {
        rayon = m_rayons[i].RAYON.trimmed();
        rayonX = m_rayons[i].RAYON_X.trimmed();
    } else {
        rayonX.clear();
    }
    // Separates a duplicate from a check that could not read the book. Both keep the window open,
    // but the duplicate message appears only when the book was read.
    bool readable = true;
    if (!m_book.CheckUniqueKtr(m_id, rayon, NumberEdit1->text().trimmed(), m_mode, &readable)) {
        if (readable)
            ui::messageBox(QStringLiteral("Транспортная калькуляция уже существует для выбранного района!"),
                           windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    if (const QString rep = RepKodEdit1->text().trimmed();
        !rep.isEmpty() && !m_book.CheckKodPredstavitel(rep, windowTitle()))
        return;
    m_rayon = rayon;
    m_rayonX = rayonX;
    accept();
}

void TTransportCalcDialog2::SelectResursButton1Click()
{
    QString kod;
    // A cancelled choice leaves the code alone, yet the class is read again for whatever code the
    // box holds, so a code typed by hand gets its class this way too.
    if (m_book.PickPredstavitel(m_resources, kod))
        RepKodEdit1->setText(kod);
    ClassGruzaEdit1->setText(m_book.GetPredstavitelClass(RepKodEdit1->text()));
    SetEnabledOk();
}

void TTransportCalcDialog2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OkButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
