/*
 * Shows the import dialog, keeps its choices in the settings file and reads the worksheet into the
 * caller's record. The constructor fills the controls with defaults; the first show reads the
 * stored settings over them and opens the workbook window beside the form. From then on a change
 * made by the user is written at once, while m_loading keeps changes made by the code from being
 * written. OK reads the sheet and closes the dialog; a cancel clears m_data, which is how
 * GetColumns later tells the two apart.
 */
#include "adjustments/ui/TAdjImportCfgForm.h"

#include "core/WIniFile.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "priceimport/CsExcelData.h"
#include "priceimport/ui/TOleContainerForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace BasAdjust;

namespace {

struct Kind {
    const char* caption;
    int column;
};
// The place in the table is the kind: it gives the grid's row, the index into m_columns and the
// number in the key Col_n, so a new line in the middle would shift the meaning of stored settings.
// The number is the default column, 0 for none: "Диапазон" stands at place 5 with column 5, shown
// as E (5) and stored under Col_5.
const Kind kKinds[ctColumnKinds] = {
    {"Код", 1},
    {"Наименование", 2},
    {"Примечание", 0},
    {"Поправка к наименованию", 3},
    {"Поправка к примечанию", 4},
    {"Диапазон", 5},
    {"Код ресурса", 6},
    {"Код рес. для замены", 7},
    {"Ед. изм. рес.", 0},
    {"Формула расхода", 8},
    {"С1", 0},
    {"С2", 0},
    {"Начисления", 9},
    {"Ед. изм.", 0},
    {"ЗЧР", 0},
    {"Поправки", 0},
    {"Определитель", 0},
    {"НР", 0},
    {"СП", 0},
};

} // namespace

const QString TAdjImportCfgForm::kSection = QStringLiteral("TAdjImportCfgForm");

QString TAdjImportCfgForm::ColumnText(int column)
{
    if (column == 0)
        return QStringLiteral("Нет");
    // A number outside 0 to 26 gives an empty text. For 26 the letter is A + 25, so the result is
    // Z (26).
    if (column < 1 || column > 26)
        return {};
    return QStringLiteral("%1 (%2)").arg(QChar(u'A' + column - 1)).arg(column);
}

TAdjImportCfgForm::TAdjImportCfgForm(QWidget* owner, const QString& fileName, const QString& iniFile, CsExcelData& data)
    : QDialog(owner), m_fileName(fileName), m_iniFile(iniFile), m_data(&data)
{
    setObjectName(QStringLiteral("TAdjImportCfgForm"));
    setWindowTitle(QStringLiteral("Импорт поправок"));
    setMinimumSize(400, 510);
    resize(400, 510);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    MarginsCheckBox = new QCheckBox(QStringLiteral("Задавать вручную диапазон обработки"), this);
    MarginsCheckBox->setChecked(true);
    FirstColComboBox = new QComboBox(this);
    LastColComboBox = new QComboBox(this);
    for (int c = 1; c <= 26; ++c) {
        FirstColComboBox->addItem(ColumnText(c));
        LastColComboBox->addItem(ColumnText(c));
    }
    FirstColComboBox->setCurrentIndex(0);
    LastColComboBox->setCurrentIndex(18);
    FirstRowSpinEdit = new QSpinBox(this);
    LastRowSpinEdit = new QSpinBox(this);
    for (QSpinBox* s : {FirstRowSpinEdit, LastRowSpinEdit})
        s->setRange(1, 65535);
    FirstRowSpinEdit->setValue(1);
    LastRowSpinEdit->setValue(8192);

    auto* group = new QGroupBox(QStringLiteral("Импортируемые столбцы"), this);
    ColumnsStringGrid = new QTableWidget(ctColumnKinds, 2, group);
    ColumnsStringGrid->setAccessibleName(QStringLiteral("Импортируемые столбцы"));
    ColumnsStringGrid->horizontalHeader()->hide();
    ColumnsStringGrid->verticalHeader()->hide();
    ColumnsStringGrid->verticalHeader()->setDefaultSectionSize(18);
    ColumnsStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ColumnsStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ColumnsStringGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A child of the viewport, so that the cell rectangle, which is in viewport coordinates, can
    // serve as its geometry unchanged.
    ColumnsComboBox = new QComboBox(ColumnsStringGrid->viewport());
    // Item 0 is no column, so an index in this list is the column number itself, unlike the two
    // range lists, which start at column 1.
    ColumnsComboBox->addItem(ColumnText(0));
    for (int c = 1; c <= 26; ++c)
        ColumnsComboBox->addItem(ColumnText(c));
    ColumnsComboBox->hide();
    for (int k = 0; k < ctColumnKinds; ++k) {
        ColumnsStringGrid->setItem(k, 0, new QTableWidgetItem(QString::fromUtf8(kKinds[k].caption)));
        ColumnsStringGrid->setItem(k, 1, new QTableWidgetItem);
        m_columns[k] = kKinds[k].column;
    }
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(ColumnsStringGrid);

    OKButton = new QPushButton(QStringLiteral("Записать в НБ"), this);
    OKButton->setEnabled(false);
    CancelButton = new QPushButton(QStringLiteral("Отменить"), this);

    auto* cols = new QHBoxLayout;
    cols->addWidget(new QLabel(QStringLiteral("Столбцы с"), this));
    cols->addWidget(FirstColComboBox);
    cols->addWidget(new QLabel(QStringLiteral("по"), this));
    cols->addWidget(LastColComboBox);
    auto* rows = new QHBoxLayout;
    rows->addWidget(new QLabel(QStringLiteral("Строки с"), this));
    rows->addWidget(FirstRowSpinEdit);
    rows->addWidget(new QLabel(QStringLiteral("по"), this));
    rows->addWidget(LastRowSpinEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MarginsCheckBox);
    layout->addLayout(cols);
    layout->addLayout(rows);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    connect(ColumnsStringGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != 1)
            return;
        const int line = ColumnsStringGrid->showGrid() ? 1 : 0;
        ColumnsComboBox->setGeometry(
            ColumnsStringGrid->visualItemRect(ColumnsStringGrid->item(row, 1)).adjusted(line, line, -line, -line));
        m_kind = row;
        // The list may still be showing for another cell; without the flag, setting its index
        // would then be written as a choice of the user.
        m_loading = true;
        ColumnsComboBox->setCurrentIndex(m_columns[row]);
        m_loading = false;
        ColumnsComboBox->show();
        ColumnsComboBox->setFocus();
    });
    connect(ColumnsStringGrid, &QTableWidget::cellClicked, ColumnsComboBox, &QWidget::hide);
    connect(ColumnsComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (ColumnsComboBox->isVisible() && !m_loading)
            columnChosen();
    });
    // This signal also comes when the current entry is picked again and currentIndexChanged stays
    // silent, so the list is hidden in that case too.
    connect(ColumnsComboBox, &QComboBox::activated, this, [this] {
        columnChosen();
        ColumnsComboBox->hide();
    });
    connect(FirstColComboBox, &QComboBox::currentIndexChanged, this, &TAdjImportCfgForm::columnsChanged);
    connect(LastColComboBox, &QComboBox::currentIndexChanged, this, &TAdjImportCfgForm::columnsChanged);
    connect(FirstRowSpinEdit, &QSpinBox::valueChanged, this, &TAdjImportCfgForm::rowsChanged);
    connect(LastRowSpinEdit, &QSpinBox::valueChanged, this, &TAdjImportCfgForm::rowsChanged);
    connect(MarginsCheckBox, &QCheckBox::clicked, this, &TAdjImportCfgForm::marginsClicked);
    connect(OKButton, &QPushButton::clicked, this, &TAdjImportCfgForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TAdjImportCfgForm::reject);
    refresh();
}

TAdjImportCfgForm::~TAdjImportCfgForm()
{
    // done() leaves m_sheet null, and deleting null does nothing; this covers a form destroyed
    // while still shown.
    delete m_sheet;
}

// False only after reject() has cleared m_data; the caller's map is then left as it was. Accepting
// keeps m_data, so the answer holds after the form has closed.
bool TAdjImportCfgForm::GetColumns(ColumnMap& columns) const
{
    if (!m_data)
        return false;
    columns = m_columns;
    return true;
}

void TAdjImportCfgForm::write(const QString& key, int value) const
{
    if (!m_iniFile.isEmpty() && !m_loading)
        WIniFile().WriteInteger(m_iniFile, kSection, key, value);
}

void TAdjImportCfgForm::refresh()
{
    bool any = false;
    for (int k = 0; k < ctColumnKinds; ++k) {
        ColumnsStringGrid->item(k, 1)->setText(ColumnText(m_columns[k]));
        any = any || m_columns[k] > 0;
    }
    OKButton->setEnabled(any);
}

// Each value goes into ReadInteger holding what the control has now and is then put back, so the
// constructor's defaults are the starting values.
void TAdjImportCfgForm::readSettings()
{
    if (m_iniFile.isEmpty())
        return;
    m_loading = true; // the controls' own handlers store nothing meanwhile
    WIniFile ini;
    for (int k = 0; k < ctColumnKinds; ++k) {
        int value = m_columns[k];
        ini.ReadInteger(m_iniFile, kSection, QStringLiteral("Col_%1").arg(k), value);
        m_columns[k] = value;
    }
    int first = FirstColComboBox->currentIndex(), last = LastColComboBox->currentIndex();
    ini.ReadInteger(m_iniFile, kSection, QStringLiteral("FirstCol"), first);
    ini.ReadInteger(m_iniFile, kSection, QStringLiteral("LastCol"), last);
    FirstColComboBox->setCurrentIndex(first);
    LastColComboBox->setCurrentIndex(last);
    int firstRow = FirstRowSpinEdit->value(), lastRow = LastRowSpinEdit->value();
    ini.ReadInteger(m_iniFile, kSection, QStringLiteral("FirstRow"), firstRow);
    ini.ReadInteger(m_iniFile, kSection, QStringLiteral("LastRow"), lastRow);
    FirstRowSpinEdit->setValue(firstRow);
    // The minimum is set before the value, so a stored last row below the first is raised: first
    // 10 and last 5 give 10. The handlers are muted here and would not do it.
    LastRowSpinEdit->setMinimum(FirstRowSpinEdit->value());
    LastRowSpinEdit->setValue(lastRow);
    int automatic = MarginsCheckBox->isChecked() ? 1 : 0;
    // The key holds the state of the check box: 1 means a rectangle given by hand. In the record
    // the field of the same name has the opposite sense, as OKButtonClick sets it.
    ini.ReadInteger(m_iniFile, kSection, QStringLiteral("AutoRange"), automatic);
    MarginsCheckBox->setChecked(automatic == 1);
    m_loading = false;
    // setChecked does not emit clicked, so marginsClicked has not run and the fields are enabled
    // or disabled here.
    for (QWidget* w : {static_cast<QWidget*>(FirstColComboBox), static_cast<QWidget*>(LastColComboBox),
                       static_cast<QWidget*>(FirstRowSpinEdit), static_cast<QWidget*>(LastRowSpinEdit)})
        w->setEnabled(MarginsCheckBox->isChecked());
}

void TAdjImportCfgForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event can come again while the workbook is open, as after minimizing; settings and
    // workbook are read once per opening. done() clears m_sheet, so a new opening reads both
    // again.
    if (m_sheet)
        return;
    readSettings();
    refresh();
    m_sheet = new TOleContainerForm(this);
    QString failure;
    if (m_sheet->OpenWorkbook(m_fileName, &failure)) {
        m_sheet->move(frameGeometry().topRight());
        m_sheet->show();
    }
}

void TAdjImportCfgForm::done(int result)
{
    // accept() and reject() both end here, so the workbook window is closed in either case. It is
    // deleted once control is back in the event loop, and m_sheet is cleared at once so that
    // Sheet() and the destructor do not meet the old window.
    QDialog::done(result);
    if (m_sheet) {
        m_sheet->close();
        m_sheet->deleteLater();
        m_sheet = nullptr;
    }
}

void TAdjImportCfgForm::reject()
{
    m_data = nullptr;
    QDialog::reject();
}

void TAdjImportCfgForm::columnChosen()
{
    const int kind = m_kind;
    if (kind < 0 || kind >= ctColumnKinds)
        return;
    m_columns[kind] = ColumnsComboBox->currentIndex();
    write(QStringLiteral("Col_%1").arg(kind), m_columns[kind]);
    refresh();
}

void TAdjImportCfgForm::columnsChanged()
{
    if (m_loading)
        return;
    // The last column follows the first: with last at C, choosing E as first moves last to E.
    // Setting it calls this handler again, which finds the order right and writes both; the outer
    // call then writes the same values.
    if (LastColComboBox->currentIndex() < FirstColComboBox->currentIndex())
        LastColComboBox->setCurrentIndex(FirstColComboBox->currentIndex());
    write(QStringLiteral("FirstCol"), FirstColComboBox->currentIndex());
    write(QStringLiteral("LastCol"), LastColComboBox->currentIndex());
}

void TAdjImportCfgForm::rowsChanged()
{
    if (m_loading)
        return;
    if (LastRowSpinEdit->value() < FirstRowSpinEdit->value())
        LastRowSpinEdit->setValue(FirstRowSpinEdit->value());
    LastRowSpinEdit->setMinimum(FirstRowSpinEdit->value());
    write(QStringLiteral("FirstRow"), FirstRowSpinEdit->value());
    write(QStringLiteral("LastRow"), LastRowSpinEdit->value());
}

void TAdjImportCfgForm::marginsClicked()
{
    const bool byHand = MarginsCheckBox->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(FirstColComboBox), static_cast<QWidget*>(LastColComboBox),
                       static_cast<QWidget*>(FirstRowSpinEdit), static_cast<QWidget*>(LastRowSpinEdit)})
        w->setEnabled(byHand);
    write(QStringLiteral("AutoRange"), byHand ? 1 : 0);
}

void TAdjImportCfgForm::OKButtonClick()
{
    if (!m_data || !m_sheet)
        return;
    if (MarginsCheckBox->isChecked()) {
        m_data->AutoRange = false;
        // Indexes start at 0, sheet columns at 1: A is index 0 and column 1. An inverted
        // rectangle, which stored settings can bring in, falls back to the automatic range.
        m_data->FirstCol = FirstColComboBox->currentIndex() + 1;
        m_data->LastCol = LastColComboBox->currentIndex() + 1;
        m_data->FirstRow = FirstRowSpinEdit->value();
        m_data->LastRow = LastRowSpinEdit->value();
        if (m_data->FirstCol > m_data->LastCol || m_data->FirstRow > m_data->LastRow)
            m_data->AutoRange = true;
    } else {
        m_data->AutoRange = true;
    }
    try {
        // The cursor and the progress end with the try block, so both are gone before the message
        // box appears. After a failure the dialog stays open for another attempt.
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(windowTitle(), false);
        m_sheet->ReadActiveSheet(*m_data, *progress);
    } catch (const ELocException& e) {
        ui::messageBox(e.Message(), QStringLiteral("Ошибка"), ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return;
    }
    accept();
}
