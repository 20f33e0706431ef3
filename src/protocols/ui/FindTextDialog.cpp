/*
 * Builds a small modal form that collects a search text and two options but does no searching
 * itself. Both buttons just close it with a result; the caller then reads the public fields while
 * the dialog object still exists.
 */
#include "protocols/ui/FindTextDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FindTextDialog::FindTextDialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Поиск"));
    FindEdit1 = new QLineEdit(this);
    FindEdit1->setObjectName(QStringLiteral("FindEdit1"));
    MatchCaseCheckBox1 = new QCheckBox(QStringLiteral("С учетом регистра"), this);
    MatchCaseCheckBox1->setObjectName(QStringLiteral("MatchCaseCheckBox1"));
    WholeWordCheckBox1 = new QCheckBox(QStringLiteral("Только слово целиком"), this);
    WholeWordCheckBox1->setObjectName(QStringLiteral("WholeWordCheckBox1"));
    auto* find = new QPushButton(QStringLiteral("Найти далее"), this);
    // Enter in the text field presses this button, so typing a text and pressing Enter starts the
    // search.
    find->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(find, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Created without a parent: addLayout below hands it, like the button row, to the dialog's
    // main layout, which then owns it.
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Образец:"), FindEdit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MatchCaseCheckBox1);
    layout->addWidget(WholeWordCheckBox1);
    layout->addLayout(buttons);
}
