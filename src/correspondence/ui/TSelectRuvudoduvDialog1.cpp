#include "correspondence/ui/TSelectRuvudoduvDialog1.h"

#include "correspondence/SootBases.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "regions/model/RayonScope.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString regionText(const RegionState::sRayon& r, bool always)
{
    if (always || !r.KOD_RAYON.trimmed().isEmpty())
        return u' ' + r.KOD_RAYON + QStringLiteral(": ") + r.Naim;
    return u' ' + r.Naim;
}

// The folder a stored path names on this machine (a stored drive letter means nothing here).
QString pathText(const QString& stored)
{
    return stored.trimmed().isEmpty() ? QStringLiteral(" ") : u' ' + NativePath::fromStored(stored).withSlash();
}

} // namespace

TSelectRuvudoduvDialog1::TSelectRuvudoduvDialog1(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                                 QWidget* owner)
    : QDialog(owner), m_form(form), m_bases(bases), m_regions(regions)
{
    setObjectName(QStringLiteral("TSelectRuvudoduvDialog1"));
    setWindowTitle(QStringLiteral("Выбор НБ"));
    const auto panel = [this](const char* name, const QString& label, const QString& colour) {
        auto* p = ui::named(new QLabel(this), name);
        p->setAccessibleName(label);
        p->setAutoFillBackground(true);
        p->setStyleSheet(QStringLiteral("background-color: %1").arg(colour));
        p->setMinimumWidth(360);
        return p;
    };
    const QString cream = QStringLiteral("#fffbf0"), green = QStringLiteral("#c0dcc0");
    PanelName0 = panel("PanelName0", QStringLiteral("Текущая НБ"), cream);
    PanelPath0 = panel("PanelPath0", QStringLiteral("Путь текущей НБ"), cream);
    PanelRayon0 = panel("PanelRayon0", QStringLiteral("Район текущей НБ"), cream);
    Button1 = ui::named(new QPushButton(QStringLiteral("Исходная НБ >>"), this), "Button1");
    Button1->setAutoDefault(false);
    PanelName1 = panel("PanelName1", QStringLiteral("Исходная НБ"), green);
    PanelPath1 = panel("PanelPath1", QStringLiteral("Путь исходной НБ"), green);
    PanelRayon1 = panel("PanelRayon1", QStringLiteral("Район исходной НБ"), green);
    const QString sky = QStringLiteral("#a6caf0");
    Button2 = ui::named(new QPushButton(QStringLiteral("Ruvudoduv >>"), this), "Button2");
    Button2->setAutoDefault(false);
    UseNBRuvudoduvCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Использовать"), this), "UseNBRuvudoduvCheckBox1");
    PanelName2 = panel("PanelName2", QStringLiteral("НБ Ruvudoduv"), sky);
    PanelPath2 = panel("PanelPath2", QStringLiteral("Путь НБ Ruvudoduv"), sky);
    PanelRayon2 = panel("PanelRayon2", QStringLiteral("Район НБ Ruvudoduv"), sky);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Текущая НБ:"), this), row++, 0, 1, 2);
    const auto band = [&](QLabel* name, QLabel* path, QLabel* rayon) {
        for (auto [label, p] : {std::pair{QStringLiteral("Наим-е:"), name}, std::pair{QStringLiteral("Путь:"), path},
                                std::pair{QStringLiteral("Район:"), rayon}}) {
            grid->addWidget(new QLabel(label, this), row, 0);
            grid->addWidget(p, row++, 1);
        }
    };
    band(PanelName0, PanelPath0, PanelRayon0);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    grid->addWidget(bevel, row++, 0, 1, 2);
    grid->addWidget(Button1, row++, 0, 1, 2, Qt::AlignLeft);
    band(PanelName1, PanelPath1, PanelRayon1);

    ReferenceGroup = new QWidget(this);
    auto* ref = new QGridLayout(ReferenceGroup);
    ref->setContentsMargins(0, 0, 0, 0);
    auto* bevel2 = new QFrame(ReferenceGroup);
    bevel2->setFrameShape(QFrame::HLine);
    ref->addWidget(bevel2, 0, 0, 1, 2);
    auto* refButtons = new QHBoxLayout;
    refButtons->addWidget(Button2);
    refButtons->addWidget(UseNBRuvudoduvCheckBox1);
    refButtons->addStretch();
    ref->addLayout(refButtons, 1, 0, 1, 2);
    int refRow = 2;
    for (auto [label, p] :
         {std::pair{QStringLiteral("Наим-е:"), PanelName2}, std::pair{QStringLiteral("Путь:"), PanelPath2},
          std::pair{QStringLiteral("Район:"), PanelRayon2}}) {
        ref->addWidget(new QLabel(label, ReferenceGroup), refRow, 0);
        ref->addWidget(p, refRow++, 1);
    }
    ReferenceGroup->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ReferenceGroup);
    ui::AddAcceptCancelHelp(this, layout, OkButton1, CancelButton1, HelpButton1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(UseNBRuvudoduvCheckBox1, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectRuvudoduvDialog1::SetParamsSecondNB(const MainWindowState::stInstall& current,
                                                const RegionState::sRayon& currentRayon,
                                                const MainWindowState::stInstall& second,
                                                const RegionState::sRayon& secondRayon)
{
    m_twoBases = false;
    ReferenceGroup->setVisible(false);
    m_current = current;
    m_currentRayon = currentRayon;
    m_second = second;
    m_secondRayon = secondRayon;
    m_reference = second;
    m_referenceRayon = secondRayon;
    PanelName0->setText(u' ' + current.NameNB);
    PanelPath0->setText(pathText(current.PathNB));
    PanelRayon0->setText(regionText(currentRayon, false));
    PanelName1->setText(u' ' + second.NameNB);
    PanelPath1->setText(pathText(second.PathNB));
    PanelRayon1->setText(regionText(secondRayon, false));
    UpdateOkButton();
}

void TSelectRuvudoduvDialog1::GetParamsSecondNB(MainWindowState::stInstall& second,
                                                RegionState::sRayon& secondRayon) const
{
    second = m_second;
    secondRayon = m_secondRayon;
}

void TSelectRuvudoduvDialog1::SetParamsRuvudoduv(const MainWindowState::stInstall& current,
                                                 const RegionState::sRayon& currentRayon,
                                                 const MainWindowState::stInstall& source,
                                                 const RegionState::sRayon& sourceRayon, bool useReference,
                                                 const MainWindowState::stInstall& reference,
                                                 const RegionState::sRayon& referenceRayon)
{
    SetParamsSecondNB(current, currentRayon, source, sourceRayon);
    m_twoBases = true;
    ReferenceGroup->setVisible(true);
    m_reference = reference;
    m_referenceRayon = referenceRayon;
    PanelName2->setText(u' ' + reference.NameNB);
    PanelPath2->setText(pathText(reference.PathNB));
    PanelRayon2->setText(regionText(referenceRayon, false));
    {
        const QSignalBlocker quiet(UseNBRuvudoduvCheckBox1);
        UseNBRuvudoduvCheckBox1->setChecked(useReference);
    }
    UpdateOkButton();
}

void TSelectRuvudoduvDialog1::GetParamsRuvudoduv(bool& useReference, MainWindowState::stInstall& reference,
                                                 RegionState::sRayon& referenceRayon) const
{
    useReference = UseNBRuvudoduvCheckBox1->isChecked();
    reference = m_reference;
    referenceRayon = m_referenceRayon;
}

void TSelectRuvudoduvDialog1::UpdateOkButton()
{
    bool ok = !m_second.PathNB.isEmpty() && !m_secondRayon.RAYON.isEmpty();
    if (m_twoBases)
        ok = ok && !m_reference.PathNB.isEmpty() && !m_referenceRayon.RAYON.isEmpty();
    OkButton1->setEnabled(ok);
    Button2->setEnabled(UseNBRuvudoduvCheckBox1->isChecked());
}

bool TSelectRuvudoduvDialog1::choose(MainWindowState::stInstall& base, RegionState::sRayon& rayon)
{
    MainWindowState::stInstall chosen;
    RegionState::sRayon chosenRayon;
    if (!prices::SelectOtherBaseRayon(
            m_form, [this] { return m_bases.runSelectNormBase(); }, m_regions, chosen, chosenRayon))
        return false;
    base = chosen;
    rayon = chosenRayon;
    return true;
}

void TSelectRuvudoduvDialog1::Button1Click()
{
    if (!choose(m_second, m_secondRayon))
        return;
    PanelName1->setText(u' ' + m_second.NameNB);
    PanelPath1->setText(pathText(m_second.PathNB));
    PanelRayon1->setText(regionText(m_secondRayon, true));
    UpdateOkButton();
}

void TSelectRuvudoduvDialog1::Button2Click()
{
    if (!choose(m_reference, m_referenceRayon))
        return;
    PanelName2->setText(u' ' + m_reference.NameNB);
    PanelPath2->setText(pathText(m_reference.PathNB));
    PanelRayon2->setText(regionText(m_referenceRayon, true));
    UpdateOkButton();
}

void TSelectRuvudoduvDialog1::OkButton1Click()
{
    const QString refusal = SootBases::Refusal(m_current.PathNB, m_currentRayon.RAYON, m_second.PathNB,
                                               m_secondRayon.RAYON, m_twoBases ? &m_reference.PathNB : nullptr);
    if (!refusal.isEmpty()) {
        ui::messageBox(refusal, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    accept();
}

void TSelectRuvudoduvDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateOkButton();
}

void TSelectRuvudoduvDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F1)
        return; // no help topic
    QDialog::keyPressEvent(event);
}
