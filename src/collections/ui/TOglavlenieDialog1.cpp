/*
 * Shows the values of one contents node in a form and gives back a changed copy. SetParams keeps
 * the whole record in m_params and fills the controls; GetParams starts from that record and
 * overwrites what the form shows, so values without a control pass through unchanged. The number
 * of reserve lines is guarded in three places: the event filter limits the keys, the accept button
 * asks numberbox::AllTaken, and GetParams falls back to the stored number.
 */
#include "collections/ui/TOglavlenieDialog1.h"

#include "core/ui/NumberBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TOglavlenieDialog1::TOglavlenieDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("OglavlenieDialog1"));
    setWindowTitle(QStringLiteral("Параметры для позиции оглавления"));
    RazryvTTEdit1 = new QLineEdit(this);
    RazryvTTEdit1->setObjectName(QStringLiteral("RazryvTTEdit1"));
    RazryvTTEdit1->installEventFilter(this);
    // PRINT_TT holds four characters.
    TypedNumber reserve = TypedNumber::Whole(QString());
    reserve.room = 4;
    reserve.empty = true;
    // Ties the rule to the field. GetParams fetches it again through numberbox::Rule and
    // dereferences the result, so the field must be declared before any value is read.
    numberbox::Declare(RazryvTTEdit1, reserve);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMaxVisibleItems(12);
    // The items follow the order of Levels(), so KindIndex, which is set and read as the combo box
    // index, is a position in that list.
    for (const auto& level : TSelectSbornikIDOps::Levels())
        ComboBox1->addItem(level.Name);
    Label2 = new QLabel(QStringLiteral("Позиция в оглавлении:"), this);
    NNEdit1 = new QSpinBox(this);
    NNEdit1->setObjectName(QStringLiteral("NNEdit1"));
    // A spin box clamps to its range: a Number of -1 is shown as 0, and GetParams then returns 0.
    NNEdit1->setRange(0, 32767);
    PrefTableLabel1 = new QLabel(QStringLiteral("Префикс таблицы:"), this);
    PrefTableEdit1 = new QLineEdit(this);
    PrefTableEdit1->setObjectName(QStringLiteral("PrefTableEdit1"));
    KodTableLabel1 = new QLabel(QStringLiteral("Код таблицы:"), this);
    KodTableEdit1 = new QLineEdit(this);
    KodTableEdit1->setObjectName(QStringLiteral("KodTableEdit1"));
    SrcKodEdit1 = new QLineEdit(this);
    SrcKodEdit1->setObjectName(QStringLiteral("SrcKodEdit1"));

    auto* breaks = new QGroupBox(QStringLiteral("Разрыв при печати"), this);
    RazryvDoRadioButton1 = new QRadioButton(QStringLiteral("Перед текущей позицией"), breaks);
    RazryvPosleRadioButton1 = new QRadioButton(QStringLiteral("После текущей позиции"), breaks);
    RazryvNoneRadioButton1 = new QRadioButton(QStringLiteral("Без разрыва"), breaks);
    ui::Choice(this, {RazryvDoRadioButton1, RazryvPosleRadioButton1, RazryvNoneRadioButton1});
    RazryvNoneRadioButton1->setChecked(true);
    auto* breakLayout = new QVBoxLayout(breaks);
    for (QRadioButton* b : {RazryvDoRadioButton1, RazryvPosleRadioButton1, RazryvNoneRadioButton1})
        breakLayout->addWidget(b);

    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    // The click reaches accept() only through AllTaken; while that returns false the dialog stays
    // open and the text can be corrected.
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        if (numberbox::AllTaken(this, windowTitle()))
            accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Количество резервных строк для технических частей:"), RazryvTTEdit1);
    form->addRow(Label2, ComboBox1);
    form->addRow(QStringLiteral("Порядковый номер в ветке оглавления:"), NNEdit1);
    form->addRow(PrefTableLabel1, PrefTableEdit1);
    form->addRow(KodTableLabel1, KodTableEdit1);
    form->addRow(QStringLiteral("Исходный код:"), SrcKodEdit1);
    QHBoxLayout* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(breaks);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TOglavlenieDialog1::SetParams(const TSelectSbornikIDOps::OglavlParams& params)
{
    m_params = params;
    // Exactly one of the three conditions holds, so one button ends up checked whatever was
    // checked before. A value other than 1 and 2 counts as no break: a Razryv of 7 is shown as
    // "Без разрыва" and comes back as 0.
    RazryvDoRadioButton1->setChecked(params.Razryv == 1);
    RazryvPosleRadioButton1->setChecked(params.Razryv == 2);
    RazryvNoneRadioButton1->setChecked(params.Razryv != 1 && params.Razryv != 2);
    RazryvTTEdit1->setText(QString::number(params.ReserveLines));
    ComboBox1->setCurrentIndex(params.KindIndex);
    NNEdit1->setValue(params.Number);
    // Only 'S' gets the collection captions; the other kinds share the table wording.
    const bool sbornik = params.Vid == 'S';
    PrefTableLabel1->setText(sbornik ? QStringLiteral("Префикс сборника:") : QStringLiteral("Префикс таблицы:"));
    KodTableLabel1->setText(sbornik ? QStringLiteral("Код сборника:") : QStringLiteral("Код таблицы:"));
    PrefTableEdit1->setText(params.Prefix);
    // Prefix, code and source code are shown even when they may not be edited. A disabled field
    // keeps its text, so GetParams reads the same value back.
    PrefTableEdit1->setEnabled(params.PrefixEditable);
    KodTableEdit1->setText(params.Kod);
    KodTableEdit1->setEnabled(params.KodEditable);
    SrcKodEdit1->setText(params.SrcKod);
    SrcKodEdit1->setEnabled(params.HasSrcKod);
    // A table stays a table.
    ComboBox1->setEnabled(params.Vid != 'T');
    Label2->setEnabled(params.Vid != 'T');
}

TSelectSbornikIDOps::OglavlParams TOglavlenieDialog1::GetParams() const
{
    TSelectSbornikIDOps::OglavlParams p = m_params;
    p.Razryv = RazryvDoRadioButton1->isChecked() ? 1 : RazryvPosleRadioButton1->isChecked() ? 2 : 0;
    try {
        // Value throws before the assignment takes place, so p keeps the number copied from
        // m_params: with 12 stored and a text the rule refuses, the result is 12.
        p.ReserveLines = int(numberbox::Rule(RazryvTTEdit1)->Value(RazryvTTEdit1->text()));
    } catch (const ETypedNumber&) {
        // Not taken by "Принять": the lines stay as they were.
    }
    p.KindIndex = ComboBox1->currentIndex();
    p.Number = NNEdit1->value();
    p.Prefix = PrefTableEdit1->text();
    p.Kod = KodTableEdit1->text();
    p.SrcKod = SrcKodEdit1->text();
    return p;
}

bool TOglavlenieDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // Keys without text, such as the arrows, pass, as do digits, Backspace and Enter; other keys
    // beep and are swallowed. Text pasted from the context menu does not come as key presses, so
    // the check on "Принять" is still needed.
    if (watched == RazryvTTEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool digit = text.size() == 1 && text.front().isDigit();
        const bool allowed = digit || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
                             key->key() == Qt::Key_Enter || text.isEmpty();
        if (!allowed) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
