/*
 * Shows the text that m_reader produces for one position, read-only. SetPosition hands the key to
 * the reader, and each show event then fetches the text afresh through ShowSostav, so the position
 * has to be set before the dialog is shown.
 */
#include "attributes/ui/TSostavRabotDialog1.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TSostavRabotDialog1::TSostavRabotDialog1(OpenBase& base, QWidget* owner) : QDialog(owner), m_reader(base)
{
    setObjectName(QStringLiteral("SostavRabotDialog1"));
    setWindowTitle(QStringLiteral("Состав работ"));
    resize(560, 380);

    GroupBox1 = new QGroupBox(QStringLiteral("Состав работ норматива: "));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setAccessibleName(QStringLiteral("Состав работ"));
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(Memo1);

    CloseButton1 = new QPushButton(QStringLiteral("Закрыть"));
    CloseButton1->setObjectName(QStringLiteral("CloseButton1"));
    CloseButton1->setDefault(true);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"));
    HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    connect(CloseButton1, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton1);
    buttons->addWidget(HelpButton1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(GroupBox1, 1);
    column->addLayout(buttons);
}

// Only stores the key and the code in the reader; a dialog already visible keeps its old text
// until ShowSostav runs again.
void TSostavRabotDialog1::SetPosition(const PositionKey& key, const QString& kod)
{
    m_reader.TIP = key.tip;
    m_reader.SBOR = key.sbor;
    m_reader.TABL = key.tabl;
    m_reader.POZ = key.poz;
    m_reader.NORM = kod;
}

// Replaces the whole text and returns to its top, so a position scrolled to earlier does not carry
// over to the next one.
void TSostavRabotDialog1::ShowSostav()
{
    Memo1->setPlainText(m_reader.GetSostavText());
    Memo1->verticalScrollBar()->setValue(0);
}

void TSostavRabotDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowSostav();
}
