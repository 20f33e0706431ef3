/*
 * Shows the kinds of work as a checkable list with the full text of the current row below it, and
 * turns the button pressed into a result code. The first show event loads the model and fills the
 * list; each tick goes to the model, and showChecks then copies the model's state back to the
 * rows. List rows and model items share the same index. The result code and the model's variant
 * outlive the closing of the window, and runVariantRabotDialog reads both afterwards.
 */
#include "pricing/ui/TVariantRabotDialog1.h"

#include "platform/ui/DialogRunner.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QColor kShaded(230, 230, 230);
const QColor kGroupLine(100, 100, 100);
// Carries startsGroup from the model's item to the delegate.
constexpr int kStartsGroupRole = Qt::UserRole + 1;

// Group colours come with the items; a group's first item gets a grey line
// across its top, the last item one across its bottom.
class GroupDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The row is painted first, as its background would otherwise cover the lines.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(kGroupLine);
        const QRect r = option.rect;
        if (index.data(kStartsGroupRole).toBool())
            painter->drawLine(0, r.top(), r.right(), r.top());
        if (index.row() == index.model()->rowCount() - 1)
            painter->drawLine(0, r.bottom(), r.right(), r.bottom());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Rows have a fixed height of 16 whatever the font; only the width comes from the base
        // class.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 16);
    }
};

} // namespace

TVariantRabotDialog1::TVariantRabotDialog1(VariantRabot::WriteRunner run, QWidget* parent)
    : QDialog(parent), m_run(std::move(run))
{
    setWindowTitle(QStringLiteral("Виды работ (для автоматического назначения НР и СП)"));
    setMinimumSize(500, 400);

    GroupBox1 = new QGroupBox(QStringLiteral("Варианты вида работ"), this);
    CheckListBox1 = new QListWidget;
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setItemDelegate(new GroupDelegate(CheckListBox1));
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255, 251, 240); }"));
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->addWidget(CheckListBox1);
    Splitter1->addWidget(Memo1);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(Splitter1);

    PrevButton1 = new QPushButton(QStringLiteral("Назад"));
    NextButton1 = new QPushButton(QStringLiteral("Далее"));
    NextButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"));
    HelpButton1 = new QPushButton(QStringLiteral("Справка"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {PrevButton1, NextButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);

    // itemChanged also fires when code sets a check state, colour or data. m_showing tells those
    // changes from a person's click; without it showChecks would call itself again through
    // CheckListBox1ClickCheck.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_showing)
            CheckListBox1ClickCheck(CheckListBox1->row(item));
    });
    // The row is -1 when the list has no current row, which ShowItemText takes as empty text.
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this](int row) { ShowItemText(row); });
    connect(PrevButton1, &QPushButton::clicked, this, [this] {
        // The code is set before reject, which ends the modal run. Esc rejects without setting
        // one, so the 0 from FormActivate remains.
        m_code = 0;
        reject();
    });
    connect(CancelButton1, &QPushButton::clicked, this, [this] {
        m_code = -1;
        reject();
    });
    connect(NextButton1, &QPushButton::clicked, this, [this] { NextButton1Click(); });
}

TVariantRabotDialog1::~TVariantRabotDialog1() = default;

void TVariantRabotDialog1::SetParams(const QString& variant, const QString& baseFolder, const QString& baseType)
{
    m_model.SetParams(variant, baseFolder, baseType);
}

void TVariantRabotDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get several show events in one run, for instance when restored after being
    // minimized. The flag keeps a later one from reloading the table and dropping unsaved ticks;
    // done clears it for the next run.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TVariantRabotDialog1::FormActivate()
{
    m_code = 0;
    CheckListBox1->clear();
    if (m_model.Open() == VariantRabot::Opened::Missing) {
        // Nothing to choose: the caller goes on with its own variant.
        m_code = 1;
        // Queued, so the dialog closes from the event loop and not from inside its own show event.
        // reject leaves m_code at 1.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    m_showing = true;
    // Rows are added in the order of Items(), which lets a row number serve as the index for Check
    // and showChecks.
    for (const VariantRabot::Item& it : m_model.Items()) {
        auto* item = new QListWidgetItem(it.text, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setBackground(it.shaded ? kShaded : QColor(Qt::white));
        item->setForeground(QColor(Qt::black));
        item->setData(kStartsGroupRole, it.startsGroup);
    }
    m_showing = false;
    showChecks();
    if (CheckListBox1->count() > 0) {
        CheckListBox1->setCurrentRow(0);
        CheckListBox1->setFocus();
    }
}

void TVariantRabotDialog1::showChecks()
{
    m_showing = true;
    const auto& items = m_model.Items();
    // Both bounds are checked, so a list and model of different lengths cannot lead to a read past
    // the end.
    for (int i = 0; i < CheckListBox1->count() && size_t(i) < items.size(); ++i)
        CheckListBox1->item(i)->setCheckState(items[size_t(i)].checked ? Qt::Checked : Qt::Unchecked);
    m_showing = false;
}

void TVariantRabotDialog1::CheckListBox1ClickCheck(int row)
{
    // The model decides what is ticked, and showChecks then redraws every row. Clicking the ticked
    // row of a group ticks it again, so a click cannot leave the group empty. Clicking another row
    // moves the tick there.
    m_model.Check(row);
    showChecks();
    CheckListBox1->setCurrentRow(row);
    ShowItemText(row);
}

void TVariantRabotDialog1::ShowItemText(int row)
{
    Memo1->clear();
    if (row >= 0 && row < CheckListBox1->count())
        Memo1->setPlainText(CheckListBox1->item(row)->text());
    // Puts the view back at the start, so a long text is shown from its first line.
    Memo1->moveCursor(QTextCursor::Start);
}

void TVariantRabotDialog1::NextButton1Click()
{
    if (!m_model.Next(m_run))
        return; // the runner said why; the person may try again or leave
    m_code = 1;
    accept();
}

void TVariantRabotDialog1::done(int result)
{
    // Accept, reject and Esc all pass through here, so the table is closed however the dialog
    // ends. Close drops the items but not the variant, which the caller still reads.
    m_model.Close();
    m_activated = false;
    QDialog::done(result);
}

int VariantRabotDialogs::runVariantRabotDialog(QString& variant, const QString& baseFolder, const QString& baseType,
                                               const VariantRabot::WriteRunner& run)
{
    TVariantRabotDialog1 dialog(run);
    dialog.SetParams(variant, baseFolder, baseType);
    ui::execDialog(dialog);
    // For a base without the table, GetVariant returns what SetParams was given, so the caller's
    // text stays the same.
    if (dialog.ResultCode() == 1)
        variant = dialog.GetVariant();
    return dialog.ResultCode();
}
