/*
 * Asks which nodes of the contents to sort and carries the answer between the settings file and
 * the controls. The constructor lays out the controls, connects them and then loads the stored
 * choice; the destructor stores the checked states back. OnClickNodeType runs on each toggle of
 * either radio button and once at the end of construction, so the check box is enabled only in
 * step with rbtSelNodes.
 */
#include "contents/ui/TfSortNodeByCode.h"

#include "contents/KnigaOglavlSettings.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Named.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

TfSortNodeByCode::TfSortNodeByCode(QWidget* owner, const QString& iniFile) : QDialog(owner), m_iniFile(iniFile)
{
    setObjectName(QStringLiteral("fSortNodeByCode"));
    setWindowTitle(QStringLiteral("Сортировка узлов оглавления по их исходным кодам"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral(" Укажите перечень узлов в которых следует произвести сортировку по коду "
                                           "(исходному коду узла). При наличии в этом перечне узлов без кодов, их "
                                           "порядок следования будет очищен."),
                            this);
    text->setWordWrap(true);
    auto* group = new QGroupBox(QStringLiteral(" Выбор узлов для сортировки "), this);
    rbtAllNodes = ui::named(new QRadioButton(QStringLiteral("Все оглавление"), group), "rbtAllNodes");
    rbtSelNodes =
        ui::named(new QRadioButton(QStringLiteral("Только узлы, находящиеся в выделенных узлах оглавления"), group),
                  "rbtSelNodes");
    ui::Choice(this, {rbtAllNodes, rbtSelNodes});
    chbxAllChildren = ui::named(new QCheckBox(QStringLiteral("в том числе вложенные узлы всех подуровней"), group),
                                "chbxAllChildren");
    auto* g = new QVBoxLayout(group);
    g->addWidget(rbtAllNodes);
    g->addWidget(rbtSelNodes);
    g->addWidget(chbxAllChildren);
    bbtOk = ui::named(new QPushButton(QStringLiteral("Принять"), this), "bbtOk");
    bbtOk->setDefault(true);
    bbCancel = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "bbCancel");
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(bbtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Switching the choice toggles both buttons and so runs the handler twice; it reads only
    // rbtSelNodes, and the last call leaves the final state.
    connect(rbtAllNodes, &QRadioButton::toggled, this, [this] { OnClickNodeType(); });
    connect(rbtSelNodes, &QRadioButton::toggled, this, [this] { OnClickNodeType(); });

    SortNodeByCodeSettings s;
    if (QFileInfo::exists(m_iniFile))
        s = SortNodeByCodeSettings::Read(m_iniFile);
    // SelNodes wins when both flags are stored: with AllNodes and SelNodes true, rbtSelNodes is
    // checked and rbtAllNodes gets false. Without a file the defaults of SortNodeByCodeSettings
    // apply.
    rbtSelNodes->setChecked(s.SelNodes);
    rbtAllNodes->setChecked(s.AllNodes && !s.SelNodes);
    chbxAllChildren->setChecked(s.AllChildren);
    // toggled fires only on a change, so without this call settings that change neither button
    // would leave the check box enabled as built.
    OnClickNodeType();
}

// The controls are children of the dialog and are deleted by the base class destructors, after
// this body, so their states can still be read here.
TfSortNodeByCode::~TfSortNodeByCode()
{
    if (!QFileInfo::exists(m_iniFile))
        return;
    SortNodeByCodeSettings s;
    s.AllNodes = rbtAllNodes->isChecked();
    s.SelNodes = rbtSelNodes->isChecked();
    // A disabled check box keeps its mark, so AllChildren is stored as last set even when
    // rbtAllNodes is chosen.
    s.AllChildren = chbxAllChildren->isChecked();
    s.Write(m_iniFile);
}

void TfSortNodeByCode::OnClickNodeType()
{
    chbxAllChildren->setEnabled(rbtSelNodes->isChecked());
}
