#include "attributes/ui/TGetEmkostiDialog1.h"

#include "core/WIniFile.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

const QString TGetEmkostiDialog1::kSection = QStringLiteral("GetEmkostiDialog");

TGetEmkostiDialog1::TGetEmkostiDialog1(const TCommonDLL& dll, QWidget* owner) : QDialog(owner), m_dll(dll)
{
    setObjectName(QStringLiteral("GetEmkostiDialog1"));
    setWindowTitle(QStringLiteral("Диапазон емкостей"));
    auto* layout = new QVBoxLayout(this);
    StringGrid1 = ui::named(new QTableWidget(1, 4, this), "StringGrid1");
    StringGrid1->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Код от"), QStringLiteral("Код до"), QStringLiteral("Кол-во")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setColumnWidth(0, 40);
    StringGrid1->setColumnWidth(1, 170);
    StringGrid1->setColumnWidth(2, 170);
    StringGrid1->setAccessibleName(QStringLiteral("Диапазоны"));
    layout->addWidget(StringGrid1);

    auto* block = new QHBoxLayout;
    Label1 = ui::named(new QLabel(QStringLiteral("Число символов в генерируемом блоке:"), this), "Label1");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    for (int i = 1; i <= 5; ++i)
        ComboBox1->addItem(QString::number(i));
    Label1->setBuddy(ComboBox1);
    block->addWidget(Label1);
    block->addWidget(ComboBox1);
    block->addStretch();
    layout->addLayout(block);
    auto* symbol = new QHBoxLayout;
    CheckBox1 = ui::named(new QCheckBox(QStringLiteral("Добавлять на конце символ:"), this), "CheckBox1");
    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    Edit1->setMaxLength(1);
    Edit1->setFixedWidth(40);
    Edit1->setAccessibleName(QStringLiteral("Символ"));
    symbol->addWidget(CheckBox1);
    symbol->addWidget(Edit1);
    symbol->addStretch();
    layout->addLayout(symbol);

    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));
    resize(470, 360);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TGetEmkostiDialog1::ComboBox1Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &TGetEmkostiDialog1::CheckBox1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TGetEmkostiDialog1::Edit1Change);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (OkButton1->isEnabled())
            OkButton1Click();
    });
}

void TGetEmkostiDialog1::SetParams(const QString& baseFolder, const QString& tipNB, const QString& startKod,
                                   const std::vector<stTSTP>& taken, int minCount, int blockSize,
                                   const QString& iniFileName)
{
    m_query.baseFolder = baseFolder;
    m_query.tipNB = tipNB;
    m_query.startKod = startKod;
    m_query.taken = taken;
    m_query.minCount = minCount;
    m_query.blockSize = blockSize;
    m_iniFileName = iniFileName;
    m_kod = startKod;
}

int TGetEmkostiDialog1::GetKodList(std::vector<stTSTP>& list) const
{
    list = m_kods;
    return int(list.size());
}

void TGetEmkostiDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TGetEmkostiDialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    const QString& kod = m_query.startKod;
    if (!kod.isEmpty() && !QStringLiteral("СХП").contains(kod.at(0))) {
        ui::messageBox(QStringLiteral("Сборник должен начинаться на 'С' (для материалов) на 'Х' (для машин) или на "
                                      "'П' (для прейскурантов)!"),
                       windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    int found = 0;
    {
        ui::BusyCursor busy;
        const QSignalBlocker b1(CheckBox1), b2(Edit1), b3(ComboBox1);
        WIniFile ini;
        ini.ReadBool(m_iniFileName, kSection, QStringLiteral("AddSymbol"), m_query.addSymbol);
        ini.ReadString(m_iniFileName, kSection, QStringLiteral("Symbol"), m_query.symbol);
        CheckBox1->setChecked(m_query.addSymbol);
        Edit1->setText(m_query.symbol);
        if (m_query.blockSize < 1 || m_query.blockSize > 5) {
            int size = TGetEmkosti::DefaultBlockSize(m_query.baseFolder, kod);
            ini.ReadInteger(m_iniFileName, kSection, QStringLiteral("LastBlockSymbolCount"), size);
            m_query.blockSize = size >= 1 && size <= 5 ? size : 4;
        }
        ComboBox1->setCurrentIndex(m_query.blockSize - 1);
        UpdateControls();
        found = Search();
    }
    if (found == TGetEmkosti::TableNotOpened) {
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    FillGrid();
    UpdateControls();
    StringGrid1->setFocus();
}

int TGetEmkostiDialog1::Search()
{
    m_query.blockSize = ComboBox1->currentIndex() + 1;
    std::vector<stEmkosti> runs;
    QString first;
    const int n = TGetEmkosti(m_dll).FindFreeKods(m_query, runs, first);
    if (n != TGetEmkosti::TableNotOpened)
        m_runs = std::move(runs);
    return n;
}

void TGetEmkostiDialog1::FillGrid()
{
    StringGrid1->clearContents();
    StringGrid1->setRowCount(std::max<int>(1, int(m_runs.size())));
    auto cell = [this](int row, int col, const QString& text, Qt::Alignment align) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        StringGrid1->setItem(row, col, item);
    };
    for (int k = 0; k < int(m_runs.size()); ++k) {
        const stEmkosti& r = m_runs[size_t(k)];
        cell(k, 0, QString::number(k + 1), Qt::AlignHCenter);
        cell(k, 1, r.kodFrom.showKod, Qt::AlignLeft);
        cell(k, 2, r.kodTo.showKod != r.kodFrom.showKod ? r.kodTo.showKod : QString(), Qt::AlignLeft);
        cell(k, 3, QString::number(r.count), Qt::AlignRight);
    }
    StringGrid1->setCurrentCell(0, 1);
}

void TGetEmkostiDialog1::UpdateControls()
{
    const QSignalBlocker b(ComboBox1);
    Edit1->setEnabled(CheckBox1->isChecked());
    if (CheckBox1->isChecked() && ComboBox1->currentIndex() == 4)
        ComboBox1->setCurrentIndex(3);
    OkButton1->setEnabled(!m_runs.empty());
}

void TGetEmkostiDialog1::ComboBox1Change()
{
    if (ComboBox1->currentIndex() == 4) {
        const QSignalBlocker b(CheckBox1);
        CheckBox1->setChecked(false);
        m_query.addSymbol = false;
    }
    UpdateControls();
    m_query.blockSize = ComboBox1->currentIndex() + 1;
    WIniFile().WriteInteger(m_iniFileName, kSection, QStringLiteral("LastBlockSymbolCount"), m_query.blockSize);
    ui::BusyCursor busy;
    if (Search() != TGetEmkosti::TableNotOpened) {
        FillGrid();
        UpdateControls();
        StringGrid1->setFocus();
    }
}

void TGetEmkostiDialog1::CheckBox1Click()
{
    m_query.addSymbol = CheckBox1->isChecked();
    if (m_query.addSymbol && ComboBox1->currentIndex() == 4) {
        const QSignalBlocker b(ComboBox1);
        ComboBox1->setCurrentIndex(3);
    }
    ComboBox1Change();
    UpdateControls();
}

void TGetEmkostiDialog1::Edit1Change()
{
    m_query.symbol = Edit1->text().trimmed();
    ui::BusyCursor busy;
    if (Search() != TGetEmkosti::TableNotOpened) {
        FillGrid();
        UpdateControls();
    }
}

void TGetEmkostiDialog1::OkButton1Click()
{
    if (CheckBox1->isChecked() && Edit1->text().trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("Не заполнено поле символ!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    const int row = StringGrid1->currentRow();
    if (row >= 0 && row < int(m_runs.size())) {
        const stEmkosti& r = m_runs[size_t(row)];
        m_kod = StringGrid1->currentColumn() == 2 && !r.kodTo.showKod.trimmed().isEmpty() ? r.kodTo.showKod
                                                                                          : r.kodFrom.showKod;
        m_kods = r.kods;
    }
    WIniFile ini;
    ini.WriteBool(m_iniFileName, kSection, QStringLiteral("AddSymbol"), CheckBox1->isChecked());
    ini.WriteString(m_iniFileName, kSection, QStringLiteral("Symbol"), Edit1->text());
    accept();
}
