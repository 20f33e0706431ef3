#include "attributes/ui/TJobTimeDialog1.h"

#include "attributes/ui/CrewCommand.h"
#include "attributes/ui/TSostavZvenaDialog1.h"
#include "core/ui/NumberBox.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kJobTimeCaption = QStringLiteral("Продолжительность работы норматива");

QLabel* jobPanel(QWidget* owner, const char* name, const char* accessible)
{
    auto* l = ui::named(new QLabel(owner), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    // The name stays the value shown; the label it stands beside describes it.
    l->setAccessibleDescription(QString::fromUtf8(accessible));
    return l;
}

QToolButton* jobSpeedButton(QWidget* owner, const char* name, const QString& text, const char* hint)
{
    auto* b = ui::named(new QToolButton(owner), name);
    b->setText(text);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAccessibleName(QString::fromUtf8(hint));
    return b;
}

} // namespace

TJobTimeDialog1::TJobTimeDialog1(TForm1& form, QWidget* owner) : OnceActivatedDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("JobTimeDialog1"));
    setWindowTitle(kJobTimeCaption);
    KodZvenaPanel1 = jobPanel(this, "KodZvenaPanel1", "Код звена:");
    SelectKodZvenaSpeedButton1 =
        jobSpeedButton(this, "SelectKodZvenaSpeedButton1", QStringLiteral("..."), "Выбор звена");
    DeleteKodZvenaSpeedButton1 =
        jobSpeedButton(this, "DeleteKodZvenaSpeedButton1", QStringLiteral("X"), "Удалить звено");
    StringGrid1 = ui::named(new QTableWidget(2, 3, this), "StringGrid1");
    StringGrid1->setAccessibleName(QStringLiteral("Состав звена:"));
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Наименование профессии"), QStringLiteral("Кол-во"), QStringLiteral("Уд. вес")});
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 266);
    StringGrid1->setColumnWidth(1, 64);
    StringGrid1->setColumnWidth(2, 64);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setRowCount(1);
    KolPanel1 = jobPanel(this, "KolPanel1", "Количество рабочих в звене:");
    Trud2Panel1 = jobPanel(this, "Trud2Panel1", "Трудозатраты:");
    CalcTimePanel1 = jobPanel(this, "CalcTimePanel1", "Расчетное значение:");
    AllTimeEdit1 = ui::named(new QLineEdit(this), "AllTimeEdit1");
    AllTimeEdit1->setAccessibleName(QStringLiteral("Итоговое значение:"));
    AllTimeEdit1->setAutoFillBackground(true);
    TypedNumber allTime = TypedNumber::Packed(QString(), 16);
    allTime.empty = true;
    numberbox::Declare(AllTimeEdit1, allTime);
    PerenosSpeedButton1 =
        jobSpeedButton(this, "PerenosSpeedButton1", QStringLiteral(">>"), "Скопировать расчетное значение в итоговое");
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        b->setAutoDefault(false);

    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    auto* crew = new QHBoxLayout;
    crew->addWidget(label("Код звена:"));
    crew->addWidget(KodZvenaPanel1, 1);
    crew->addWidget(SelectKodZvenaSpeedButton1);
    crew->addWidget(DeleteKodZvenaSpeedButton1);
    auto* values = new QGridLayout;
    values->addWidget(label("Количество рабочих в звене:"), 0, 0);
    values->addWidget(KolPanel1, 0, 1);
    values->addWidget(label("чел."), 0, 2);
    values->addWidget(label("Трудозатраты:"), 1, 0);
    values->addWidget(Trud2Panel1, 1, 1);
    values->addWidget(label("чел.-ч"), 1, 2);
    auto* group = new QGroupBox(QStringLiteral("Продолжительность работы"), this);
    auto* time = new QGridLayout(group);
    time->addWidget(label("Расчетное значение:"), 0, 0);
    time->addWidget(CalcTimePanel1, 0, 1);
    time->addWidget(label("час."), 0, 2);
    time->addWidget(PerenosSpeedButton1, 0, 3, 2, 1);
    time->addWidget(label("Итоговое значение:"), 1, 0);
    time->addWidget(AllTimeEdit1, 1, 1);
    time->addWidget(label("час."), 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(crew);
    layout->addWidget(label("Состав звена:"));
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(values);
    layout->addWidget(group);
    layout->addLayout(ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1}));
    setFixedSize(440, 460);

    connect(SelectKodZvenaSpeedButton1, &QToolButton::clicked, this, [this] { SelectKodZvenaSpeedButton1Click(); });
    connect(DeleteKodZvenaSpeedButton1, &QToolButton::clicked, this, [this] { DeleteKodZvenaSpeedButton1Click(); });
    connect(PerenosSpeedButton1, &QToolButton::clicked, this, [this] { PerenosSpeedButton1Click(); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { SelectKodZvenaSpeedButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(AllTimeEdit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.contains(u',')) {
            const int at = AllTimeEdit1->cursorPosition();
            AllTimeEdit1->setText(TJobTime::TypedNumber(text));
            AllTimeEdit1->setCursorPosition(at);
        }
    });
    connect(AllTimeEdit1, &QLineEdit::textChanged, this, [this] { CheckAllTime(); });
    AllTimeEdit1->installEventFilter(this);
    StringGrid1->installEventFilter(this);
}

TJobTimeDialog1::~TJobTimeDialog1()
{
    WDbfFile().Close(mTable);
}

void TJobTimeDialog1::SetParams(const QString& kod, const PositionKey& key, const QString& path, long double trud)
{
    mKod = kod;
    mTip = key.tip;
    mSbor = key.sbor;
    mTabl = key.tabl;
    mPoz = key.poz;
    mPath = path;
    mTrud = trud;
}

void TJobTimeDialog1::Activate()
{
    setWindowTitle(kJobTimeCaption + u' ' + mKod);
    QDir().mkpath(mPath);
    if (!TJobTime::EnsureTable(mPath, schema::TableId::JobTime, kJobTimeCaption) ||
        !(mTable = TJobTime::OpenTable(mPath, schema::TableId::JobTime, QString::fromLatin1(TJobTime::kJobTimeTag)))) {
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    if (TJobTime::FindJobTime(*mTable, key()))
        KodZvenaPanel1->setText(CodePage::fromOem(mTable->FieldByName("KOD_ZVENA").AsString()));
    ShowZveno(KodZvenaPanel1->text());
}

void TJobTimeDialog1::ShowZveno(const QString& code)
{
    StringGrid1->setRowCount(1);
    for (int c = 0; c < 3; ++c)
        StringGrid1->setItem(0, c, new QTableWidgetItem);
    KolPanel1->clear();
    CalcTimePanel1->clear();
    std::vector<TJobTime::stZveno> members;
    if (TJobTime::LoadZveno(mPath, CodePage::toOem(code), members, kJobTimeCaption)) {
        StringGrid1->setRowCount(int(members.size()));
        for (int r = 0; r < int(members.size()); ++r) {
            const TJobTime::stZveno& m = members[size_t(r)];
            StringGrid1->setItem(r, 0, new QTableWidgetItem(m.naim));
            StringGrid1->setItem(r, 1, new QTableWidgetItem(m.kol));
            StringGrid1->setItem(r, 2, new QTableWidgetItem(m.udelVes));
        }
        const long double workers = TJobTime::Workers(members);
        KolPanel1->setText(TJobTime::FormatG(workers));
        if (workers > 1e-8L || workers < -1e-8L)
            CalcTimePanel1->setText(TJobTime::Format2(mTrud / workers));
    }
    QString allTime;
    if (mTable && TJobTime::FindJobTime(*mTable, key()))
        allTime = QString::fromLatin1(mTable->FieldByName("ALL_TIME").AsString());
    AllTimeEdit1->setText(allTime.trimmed().isEmpty() ? CalcTimePanel1->text() : allTime);
    Trud2Panel1->setText(TJobTime::Format2(mTrud));
    CheckAllTime();
}

void TJobTimeDialog1::CheckAllTime()
{
    const long double a = TJobTime::Number(AllTimeEdit1->text().trimmed());
    const long double b = TJobTime::Number(CalcTimePanel1->text().trimmed());
    const long double d = a - b;
    const bool differs = (d > 1e-8L || d < -1e-8L) && !KodZvenaPanel1->text().trimmed().isEmpty();
    QPalette p = AllTimeEdit1->palette();
    p.setColor(QPalette::Base, differs ? QColor(Qt::yellow) : palette().color(QPalette::Base));
    AllTimeEdit1->setPalette(p);
}

void TJobTimeDialog1::SelectKodZvenaSpeedButton1Click()
{
    TSostavZvenaDialog1 dialog(m_form, this);
    dialog.SetParams(mPath, KodZvenaPanel1->text());
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    KodZvenaPanel1->setText(dialog.GetKodZvena());
    ShowZveno(KodZvenaPanel1->text());
}

void TJobTimeDialog1::DeleteKodZvenaSpeedButton1Click()
{
    KodZvenaPanel1->clear();
    ShowZveno(QString());
}

void TJobTimeDialog1::PerenosSpeedButton1Click()
{
    AllTimeEdit1->setText(CalcTimePanel1->text());
}

bool TJobTimeDialog1::SaveJobTime()
{
    if (!mTable)
        return false;
    const std::optional<QString> allTime = numberbox::Text(AllTimeEdit1, kJobTimeCaption);
    if (!allTime)
        return false;
    return CrewCommand(
        m_form, kJobTimeCaption,
        [&] {
            TJobTime::SaveJobTime(*mTable, key(), KodZvenaPanel1->text(), *allTime);
            return true;
        },
        mTable.get());
}

void TJobTimeDialog1::OkButton1Click()
{
    if (SaveJobTime())
        accept();
}

bool TJobTimeDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == AllTimeEdit1)
                OkButton1Click();
            else if (watched == StringGrid1)
                SelectKodZvenaSpeedButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
