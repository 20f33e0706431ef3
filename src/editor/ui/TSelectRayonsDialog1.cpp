#include "editor/ui/TSelectRayonsDialog1.h"

#include "core/WDbfFile.h"
#include "ground/RegionState.h"
#include "platform/ui/MessageService.h"
#include "regions/model/RayonRecord.h"

#include <QListWidget>
#include <QPushButton>

TSelectRayonsDialog1::TSelectRayonsDialog1(QWidget* owner) : TCheckListBoxDialog1(owner)
{
    setObjectName(QStringLiteral("SelectRayonsDialog1"));
    setWindowTitle(QStringLiteral("Выбор районов"));
    CheckListBox1->setAccessibleName(QStringLiteral("Районы"));
    disconnect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(OkButton1, &QPushButton::clicked, this, &TSelectRayonsDialog1::OkButton1Click);
}

void TSelectRayonsDialog1::SetParams(const QString& baseFolder, bool onlyCurrentPrice, const QString& code, bool enable)
{
    m_onlyCurrentPrice = onlyCurrentPrice;
    m_listed.clear();
    CheckListBox1->clear();
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.Open(table, prices::RayonFilePath(baseFolder), 1))
        return;
    for (table->First(); !table->Eof(); table->Next()) {
        if (prices::RayonCode(*table).isEmpty() || (onlyCurrentPrice && !prices::IsCurrentPriceRow(*table)))
            continue;
        RegionState::sRayon r;
        prices::ReadRayonRecord(*table, r, {.srcRayon = false, .periodW = false});
        r.Row = int(table->RecNo()) - 1;
        m_listed.push_back(r);
    }
    file.Close(table);
    for (const RegionState::sRayon& r : m_listed) {
        const bool preset = !code.trimmed().isEmpty() && r.RAYON == code.trimmed();
        AddItem((r.KOD_RAYON.trimmed().isEmpty() ? r.RAYON : r.KOD_RAYON.trimmed()) + QStringLiteral(": ") + r.Naim,
                preset, !preset || enable);
    }
}

bool TSelectRayonsDialog1::Execute()
{
    m_chosen.clear();
    if (m_listed.empty()) {
        if (m_onlyCurrentPrice)
            ui::messageBox(QStringLiteral("В нормативной базе нет районов с текущими ценами!"), windowTitle(),
                           ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    if (m_listed.size() == 1) {
        CheckListBox1->item(0)->setCheckState(Qt::Checked);
        m_chosen = m_listed;
        return true;
    }
    return TCheckListBoxDialog1::Execute() == QDialog::Accepted && !m_chosen.empty();
}

void TSelectRayonsDialog1::OkButton1Click()
{
    std::vector<RegionState::sRayon> chosen;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (Checked(i))
            chosen.push_back(m_listed[size_t(i)]);
    if (chosen.empty()) {
        ui::messageBox(QStringLiteral("Не выбраны районы!"), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                       true);
        return;
    }
    m_chosen = std::move(chosen);
    accept();
}
