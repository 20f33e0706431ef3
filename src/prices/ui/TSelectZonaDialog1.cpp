#include "prices/ui/TSelectZonaDialog1.h"

#include "core/base/StoredPath.h"
#include "core/TaskModalBox.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "prices/regions/RayonRecord.h"
#include "prices/ui/DbfRowsModel.h"
#include "prices/ui/TNewZonf.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TSelectZonaDialog1* SelectZonaDialog1 = nullptr;

const QString TSelectZonaDialog1::kNameTitle = QStringLiteral("Наименование зоны");

namespace {

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1StringView(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

QWidget* CreateSelectZonaDialog1(QWidget* owner)
{
    SelectZonaDialog1 = new TSelectZonaDialog1(*Form1, owner);
    return SelectZonaDialog1;
}

TSelectZonaDialog1::TSelectZonaDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_grid(this, m_table), m_model(m_grid.Model())
{
    setObjectName(QStringLiteral("SelectZonaDialog1"));
    setWindowTitle(QStringLiteral("Выбор зоны"));

    m_model->SetCellText([](dbf::Table& row, int column) -> std::optional<QString> {
        if (column == 0)
            return prices::RowName(row);
        return std::nullopt;
    });

    GroupBox1 = m_grid.Box();
    DBGridEh1 = m_grid.View();

    DeleteButton1 = button("DeleteButton1", QStringLiteral("Удалить зону"), this);
    AddButton1 = button("AddButton1", QStringLiteral("Добавить зону"), this);
    CancelButton1 = button("CancelButton1", QStringLiteral("Отменить"), this);
    NextButton1 = button("NextButton1", QStringLiteral("Далее"), this);
    NextButton1->setDefault(true);
    BackButton1 = button("BackButton1", QStringLiteral("Назад"), this);
    HelpButton1 = button("HelpButton1", QStringLiteral("Справка"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DeleteButton1);
    buttons->addWidget(AddButton1);
    buttons->addStretch();
    buttons->addWidget(BackButton1);
    buttons->addWidget(NextButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    connect(NextButton1, &QPushButton::clicked, this, &TSelectZonaDialog1::NextButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &TSelectZonaDialog1::CancelButton1Click);
    connect(BackButton1, &QPushButton::clicked, this, &TSelectZonaDialog1::BackButton1Click);
    connect(DeleteButton1, &QPushButton::clicked, this, &TSelectZonaDialog1::DeleteButton1Click);
    connect(AddButton1, &QPushButton::clicked, this, &TSelectZonaDialog1::AddButton1Click);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TSelectZonaDialog1::DBGridEh1DblClick);
}

TSelectZonaDialog1::~TSelectZonaDialog1()
{
    if (SelectZonaDialog1 == this)
        SelectZonaDialog1 = nullptr;
}

int TSelectZonaDialog1::Execute()
{
    if (!FormActivate())
        ui::execDialog(*this);
    FormClose();
    return Result;
}

bool TSelectZonaDialog1::openTable()
{
    WDbfFile().Close(m_table);
    m_model->Clear();
    const QString path = prices::ZonaFilePath(m_form.Install.PathNB);
    if (!WDbfFile().Open(m_table, path, 0)) {
        ui::cursor().restore();
        showTaskModalBox(QStringLiteral("Ошибка при чтении файла: ") + path, m_form.ProgramTitle);
        return false;
    }
    m_model->Load(*m_table);
    if (m_model->rowCount() > 0)
        m_model->SetTitle(0, kNameTitle);
    return true;
}

bool TSelectZonaDialog1::FormActivate()
{
    Result = 0;
    m_grid.Forget();
    ui::cursor().setBusy();
    if (!openTable())
        return false;
    if (m_model->rowCount() == 0) {
        ui::cursor().restore();
        m_form.ZonaState.ZONA.clear();
        m_form.ZonaState.Naim.clear();
        Result = 1;
        return true;
    }
    const int row = m_grid.RowOfSaved(m_form.ZonaState.Row);
    m_grid.StretchFirstColumn(false);
    SetCurrentRow(row);
    DBGridEh1->setFocus();
    ui::cursor().restore();
    return false;
}

void TSelectZonaDialog1::FormClose()
{
    m_grid.Close(Result == 1, m_form.ZonaState.Row);
}

int TSelectZonaDialog1::CurrentRow() const
{
    return m_grid.CurrentRow();
}

void TSelectZonaDialog1::SetCurrentRow(int row)
{
    m_grid.SetCurrentRow(row);
}

int TSelectZonaDialog1::RowCount() const
{
    return m_grid.RowCount();
}

QString TSelectZonaDialog1::CellText(int row, int column) const
{
    return m_grid.CellText(row, column);
}

void TSelectZonaDialog1::NextButton1Click()
{
    const int row = CurrentRow();
    if (m_grid.GotoRow(row)) {
        m_form.ZonaState.ZONA = prices::FieldText(*m_table, "ZONA").trimmed();
        m_form.ZonaState.Naim = prices::RowNameTrimmed(*m_table);
        m_grid.Choose(row);
    } else if (m_model->rowCount() == 0) {
        // Nothing to choose from (the table could not be read): no zone.
        m_form.ZonaState.ZONA.clear();
        m_form.ZonaState.Naim.clear();
    } else {
        return;
    }
    Result = 1;
    QDialog::done(QDialog::Accepted);
}

void TSelectZonaDialog1::DBGridEh1DblClick()
{
    NextButton1Click();
}

void TSelectZonaDialog1::CancelButton1Click()
{
    Result = -1;
    QDialog::done(QDialog::Rejected);
}

void TSelectZonaDialog1::BackButton1Click()
{
    Result = 0;
    QDialog::done(QDialog::Rejected);
}

void TSelectZonaDialog1::reject()
{
    Result = 0;
    QDialog::reject();
}

void TSelectZonaDialog1::DeleteButton1Click()
{
    const int row = CurrentRow();
    if (!m_grid.GotoRow(row))
        return;
    const QString zona = prices::FieldText(*m_table, "ZONA");
    const QString path =
        StoredPath::resolve(prices::ZonaPriceFilePath(m_form.Install.PathNB, m_form.CurRayon.RAYON, zona));
    const QString question =
        QStringLiteral("Удалить файл с ценами на местные материалы для зоны ") + prices::RowName(*m_table) + u'?';
    if (ui::messageBox(question, QStringLiteral("Удаление"), ui::MsgButtons::YesNo, ui::MsgIcon::Question) ==
        ui::MsgResult::No)
        return;
    if (QFile::exists(path) && !QFile::remove(path)) {
        showTaskModalBox(QStringLiteral("Ошибка при удалении файла: ") + path, m_form.ProgramTitle);
        return;
    }
    try {
        m_grid.GotoRow(row);
        m_table->Delete();
    } catch (const dbf::DbfError& e) {
        showTaskModalBox(e.Message(), m_form.ProgramTitle);
    }
    m_model->Load(*m_table);
    SetCurrentRow(std::min(row, m_model->rowCount() - 1));
    DBGridEh1->setFocus();
}

void TSelectZonaDialog1::AddButton1Click()
{
    {
        TNewZonf creation(m_form, this);
        creation.Execute();
    }
    const int row = CurrentRow();
    if (m_table)
        m_model->Load(*m_table);
    if (m_model->rowCount() > 0)
        m_model->SetTitle(0, kNameTitle);
    SetCurrentRow(std::max(0, std::min(row, m_model->rowCount() - 1)));
    DBGridEh1->setFocus();
}

void TSelectZonaDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_grid.StretchFirstColumn(false);
}
