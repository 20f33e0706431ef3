/*
 * Edits one transport element as plain text fields plus a list for its kind. The table kEdits
 * drives the work: each row ties a line edit to a member of the record, and the constructor,
 * SetParams and GetParams loop over the same rows. The kind is handled apart, since it is a choice
 * of letters. SetParams must come before GetParams, which lays the edited values over the element
 * stored there.
 */
#include "transport/ui/TTransportElementDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The kinds of transport: letter and shown name.
const std::pair<const char16_t*, const char16_t*> kKinds[] = {
    {u"А", u"Автомобильные"}, {u"Т", u"Тракторные"}, {u" ", u""}};

// Pointers to members let one loop reach both the widget and the record's value; field is the
// table column whose width limits the input.
struct Edit {
    QLineEdit* TTransportElementDialog1::*edit;
    QString KtrElement::*value;
    const char* field;
    const char16_t* label;
    const char* name;
};

// Row order is the order on the form. Each label must end with a colon, because the constructor
// cuts its last character to get the accessible name: "Группа:" gives "Группа".
const Edit kEdits[] = {
    {&TTransportElementDialog1::GroupEdit1, &KtrElement::GROUP, "GROUP", u"Группа:", "GroupEdit1"},
    {&TTransportElementDialog1::NameEdit1, &KtrElement::NAIM, "NAIM", u"Наименование:", "NameEdit1"},
    {&TTransportElementDialog1::DolyaEdit1, &KtrElement::DOLYA_POST, "DOLYA_POST", u"Доля поставки, %:", "DolyaEdit1"},
    {&TTransportElementDialog1::DistanceEdit1, &KtrElement::DISTANCE, "DISTANCE", u"Расстояние, км:", "DistanceEdit1"},
    {&TTransportElementDialog1::VarNadbavEdit1, &KtrElement::VAR_NADBAV, "VAR_NADBAV", u"Вариант надбавки:",
     "VarNadbavEdit1"},
    {&TTransportElementDialog1::PrcNadbavEdit1, &KtrElement::PRC_NADBAV, "PRC_NADBAV", u"Надбавка, %:",
     "PrcNadbavEdit1"},
    {&TTransportElementDialog1::VarPerevEdit1, &KtrElement::VAR_PEREV, "VAR_PEREV", u"Таблица тарифов:",
     "VarPerevEdit1"},
    {&TTransportElementDialog1::KodPerevEdit1, &KtrElement::KOD_PEREV, "KOD_PEREV", u"Код нормы перевозки:",
     "KodPerevEdit1"},
    {&TTransportElementDialog1::C3Edit1, &KtrElement::C3, "C3", u"Тариф нормы:", "C3Edit1"},
    {&TTransportElementDialog1::TarifEdit1, &KtrElement::TR_RASHOD, "TR_RASHOD", u"Тариф с надбавкой:", "TarifEdit1"},
};

} // namespace

TTransportElementDialog1::TTransportElementDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TransportElementDialog1"));
    setWindowTitle(QStringLiteral("Элемент транспортной схемы"));
    auto* form = new QFormLayout;
    VidComboBox1 = ui::named(new QComboBox(this), "VidComboBox1");
    VidComboBox1->setAccessibleName(QStringLiteral("Вид"));
    for (const auto& [letter, name] : kKinds)
        VidComboBox1->addItem(QString::fromUtf16(name), QString::fromUtf16(letter));
    for (const Edit& e : kEdits) {
        auto* edit = new QLineEdit(this);
        this->*e.edit = edit;
        edit->setObjectName(QString::fromLatin1(e.name));
        const QString label = QString::fromUtf16(e.label);
        edit->setAccessibleName(label.chopped(1));
        form->addRow(label, edit);
        // The kind has no row in the table, so it is slipped in after the group; its list must
        // therefore exist before this loop.
        if (e.edit == &TTransportElementDialog1::GroupEdit1)
            form->addRow(QStringLiteral("Вид:"), VidComboBox1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
}

void TTransportElementDialog1::SetParams(int mode, const KtrElement& element, const TransportCalcBook& book)
{
    setWindowTitle(mode == TransportCalcBook::Edit ? QStringLiteral("Редактирование элемента транспортной схемы")
                                                   : QStringLiteral("Добавление элемента транспортной схемы"));
    // The whole element is kept so that members without a box here survive editing.
    m_element = element;
    for (const Edit& e : kEdits) {
        QLineEdit* edit = this->*e.edit;
        // A width of zero or less leaves the edit's own limit. With a width of 5, the value
        // "123456" is shown, and later returned, as "12345".
        if (const int w = book.Width(e.field); w > 0)
            edit->setMaxLength(w);
        edit->setText(element.*e.value);
    }
    // Only the first letter counts, and an empty kind becomes a blank to match the third item's
    // data. "Т" gives index 1, "" gives 2, and an unlisted letter gives -1, raised to 0, the first
    // kind.
    const QString letter = element.VID.left(1).isEmpty() ? QStringLiteral(" ") : element.VID.left(1);
    VidComboBox1->setCurrentIndex(qMax(0, VidComboBox1->findData(letter)));
}

KtrElement TTransportElementDialog1::GetParams() const
{
    KtrElement e = m_element;
    for (const Edit& edit : kEdits)
        e.*edit.value = (this->*edit.edit)->text().trimmed();
    // Trimming turns the blank item's " " back into an empty kind, the reverse of the substitution
    // in SetParams.
    e.VID = VidComboBox1->currentData().toString().trimmed();
    return e;
}
