#include "desk/ui/TSysInfoDialog1.h"

#include "platform/ui/MessageService.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSysInfoDialog1::TSysInfoDialog1(const QString& programFolder, QWidget* owner, Sources sources)
    : QDialog(owner), m_sources(std::move(sources))
{
    if (!m_sources.memory)
        m_sources.memory = [] { return sysinfo::ReadMemory(); };
    if (!m_sources.disk)
        m_sources.disk = [programFolder] { return sysinfo::ReadDisk(programFolder); };

    setObjectName(QStringLiteral("SysInfoDialog1"));
    setWindowTitle(QStringLiteral("Системная информация"));

    auto* info = new QGroupBox(this);
    auto* infoColumn = new QVBoxLayout(info);
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        Labels[i] = new QLabel(info);
        Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        infoColumn->addWidget(Labels[i]);
    }

    auto* units = new QGroupBox(QStringLiteral("Размерность"), this);
    auto* unitRow = new QHBoxLayout(units);
    auto* group = new QButtonGroup(this);
    QRadioButton** buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(sysinfo::Units()[i].name, units);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        group->addButton(b, int(i));
        unitRow->addWidget(b);
        *buttons[i] = b;
    }
    RadioButton3->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &TSysInfoDialog1::ShowInfo);

    OkButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setDefault(true);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(OkButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(units);
    layout->addLayout(bottom);
    setMinimumWidth(420);
}

void TSysInfoDialog1::FormActivate()
{
    m_memory = m_sources.memory();
    m_disk = m_sources.disk();
    if (!m_disk.ok) {
        m_disk.total = 0;
        m_disk.free = 0;
        ui::messageBox(sysinfo::DiskErrorText(m_disk), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                       true);
    }
    ShowInfo();
}

int TSysInfoDialog1::SelectedUnit() const
{
    const QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]->isChecked())
            return i;
    return 2;
}

void TSysInfoDialog1::ShowInfo()
{
    const QStringList lines = sysinfo::InfoLines(m_memory, m_disk, SelectedUnit());
    for (std::size_t i = 0; i < Labels.size(); ++i)
        Labels[i]->setText(lines[qsizetype(i)]);
}
