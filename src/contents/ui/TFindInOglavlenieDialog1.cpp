/*
 * Asks for a search text and a scope, and reports which of three ways the dialog was closed.
 * SetFindParams fills the widgets before showing, and after closing the caller reads Result and
 * then GetFindParams. Continuing is offered only while the text and scope are still those that
 * SetFindParams put in.
 */
#include "contents/ui/TFindInOglavlenieDialog1.h"

#include "contents/KnigaOglavlSettings.h"
#include "platform/ui/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindInOglavlenieDialog1::TFindInOglavlenieDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FindInOglavlenieDialog1"));
    setWindowTitle(QStringLiteral("Поиск в оглавлении"));
    auto* group = new QGroupBox(this);
    Edit1 = ui::named(new QLineEdit(group), "Edit1");
    ComboBox1 = ui::named(new QComboBox(group), "ComboBox1");
    ComboBox1->setMaxVisibleItems(10);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Текст для поиска:"), group), 0, 0);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Где искать:"), group), 2, 0);
    grid->addWidget(ComboBox1, 3, 0);

    OkButton1 = ui::named(new QPushButton(QStringLiteral("Начать поиск"), this), "OkButton1");
    OkButton1->setDefault(true);
    ContinueButton1 = ui::named(new QPushButton(QStringLiteral("Продолжить поиск"), this), "ContinueButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, ContinueButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(OkButton1, &QPushButton::clicked, this, [this] { finish(1); });
    connect(ContinueButton1, &QPushButton::clicked, this, [this] { finish(6); });
    connect(CancelButton1, &QPushButton::clicked, this, [this] { finish(2); });
    // Esc reaches reject without passing through finish, so the result is set here as well.
    // Otherwise a dialog used twice could still report the earlier 1 or 6.
    connect(this, &QDialog::rejected, this, [this] { m_result = 2; });
    // The button is not enabled again if the user types the old text back; only SetFindParams does
    // that.
    const auto changed = [this] {
        if (!m_filling)
            ContinueButton1->setEnabled(false);
    };
    connect(Edit1, &QLineEdit::textEdited, this, changed);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, changed);
}

void TFindInOglavlenieDialog1::SetFindParams(const QString& text, char vid, bool continueAllowed)
{
    // Clearing and filling the combo box emits currentIndexChanged, which the handler would take
    // for a user's edit. Edit1 needs no such guard, as textEdited is not emitted by setText.
    m_filling = true;
    Edit1->setText(text);
    ComboBox1->clear();
    ComboBox1->addItems(FindInOglavlenieSettings::ScopeItems());
    ComboBox1->setCurrentIndex(FindInOglavlenieSettings::IndexOfVid(vid));
    ContinueButton1->setEnabled(continueAllowed);
    m_filling = false;
}

void TFindInOglavlenieDialog1::GetFindParams(QString& text, char& vid) const
{
    text = Edit1->text();
    vid = FindInOglavlenieSettings::VidOfIndex(ComboBox1->currentIndex());
}

void TFindInOglavlenieDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus is chosen on the first show only. It depends on whether continuing is enabled, so
    // SetFindParams has to come before that show.
    if (std::exchange(m_activated, true))
        return;
    if (ContinueButton1->isEnabled())
        ContinueButton1->setFocus();
    else
        Edit1->setFocus();
}

// Results 1 and 6 both end in accept, so the return value of exec cannot tell them apart; the
// caller needs Result. It is stored first so that handlers of the closing signals already see it.
void TFindInOglavlenieDialog1::finish(int result)
{
    m_result = result;
    if (result == 2)
        reject();
    else
        accept();
}
