/*
 * Lets the user pick a price criterion for each of four resource groups and hands the choice back
 * as four combo box indexes. The constructor builds the boxes, SetParams selects the starting
 * entries, and accepting copies the current indexes into m_values for GetParams. The order of the
 * items is therefore the meaning of the numbers, with -1 for a box that has nothing selected.
 */
#include "correspondence/ui/TMakePriorityDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TMakePriorityDialog1::TMakePriorityDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TMakePriorityDialog1"));
    setWindowTitle(QStringLiteral("Установка приоритета ресурсу в группе"));
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Критерий приорета для старых кодов ресурсов:"));
    auto* form = new QFormLayout(group);
    const QStringList items = {QStringLiteral("Наиболее близкая к цене текущей НБ"), QStringLiteral("Минимальная цена"),
                               QStringLiteral("Максимальная цена")};
    // The grade criterion is appended last, so indexes 0 to 2 mean the same in all four boxes and
    // only the labour box can give 3.
    auto box = [&](const char* name, const QString& label, bool grade) {
        auto* b = ui::named(new QComboBox, name);
        b->addItems(items);
        if (grade)
            b->addItem(QStringLiteral("По разряду"));
        b->setAccessibleName(label);
        form->addRow(label, b);
        return b;
    };
    ZarPlataComboBox1 = box("ZarPlataComboBox1", QStringLiteral("Зар. плата:"), true);
    MashineComboBox1 = box("MashineComboBox1", QStringLiteral("Машины:"), false);
    MaterialsComboBox1 = box("MaterialsComboBox1", QStringLiteral("Материалы:"), false);
    OborudComboBox1 = box("OborudComboBox1", QStringLiteral("Оборудование:"), false);
    v->addWidget(group);
    ui::AddAcceptCancel(v, OkButton1, CancelButton1);
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TMakePriorityDialog1::SetParams(int labour, int machines, int materials, int equipment)
{
    const std::array<std::pair<QComboBox*, int>, 4> all = {{{ZarPlataComboBox1, labour},
                                                            {MashineComboBox1, machines},
                                                            {MaterialsComboBox1, materials},
                                                            {OborudComboBox1, equipment}}};
    // An index outside the box's own list clears the selection: 3 is kept for labour, which has
    // four items, but becomes -1 for machines, which have three.
    for (const auto& [b, i] : all)
        b->setCurrentIndex(i >= 0 && i < b->count() ? i : -1);
}

void TMakePriorityDialog1::OkButton1Click()
{
    // Stored before accept() closes the dialog; a cancel leaves m_values as it was.
    m_values = {ZarPlataComboBox1->currentIndex(), MashineComboBox1->currentIndex(), MaterialsComboBox1->currentIndex(),
                OborudComboBox1->currentIndex()};
    accept();
}
