#include "prices/ui/TSelectRayonDialog1.h"

#include "core/TaskModalBox.h"
#include "core/WSQL.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "prices/regions/RayonFields.h"
#include "prices/regions/RayonRecord.h"
#include "prices/regions/TForm1Rayon.h"
#include "prices/ui/DbfRowsModel.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

TSelectRayonDialog1* SelectRayonDialog1 = nullptr;

const QString TSelectRayonDialog1::kNameTitle = QStringLiteral("Наименование района");
const QString TSelectRayonDialog1::kCodeTitle = QStringLiteral("Код района");

namespace {

// Forwards the key releases of the search edit.
class KeyReleaseFilter : public QObject {
public:
    KeyReleaseFilter(QObject* parent, std::function<void()> onRelease)
        : QObject(parent), m_onRelease(std::move(onRelease))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease)
            m_onRelease();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onRelease;
};

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1StringView(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

QWidget* CreateSelectRayonDialog1(QWidget* owner)
{
    SelectRayonDialog1 = new TSelectRayonDialog1(*Form1, owner);
    return SelectRayonDialog1;
}

TSelectRayonDialog1::TSelectRayonDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_grid(this, m_table), m_model(m_grid.Model())
{
    setObjectName(QStringLiteral("SelectRayonDialog1"));
    setWindowTitle(QStringLiteral("Выбор района"));

    m_model->SetCellText([](dbf::Table& row, int column) -> std::optional<QString> {
        if (column == 0)
            return prices::RowName(row);
        if (column == 1) {
            QString code = prices::FieldText(row, "KOD_RAYON");
            if (prices::IsCurrentPriceRow(row))
                code += QStringLiteral(" (тек.)");
            return code;
        }
        return std::nullopt;
    });

    GroupBox1 = m_grid.Box();
    DBGridEh1 = m_grid.View();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);
    CalcPeriodEdit1 = new QLineEdit(this);
    CalcPeriodEdit1->setObjectName(QStringLiteral("CalcPeriodEdit1"));
    KodRayonEdit1 = new QLineEdit(this);
    KodRayonEdit1->setObjectName(QStringLiteral("KodRayonEdit1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(new KeyReleaseFilter(this, [this] { searchCode(); }));

    CancelButton1 = button("CancelButton1", QStringLiteral("Отменить"), this);
    NextButton1 = button("NextButton1", QStringLiteral("Далее"), this);
    NextButton1->setDefault(true);
    BackButton1 = button("BackButton1", QStringLiteral("Назад"), this);
    HelpButton1 = button("HelpButton1", QStringLiteral("Справка"), this);

    auto* edits = new QFormLayout;
    edits->addRow(QStringLiteral("Расчетный период:"), CalcPeriodEdit1);
    edits->addRow(QStringLiteral("Код района:"), KodRayonEdit1);
    auto* searchLabel = new QLabel(QStringLiteral("&Код:"), this);
    searchLabel->setBuddy(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(searchLabel);
    buttons->addWidget(Edit1);
    buttons->addStretch();
    buttons->addWidget(BackButton1);
    buttons->addWidget(NextButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(Memo1);
    layout->addLayout(edits);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(NextButton1, &QPushButton::clicked, this, &TSelectRayonDialog1::NextButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &TSelectRayonDialog1::CancelButton1Click);
    connect(BackButton1, &QPushButton::clicked, this, &TSelectRayonDialog1::BackButton1Click);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TSelectRayonDialog1::DBGridEh1DblClick);
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { fillEdits(); });
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TSelectRayonDialog1::nameChanged);
    connect(CalcPeriodEdit1, &QLineEdit::textEdited, this, &TSelectRayonDialog1::periodEdited);
    connect(KodRayonEdit1, &QLineEdit::textEdited, this, &TSelectRayonDialog1::codeEdited);
}

TSelectRayonDialog1::~TSelectRayonDialog1()
{
    if (SelectRayonDialog1 == this)
        SelectRayonDialog1 = nullptr;
}

int TSelectRayonDialog1::Execute()
{
    FormActivate();
    ui::execDialog(*this);
    FormClose();
    return Result;
}

bool TSelectRayonDialog1::periodFieldReady()
{
    // A failure is shown by the SQL error dialog; the table stays open either way.
    return WSQL().AddField(*m_table, QStringLiteral("PERIOD_W"), QStringLiteral("30"), 1) && m_table->Active();
}

void TSelectRayonDialog1::FormActivate()
{
    Result = 0;
    m_grid.Forget();
    ui::cursor().setBusy();
    WDbfFile().Close(m_table);
    m_model->Clear();
    fillEdits();
    const QString path = prices::RayonFilePath(m_form.Install.PathNB);
    if (!WDbfFile().Open(m_table, path, 0)) {
        ui::cursor().restore();
        showTaskModalBox(QStringLiteral("Ошибка при чтении файла: ") + path, m_form.ProgramTitle);
        return;
    }
    const bool ready = periodFieldReady();
    if (m_table)
        m_model->Load(*m_table);
    if (!ready) {
        ui::cursor().restore();
        return;
    }
    if (m_model->rowCount() > 0) {
        const int row = m_grid.RowOfSaved(m_form.CurRayon.Row);
        m_model->SetTitle(0, kNameTitle);
        m_model->SetTitle(1, kCodeTitle);
        m_grid.StretchFirstColumn(true);
        SetCurrentRow(row);
        fillEdits();
        DBGridEh1->setFocus();
    } else {
        showTaskModalBox(QStringLiteral("Не установлены районы."), m_form.ProgramTitle);
    }
    ui::cursor().restore();
}

void TSelectRayonDialog1::FormClose()
{
    m_grid.Close(Result == 1, m_form.CurRayon.Row);
}

int TSelectRayonDialog1::CurrentRow() const
{
    return m_grid.CurrentRow();
}

void TSelectRayonDialog1::SetCurrentRow(int row)
{
    m_grid.SetCurrentRow(row);
}

int TSelectRayonDialog1::RowCount() const
{
    return m_grid.RowCount();
}

QString TSelectRayonDialog1::CellText(int row, int column) const
{
    return m_grid.CellText(row, column);
}

void TSelectRayonDialog1::fillEdits()
{
    m_filling = true;
    Memo1->clear();
    KodRayonEdit1->clear();
    CalcPeriodEdit1->clear();
    if (m_grid.GotoRow(CurrentRow())) {
        Memo1->setPlainText(prices::RowName(*m_table));
        Memo1->verticalScrollBar()->setValue(0);
        KodRayonEdit1->setText(prices::FieldText(*m_table, "KOD_RAYON"));
        CalcPeriodEdit1->setText(prices::FieldText(*m_table, "PERIOD_W", true));
        if (const dbf::Field* f = m_table->FindField(u"KOD_RAYON"))
            KodRayonEdit1->setMaxLength(f->Def().width);
        if (const dbf::Field* f = m_table->FindField(u"PERIOD_W"))
            CalcPeriodEdit1->setMaxLength(f->Def().width);
    }
    KodRayonEdit1->setModified(false);
    CalcPeriodEdit1->setModified(false);
    m_filling = false;
}

namespace {

// Writes one field of the current record; false (edit cancelled) on failure.
bool writeField(dbf::Table& table, const char* field, const QString& text, dbf::TextCodec codec, const QString& caption)
{
    try {
        table.Edit();
        table.FieldByName(QLatin1StringView(field)).SetAsText(text, codec);
        table.Post();
        return true;
    } catch (const dbf::DbfError& e) {
        if (table.State() != dbf::DataSetState::Browse)
            table.Cancel();
        showTaskModalBox(e.Message(), caption);
        return false;
    }
}

} // namespace

void TSelectRayonDialog1::nameChanged()
{
    if (m_filling || m_walking || !m_grid.GotoRow(CurrentRow()))
        return;
    QString text = Memo1->toPlainText();
    text.remove(u'\r');
    text.remove(u'\n');
    text = text.trimmed();
    const bool ansi = m_table->FindField(u"NAIM_W") != nullptr;
    if (writeField(*m_table, ansi ? "NAIM_W" : "NAIM", text, ansi ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem,
                   m_form.ProgramTitle))
        m_model->RowChanged(CurrentRow());
}

void TSelectRayonDialog1::periodEdited()
{
    if (m_filling || !CalcPeriodEdit1->isModified() || !m_grid.GotoRow(CurrentRow()) ||
        !m_table->FindField(u"PERIOD_W"))
        return;
    if (writeField(*m_table, "PERIOD_W", CalcPeriodEdit1->text(), dbf::TextCodec::Ansi, m_form.ProgramTitle))
        m_model->RowChanged(CurrentRow());
    CalcPeriodEdit1->setModified(false);
}

void TSelectRayonDialog1::codeEdited()
{
    if (m_filling || !KodRayonEdit1->isModified() || !m_grid.GotoRow(CurrentRow()) || !m_table->FindField(u"KOD_RAYON"))
        return;
    if (writeField(*m_table, "KOD_RAYON", KodRayonEdit1->text(), dbf::TextCodec::Oem, m_form.ProgramTitle))
        m_model->RowChanged(CurrentRow());
    KodRayonEdit1->setModified(false);
}

void TSelectRayonDialog1::searchCode()
{
    if (Edit1->text().isEmpty() || !m_table)
        return;
    const QString wanted = Edit1->text().trimmed();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_grid.GotoRow(row) && prices::FieldText(*m_table, "KOD_RAYON").trimmed() == wanted) {
            SetCurrentRow(row);
            return;
        }
    }
}

bool TSelectRayonDialog1::acceptRow()
{
    const int start = CurrentRow();
    TForm1::sRayon chosen;
    int reached = -1;
    m_walking = true;
    setEnabled(false);
    for (int row = start; row >= 0 && m_grid.GotoRow(row); --row) {
        if (!prices::RayonCode(*m_table).isEmpty()) {
            prices::ReadRayonRecord(*m_table, chosen);
            reached = row;
            break;
        }
    }
    setEnabled(true);
    m_walking = false;
    if (reached < 0)
        return false;
    const QString refused = prices::RayonFieldNameError(chosen);
    if (!refused.isEmpty()) {
        showTaskModalBox(refused, m_form.ProgramTitle);
        return false;
    }
    chosen.Row = m_form.CurRayon.Row;
    m_form.CurRayon = chosen;
    m_grid.Choose(reached);
    SetCurrentRow(reached);
    Result = 1;
    return true;
}

void TSelectRayonDialog1::NextButton1Click()
{
    if (acceptRow())
        QDialog::done(QDialog::Accepted);
}

void TSelectRayonDialog1::DBGridEh1DblClick()
{
    NextButton1Click();
}

void TSelectRayonDialog1::CancelButton1Click()
{
    Result = -1;
    QDialog::done(QDialog::Rejected);
}

void TSelectRayonDialog1::BackButton1Click()
{
    Result = 0;
    QDialog::done(QDialog::Rejected);
}

void TSelectRayonDialog1::reject()
{
    Result = 0;
    QDialog::reject();
}

void TSelectRayonDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_grid.StretchFirstColumn(true);
}

TForm1::sRayon TSelectRayonDialog1::FindRayon(const QString& rayon, const QString& rayonX, const QString& poyas) const
{
    return TForm1Rayon(m_form).FindRayon(rayon, rayonX, poyas);
}

QString TSelectRayonDialog1::GetRayonFullName(const QString& rayon, const QString& rayonX, const QString& poyas) const
{
    return TForm1Rayon(m_form).GetRayonFullName(rayon, rayonX, poyas);
}

QString TSelectRayonDialog1::GetRayonFullNameByCode(const QString& rayon) const
{
    return TForm1Rayon(m_form).GetRayonFullNameByCode(rayon);
}
