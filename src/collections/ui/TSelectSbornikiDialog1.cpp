/*
 * Lets the user tick several collections of a base and hands their keys back to the caller. Choose
 * drives the sequence: SetParams stores the folder, earlier choice and mode, FormActivate builds
 * the lines, then the dialog runs modally unless FormActivate has already accepted a lone
 * collection. The lines and m_offered are filled in step, so a row number is also the index of its
 * key. m_chosen first carries the earlier choice in and is later rebuilt from the ticks as the
 * result.
 */
#include "collections/ui/TSelectSbornikiDialog1.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TSelectSbornikiDialog1::TSelectSbornikiDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setWindowTitle(QStringLiteral("Выбор сборника"));
    resize(574, 515);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Сборники"), this);
    auto* groupLayout = new QVBoxLayout(group);
    CheckListBox1 = new QListWidget(group);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* selectAll = new QAction(QStringLiteral("&Выделить все"), CheckListBox1);
    auto* cancelSelect = new QAction(QStringLiteral("&Отменить выделенное"), CheckListBox1);
    selectAll->setObjectName(QStringLiteral("SelectAllItem1"));
    cancelSelect->setObjectName(QStringLiteral("CancelSelectItem1"));
    CheckListBox1->addAction(selectAll);
    CheckListBox1->addAction(cancelSelect);
    connect(selectAll, &QAction::triggered, this, &TSelectSbornikiDialog1::SelectAllItem1Click);
    connect(cancelSelect, &QAction::triggered, this, &TSelectSbornikiDialog1::CancelSelectItem1Click);
    groupLayout->addWidget(CheckListBox1);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    buttons->addStretch();
    for (QPushButton* b : {CancelButton1, OkButton1, HelpButton1})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // The ticks are gathered before done() runs. When done() refuses an empty choice the dialog
    // stays open, and the next press gathers them afresh.
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        OkButton1Click();
        done(QDialog::Accepted);
    });
}

void TSelectSbornikiDialog1::SetParams(const QString& baseFolder, const std::vector<stSborniki>& chosen, int mode)
{
    m_folder = baseFolder;
    m_chosen = chosen;
    m_mode = mode;
}

void TSelectSbornikiDialog1::FormActivate()
{
    CheckListBox1->clear();
    // Cleared together with the list: row i must keep matching m_offered[i], or OkButton1Click
    // would return the wrong keys.
    m_offered.clear();
    int collections = 0;
    for (const SbornikLine& line : ReadSbornikLines(m_form, m_folder, m_mode, &collections)) {
        m_offered.push_back(line.key);
        // Giving the list as parent appends the item at its end, the same place the key has just
        // taken in m_offered.
        auto* item = new QListWidgetItem(line.kod + QStringLiteral(" \"") + line.naim + u'"', CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An earlier key that is no longer offered gets no line, so it drops out of the choice at
        // the next OK.
        const bool earlier = std::find(m_chosen.begin(), m_chosen.end(), line.key) != m_chosen.end();
        item->setCheckState(earlier ? Qt::Checked : Qt::Unchecked);
    }
    // Chosen alone only when the base has that one collection.
    if (collections == 1 && m_offered.size() == 1) {
        // One offered line out of, say, three counted collections does not pass this test, and the
        // user is asked. Here setResult marks the still hidden dialog as accepted, which Choose
        // reads.
        CheckListBox1->item(0)->setCheckState(Qt::Checked);
        OkButton1Click();
        setResult(QDialog::Accepted);
        return;
    }
    if (CheckListBox1->count() > 0)
        CheckListBox1->setCurrentRow(0);
    CheckListBox1->setFocus();
}

void TSelectSbornikiDialog1::OkButton1Click()
{
    m_chosen.clear();
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            m_chosen.push_back(m_offered[size_t(i)]);
}

bool TSelectSbornikiDialog1::AnyChecked() const
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void TSelectSbornikiDialog1::SetAllChecked(bool on)
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TSelectSbornikiDialog1::done(int r)
{
    // Applies to acceptance alone; a cancel passes through with nothing ticked.
    if (r == QDialog::Accepted && !AnyChecked()) {
        ui::messageBox(QStringLiteral("Не выбраны сборники!"), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning,
                       1, true);
        return;
    }
    QDialog::done(r);
}

bool TSelectSbornikiDialog1::Choose(TForm1& form, QWidget* owner, const QString& baseFolder,
                                    std::vector<stSborniki>& chosen, int mode)
{
    TSelectSbornikiDialog1 dialog(form, owner);
    dialog.SetParams(baseFolder, chosen, mode);
    dialog.FormActivate();
    // A new QDialog has the result Rejected, so Accepted at this point can come only from
    // FormActivate, and the modal run is skipped. On cancel `chosen` keeps the caller's values.
    if (dialog.result() != QDialog::Accepted && ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    chosen = dialog.GetSelected();
    return true;
}
