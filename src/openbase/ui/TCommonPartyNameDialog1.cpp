/*
 * Splits the names of the selected positions into a common beginning and separate ends, following
 * a word count the user can change. The caller passes the data with SetParams before the dialog is
 * shown; the first show sets the count to its maximum and fills the memo and the grid. Every
 * change of the count goes through ApplyCount, which rewrites the word list and the name ends held
 * in the dialog. The OK button fixes the common text, and GetResult then hands both back.
 */
#include "openbase/ui/TCommonPartyNameDialog1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TCommonPartyNameDialog1::TCommonPartyNameDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CommonPartyNameDialog1"));
    setWindowTitle(QStringLiteral("Общая часть наименований"));
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // The range stays 0 to 0 until FormActivate knows how many common words there are.
    UpDown1->setMinimum(0);
    UpDown1->setMaximum(0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(64);
    StringGrid1 = new QTableWidget(1, 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Шифр"), QStringLiteral("Конец наименования")});
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setColumnWidth(0, 45);
    StringGrid1->setColumnWidth(1, 123);
    StringGrid1->setColumnWidth(2, 733);
    DictonarySpeedButton1 = new QToolButton(this);
    DictonarySpeedButton1->setObjectName(QStringLiteral("DictonarySpeedButton1"));
    DictonarySpeedButton1->setText(QStringLiteral("Словарь"));
    DictonarySpeedButton1->setToolTip(QStringLiteral("Словать общих частей наименований"));
    DictonarySpeedButton1->setEnabled(false);
    // ShowDictonary is tested again at the click, as the callback is a public field and calling an
    // empty std::function throws.
    connect(DictonarySpeedButton1, &QToolButton::clicked, this, [this] {
        if (ShowDictonary)
            ShowDictonary(Memo1->toPlainText().trimmed());
    });
    OkButton1 = new QPushButton(QStringLiteral("Применить общую часть наименований"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отменить"), this);
    cancel->setObjectName(QStringLiteral("CancelButton1"));
    auto* help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("HelpButton1"));
    connect(OkButton1, &QPushButton::clicked, this, &TCommonPartyNameDialog1::OkButton1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(UpDown1, &QSpinBox::valueChanged, this, &TCommonPartyNameDialog1::ApplyCount);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Количество общих слов:"), this));
    top->addWidget(UpDown1);
    top->addStretch();
    top->addWidget(DictonarySpeedButton1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, cancel, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("  Общая часть наименований выделенных позиций:"), this));
    layout->addWidget(Memo1);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);
    resize(940, 480);
}

// Takes copies, so the caller's list is not changed while the user tries out counts. It must come
// before the first show, because FormActivate takes the maximum from these words and does so once.
void TCommonPartyNameDialog1::SetParams(const std::vector<CommonPartyName::stNorma>& positions,
                                        const QStringList& words, const QString& baseFolder)
{
    m_positions = positions;
    m_words = words;
    m_folder = baseFolder;
}

// Meant for use after the dialog was accepted. After a cancel the name ends are those of the last
// count tried, while the common text has not been set by that run.
void TCommonPartyNameDialog1::GetResult(std::vector<CommonPartyName::stNorma>& positions, QString& common) const
{
    positions = m_positions;
    common = m_common;
}

void TCommonPartyNameDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TCommonPartyNameDialog1::FormActivate()
{
    // A show event can come more than once, and ApplyCount overwrites m_words. If 5 words were cut
    // to 2, a second pass would take the maximum from the shortened list and the user could not
    // get back to 5.
    if (m_activated)
        return;
    m_activated = true;
    DictonarySpeedButton1->setEnabled(bool(ShowDictonary));
    const int most = int(m_words.size());
    // Signals are blocked so that setting the range and value does not run ApplyCount as well as
    // the direct call below. That call cannot be left to the signal: with no common words the
    // value stays 0 and valueChanged would not fire.
    UpDown1->blockSignals(true);
    UpDown1->setRange(0, most);
    UpDown1->setValue(most);
    UpDown1->blockSignals(false);
    ApplyCount(most);
    fitColumns();
}

// Recomputes both halves for one count. With n = 3 the search for common words gets 1 and 3, and
// GetNameEnd gets 4, so the ends begin just after the common part. A direct call does not move the
// spin box.
void TCommonPartyNameDialog1::ApplyCount(int n)
{
    n = std::clamp(n, 0, UpDown1->maximum());
    m_words = CommonPartyName::FindCommonWords(m_positions, 1, n);
    Memo1->setPlainText(CommonPartyName::JoinWords(m_words));
    Memo1->moveCursor(QTextCursor::Start);
    StringGrid1->clearContents();
    // At least one row is kept, so an empty list of positions shows one blank row.
    StringGrid1->setRowCount(std::max<int>(1, int(m_positions.size())));
    for (int i = 0; i < int(m_positions.size()); ++i) {
        // A reference, not a copy: the name end has to land in m_positions, from which GetResult
        // takes it.
        CommonPartyName::stNorma& p = m_positions[size_t(i)];
        p.NameEnd = CommonPartyName::GetNameEnd(p, n + 1);
        StringGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        StringGrid1->setItem(i, 1, new QTableWidgetItem(p.Kod));
        StringGrid1->setItem(i, 2, new QTableWidgetItem(p.NameEnd));
    }
}

void TCommonPartyNameDialog1::fitColumns()
{
    int others = 0;
    for (int c = 0; c < 2; ++c)
        others += StringGrid1->columnWidth(c);
    // The last column takes what the first two leave. With their starting widths, 45 + 123 = 168,
    // a grid 900 wide gives 900 - 168 - 28 = 704; a grid 200 wide would give 4, so the floor of 40
    // applies.
    StringGrid1->setColumnWidth(2, std::max(40, StringGrid1->width() - others - 28));
}

void TCommonPartyNameDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

void TCommonPartyNameDialog1::OkButton1Click()
{
    // m_words already matches the count on display, so nothing is searched again. The text is
    // stored before accept, which ends the dialog.
    m_common = CommonPartyName::JoinWords(m_words);
    accept();
}
