#include "priceimport/ui/TSelectSootEtalFileDialog1.h"

#include "platform/base/NativePath.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSelectSootEtalFileDialog1::TSelectSootEtalFileDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TSelectSootEtalFileDialog1"));
    setWindowTitle(QStringLiteral("Выбор файла соответствия ресурсов"));
    resize(566, 626);
    auto* v = new QVBoxLayout(this);
    ListBox1 = ui::named(new QListWidget, "ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("Файлы соответствия"));
    v->addWidget(ListBox1, 1);

    auto* grid = new QGridLayout;
    auto pair = [&](int row, const QString& caption, QLineEdit*& version, const char* versionName,
                    QPlainTextEdit*& memo, const char* memoName) {
        auto* label = new QLabel(caption);
        auto* versionLabel = new QLabel(QStringLiteral("Версия:"));
        version = ui::named(new QLineEdit, versionName);
        version->setReadOnly(true);
        version->setAccessibleName(caption + QStringLiteral(", версия"));
        versionLabel->setBuddy(version);
        memo = ui::named(new QPlainTextEdit, memoName);
        memo->setReadOnly(true);
        memo->setAccessibleName(caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(versionLabel, row, 1);
        grid->addWidget(version, row, 2);
        grid->addWidget(memo, row + 1, 0, 1, 3);
    };
    pair(0, QStringLiteral("Исходная нормативная база"), VersionNBEdit1, "VersionNBEdit1", Memo1, "Memo1");
    pair(2, QStringLiteral("Текущая нормативная база"), VersionNBEdit2, "VersionNBEdit2", Memo2, "Memo2");
    ChangeNBButton1 = ui::named(new QPushButton(QStringLiteral("Поменять НБ местами")), "ChangeNBButton1");
    ChangeNBButton1->setToolTip(QStringLiteral("Поменять НБ местами"));
    grid->addWidget(ChangeNBButton1, 4, 0, 1, 3);
    v->addLayout(grid);

    // Kept hidden: the switch keeps the value it is given.
    AddFileSootCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Дополнять файл соответствия новыми ресурсами")),
                                     "AddFileSootCheckBox1");
    AddFileSootCheckBox1->setVisible(false);
    v->addWidget(AddFileSootCheckBox1);

    auto* buttons = new QHBoxLayout;
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    OkButton1->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    v->addLayout(buttons);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemActivated, this, [this] { OkButton1Click(); });
    connect(ChangeNBButton1, &QPushButton::clicked, this, [this] { ChangeNBButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectSootEtalFileDialog1::SetParams(bool add, const QString& baseFolder, const QString& listPath,
                                           const QString& nbIni)
{
    m_add = add;
    AddFileSootCheckBox1->setChecked(add);
    m_baseFolder = baseFolder;
    m_listPath = listPath;
    m_nbIni = nbIni;
}

bool TSelectSootEtalFileDialog1::ReadFileList()
{
    ListBox1->clear();
    const std::optional<std::vector<stParam>> entries =
        soot::BaseFileList(m_listPath, m_baseFolder, soot::ReadVersionNB(m_nbIni));
    if (!entries)
        return false;
    m_entries = *entries;
    for (const stParam& p : m_entries)
        ListBox1->addItem(p.File);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    ListBox1Click();
    return true;
}

int TSelectSootEtalFileDialog1::GetItemIndex() const
{
    return ListBox1->currentRow();
}

QString TSelectSootEtalFileDialog1::GetFileSoot(bool& reverse) const
{
    reverse = m_chosenReverse;
    return m_chosenPath;
}

void TSelectSootEtalFileDialog1::ListBox1Click()
{
    Memo1->clear();
    Memo2->clear();
    VersionNBEdit1->clear();
    VersionNBEdit2->clear();
    const int i = ListBox1->currentRow();
    if (i < 0 || size_t(i) >= m_entries.size())
        return;
    const stParam& p = m_entries[size_t(i)];
    const bool reverse = p.Reverse != 0;
    VersionNBEdit1->setText(reverse ? p.VERSION2 : p.VERSION);
    Memo1->setPlainText(reverse ? p.NAIM2 : p.NAIM);
    VersionNBEdit2->setText(reverse ? p.VERSION : p.VERSION2);
    Memo2->setPlainText(reverse ? p.NAIM : p.NAIM2);
}

void TSelectSootEtalFileDialog1::ChangeNBButton1Click()
{
    const int i = ListBox1->currentRow();
    if (i < 0 || size_t(i) >= m_entries.size())
        return;
    stParam& p = m_entries[size_t(i)];
    p.Reverse = p.Reverse ? 0 : 1;
    ListBox1Click();
}

void TSelectSootEtalFileDialog1::OkButton1Click()
{
    m_add = AddFileSootCheckBox1->isChecked();
    const int i = ListBox1->currentRow();
    if (i >= 0 && size_t(i) < m_entries.size()) {
        m_chosenPath = NativePath::fromNative(m_baseFolder).file(m_entries[size_t(i)].File).str();
        m_chosenReverse = m_entries[size_t(i)].Reverse != 0;
    }
    accept();
}
